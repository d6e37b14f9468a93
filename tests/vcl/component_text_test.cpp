// Reading the textual form format: the values of each kind, dotted and nested, the classes made
// through the caller, and every construct outside the subset refused with its line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vexo/rtl/exceptions.h"
#include "vexo/rtl/typeregistry.h"
#include "vexo/rtl/unicode.h"
#include "vexo/vcl/component_text.h"
#include "vexo/vcl/win_control.h"

namespace vexo::vcl {
namespace {

// The names registered in DescribeDial carry no values of their own, so they must keep the order
// of these enumerators.
enum TDialKind { dkRound, dkSquare, dkFlat };
using TDialKinds = rtl::TSet<TDialKind, 3, uint8_t>;

// Has one field for each kind of value the reader converts, so that a single object text can
// exercise them all. Being a TWinControl, it can also nest and be parented.
class TDial : public TWinControl {
  VEXO_CLASS(TDial)

 public:
  using TWinControl::TWinControl;
  String Caption;
  int32_t Count = 0;
  // Needs 64 bits: the 9000000000 read into it does not fit an int32_t.
  int64_t Big = 0;
  double Ratio = 0;
  Char Mark = u' ';
  bool Active = false;
  TDialKind Kind = dkRound;
  TDialKinds Kinds;
  // Where Loaded writes "Name=Count", and "loading" while csLoading held until then.
  static inline std::vector<std::string>* LoadedLog = nullptr;

