/*
 * Tests run-time type information: types are registered with builders, looked up with TypeInfoOf
 * or, for an object, ClassInfoOf, and their members are read and written through TValue. One
 * fixture class with a wide range of member kinds serves most tests, and a recursive helper turns
 * what it reads into text for comparison. Registrations last for the whole process and repeating
 * one raises, so the shared types are registered once through a guard that the tests using them
 * call first. Types for the lookup, event-method and failure tests are registered in those tests.
 * The last test registers types from several threads at once.
 */
#include "vexo/rtl/typinfo.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <thread>
#include <vector>

#include "vexo/rtl/enuminfo.h"
#include "vexo/rtl/set.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/rtl/typeregistry.h"
#include "vexo/rtl/unicode.h"

namespace vexo::rtl::typinfotest {
// The namespace is closed after this because the macro below is used at global scope with the full
// name.
enum class TTypinfoTestColour { tcRed, tcGreen, tcBlue };
}  // namespace vexo::rtl::typinfotest

// The names are matched by position, so they must follow the order of the enumerators, starting at
// 0.
VEXO_ENUM_INFO(vexo::rtl::typinfotest::TTypinfoTestColour, u"tcRed", u"tcGreen", u"tcBlue")

namespace vexo::rtl::typinfotest {

// Has no such macro; its names come from RegisterEnumInfo at run time, which covers the second way
// to describe an enumeration.
enum TTypinfoTestShape { tsCircle, tsSquare };

struct TTypinfoTestPoint {
  int32_t X = 0;
  int32_t Y = 0;
};

// Not registered, so TypeInfoOf gives null for it. A vector of it still has a descriptor, but one
// without an element type.
struct TTypinfoTestOpaque {
  int32_t Tag = 0;
};

class TTypinfoTestBase : public TObject {
  VEXO_CLASS(TTypinfoTestBase)

 public:
  String BaseName = u"base";
};
VEXO_IMPLEMENT_CLASS(TTypinfoTestBase, TObject)

class TTypinfoTestChild : public TObject {
 public:
  explicit TTypinfoTestChild(int32_t id) : Id(id) {}
  int32_t Id;
};

// A member of every kind the registry describes.
class TTypinfoTestFixture : public TTypinfoTestBase {
  VEXO_CLASS(TTypinfoTestFixture)

 public:
  int32_t Integer = -5;
  // 2^40, or 1099511627776, which would not survive a trip through 32 bits.
  int64_t Int64 = int64_t{1} << 40;
  String Text = u"text";
  Char Letter = u'q';
  Variant Any = 2.5;
  TTypinfoTestColour Colour = TTypinfoTestColour::tcBlue;
  TTypinfoTestShape Shape = tsSquare;
  bool Flag = true;
  double Ratio = 0.1;
  // The three date members have the same C++ type, so it can't tell them apart; Describe names the
  // descriptor for each.
  TDateTime Stamp = 45000.5;
  TDateTime Day = 45000;
  TDateTime Clock = 0.25;
  uint8_t Level = 9;
  TTypinfoTestChild* Child = nullptr;
  // Readable as an object just like the raw pointer above, but the registry refuses to write it.
  std::unique_ptr<TTypinfoTestChild> Owned = std::make_unique<TTypinfoTestChild>(2);
  TTypinfoTestPoint Origin{1, 2};
  std::array<int32_t, 3> Triple{1, 2, 3};
  std::vector<String> Names{u"a", u"b"};
  std::array<TTypinfoTestPoint, 2> Corners{TTypinfoTestPoint{0, 0}, TTypinfoTestPoint{3, 4}};
  std::vector<TTypinfoTestPoint> Path{{5, 6}};
  std::vector<TTypinfoTestOpaque> Opaque{{9}};
  TSet<TTypinfoTestColour, 3> Colours{TTypinfoTestColour::tcRed, TTypinfoTestColour::tcBlue};

  const String& Title() const { return fTitle; }
  // The added brackets show that a write went through the setter and not straight into the field.
  void SetTitle(const String& title) { fTitle = u"[" + title + u"]"; }
  TTypinfoTestPoint Centre() const { return {Origin.X * 10, Origin.Y * 10}; }
  // Builds a new vector on each call, so a value read from it can't refer to storage inside the
  // fixture.
  std::vector<TTypinfoTestPoint> Ends() const { return {Origin, Centre()}; }

  int32_t Secret() const { return fSecret; }

