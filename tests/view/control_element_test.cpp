// The "control" element on the headless control layer: nothing from markup unless the document
// allows it, then only listed classes; properties set and stored by kind, never objects; a form's
// control taken by name and left to its form; the moves that follow the layout; the font.
#include <gtest/gtest.h>

#include <memory>

#include "replaced_fixture.h"
#include "vexo/rtl/exceptions.h"
#include "vexo/rtl/typeregistry.h"
#include "vexo/vcl/win_control.h"
#include "vexo/view/replaced/control_classes.h"
#include "vexo/view/replaced/control_element.h"

namespace vexo::tests {
namespace {

// Markup gives these values by name, through the names registered in DescribeGauge; gkPlain is
// also what a new gauge starts with.
enum TGaugeKind { gkPlain, gkFancy };

// A control with one published property of each kind markup may set, and one it may not.
class TGauge : public vcl::TWinControl {
  VEXO_CLASS(TGauge)

 public:
  // The 24 pixel height set here is what the placement and font tests later expect to find.
  explicit TGauge(vcl::TComponent* AOwner) : vcl::TWinControl(AOwner) { SetBounds(0, 0, 80, 24); }
  ~TGauge() override { ++Freed; }

  String Caption;
  int32_t Count = 0;
  double Ratio = 0;
  TGaugeKind Kind = gkPlain;
  // Counts destructions across the whole test run, so tests compare it with a value read just
  // before the step they check, not with zero.
  static inline int Freed = 0;
};

VEXO_IMPLEMENT_CLASS(TGauge, vcl::TWinControl)

void DescribeGauge() {
  // The fixture constructor calls this for every test; the static initialiser makes the
  // registration run once per process.
  static const bool described = [] {
    rtl::RegisterEnumInfo<TGaugeKind>(u"TGaugeKind", {u"gkPlain", u"gkFancy"});
    rtl::RegisterRecordInfo<vcl::TFont>(u"TFont").Property(u"Size", &vcl::TFont::Size, &vcl::TFont::SetSize);
    // Owner is registered beside the scalar fields so that the attribute test can show that an
    // object property named in markup stays as it was.
    rtl::RegisterClassInfo<TGauge, vcl::TWinControl>(u"TGauge")
        .Field(u"Caption", &TGauge::Caption, rtl::mvPublished)
        .Field(u"Count", &TGauge::Count, rtl::mvPublished)
        .Field(u"Ratio", &TGauge::Ratio, rtl::mvPublished)
        .Field(u"Kind", &TGauge::Kind, rtl::mvPublished)
        .Property(u"Font", static_cast<const vcl::TFont& (vcl::TControl::*)() const>(&vcl::TControl::Font))
        .Property(u"Owner", &vcl::TComponent::Owner);
    return true;
  }();
  (void)described;
}

// A form holding the host control the document shows on.
class ControlElement : public ::testing::Test {
 protected:
  ControlElement() {
    DescribeGauge();
    HtRegisterControlClass<TGauge>();
    // The form owns the host, so the raw pointer is not deleted by the fixture.
    host = new vcl::TWinControl(&form);
    page.Doc->SetControl(host);
  }
  ~ControlElement() override {
    // The document goes first, while the form, the host and the class registration its elements
    // rely on are still there.
    page.Doc.reset();
    HtUnregisterControlClass(TGauge::StaticClass());
  }
  TControlElement& Element() const { return page.Element<TControlElement>(u"c"); }
  // Gives null when the element has no control or one of another class, so tests assert on it
  // before they dereference it.
  TGauge* Gauge() const { return dynamic_cast<TGauge*>(Element().Control()); }