 protected:
  void Loaded() override {
    // Sampled before the inherited call, so the log tells the state on entry whatever that call
    // does to it.
    const bool loading = ComponentState().Contains(csLoading);
    TWinControl::Loaded();
    // The pointer is static and shared by all dials. While it is null, as in the tests that do not
    // set it, loading logs nothing.
    if (LoadedLog)
      LoadedLog->push_back(rtl::UTF8Encode(Name()) + "=" + std::to_string(Count) +
                           (loading ? " loading" : ""));
  }
};

VEXO_IMPLEMENT_CLASS(TDial, TWinControl)

void DescribeDial() {
  // The fixture calls this before each test, but a function-local static is initialized once, so
  // the types are registered a single time per process.
  static const bool described = [] {
    rtl::RegisterEnumInfo<TDialKind>(u"TDialKind", {u"dkRound", u"dkSquare", u"dkFlat"});
    // Font.Size in a text is resolved through this record, which gives the reader both a getter
    // and a setter for Size.
    rtl::RegisterRecordInfo<TFont>(u"TFont").Property(u"Size", &TFont::Size, &TFont::SetSize);
    // Owner gets a getter and no setter, and unlike the fields it is not marked published. The
    // refusal cases rely on it being reported as a property that does not exist.
    rtl::RegisterClassInfo<TDial, TWinControl>(u"TDial")
        .Field(u"Caption", &TDial::Caption, rtl::mvPublished)
        .Field(u"Count", &TDial::Count, rtl::mvPublished)
        .Field(u"Big", &TDial::Big, rtl::mvPublished)
        .Field(u"Ratio", &TDial::Ratio, rtl::mvPublished)
        .Field(u"Mark", &TDial::Mark, rtl::mvPublished)
        .Field(u"Active", &TDial::Active, rtl::mvPublished)
        .Field(u"Kind", &TDial::Kind, rtl::mvPublished)
        .Field(u"Kinds", &TDial::Kinds, rtl::mvPublished)
        .Property(u"Font", static_cast<const TFont& (TControl::*)() const>(&TControl::Font))
        .Property(u"Owner", &TComponent::Owner);
    return true;
  }();
  (void)described;
}

// Makes dials only.
TComponent* MakeDial(const String& ClassName, TComponent* Owner) {
  // A null result is how the caller says it does not know the class; for TEdit the reader turns it
  // into "Class TEdit not found".
  return ClassName == u"TDial" ? new TDial(Owner) : nullptr;
}

class ComponentText : public ::testing::Test {
 protected:
  ComponentText() { DescribeDial(); }
  TComponent* Read(const std::string& Text, TComponent* Instance = nullptr) {
    // The form is passed as owner, so what a test reads is freed with the fixture and needs no
    // delete.
    return ReadComponentText(rtl::UTF8Decode(Text), Instance, &form, MakeDial);
  }
  // GoogleTest builds a new fixture for each test, so the form starts without components and the
  // counts below hold in any test order.
  TWinControl form{nullptr};
};

TEST_F(ComponentText, ValuesOfEachKindNestedObjectsAndDottedNames) {
  auto& dial =
      dynamic_cast<TDial&>(*Read("object Dial1: TDial\n"
                                 "  Caption = 'It''s '#49#13'x'\n"
                                 "  Count = -3\n"
                                 "  Big = 9000000000\n"
                                 "  Ratio = 1.5e2\n"
                                 "  Mark = '*'\n"
                                 "  Active = True\n"
                                 "  Kind = dkflat\n"
                                 "  Kinds = [dkRound, dkFlat]\n"
                                 "  Font.Size = 12\n"
                                 "  object Inner: TDial\n"
                                 "    Count = 4\n"
                                 "  end\n"
                                 "end\n"));
  EXPECT_EQ(dial.Name(), u"Dial1");
  EXPECT_EQ(dial.Owner(), &form);
  // A doubled quote stands for one quote, and #49 and #13 are character codes joined to the quoted
  // parts: 'It''s ' gives "It's ", #49 gives "1", #13 the carriage return and 'x' the last letter.
  EXPECT_EQ(dial.Caption, u"It's 1\rx");
  EXPECT_EQ(dial.Count, -3);
  EXPECT_EQ(dial.Big, 9000000000);
  EXPECT_DOUBLE_EQ(dial.Ratio, 150);
  EXPECT_EQ(dial.Mark, u'*');
  EXPECT_TRUE(dial.Active);
  // The text says dkflat, so enumerator names match without regard to case.
  EXPECT_EQ(dial.Kind, dkFlat);
  EXPECT_EQ(dial.Kinds, (TDialKinds{dkRound, dkFlat}));
  EXPECT_EQ(dial.Font().Size(), 12);
  // An assertion that stops the test, since Components(0) below needs the inner dial to exist.
  ASSERT_EQ(dial.ComponentCount(), 1);
  auto& inner = dynamic_cast<TDial&>(*dial.Components(0));
  EXPECT_EQ(inner.Name(), u"Inner");
  EXPECT_EQ(inner.Count, 4);
  // Nesting in the text sets the parent as well as the owner.
  EXPECT_EQ(inner.Parent(), &dial);
}

TEST_F(ComponentText, ReadsIntoAGivenInstance) {
  TDial dial(nullptr);
  // The same pointer comes back, and spaces separate the parts as well as line breaks do.
  EXPECT_EQ(Read("object X: TDial Count = 5 end", &dial), &dial);
  EXPECT_EQ(dial.Count, 5);
}

TEST_F(ComponentText, LoadedRunsAfterTheWholeTextInCreationOrder) {
  std::vector<std::string> log;
  TDial::LoadedLog = &log;
  auto* a = Read(
      "object A: TDial Count = 1\n"
      "  object B: TDial Count = 2 end\n"
      "  object C: TDial Count = 3 end\n"
      "end");
  // A comes first although its "end" is read last, and its Count is already set: loading waits for
  // the whole text and then goes by creation, not by completion.
  EXPECT_EQ(log, (std::vector<std::string>{"A=1 loading", "B=2 loading", "C=3 loading"}));
  EXPECT_FALSE(a->ComponentState().Contains(csLoading));
  // Names are found without regard to case. Index 1 is C because B was created before it.
  EXPECT_EQ(a->FindComponent(u"c"), a->Components(1));
  EXPECT_EQ(a->FindComponent(u"D"), nullptr);

  log.clear();
  // F is complete when E's Count fails, yet F must not be loaded either.
  EXPECT_THROW(Read("object E: TDial\n  object F: TDial Count = 1 end\n  Count = 'x'\nend"), rtl::Exception);
  EXPECT_TRUE(log.empty()) << "a failed reading loads nothing";
  TComponent* e = form.FindComponent(u"E");
  ASSERT_NE(e, nullptr) << "what the owner holds stays";
  // A failed reading still has to clear csLoading, or the objects left with the form would stay in
  // the loading state for good.
  EXPECT_FALSE(e->ComponentState().Contains(csLoading));
  EXPECT_FALSE(e->FindComponent(u"F")->ComponentState().Contains(csLoading));

  EXPECT_THROW(
      ReadComponentText(u"object G: TDial object H: TDial end Count = 'x' end", nullptr, nullptr, MakeDial),
      rtl::Exception)
      << "without an owner everything made is freed, and the loading list forgets it (ASan)";
  // The log is a local of this test, so the shared pointer must not outlive it: dials loaded by
  // later tests would write through it.
  TDial::LoadedLog = nullptr;
}

TEST_F(ComponentText, OutsideTheSubsetRaisesWithTheLine) {
  const struct {
    const char* Text;
    const char* Message;
  } cases[] = {
      {"object A: TDial\n  Items = <\n  item end>\nend", "Line 2: Collections and binary data are not read"},
      {"object A: TDial\n  Caption = {00FF}\nend", "Line 2: Collections and binary data are not read"},
      {"inherited A: TDial\nend", "Line 1: Inherited and inline objects are not read"},
      {"object A: TDial\n  inline B: TDial\n  end\nend", "Line 2: Inherited and inline objects are not read"},
      {"object A: TEdit\nend", "Line 1: Class TEdit not found"},
      {"object A: TDial\n  Missing = 1\nend", "Line 2: Property Missing does not exist"},
      {"object A: TDial\n  Count = 'x'\nend", "Line 2: Invalid value for property Count"},
      {"object A: TDial\n  Kind = dkOval\nend", "Line 2: Invalid value dkOval"},
      {"object A: TDial\n  Owner.Name = 'x'\nend", "Line 2: Property Owner.Name does not exist"},
      {"object A: TDial\n  Owner = 'x'\nend", "Line 2: Property Owner does not exist"},
      {"object A: TDial\n  Caption = 'open\nend", "Line 2: Unterminated string"},
      {"object A: TDial\n  Count = 1\n", "Line 3: \"end\" expected"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    try {
      Read(c.Text);
      // Records the failure without leaving the loop, so the remaining cases still run.
      ADD_FAILURE() << "no exception";
    } catch (const rtl::Exception& e) {
      EXPECT_EQ(rtl::UTF8Encode(e.Message()), c.Message);
    }
  }
  // Twelve cases, less the two refused before anything is made (inherited A and the unknown
  // TEdit), leave ten.
  EXPECT_EQ(form.ComponentCount(), 10);  // the objects made before each failure stay with their owner
}

TEST_F(ComponentText, SizeAndNestingAreBounded) {
  std::string deep;
  // One level more than the bound, with as many ends below, so that depth is the only thing wrong
  // with the text.
  for (int i = 0; i < kMaxComponentNesting + 1; ++i)
    deep += "object A: TDial\n";
  for (int i = 0; i < kMaxComponentNesting + 1; ++i)
    deep += "end\n";
  EXPECT_THROW(Read(deep), rtl::Exception);
  // The caption alone is as long as the bound, and the syntax around it takes the text past it.
  const std::string huge = "object A: TDial\n  Caption = '" + std::string(kMaxComponentText, 'x') + "'\nend";
  EXPECT_THROW(Read(huge), rtl::Exception);
}

}  // namespace
}  // namespace vexo::vcl