  // Described before the records and enumerations it uses: members find their types when read.
  static void Describe() {
    // This has to be a member function, because taking the address of the private field needs
    // access to it. The property placed first checks that fields are listed first whatever the
    // order of the calls. Without an explicit visibility, fields become public and properties
    // published.
    RegisterClassInfo<TTypinfoTestFixture, TTypinfoTestBase>(u"TTypinfoTestFixture")
        .Property(u"Title", &TTypinfoTestFixture::Title, &TTypinfoTestFixture::SetTitle)
        .Field(u"Integer", &TTypinfoTestFixture::Integer)
        .Field(u"Int64", &TTypinfoTestFixture::Int64)
        .Field(u"Text", &TTypinfoTestFixture::Text)
        .Field(u"Letter", &TTypinfoTestFixture::Letter)
        .Field(u"Any", &TTypinfoTestFixture::Any)
        .Field(u"Colour", &TTypinfoTestFixture::Colour)
        .Field(u"Shape", &TTypinfoTestFixture::Shape)
        .Field(u"Flag", &TTypinfoTestFixture::Flag)
        .Field(u"Ratio", &TTypinfoTestFixture::Ratio)
        .Field(u"Stamp", &TTypinfoTestFixture::Stamp, TypeInfoTDateTime())
        .Field(u"Day", &TTypinfoTestFixture::Day, TypeInfoTDate())
        .Field(u"Clock", &TTypinfoTestFixture::Clock, mvPublished, TypeInfoTTime())
        .Field(u"Level", &TTypinfoTestFixture::Level)
        .Field(u"Child", &TTypinfoTestFixture::Child)
        .Field(u"Owned", &TTypinfoTestFixture::Owned)
        .Field(u"Origin", &TTypinfoTestFixture::Origin)
        .Field(u"Triple", &TTypinfoTestFixture::Triple)
        .Field(u"Names", &TTypinfoTestFixture::Names)
        .Field(u"Corners", &TTypinfoTestFixture::Corners)
        .Field(u"Path", &TTypinfoTestFixture::Path)
        .Field(u"Opaque", &TTypinfoTestFixture::Opaque)
        .Field(u"Colours", &TTypinfoTestFixture::Colours)
        .Field(u"Secret", &TTypinfoTestFixture::fSecret, mvPrivate)
        .Property(u"Centre", &TTypinfoTestFixture::Centre, mvPublic)
        .Property(u"Ends", &TTypinfoTestFixture::Ends);
  }

