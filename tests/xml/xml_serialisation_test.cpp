/*
 * Checks how objects and records described in the runtime type registry are written as XML nodes.
 * XmlSerRegisterOnce describes the sample types, and each test calls it before it writes anything,
 * because the writer finds members through those descriptions. Simple members become attributes,
 * while objects, records and arrays become child elements. The expected strings fix the naming,
 * letter case and order of the output, and the later tests cover where the filled node ends up and
 * what happens with undescribed types.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "vexo/core/xml/xml_node.h"
#include "vexo/rtl/dateutils.h"
#include "vexo/rtl/set.h"
#include "vexo/rtl/typeregistry.h"
#include "vexo/rtl/unicode.h"
#include "vexo/rtl/variant.h"

namespace vexo::xmlserialisationtest {

enum TXmlSerColour { xcRed, xcGreen };

struct TXmlSerPoint {
  int32_t Left = 1;
  int32_t Top = 2;
  TXmlSerColour Tint = xcRed;
};

// Left out of XmlSerRegisterOnce on purpose: the last test needs a record type that the registry
// cannot describe.
struct TXmlSerOpaque {
  int32_t Z = 0;
};

// Next is a plain pointer that owns nothing. It lets a test hang one object below another and see
// how deep the writer goes.
class TXmlSerChild : public rtl::TObject {
 public:
  int32_t Id = 7;
  TXmlSerChild* Next = nullptr;
};

class TXmlSerBase : public rtl::TObject {
  VEXO_CLASS(TXmlSerBase)

 public:
  String BaseName = u"base";
};
VEXO_IMPLEMENT_CLASS(TXmlSerBase, rtl::TObject)

// A member of every kind the writer meets.
class TXmlSerFixture : public TXmlSerBase {
  VEXO_CLASS(TXmlSerFixture)

 public:
  int32_t Count = -5;
  // 2 to the power of 40, written as 1099511627776, does not fit in 32 bits, so a writer that
  // narrowed the value would be caught.
  int64_t Big = int64_t{1} << 40;
  // Holds two characters that need escaping in an attribute: the output has &lt; and &quot; in
  // their place.
  String Text = u"a<b\"";
  Char Letter = u'q';
  rtl::Variant Any = 2.5;
  TXmlSerColour Colour = xcGreen;
  bool Flag = true;
  double Ratio = 0.1;
  // Stamp, Day and Clock share one C++ type. The type info given at registration decides whether a
  // date with time, a date or a time is written.
  rtl::TDateTime Stamp = rtl::EncodeDate(2024, 5, 6) + rtl::EncodeTime(7, 8, 9, 0);
  rtl::TDateTime Day = rtl::EncodeDate(2024, 5, 6);
  // A quarter of a day, so the output is 06:00:00.
  rtl::TDateTime Clock = 0.25;
  TXmlSerChild* Child = nullptr;
  TXmlSerPoint Origin{3, 4, xcGreen};
  std::array<int32_t, 2> Pair{3, 4};
  std::vector<String> Names{u"n"};
  // The braces leave the one point with its own default values, so it is written with LEFT 1, TOP
  // 2 and the tint xcRed.
  std::array<TXmlSerPoint, 1> Corners{};
  std::vector<TXmlSerPoint> Path{TXmlSerPoint{5, 6, xcGreen}};
  // Registered like the others, yet absent from both expected strings: a set member writes
  // nothing.
  rtl::TSet<TXmlSerColour, 2> Colours{xcRed};
  // Secret and Guarded are registered as private and protected, and neither appears in the
  // expected output.
  int32_t Secret = 9;
  int32_t Guarded = 8;

  int32_t Size() const { return 5; }
};
VEXO_IMPLEMENT_CLASS(TXmlSerFixture, TXmlSerBase)

class TXmlSerUnknownArray : public rtl::TObject {
 public:
  std::vector<TXmlSerOpaque> Items{TXmlSerOpaque{}};
};

// Has a property and no fields, which keeps the expected text short where only the position of the
// node matters.
class TXmlSerSized : public rtl::TObject {
 public:
  int32_t Size() const { return 5; }
};

// The registrations sit in the initialiser of a function-local static, so they run on the first
// call and later calls skip them. This lets the tests run in any order or alone. The function
// returns void because ASSERT_TRUE cannot be used in one that returns a value.
void XmlSerRegisterOnce() {
  static const bool Registered = [] {
    rtl::RegisterEnumInfo<TXmlSerColour>(u"TXmlSerColour", {u"xcRed", u"xcGreen"});
    rtl::RegisterRecordInfo<TXmlSerPoint>(u"TXmlSerPoint")
        .Field(u"Left", &TXmlSerPoint::Left)
        .Field(u"Top", &TXmlSerPoint::Top)
        .Field(u"Tint", &TXmlSerPoint::Tint);
    rtl::RegisterClassInfo<TXmlSerChild, rtl::TObject>(u"TXmlSerChild")
        .Field(u"Id", &TXmlSerChild::Id)
        .Field(u"Next", &TXmlSerChild::Next);
    rtl::RegisterClassInfo<TXmlSerBase, rtl::TObject>(u"TXmlSerBase")
        .Field(u"BaseName", &TXmlSerBase::BaseName);
    // Size is registered from a getter and comes first here, but lands between RATIO and STAMP
    // because attributes are sorted. The child elements, by contrast, follow the order of this
    // chain, so moving a line for an object, record or array changes the expected text.
    rtl::RegisterClassInfo<TXmlSerFixture, TXmlSerBase>(u"TXmlSerFixture")
        .Property(u"Size", &TXmlSerFixture::Size)
        .Field(u"Count", &TXmlSerFixture::Count)
        .Field(u"Big", &TXmlSerFixture::Big)
        .Field(u"Text", &TXmlSerFixture::Text)
        .Field(u"Letter", &TXmlSerFixture::Letter)
        .Field(u"Any", &TXmlSerFixture::Any)
        .Field(u"Colour", &TXmlSerFixture::Colour)
        .Field(u"Flag", &TXmlSerFixture::Flag)
        .Field(u"Ratio", &TXmlSerFixture::Ratio)
        .Field(u"Stamp", &TXmlSerFixture::Stamp, rtl::TypeInfoTDateTime())
        .Field(u"Day", &TXmlSerFixture::Day, rtl::TypeInfoTDate())
        .Field(u"Clock", &TXmlSerFixture::Clock, rtl::TypeInfoTTime())
        .Field(u"Child", &TXmlSerFixture::Child)
        .Field(u"Origin", &TXmlSerFixture::Origin)
        .Field(u"Pair", &TXmlSerFixture::Pair)
        .Field(u"Names", &TXmlSerFixture::Names)
        .Field(u"Corners", &TXmlSerFixture::Corners)
        .Field(u"Path", &TXmlSerFixture::Path)
        .Field(u"Colours", &TXmlSerFixture::Colours)
        .Field(u"Secret", &TXmlSerFixture::Secret, rtl::mvPrivate)
        .Field(u"Guarded", &TXmlSerFixture::Guarded, rtl::mvProtected);
    rtl::RegisterClassInfo<TXmlSerUnknownArray, rtl::TObject>(u"TXmlSerUnknownArray")
        .Field(u"Items", &TXmlSerUnknownArray::Items);
    rtl::RegisterClassInfo<TXmlSerSized, rtl::TObject>(u"TXmlSerSized")
        .Property(u"Size", &TXmlSerSized::Size);
    return true;
  }();
  ASSERT_TRUE(Registered);
}

// Gives the text as UTF-8 so that expected values can be ordinary narrow literals.
std::string XmlSerCode(const THtXMLNode& Node) {
  return rtl::UTF8Encode(Node.Code());
}

// Members of the class, then of its parent; attributes come out sorted, children in member order.
TEST(XmlSerialisation, WritesEveryMemberKind) {
  XmlSerRegisterOnce();
  TXmlSerChild Grandchild;
  TXmlSerChild Child;
  // The grandchild must not show up: the expected CHILD element carries only its ID, so an object
  // inside a member object is not followed.
  Child.Next = &Grandchild;
  TXmlSerFixture Fixture;
  Fixture.Child = &Child;

  // No target node is passed, so the caller gets a new one and owns it. Upper case applies to
  // names, enumeration values and booleans, while texts such as "base" and "q" stay as they are.
  // An array element is named after its type: a number or string holds its value in V, and a
  // record has a V element inside that carries its members.
  const std::unique_ptr<THtXMLNode> Upper(ObjecttoXML(&Fixture, true, nullptr, true));
  EXPECT_EQ(
      XmlSerCode(*Upper),
      "<Object ANY=\"2.5\" BASENAME=\"base\" BIG=\"1099511627776\" CLOCK=\"06:00:00\" COLOUR=\"XCGREEN\" "
      "COUNT=\"-5\" DAY=\"2024-05-06\" FLAG=\"TRUE\" LETTER=\"q\" RATIO=\"0.1\" SIZE=\"5\" "
      "STAMP=\"2024-05-06T07:08:09\" TEXT=\"a&lt;b&quot;\">"
      "<CHILD ID=\"7\"/>"
      "<ORIGIN LEFT=\"3\" TINT=\"XCGREEN\" TOP=\"4\"/>"
      "<PAIR><INTEGER V=\"3\"/><INTEGER V=\"4\"/></PAIR>"
      "<NAMES><STRING V=\"n\"/></NAMES>"
      "<CORNERS><TXMLSERPOINT><V LEFT=\"1\" TINT=\"XCRED\" TOP=\"2\"/></TXMLSERPOINT></CORNERS>"
      "<PATH><TXMLSERPOINT><V LEFT=\"5\" TINT=\"XCGREEN\" TOP=\"6\"/></TXMLSERPOINT></PATH>"
      "</Object>");

  // Names as declared; enumeration names too, except inside records. No objects without ClassProp.
  THtXMLNode Node(u"<keep/>");
  // A node passed in is filled in place and returned, keeping its own tag. The array type names
  // and V stay in upper case even here.
  EXPECT_EQ(ObjecttoXML(&Fixture, false, &Node, false), &Node);
  EXPECT_EQ(XmlSerCode(Node),
            "<keep Any=\"2.5\" BaseName=\"base\" Big=\"1099511627776\" Clock=\"06:00:00\" Colour=\"xcGreen\" "
            "Count=\"-5\" Day=\"2024-05-06\" Flag=\"True\" Letter=\"q\" Ratio=\"0.1\" Size=\"5\" "
            "Stamp=\"2024-05-06T07:08:09\" Text=\"a&lt;b&quot;\">"
            "<Origin LEFT=\"3\" TINT=\"XCGREEN\" TOP=\"4\"/>"
            "<Pair><INTEGER V=\"3\"/><INTEGER V=\"4\"/></Pair>"
            "<Names><STRING V=\"n\"/></Names>"
            "<Corners><TXMLSERPOINT><V LEFT=\"1\" TINT=\"XCRED\" TOP=\"2\"/></TXMLSERPOINT></Corners>"
            "<Path><TXMLSERPOINT><V LEFT=\"5\" TINT=\"XCGREEN\" TOP=\"6\"/></TXMLSERPOINT></Path>"
            "</keep>");

  // A null object member writes nothing.
  Fixture.Child = nullptr;
  EXPECT_EQ(
      XmlSerCode(*std::unique_ptr<THtXMLNode>(ObjecttoXML(&Fixture, true, nullptr, true))).find("CHILD"),
      std::string::npos);
}

// The third argument of AddObject and AddRecord chooses the target: false fills the node itself,
// true appends a filled child and returns it. An empty name gives the tag Object.
TEST(XmlSerialisation, PlacesTheFilledNode) {
  XmlSerRegisterOnce();
  TXmlSerSized Sized;
  THtXMLNode Root;
  EXPECT_EQ(Root.AddObject(&Sized, u"", false, false, true), &Root);
  EXPECT_EQ(Root.Code(), u"<Object SIZE=\"5\"/>");

  THtXMLNode Parent(u"<p/>");
  THtXMLNode* Child = Parent.AddObject(&Sized, u"", true, false, false);
  EXPECT_EQ(Child->Parent(), &Parent);
  THtXMLNode* Named = Parent.AddObject(&Sized, u"s", true, false, false);
  EXPECT_EQ(Named->Parent(), &Parent);
  EXPECT_EQ(Parent.Code(), u"<p><Object Size=\"5\"/><s Size=\"5\"/></p>");
  // With a null object there are no members to write, but the name still becomes the tag of the
  // node.
  Parent.AddObject(nullptr, u"renamed", false, false, false);
  EXPECT_EQ(Parent.Tag(), u"renamed");

  const TXmlSerPoint Point{8, 9, xcGreen};
  // Record members come out in upper case although the last argument is false, unlike Size of the
  // object above.
  EXPECT_EQ(RecordtoXML(&Point, rtl::TypeInfoOf<TXmlSerPoint>(), false)->Code(),
            u"<Object LEFT=\"8\" TINT=\"XCGREEN\" TOP=\"9\"/>");
  THtXMLNode Records(u"<r/>");
  Records.AddRecord(&Point, rtl::TypeInfoOf<TXmlSerPoint>(), u"pt", true, false);
  EXPECT_EQ(Records.Code(), u"<r><pt LEFT=\"8\" TINT=\"XCGREEN\" TOP=\"9\"/></r>");
}

// An undescribed type is an error as an array element but not as a single record, which just
// yields an empty element.
TEST(XmlSerialisation, RejectsArraysOfUndescribedElements) {
  XmlSerRegisterOnce();
  TXmlSerUnknownArray Object;
  try {
    // The temporary owner frees the node if the call returns instead of throwing.
    std::unique_ptr<THtXMLNode>(ObjecttoXML(&Object, true, nullptr, true));
    ADD_FAILURE() << "an array of an undescribed type was written";
  } catch (const EHtXML& E) {
    EXPECT_EQ(E.Message(), u"Unknown array type");
  }
  // A record type that is not described has no members to write.
  THtXMLNode Node;
  TXmlSerOpaque Opaque;
  Node.AddRecord(&Opaque, rtl::TypeInfoOf<TXmlSerOpaque>(), u"", false, true);
  EXPECT_EQ(Node.Code(), u"<Object/>");
}

}  // namespace vexo::xmlserialisationtest
