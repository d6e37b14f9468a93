// The HTML tab set and status bar on a form: tabs as wide as their documents and rebuilt one by one,
// panels placed side by side, and the pointer reaching each tab's and panel's document at the point
// where that document was drawn.
#include <gtest/gtest.h>

#include <vector>

#include "standard_fixture.h"
#include "vexo/controls/bars/status_bar.h"
#include "vexo/controls/bars/tab_set.h"
#include "vexo/controls/hints/balloon_hint.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/style/css/css_style_sheet.h"
#include "vexo/vcl/hints.h"
#include "vexo/vcl/screen.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element.h"

namespace vexo::tests {
namespace {

constexpr uint32_t kHoverGreen = 0xFF00FF00;
// A box that turns green under the pointer, 30 x 12.
constexpr char16_t kHoverBox[] = u"<span style=\"display:inline-block;width:30px;height:12px\"></span>";
// With no body margin the box starts at its document's corner. It has 30 x 12 = 360 pixels, so the
// checks for more than 200 green ones need most of it to be painted.
constexpr char16_t kHoverRules[] = u"body {margin: 0} span:hover {background: #00ff00}";

class TabSetTest : public StandardControlsTest {
 protected:
  // The rules are set before the tabs are added, and the repaint comes last, so a test starts from
  // tabs that have been drawn with both.
  THtTabSet& MakeTabs(const std::vector<String>& Tabs) {
    auto& tabs = Make<THtTabSet>(10, 10, 300, 24);
    tabs.Styles().SetText(kHoverRules);
    for (const String& tab : Tabs)
      tabs.Tabs().Add(tab);
    tabs.Repaint();
    return tabs;
  }
};

// The expected width comes from a separate document given the same rules, 8 point Arial in pixels
// (8 x 96 / 72, about 10.67) and no wrapping. Its rounded content width plus 10 must be the tab's
// width.
TEST_F(TabSetTest, ATabIsAsWideAsItsDocumentAndTen) {
  THtTabSet& tabs = MakeTabs({u"<b>Bold</b> tab", kHoverBox, u"x"});
  EXPECT_EQ(tabs.Style(), vcl::tsOwnerDraw);
  for (int32_t i = 0; i < 3; ++i) {
    THtDocument doc;
    doc.DefaultFontSize = 8 * 96.0f / 72;
    doc.DefaultFontName = u"Arial";
    doc.Styles->Parse(kHoverRules);
    doc.Styles->Parse(u"body {white-space: nowrap}");
    doc.Parse(tabs.Tabs().Strings(i));
    doc.CalcSize(0, 0);
    const rtl::TRect r = tabs.ItemRect(i);
    EXPECT_EQ(r.Right - r.Left, rtl::Round(doc.ContentWidth) + 10) << i;
  }
  // A check with a fixed number, 30 for the box plus 10, which still fails if both measurements
  // above go wrong in the same way.
  EXPECT_EQ(tabs.ItemRect(1).Right - tabs.ItemRect(1).Left, 40);
}

TEST_F(TabSetTest, OnlyTheChangedTabIsRebuilt) {
  THtTabSet& tabs = MakeTabs({u"one", u"two", u"three"});
  // Each document is tagged with this object. A rebuilt document starts with a null tag, so the
  // tags show which ones were kept; comparing addresses would not, as a new document may reuse a
  // freed address.
  rtl::TObject marker;
  for (int32_t i = 0; i < 3; ++i)
    tabs.CheckDoc(i)->SetTagObject(&marker);
  tabs.Tabs().Put(1, u"<i>second</i>");
  tabs.Repaint();
  EXPECT_EQ(tabs.CheckDoc(0)->TagObject(), &marker);
  EXPECT_EQ(tabs.CheckDoc(1)->TagObject(), nullptr);
  EXPECT_EQ(tabs.CheckDoc(1)->Body()->FirstChildTag()->Tag(), u"i");
  EXPECT_EQ(tabs.CheckDoc(2)->TagObject(), &marker);
  // An index one past the last tab gives null.
  EXPECT_EQ(tabs.CheckDoc(3), nullptr);
}

// The second tab's document is drawn right of the first tab: the point it gets is its own.
TEST_F(TabSetTest, HoverReachesTheDocumentOfTheSecondTab) {
  THtTabSet& tabs = MakeTabs({kHoverBox, kHoverBox});
  const rtl::TRect second = tabs.ItemRect(1);
  // The tab is 40 wide and the box 30, so 15 pixels in lies on the box for any left inset from 0
  // to 10.
  MoveTo(tabs, second.Left + 15, 12);
  EXPECT_EQ(tabs.LastMouseTab, 1);
  std::unique_ptr<gfx::TBitmap32> shot = Shot(tabs);
  EXPECT_GT(CountPixels(*shot, second, kHoverGreen), 200);
  EXPECT_EQ(CountPixels(*shot, tabs.ItemRect(0), kHoverGreen), 0);

  MoveTo(tabs, tabs.ItemRect(0).Left + 15, 12);
  shot = Shot(tabs);
  EXPECT_EQ(CountPixels(*shot, second, kHoverGreen), 0) << "the tab left is off its box";
  EXPECT_GT(CountPixels(*shot, tabs.ItemRect(0), kHoverGreen), 200);

  // A point below the tab set counts as no tab: the index goes to -1 and the last hovered document
  // must lose its hover too.
  MoveTo(tabs, 150, 100);
  EXPECT_EQ(tabs.LastMouseTab, -1);
  EXPECT_EQ(CountPixels(*Shot(tabs), {0, 0, tabs.Width(), tabs.Height()}, kHoverGreen), 0);
}

// Below a tab in the upper half of the screen, else from its top edge.
TEST_F(TabSetTest, ATitleShowsInTheBalloonBelowOrAboveTheTab) {
  THtTabSet& tabs = MakeTabs({u"first", u"<span title=\"<b>Second</b> tab\">second</span>"});
  // Slot 0 is for the form at the top of the screen, slot 1 for the form near its bottom.
  int32_t offsets[2] = {};
  for (const int32_t formTop : {0, vcl::Screen().Height() - 150}) {
    form.SetBounds(0, formTop, 400, 100);
    vcl::ProcessMessages();
    const rtl::TRect second = tabs.ItemRect(1);
    MoveTo(tabs, second.Left + 5, 5);
    ASSERT_TRUE(tabs.BHint().Showing());
    EXPECT_EQ(tabs.BHint().Description(), u"<b>Second</b> tab");
    // The balloon's top is taken relative to the tab set's own screen position, so the two passes
    // can be compared although the form has moved. A constant gap would cancel out in the
    // difference, leaving the tab set's height.
    const int32_t tabTop = tabs.ClientToScreen({0, 0}).Y;
    offsets[formTop == 0 ? 0 : 1] = tabs.BHint().HintWindow()->Top() - tabTop;
    // The first tab has no title, so moving there must hide the balloon, and the second pass
    // starts without one.
    MoveTo(tabs, tabs.ItemRect(0).Left + 5, 5);
    EXPECT_FALSE(tabs.BHint().Showing());
  }
  EXPECT_EQ(offsets[0] - offsets[1], tabs.Height()) << "the bottom edge above, the top edge below";
}

class StatusBarTest : public StandardControlsTest {
 protected:
  // Each pair is a panel's HTML text and its width in pixels.
  THtStatusBar& MakeBar(const std::vector<std::pair<String, int32_t>>& Panels) {
    auto& bar = Make<THtStatusBar>(0, 0, 400, 22);
    bar.Styles().SetText(kHoverRules);
    for (const auto& [text, width] : Panels) {
      vcl::TStatusPanel* panel = bar.Panels().Add();
      panel->SetText(text);
      panel->SetWidth(width);
    }
    bar.Repaint();
    return bar;
  }
};

TEST_F(StatusBarTest, PanelsLieSideBySideFromTheLeft) {
  THtStatusBar& bar = MakeBar({{u"a", 50}, {u"b", 30}, {u"c", 20}});
  // The bar's own collection must create the HTML panel class, even though Add returns the base
  // type.
  ASSERT_NE(dynamic_cast<THtStatusPanel*>(bar.Panels().Items(0)), nullptr);
  EXPECT_EQ(bar.Panels().Items(0)->Style(), vcl::psOwnerDraw);
  // Widths 50, 30 and 20 put the panels at 0, 50 and 80, ending at 100. A left edge belongs to its
  // panel and a right edge to the next one, so 49 is in panel 0 and 50 in panel 1. Points outside
  // give -1.
  const struct {
    int32_t X, Y, Panel;
  } cases[] = {{0, 0, 0},  {49, 5, 0},   {50, 0, 1},  {79, 21, 1}, {80, 0, 2},
               {99, 0, 2}, {100, 0, -1}, {-1, 0, -1}, {10, -1, -1}};
  for (const auto& c : cases)
    EXPECT_EQ(bar.ItemAtPos(c.X, c.Y), c.Panel) << c.X << ", " << c.Y;
  EXPECT_EQ(bar.ItemRect(1), (rtl::TRect{50, 0, 80, bar.Height()}));
}

TEST_F(StatusBarTest, ALinkClickGivesItsElement) {
  THtStatusBar& bar = MakeBar({{u"left", 60}, {u"<a href=\"#more\">more</a>", 100}});
  std::vector<String> clicked;
  // The sender is the clicked element, not the bar. The ASSERT leaves only this lambda, which is
  // why the list of clicks is compared outside it.
  bar.OnUrlClick = [&](rtl::TObject* Sender) {
    auto* element = dynamic_cast<TElement*>(Sender);
    ASSERT_NE(element, nullptr);
    clicked.push_back(element->Tag() + u" " + element->GetAttribute(u"href"));
  };
  // The first panel is 60 wide, so this is 5 pixels into the link's panel.
  Click(bar, 65, 5);
  EXPECT_EQ(clicked, std::vector<String>{u"a #more"});
}

// Each panel's document gets points from its own corner, entering and moving within it.
TEST_F(StatusBarTest, HoverIsRelativeToThePanel) {
  THtStatusBar& bar = MakeBar({{kHoverBox, 60}, {kHoverBox, 100}});
  const rtl::TRect second = bar.ItemRect(1);
  // The box covers the panel's first 30 pixels, so 10 and 20 are on it and 50 is off it. Counted
  // from the bar's corner the first point would be 70, past the box, and nothing would turn green.
  MoveTo(bar, second.Left + 10, 5);
  EXPECT_GT(CountPixels(*Shot(bar), second, kHoverGreen), 200);
  MoveTo(bar, second.Left + 20, 5);
  EXPECT_GT(CountPixels(*Shot(bar), second, kHoverGreen), 200);
  MoveTo(bar, second.Left + 50, 5);
  EXPECT_EQ(CountPixels(*Shot(bar), second, kHoverGreen), 0) << "moved within the panel, off the box";
  MoveTo(bar, 10, 5);
  const std::unique_ptr<gfx::TBitmap32> shot = Shot(bar);
  EXPECT_GT(CountPixels(*shot, bar.ItemRect(0), kHoverGreen), 200);
  EXPECT_EQ(CountPixels(*shot, second, kHoverGreen), 0);
}

// 144 / 96 is 1.5, so 100 becomes 150, 51 becomes 76.5 and rounds to 77, and the font's 9 becomes
// 13.5 and rounds to 14. Scaling the font twice would give about 21. The later 96 / 96 call has a
// ratio of one and must leave the widths alone.
TEST_F(StatusBarTest, ADpiChangeScalesWidthsAndTheFontOnce) {
  THtStatusBar& bar = MakeBar({{u"a", 100}, {u"b", 51}});
  bar.Font().SetHeight(9);
  bar.ChangeScale(144, 96, true);
  EXPECT_EQ(bar.Panels().Items(0)->Width(), 150);
  EXPECT_EQ(bar.Panels().Items(1)->Width(), 77);
  EXPECT_EQ(bar.Font().Height(), 14);
  bar.ChangeScale(96, 96, true);
  EXPECT_EQ(bar.Panels().Items(0)->Width(), 150);
}

}  // namespace
}  // namespace vexo::tests