 private:
  String fTitle = u"title";
  int32_t fSecret = 7;
};
VEXO_IMPLEMENT_CLASS(TTypinfoTestFixture, TTypinfoTestBase)

void TypinfoTestRegisterOnce() {
  // The static makes the lambda run once per process, however many tests call this. The derived
  // class is described before its base, so a parent may be registered later.
  static const bool registered = [] {
    TTypinfoTestFixture::Describe();
    RegisterClassInfo<TTypinfoTestBase, TObject>(u"TTypinfoTestBase")
        .Field(u"BaseName", &TTypinfoTestBase::BaseName);
    RegisterClassInfo<TTypinfoTestChild, TObject>(u"TTypinfoTestChild").Field(u"Id", &TTypinfoTestChild::Id);
    RegisterRecordInfo<TTypinfoTestPoint>(u"TTypinfoTestPoint")
        .Field(u"X", &TTypinfoTestPoint::X)
        .Field(u"Y", &TTypinfoTestPoint::Y);
    RegisterEnumInfo<TTypinfoTestShape>(u"TTypinfoTestShape", {u"tsCircle", u"tsSquare"});
    return true;
  }();
  EXPECT_TRUE(registered);
}

// A value as text, read through the registry the way a serialiser walks it.
String TypinfoTestText(const TValue& value) {
  const TTypeInfo* type = value.TypeInfo();
  // Reached for elements of a type without a description.
  if (type == nullptr) return u"?";
  switch (type->Kind()) {
    case tkInteger:
    case tkInt64:
      return IntToStr(value.AsOrdinal());
    case tkWChar:
      return String(1, static_cast<Char>(value.AsOrdinal()));
    case tkEnumeration:
      return type->EnumInfo()->Name(static_cast<int32_t>(value.AsOrdinal()));
    case tkFloat:
      // Floats come back as long double; a double widened to that and narrowed again is unchanged,
      // so 0.1 still prints as "0.1".
      return FloatToStr(static_cast<double>(value.AsExtended()));
    case tkUString:
      return value.AsString();
    case tkVariant:
      return VarToStr(value.AsVariant());
    case tkSet: {
      String text = u"[";
      const TEnumInfo& names = *type->ElementType()->EnumInfo();
      // Goes through the names and not the bits, so the text follows the order of the enumeration.
      for (int32_t i = 0; i < names.Count(); ++i) {
        // A length above 1 means that something already follows the bracket, so a comma is due.
        // The same test is used for records.
        if (value.AsSet()[i]) text += (text.size() > 1 ? u"," : u"") + names.Name(i);
      }
      return text + u"]";
    }
    case tkClass: {
      const TObject* object = value.AsObject();
      // ClassInfoOf gives null when neither the class nor an ancestor is described, so objects
      // passed here need a described class.
      return object ? u"<" + ClassInfoOf(object)->Name() + u">" : u"nil";
    }
    case tkRecord: {
      String text = u"{";
      for (const TMemberInfo& m : type->Members()) {
        // Members are read from the address of the record itself, and the recursion handles
        // records inside arrays and the reverse.
        text += (text.size() > 1 ? u"," : u"") + m.Name() + u"=" +
                TypinfoTestText(m.GetValue(value.AsReference()));
      }
      return text + u"}";
    }
    case tkArray:
    case tkDynArray: {
      String text = u"[";
      for (int64_t i = 0; i < value.GetArrayLength(); ++i) {
        text += (i > 0 ? u"," : u"") + TypinfoTestText(value.GetArrayElement(i));
      }
      return text + u"]";
    }
    default:
      return u"unexpected kind " + IntToStr(type->Kind());
  }
}

// Searches the members of this type alone; inherited ones must be looked up through Parent(). The
// match is exact in case, and a missing name raises, so the reference returned is valid as long as
// the type's member list.
const TMemberInfo& TypinfoTestMember(const TTypeInfo& type, std::u16string_view name) {
  for (const TMemberInfo& m : type.Members()) {
    if (m.Name() == name) return m;
  }
  throw Exception(u"no member " + String(name));
}

TEST(RtlTypeInfo, BuiltInDescriptors) {
  TypinfoTestRegisterOnce();
  // A const type shares the descriptor of the plain one, bool counts as an enumeration, and
  // arrays, vectors and sets have an empty name.
  const struct {
    const TTypeInfo* type;
    const char16_t* name;
    TTypeKind kind;
  } cases[] = {
      {TypeInfoOf<int32_t>(), u"Integer", tkInteger},
      {TypeInfoOf<uint32_t>(), u"Cardinal", tkInteger},
      {TypeInfoOf<const int64_t>(), u"Int64", tkInt64},
      {TypeInfoOf<uint8_t>(), u"Byte", tkInteger},
      {TypeInfoOf<uint16_t>(), u"Word", tkInteger},
      {TypeInfoOf<bool>(), u"Boolean", tkEnumeration},
      {TypeInfoOf<Char>(), u"Char", tkWChar},
      {TypeInfoOf<String>(), u"string", tkUString},
      {TypeInfoOf<float>(), u"Single", tkFloat},
      {TypeInfoOf<double>(), u"Double", tkFloat},
      {TypeInfoOf<long double>(), u"Extended", tkFloat},
      {TypeInfoOf<Variant>(), u"Variant", tkVariant},
      {TypeInfoTDateTime(), u"TDateTime", tkFloat},
      {TypeInfoTDate(), u"TDate", tkFloat},
      {TypeInfoTTime(), u"TTime", tkFloat},
      {TypeInfoOf<TTypinfoTestColour>(), u"TTypinfoTestColour", tkEnumeration},
      {TypeInfoOf<TTypinfoTestShape>(), u"TTypinfoTestShape", tkEnumeration},
      {TypeInfoOf<TTypinfoTestPoint>(), u"TTypinfoTestPoint", tkRecord},
      {TypeInfoOf<TTypinfoTestFixture>(), u"TTypinfoTestFixture", tkClass},
      {TypeInfoOf<std::vector<TTypinfoTestPoint>>(), u"", tkDynArray},
      {TypeInfoOf<std::array<double, 4>>(), u"", tkArray},
      {TypeInfoOf<TSet<TTypinfoTestColour, 3>>(), u"", tkSet},
  };
  for (const auto& c : cases) {
    // Fatal, because the next lines would follow a null pointer.
    ASSERT_NE(c.type, nullptr) << UTF8Encode(c.name);
    EXPECT_EQ(c.type->Name(), c.name);
    EXPECT_EQ(c.type->Kind(), c.kind) << UTF8Encode(c.name);
  }
  EXPECT_EQ(TypeInfoOf<float>()->FloatType(), ftSingle);
  EXPECT_EQ(TypeInfoOf<long double>()->FloatType(), ftExtended);
  EXPECT_EQ(TypeInfoTDate()->FloatType(), ftDouble);
  EXPECT_EQ(TypeInfoOf<bool>()->EnumInfo()->Name(1), u"True");

  EXPECT_EQ((TypeInfoOf<std::array<double, 4>>()->Length()), 4);
  EXPECT_EQ((TypeInfoOf<std::array<double, 4>>()->ElementType()), TypeInfoOf<double>());
  EXPECT_EQ(TypeInfoOf<std::vector<TTypinfoTestPoint>>()->ElementType(), TypeInfoOf<TTypinfoTestPoint>());
  // A vector of pointers names the class as its element type; there is no separate descriptor for
  // the pointer.
  EXPECT_EQ(TypeInfoOf<std::vector<TTypinfoTestChild*>>()->ElementType(), TypeInfoOf<TTypinfoTestChild>());
  // The vector is described although its element is not.
  EXPECT_EQ(TypeInfoOf<std::vector<TTypinfoTestOpaque>>()->ElementType(), nullptr);
  EXPECT_EQ((TypeInfoOf<TSet<TTypinfoTestColour, 3>>()->ElementType()), TypeInfoOf<TTypinfoTestColour>());
  EXPECT_EQ(TypeInfoOf<TTypinfoTestOpaque>(), nullptr);
  EXPECT_EQ(TypeInfoOf<uint64_t>(), nullptr);
}

TEST(RtlTypeInfo, EnumerationsShareOneNameTable) {
  TypinfoTestRegisterOnce();
  // Compares addresses: the descriptor must use the same name table as EnumInfo, not a copy.
  EXPECT_EQ(TypeInfoOf<TTypinfoTestColour>()->EnumInfo(), &EnumInfo<TTypinfoTestColour>());
  const TEnumInfo& shapes = *TypeInfoOf<TTypinfoTestShape>()->EnumInfo();
  EXPECT_EQ(shapes.Count(), 2);
  // Names are looked up without regard to case.
  EXPECT_EQ(shapes.IndexOf(u"TSSQUARE"), 1);
  // The type is what may not be registered twice; a new name does not help.
  EXPECT_THROW(RegisterEnumInfo<TTypinfoTestShape>(u"Again", {u"x"}), Exception);
}

TEST(RtlTypeInfo, ClassMembersComeFieldsFirstInDeclarationOrder) {
  TypinfoTestRegisterOnce();
  TTypinfoTestFixture fixture;
  const TTypeInfo* info = ClassInfoOf(&fixture);
  ASSERT_EQ(info, TypeInfoOf<TTypinfoTestFixture>());
  EXPECT_EQ(info->MetaClass(), &TTypinfoTestFixture::StaticClass());
  EXPECT_EQ(info->Parent(), TypeInfoOf<TTypinfoTestBase>());
  // TObject is not described, so the chain of parents ends at the base class.
  EXPECT_EQ(info->Parent()->Parent(), nullptr);

  String names;
  // Adds brackets to properties, so one string checks names, order and the split between fields
  // and properties.
  for (const TMemberInfo& m : info->Members())
    names += m.Name() + (m.IsField() ? u" " : u"() ");
  EXPECT_EQ(names,
            u"Integer Int64 Text Letter Any Colour Shape Flag Ratio Stamp Day Clock Level Child Owned Origin "
            u"Triple Names Corners Path Opaque Colours Secret Title() Centre() Ends() ");
  EXPECT_EQ(TypinfoTestMember(*info, u"Secret").Visibility(), mvPrivate);
  EXPECT_EQ(TypinfoTestMember(*info, u"Integer").Visibility(), mvPublic);
  EXPECT_EQ(TypinfoTestMember(*info, u"Clock").Visibility(), mvPublished);
  EXPECT_EQ(TypinfoTestMember(*info, u"Title").Visibility(), mvPublished);
  EXPECT_EQ(TypinfoTestMember(*info, u"Centre").Visibility(), mvPublic);
}

TEST(RtlTypeInfo, EveryKindOfMemberReadsBack) {
  TypinfoTestRegisterOnce();
  TTypinfoTestFixture fixture;
  TTypinfoTestChild child(1);
  // Points to a local that lives as long as the fixture; the null case is checked separately at
  // the end.
  fixture.Child = &child;
  const TTypeInfo& info = *ClassInfoOf(&fixture);
  const struct {
    const char16_t* member;
    const TTypeInfo* type;
    const char16_t* text;
  } cases[] = {
      {u"Integer", TypeInfoOf<int32_t>(), u"-5"},
      {u"Int64", TypeInfoOf<int64_t>(), u"1099511627776"},
      {u"Text", TypeInfoOf<String>(), u"text"},
      {u"Letter", TypeInfoOf<Char>(), u"q"},
      {u"Any", TypeInfoOf<Variant>(), u"2.5"},
      {u"Colour", TypeInfoOf<TTypinfoTestColour>(), u"tcBlue"},
      {u"Shape", TypeInfoOf<TTypinfoTestShape>(), u"tsSquare"},
      {u"Flag", TypeInfoOf<bool>(), u"True"},
      {u"Ratio", TypeInfoOf<double>(), u"0.1"},
      {u"Stamp", TypeInfoTDateTime(), u"45000.5"},
      {u"Day", TypeInfoTDate(), u"45000"},
      {u"Clock", TypeInfoTTime(), u"0.25"},
      {u"Level", TypeInfoOf<uint8_t>(), u"9"},
      {u"Child", TypeInfoOf<TTypinfoTestChild>(), u"<TTypinfoTestChild>"},
      {u"Owned", TypeInfoOf<TTypinfoTestChild>(), u"<TTypinfoTestChild>"},
      {u"Origin", TypeInfoOf<TTypinfoTestPoint>(), u"{X=1,Y=2}"},
      {u"Triple", TypeInfoOf<std::array<int32_t, 3>>(), u"[1,2,3]"},
      {u"Names", TypeInfoOf<std::vector<String>>(), u"[a,b]"},
      {u"Corners", TypeInfoOf<std::array<TTypinfoTestPoint, 2>>(), u"[{X=0,Y=0},{X=3,Y=4}]"},
      {u"Path", TypeInfoOf<std::vector<TTypinfoTestPoint>>(), u"[{X=5,Y=6}]"},
      {u"Opaque", TypeInfoOf<std::vector<TTypinfoTestOpaque>>(), u"[?]"},
      {u"Colours", TypeInfoOf<TSet<TTypinfoTestColour, 3>>(), u"[tcRed,tcBlue]"},
      {u"Secret", TypeInfoOf<int32_t>(), u"7"},
      {u"Title", TypeInfoOf<String>(), u"title"},
      {u"Centre", TypeInfoOf<TTypinfoTestPoint>(), u"{X=10,Y=20}"},
      {u"Ends", TypeInfoOf<std::vector<TTypinfoTestPoint>>(), u"[{X=1,Y=2},{X=10,Y=20}]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(UTF8Encode(c.member));
    const TMemberInfo& member = TypinfoTestMember(info, c.member);
    EXPECT_EQ(member.TypeInfo(), c.type);
    const TValue value = member.GetValue(&fixture);
    // The value must carry the descriptor of the member, so that a date remains a TDate and isn't
    // reduced to a Double.
    EXPECT_EQ(value.TypeInfo(), c.type);
    EXPECT_EQ(TypinfoTestText(value), c.text);
  }
  fixture.Child = nullptr;
  EXPECT_EQ(TypinfoTestText(TypinfoTestMember(info, u"Child").GetValue(&fixture)), u"nil");
  // The member is found in the parent's list but read from the derived object.
  EXPECT_EQ(TypinfoTestText(TypinfoTestMember(*info.Parent(), u"BaseName").GetValue(&fixture)), u"base");
}

TEST(RtlTypeInfo, ValuesOfGettersOutliveTheCall) {
  TypinfoTestRegisterOnce();
  TTypinfoTestFixture fixture;
  const TTypeInfo& info = *ClassInfoOf(&fixture);
  // Ends() returns its array by value: an element must keep that copy alive.
  const TValue end = TypinfoTestMember(info, u"Ends").GetValue(&fixture).GetArrayElement(1);
  // The second end is Centre(), ten times the origin {1, 2}, so Y is 20.
  EXPECT_EQ(end.ReferenceAs<TTypinfoTestPoint>().Y, 20);
  EXPECT_EQ(TypinfoTestText(end), u"{X=10,Y=20}");
  const TValue centre = TypinfoTestMember(info, u"Centre").GetValue(&fixture);
  EXPECT_EQ(centre.ReferenceAs<TTypinfoTestPoint>().Y, 20);

  const TValue path = TypinfoTestMember(info, u"Path").GetValue(&fixture);
  // Path has one element, so index 0 is the last valid one.
  EXPECT_THROW(path.GetArrayElement(1), EArgumentOutOfRangeException);
  EXPECT_THROW(path.GetArrayElement(-1), EArgumentOutOfRangeException);
  // Asking for the wrong kind raises; nothing is converted, not even an integer to a string as in
  // the last line of this test.
  EXPECT_THROW(centre.GetArrayLength(), EInvalidCast);
  EXPECT_THROW(centre.ReferenceAs<TTypinfoTestOpaque>(), EInvalidCast);
  EXPECT_THROW(end.AsString(), EInvalidCast);
  EXPECT_THROW(TypinfoTestMember(info, u"Integer").GetValue(&fixture).AsString(), EInvalidCast);
}

TEST(RtlTypeInfo, SettersWriteEveryWritableKind) {
  TypinfoTestRegisterOnce();
  TTypinfoTestFixture fixture;
  const TTypeInfo& info = *ClassInfoOf(&fixture);
  // Some of the values below carry a null descriptor. The write is judged by the kind and range of
  // the value, so these are accepted as well.
  const auto set = [&](const char16_t* name, const TValue& value) {
    const TMemberInfo& member = TypinfoTestMember(info, name);
    member.SetValue(&fixture, value);
  };
  TTypinfoTestChild child(3);
  const TTypinfoTestPoint point{7, 8};
  const std::vector<TTypinfoTestPoint> path{{1, 1}, {2, 2}};

  set(u"Integer", TValue::From(-9));
  set(u"Text", TValue::From(String(u"new")));
  set(u"Letter", TValue::FromOrdinal(TypeInfoOf<Char>(), u'z'));
  set(u"Any", TValue::FromVariant(TypeInfoOf<Variant>(), Variant(u"v")));
  set(u"Colour", TValue::From(TTypinfoTestColour::tcGreen));
  set(u"Flag", TValue::FromOrdinal(TypeInfoOf<bool>(), 0));
  set(u"Ratio", TValue::FromOrdinal(TypeInfoOf<int32_t>(), 3));  // integers widen to floats
  set(u"Level", TValue::FromOrdinal(TypeInfoOf<uint8_t>(), 255));
  set(u"Child", TValue::From(&child));
  set(u"Origin", TValue::From(point));
  set(u"Path", TValue::From(path));
  set(u"Colours", TValue::FromSet(nullptr, TSetBits(0b010)));
  set(u"Title", TValue::FromString(nullptr, u"t"));
  set(u"Secret", TValue::FromOrdinal(nullptr, 70));

  EXPECT_EQ(fixture.Integer, -9);
  EXPECT_EQ(fixture.Text, u"new");
  EXPECT_EQ(fixture.Letter, u'z');
  EXPECT_EQ(fixture.Any.AsString(), u"v");
  EXPECT_EQ(fixture.Colour, TTypinfoTestColour::tcGreen);
  EXPECT_FALSE(fixture.Flag);
  // The integer 3 was widened to a float; the opposite direction is not tried here.
  EXPECT_EQ(fixture.Ratio, 3.0);
  EXPECT_EQ(fixture.Level, 255);
  EXPECT_EQ(fixture.Child, &child);
  EXPECT_EQ(fixture.Origin.Y, 8);
  ASSERT_EQ(fixture.Path.size(), 2u);
  EXPECT_EQ(fixture.Path[1].X, 2);
  // The bits 010 have bit 1 set, and enumerator 1 is tcGreen.
  EXPECT_EQ(fixture.Colours, (TSet<TTypinfoTestColour, 3>{TTypinfoTestColour::tcGreen}));
  // The brackets come from SetTitle, so the write went through it.
  EXPECT_EQ(fixture.Title(), u"[t]");
  // Visibility is information for the caller; it does not stop a private field from being written.
  EXPECT_EQ(fixture.Secret(), 70);
}

TEST(RtlTypeInfo, SettersRefuseWhatDoesNotFit) {
  TypinfoTestRegisterOnce();
  TTypinfoTestFixture fixture;
  const TTypeInfo& info = *ClassInfoOf(&fixture);
  // An object, but not of the class that the Child member holds.
  TTypinfoTestBase notAChild;
  const TTypinfoTestOpaque opaque;
  // Each row has either the wrong kind or a value just out of range: 2^31 is one above the highest
  // int32, 256 one above the highest byte, and 3 one past the last colour. The set 1000 has bit 3,
  // for which there is no colour. A string holding "1" is not parsed for a number, and an empty
  // TValue is refused even by a Variant member.
  const struct {
    const char16_t* member;
    TValue value;
  } mismatches[] = {
      {u"Integer", TValue::FromString(nullptr, u"1")},
      {u"Integer", TValue::FromOrdinal(nullptr, int64_t{1} << 31)},
      {u"Level", TValue::FromOrdinal(nullptr, 256)},
      {u"Level", TValue::FromOrdinal(nullptr, -1)},
      {u"Letter", TValue::FromOrdinal(nullptr, 0x10000)},
      {u"Colour", TValue::FromOrdinal(nullptr, 3)},
      {u"Shape", TValue::FromOrdinal(nullptr, -1)},
      {u"Text", TValue::FromOrdinal(nullptr, 1)},
      {u"Ratio", TValue::FromString(nullptr, u"1")},
      {u"Child", TValue::FromObject(nullptr, &notAChild)},
      {u"Origin", TValue::From(opaque)},
      {u"Colours", TValue::FromSet(nullptr, TSetBits(0b1000))},
      {u"Any", TValue()},
  };
  for (const auto& c : mismatches) {
    EXPECT_THROW(TypinfoTestMember(info, c.member).SetValue(&fixture, c.value), EInvalidCast)
        << UTF8Encode(c.member);
  }
  // Two refused writes must have left the old value in place.
  EXPECT_EQ(fixture.Integer, -5);

  for (const char16_t* readOnly : {u"Owned", u"Centre", u"Ends"}) {
    const TMemberInfo& member = TypinfoTestMember(info, readOnly);
    EXPECT_TRUE(member.IsReadOnly());
    // Writes back the value just read, so its type fits and the refusal can come just from the
    // member being read-only.
    EXPECT_THROW(member.SetValue(&fixture, member.GetValue(&fixture)), EPropReadOnly);
  }
  EXPECT_FALSE(TypinfoTestMember(info, u"Title").IsReadOnly());
  // A member of the fixture read from an object of another class.
  EXPECT_THROW(TypinfoTestMember(info, u"Integer").GetValue(&notAChild), EInvalidCast);
}

// Root (described, own metaclass) <- Middle (not described, own metaclass) <- Leaf (described with Root
// as its parent, no metaclass of its own) and Tail (described with Middle as its parent) <- TailSub.
class TTypinfoTestRoot : public TObject {
  VEXO_CLASS(TTypinfoTestRoot)
};
VEXO_IMPLEMENT_CLASS(TTypinfoTestRoot, TObject)

class TTypinfoTestMiddle : public TTypinfoTestRoot {
  VEXO_CLASS(TTypinfoTestMiddle)
};
VEXO_IMPLEMENT_CLASS(TTypinfoTestMiddle, TTypinfoTestRoot)

class TTypinfoTestLeaf : public TTypinfoTestMiddle {};
// Declares no metaclass, so it shares the one of Middle, and its description has none either.
class TTypinfoTestTail : public TTypinfoTestMiddle {};
class TTypinfoTestTailSub : public TTypinfoTestTail {};
class TTypinfoTestLoner : public TObject {};

TEST(RtlTypeInfo, ClassInfoOfFindsTheNearestDescribedClass) {
  // These classes belong to this test; registering them in another one as well would raise.
  RegisterClassInfo<TTypinfoTestRoot, TObject>(u"TTypinfoTestRoot");
  RegisterClassInfo<TTypinfoTestLeaf, TTypinfoTestRoot>(u"TTypinfoTestLeaf");
  RegisterClassInfo<TTypinfoTestTail, TTypinfoTestMiddle>(u"TTypinfoTestTail");
  const TTypeInfo* root = TypeInfoOf<TTypinfoTestRoot>();
  const TTypeInfo* leaf = TypeInfoOf<TTypinfoTestLeaf>();
  const TTypeInfo* tail = TypeInfoOf<TTypinfoTestTail>();

  EXPECT_EQ(root->MetaClass(), &TTypinfoTestRoot::StaticClass());
  EXPECT_EQ(tail->MetaClass(), nullptr);
  EXPECT_EQ(tail->Parent(), root);  // through the metaclass of the undescribed Middle
  EXPECT_EQ(leaf->Parent(), root);

  const TTypinfoTestLeaf leafObject;
  const TTypinfoTestMiddle middle;
  const TTypinfoTestTailSub tailSub;
  const TTypinfoTestLoner loner;
  // The description has no metaclass, so an object of exactly this class must be found by its own
  // type.
  EXPECT_EQ(ClassInfoOf(&leafObject), leaf);
  // Leaf inherits Middle's metaclass without declaring it: a Middle must not be taken for a Leaf.
  EXPECT_EQ(leaf->MetaClass(), nullptr);
  // Middle is undescribed, so the search moves up to Root.
  EXPECT_EQ(ClassInfoOf(&middle), root);
  // An undescribed class without a metaclass of its own is found through its ancestors' metaclasses.
  EXPECT_EQ(ClassInfoOf(&tailSub), root);
  // No ancestor is described, TObject included, so the answer is null.
  EXPECT_EQ(ClassInfoOf(&loner), nullptr);
  EXPECT_EQ(ClassInfoOf(nullptr), nullptr);
  // The extra parentheses keep the preprocessor from splitting the template arguments at the
  // comma.
  EXPECT_THROW((RegisterClassInfo<TTypinfoTestRoot, TObject>(u"Again")), Exception);
}

class TTypinfoTestForm : public TObject {
 public:
  void OnOk(TObject* Sender) { Senders.push_back(Sender); }
  std::vector<TObject*> Senders;
};
class TTypinfoTestSubForm : public TTypinfoTestForm {
 public:
  // Hides the method of the base and does not override it, so which one runs depends on the entry
  // that the lookup finds.
  void OnOk(TObject* Sender) { ++OwnCalls; }
  int OwnCalls = 0;
};

TEST(RtlTypeInfo, NotifyMethodsAreFoundIgnoringCaseNearestFirst) {
  RegisterClassInfo<TTypinfoTestForm, TObject>(u"TTypinfoTestForm")
      .NotifyMethod(u"OnOk", &TTypinfoTestForm::OnOk);
  RegisterClassInfo<TTypinfoTestSubForm, TTypinfoTestForm>(u"TTypinfoTestSubForm")
      .NotifyMethod(u"OnOk", &TTypinfoTestSubForm::OnOk);
  TTypinfoTestForm form;
  TTypinfoTestSubForm sub;
  TObject sender;

  // Registered as "OnOk"; the lookup ignores case.
  const TNotifyMethodInfo* method = FindNotifyMethod(&form, u"ONOK");
  ASSERT_NE(method, nullptr);
  method->Invoke(&form, &sender);
  EXPECT_EQ(form.Senders, std::vector<TObject*>{&sender});
  // Both classes have an entry with this name, and the one of the derived class must be found
  // first.
  FindNotifyMethod(&sub, u"onok")->Invoke(&sub, &sender);
  EXPECT_EQ(sub.OwnCalls, 1);
  // Empty, so the handler of the base was not called as well.
  EXPECT_TRUE(sub.Senders.empty());
  EXPECT_EQ(FindNotifyMethod(&form, u"OnCancel"), nullptr);
  EXPECT_EQ(FindNotifyMethod(nullptr, u"OnOk"), nullptr);
}

struct TTypinfoTestLate {
  String Text;
};

TEST(RtlTypeInfo, FailedRegistrationLeavesTheTypeUndescribed) {
  // A date descriptor on a string member is refused while the builder runs.
  EXPECT_THROW(RegisterRecordInfo<TTypinfoTestLate>(u"TTypinfoTestLate")
                   .Field(u"Text", &TTypinfoTestLate::Text, TypeInfoTDate()),
               EInvalidCast);
  EXPECT_EQ(TypeInfoOf<TTypinfoTestLate>(), nullptr);
  // The refused attempt must not block the type or its name.
  RegisterRecordInfo<TTypinfoTestLate>(u"TTypinfoTestLate").Field(u"Text", &TTypinfoTestLate::Text);
  ASSERT_NE(TypeInfoOf<TTypinfoTestLate>(), nullptr);
  EXPECT_EQ(TypeInfoOf<TTypinfoTestLate>()->Members().size(), 1u);
  EXPECT_THROW(RegisterRecordInfo<TTypinfoTestLate>(u"TTypinfoTestLate"), Exception);
}

// Each N makes a type of its own, which gives every thread something to register that no other
// thread touches.
template <int N>
struct TTypinfoTestThreaded {
  int32_t Value = N;
};

template <int N>
void TypinfoTestRegisterThreaded() {
  // Names run from "T0" upwards, which the check after the join relies on.
  RegisterRecordInfo<TTypinfoTestThreaded<N>>(u"T" + IntToStr(N))
      .Field(u"Value", &TTypinfoTestThreaded<N>::Value);
  // Look-ups, and descriptors made on first use, while other threads register.
  EXPECT_NE(TypeInfoOf<std::vector<TTypinfoTestThreaded<N>>>(), nullptr);
  // All threads ask for this one descriptor, so they may race to create it. The point type must be
  // registered before they start.
  EXPECT_EQ(TypeInfoOf<std::vector<TTypinfoTestPoint>>()->ElementType(), TypeInfoOf<TTypinfoTestPoint>());
}

template <int N>
void TypinfoTestCheckThreaded() {
  // Runs on the main thread after the join, to see that what each thread registered is visible
  // here.
  EXPECT_EQ(TypeInfoOf<TTypinfoTestThreaded<N>>()->Name(), u"T" + IntToStr(N));
  EXPECT_EQ(TypeInfoOf<std::vector<TTypinfoTestThreaded<N>>>()->ElementType(),
            TypeInfoOf<TTypinfoTestThreaded<N>>());
}

// Expands the number sequence twice: once to start a thread for each N, and once to check each
// result after all threads have ended.
template <int... N>
void TypinfoTestRegisterConcurrently(std::integer_sequence<int, N...>) {
  std::vector<std::thread> threads;
  (threads.emplace_back(&TypinfoTestRegisterThreaded<N>), ...);
  // A std::thread destroyed while still joinable ends the program, so every one is joined before
  // the vector goes away.
  for (std::thread& t : threads)
    t.join();
  (TypinfoTestCheckThreaded<N>(), ...);
}

TEST(RtlTypeInfo, RegistrationIsThreadSafe) {
  // Registers the shared point type up front, which the threads look up but do not register.
  TypinfoTestRegisterOnce();
  // Eight threads, with N from 0 to 7.
  TypinfoTestRegisterConcurrently(std::make_integer_sequence<int, 8>());
}

}  // namespace vexo::rtl::typinfotest