  vcl::TWinControl form{nullptr};
  vcl::TWinControl* host;
  TReplacedDocument page;
};

TEST_F(ControlElement, MarkupCreatesNothingUnlessAllowedThenOnlyListedClasses) {
  int asked = 0;
  // The handler counts the request and leaves the control reference untouched, so it supplies
  // nothing itself.
  page.Doc->OnCreateControl = [&](THtDocument*, TElement*, vcl::TControl*&) { ++asked; };
  page.Load(u"<control id=c type=TGauge></control>");
  EXPECT_EQ(Element().Control(), nullptr);
  EXPECT_EQ(asked, 1);  // the host is asked either way

  page.Doc->SetAllowControlElements(true);
  page.Load(u"<control id=c type=TEdit></control>");
  EXPECT_EQ(Element().Control(), nullptr);
  // The listed class is found although the markup writes its name in lower case.
  page.Load(u"<control id=c type=tgauge></control>");
  ASSERT_NE(Gauge(), nullptr);
  EXPECT_TRUE(Element().OwnsControl());
  // Owner and parent differ: the gauge belongs to the form, which also owns the host, but sits
  // inside the host.
  EXPECT_EQ(Gauge()->Owner(), &form);
  EXPECT_EQ(Gauge()->Parent(), host);
}

TEST_F(ControlElement, AttributesSetScalarPropertiesByKindAndNeverObjects) {
  page.Doc->SetAllowControlElements(true);
  page.Load(
      u"<control id=c type=TGauge caption=\"Hi there\" count=42 ratio=1.5 kind=gkfancy owner=x></control>");
  ASSERT_NE(Gauge(), nullptr);
  EXPECT_EQ(Gauge()->Caption, u"Hi there");
  EXPECT_EQ(Gauge()->Count, 42);
  EXPECT_DOUBLE_EQ(Gauge()->Ratio, 1.5);
  EXPECT_EQ(Gauge()->Kind, gkFancy);
  // The markup said owner=x, yet the owner is still the form.
  EXPECT_EQ(Gauge()->Owner(), &form);

  page.Load(u"<control id=c type=TGauge kind=gkOther></control>");
  // gkOther is not a registered name, so the gauge ends up with gkPlain, its default.
  EXPECT_EQ(Gauge()->Kind, gkPlain);
}

TEST_F(ControlElement, ObjectTextIsReadIntoTheControlAndNeverShown) {
  page.Doc->SetAllowControlElements(true);
  page.Load(u"<control id=c type=TGauge> object G: TGauge\n Count = 3\n Caption = 'x'\n end </control>");
  ASSERT_NE(Gauge(), nullptr);
  EXPECT_EQ(Gauge()->Count, 3);
  EXPECT_EQ(Gauge()->Owner(), &form);
  // The painted output has no text drawing call, so the object text was consumed and not laid out
  // as content.
  EXPECT_EQ(page.Paint().find("DrawString"), std::string::npos);
  // Without a listed "type" the text names the class; "internal" ones belong to the host control.
  page.Load(u"<control id=c type=Internal>object G: TGauge Count = 4 end</control>");
  ASSERT_NE(Gauge(), nullptr);
  EXPECT_EQ(Gauge()->Count, 4);
  EXPECT_EQ(Gauge()->Owner(), host);
  // An unlisted class is refused; reading errors reach the caller of the layout.
  EXPECT_THROW(page.Load(u"<control id=c type=internal>object G: TEdit end</control>"), rtl::Exception);
  // The exception leaves the element in the document, where it can still be looked up, but without
  // a control.
  EXPECT_EQ(Element().Control(), nullptr);
}

TEST_F(ControlElement, SavedHtmlCarriesTheControlsState) {
  page.Doc->SetAllowControlElements(true);
  page.Load(u"<control id=c type=TGauge count=1 ratio=0.5 kind=gkPlain></control>");
  // The control is changed directly after loading, so the saved markup has to come from its live
  // state: the attributes that were parsed said 1, 0.5 and gkPlain.
  Gauge()->Count = 7;
  Gauge()->Ratio = 2.25;
  Gauge()->Kind = gkFancy;
  const String html = Element().GetOuterHTML();
  EXPECT_NE(html.find(u"count=\"7\""), String::npos) << rtl::UTF8Encode(html);
  EXPECT_NE(html.find(u"ratio=\"2.25\""), String::npos);
  EXPECT_NE(html.find(u"kind=\"gkFancy\""), String::npos);
}

TEST_F(ControlElement, AFormControlTakenByNameStaysWithTheForm) {
  auto* named = new TGauge(&form);
  // The markup asks for "speed" in lower case, so the lookup by name must ignore case.
  named->SetName(u"Speed");
  named->SetParent(&form);
  page.Doc->SetAllowControlElements(true);
  page.Load(u"<control id=c name=speed count=9></control>");
  EXPECT_EQ(Element().Control(), named);
  EXPECT_FALSE(Element().OwnsControl());
  // Taking the control moves it from the form into the host, while its owner stays the form.
  EXPECT_EQ(named->Parent(), host);
  // The count=9 attribute is not applied, unlike on a control the element creates itself.
  EXPECT_EQ(named->Count, 0);  // nothing more happens to it
  const int freed = TGauge::Freed;
  page.Doc.reset();
  EXPECT_EQ(TGauge::Freed, freed);
}

TEST_F(ControlElement, OwnedControlGoesWithTheElementOrFirstWithItsForm) {
  page.Doc->SetAllowControlElements(true);
  page.Load(u"<control id=c type=TGauge></control>");
  int freed = TGauge::Freed;
  // Loading another page destroys the old element, and the gauge it owned goes with it.
  page.Load(u"<p>gone</p>");
  EXPECT_EQ(TGauge::Freed, freed + 1);

  page.Load(u"<control id=c type=TGauge></control>");
  freed = TGauge::Freed;
  delete Gauge();  // its form frees it first: the element forgets it
  EXPECT_EQ(Element().Control(), nullptr);
  // The delete above already raised the count by one; the total below would be two higher if the
  // element freed its control again here.
  page.Doc.reset();
  EXPECT_EQ(TGauge::Freed, freed + 1);
}

TEST_F(ControlElement, PaintsMoveTheControlOnlyPastTheThresholds) {
  page.Doc->SetAllowControlElements(true);
  page.Load(u"<div style=\"height:30px\"></div><control id=c type=TGauge></control>");
  page.Paint();
  TGauge& gauge = *Gauge();
  // A copy of the settled position, taken after the first paint; each case is offset from it, so
  // earlier moves do not add up.
  const rtl::TRect placed = gauge.BoundsRect();
  EXPECT_EQ(placed.Top, 30);
  EXPECT_EQ(gauge.Height(), 24);
  // One pixel off, on either axis or both, is tolerated and the control stays put; two pixels on
  // one axis make the next paint move it back.
  const struct {
    int32_t Dx, Dy;
    bool Moves;
  } cases[] = {{1, 0, false}, {0, 1, false}, {2, 0, true}, {0, 2, true}, {-1, -1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Dx << "," << c.Dy);
    gauge.SetBounds(placed.Left + c.Dx, placed.Top + c.Dy, gauge.Width(), gauge.Height());
    // The log is emptied after the test's own SetBounds, so whatever it holds afterwards comes
    // from the paint.
    gauge.ClearMoveLog();
    page.Paint();
    EXPECT_EQ(!gauge.MoveLog().empty(), c.Moves);
  }
}

TEST_F(ControlElement, TheFontFollowsTheCssFontSize) {
  page.Doc->SetAllowControlElements(true);
  page.Load(u"<control id=c type=TGauge style=\"font-size:16px\"></control>");
  // The control's font size is in points: 16 CSS pixels at 96 per inch are 16 * 72 / 96 = 12.
  EXPECT_EQ(Gauge()->Font().Size(), 12);
  EXPECT_EQ(Element().NaturalHeight(), 24);
  page.Doc->Surface->SetScale(2);
  // The scale changed after the layout, so the font is applied again by hand; 16 pixels at scale 2
  // are 32 device pixels, or 24 points.
  Element().ApplyFont();
  EXPECT_EQ(Gauge()->Font().Size(), 24);
}

}  // namespace
}  // namespace vexo::tests
