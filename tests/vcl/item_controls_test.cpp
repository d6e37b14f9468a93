// Controls of items: the list box's and the tab set's geometry, hits and clicks, the speed button's
// groups, and the component palette.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vexo/rtl/exceptions.h"
#include "vexo/vcl/buttons.h"
#include "vexo/vcl/canvas.h"
#include "vexo/vcl/list_box.h"
#include "vexo/vcl/messages.h"
#include "vexo/vcl/registration.h"
#include "vexo/vcl/speed_button.h"
#include "vexo/vcl/tab_set.h"
#include "vexo/win/headless.h"
#include "vexo/win/window.h"

namespace vexo::vcl {
namespace {

// Item i is 10 + 5 * i high.
class TGrowingList : public TListBox {
 public:
  using TListBox::TListBox;
  std::vector<int32_t> Drawn;

 protected:
  void MeasureItem(int32_t Index, int32_t& Height) override { Height = 10 + 5 * Index; }
  // Notes the index and paints nothing, so a test can read which items were drawn and in what
  // order.
  void DrawItem(int32_t Index, const rtl::TRect&, TOwnerDrawState) override { Drawn.push_back(Index); }
};

// A shown form at (100, 100) for the controls under test, the pointer away from it.
class ItemControls : public ::testing::Test {
 protected:
  void SetUp() override {
    // The pointer outlives a test, so it is moved far off the form before and after each one;
    // otherwise a control could start out under it.
    win::headless::MoveMouse(-1000, -1000);
    Form.SetBounds(100, 100, 300, 200);
    win::ShowWindow(Form.Handle(), win::SW_SHOW);
    ProcessMessages();
  }
  void TearDown() override {
    win::headless::MoveMouse(-1000, -1000);
    ProcessMessages();
  }
  // A left click at the form's client point.
  void ClickAt(int32_t X, int32_t Y, rtl::TShiftState Keys = {}) {
    // The form stands at (100, 100), so adding that turns a client point into a screen point. The
    // move is handled before the press so that the controls know where the pointer is.
    win::headless::MoveMouse(100 + X, 100 + Y);
    ProcessMessages();
    // Ctrl is held down around both the press and the release; other keys in the set are ignored.
    if (Keys.Contains(rtl::ssCtrl)) win::headless::KeyDown(win::VK_CONTROL);
    win::headless::Press(win::headless::TMouseButton::Left);
    win::headless::Release(win::headless::TMouseButton::Left);
    if (Keys.Contains(rtl::ssCtrl)) win::headless::KeyUp(win::VK_CONTROL);
    ProcessMessages();
  }

  // The tests make their controls as locals, which go before this member does, so the parent
  // outlives its children.
  TWinControl Form{nullptr};
};

TEST_F(ItemControls, ListItemsStackFromTheTopIndexAndAPressSelectsTheOneUnderIt) {
  TGrowingList list(nullptr);
  list.SetStyle(lbOwnerDrawVariable);
  list.Items().SetText(u"a\nb\nc\nd");
  list.SetParent(&Form);
  list.SetBounds(0, 0, 80, 40);
  // Items are 10, 15, 20 and 25 high. From top index 0, item 2 starts at 10 + 15 = 25 and ends at
  // 45, past the box's 40, uncut. An item above the top index lies at negative heights, and index
  // 4, which does not exist, has an empty rectangle.
  struct TCase {
    int32_t TopIndex;
    int32_t Index;
    rtl::TRect Rect;
  } const rects[] = {
      {0, 0, {0, 0, 80, 10}},  {0, 2, {0, 25, 80, 45}}, {1, 1, {0, 0, 80, 15}},
      {1, 0, {0, -10, 80, 0}}, {2, 3, {0, 20, 80, 45}}, {0, 4, {}},
  };
  for (const TCase& c : rects) {
    list.SetTopIndex(c.TopIndex);
    EXPECT_EQ(list.ItemRect(c.Index), c.Rect) << c.TopIndex << " " << c.Index;
  }
  list.SetTopIndex(1);
  // From top index 1, item 1 spans 0 to 15, item 2 spans 15 to 35 and item 3 spans 35 to 60, with
  // the lower edge excluded. Below the last item the answer is -1, or the item count 4 when an
  // existing item is not required; beside or above the box it is -1 either way.
  struct THit {
    rtl::TPoint P;
    bool Existing;
    int32_t Index;
  } const hits[] = {
      {{5, 0}, true, 1},    {{5, 14}, true, 1},  {{5, 15}, true, 2},   {{5, 100}, true, -1},
      {{5, 100}, false, 4}, {{-1, 5}, true, -1}, {{80, 5}, false, -1}, {{5, -1}, false, -1},
  };
  for (const THit& h : hits)
    EXPECT_EQ(list.ItemAtPos(h.P, h.Existing), h.Index) << h.P.X << "," << h.P.Y;
  list.SetTopIndex(99);
  EXPECT_EQ(list.TopIndex(), 3) << "clamped to the last item";

  list.SetTopIndex(1);
  list.Drawn.clear();
  list.Repaint();
  // Item 3 starts at 35, inside the height of 40, so it is drawn although part of it is cut off.
  EXPECT_EQ(list.Drawn, (std::vector<int32_t>{1, 2, 3})) << "from the top index down to the bottom";

  int32_t clicks = 0;
  list.OnClick = [&](rtl::TObject*) { ++clicks; };
  ClickAt(5, 20);
  EXPECT_EQ(list.ItemIndex(), 2);
  ClickAt(5, 39);
  EXPECT_EQ(list.ItemIndex(), 3);
  list.SetMultiSelect(true);
  // Height 5 is in item 1. Item 3, selected before multiple selection was turned on, must remain
  // selected.
  ClickAt(5, 5, {rtl::ssCtrl});
  EXPECT_TRUE(list.Selected(1));
  EXPECT_TRUE(list.Selected(3)) << "Ctrl adds to the selection";
  EXPECT_EQ(clicks, 3);
}

// Tab i is 20 + 10 * i wide when measured.
class TMeasuredTabs : public TTabSet {
 public:
  using TTabSet::TTabSet;
  std::vector<std::string> Drawn;

 protected:
  void MeasureTab(int32_t Index, int32_t& TabWidth) override { TabWidth = 20 + 10 * Index; }
  void DrawTab(TCanvas& TabCanvas, const rtl::TRect& R, int32_t Index, bool Selected) override {
    EXPECT_NE(TabCanvas.Target(), nullptr);
    // Written as index@left-right with a star for the selected tab, as in "2@55-95*".
    Drawn.push_back(std::to_string(Index) + "@" + std::to_string(R.Left) + "-" + std::to_string(R.Right) +
                    (Selected ? "*" : ""));
  }
};

TEST_F(ItemControls, TabsLieFromTheStartMarginAndAPressSelectsOneUnlessRefused) {
  TMeasuredTabs tabs(nullptr);
  tabs.Tabs().SetText(u"one\ntwo\nthree");
  tabs.SetParent(&Form);
  tabs.SetBounds(0, 50, 200, 21);
  EXPECT_EQ(tabs.StartMargin(), 5);
  // The widths are 20, 30 and 40 after a margin of 5, so the tabs span 5 to 25, 25 to 55 and 55 to
  // 95.
  EXPECT_EQ(tabs.ItemRect(0), (rtl::TRect{5, 0, 25, 21}));
  EXPECT_EQ(tabs.ItemRect(2), (rtl::TRect{55, 0, 95, 21}));
  EXPECT_EQ(tabs.ItemRect(3), (rtl::TRect{}));
  EXPECT_EQ(tabs.ItemAtPos({4, 5}), -1);
  // The right edge is excluded: 25 already belongs to tab 1, and 95 lies past the last tab.
  EXPECT_EQ(tabs.ItemAtPos({25, 5}), 1);
  EXPECT_EQ(tabs.ItemAtPos({95, 5}), -1);

  std::vector<int32_t> asked;
  bool allow = true;
  tabs.OnChange = [&](rtl::TObject*, int32_t NewTab, bool& AllowChange) {
    asked.push_back(NewTab);
    // Passes on the current value of allow, so the same handler first permits a change and later
    // refuses one.
    AllowChange = allow;
  };
  // The tab set lies 50 down the form, so this is its own point (60, 5), in tab 2.
  ClickAt(60, 55);
  EXPECT_EQ(tabs.TabIndex(), 2);
  allow = false;
  ClickAt(10, 55);
  EXPECT_EQ(tabs.TabIndex(), 2) << "refused";
  // The refused press was asked about too: the event comes before the change and not after it.
  EXPECT_EQ(asked, (std::vector<int32_t>{2, 0}));
  tabs.Drawn.clear();
  tabs.Repaint();
  EXPECT_EQ(tabs.Drawn, (std::vector<std::string>{"0@5-25", "1@25-55", "2@55-95*"}));
  tabs.Tabs().Delete(2);
  EXPECT_EQ(tabs.TabIndex(), 1) << "a deleted selected tab passes to the last";
}

TEST_F(ItemControls, OwnerDrawnTabsAskTheirEvents) {
  TTabSet tabs(nullptr);
  tabs.Tabs().SetText(u"a\nb");
  tabs.SetParent(&Form);
  int32_t defaultWidth = tabs.ItemRect(0).Right - tabs.ItemRect(0).Left;
  EXPECT_GT(defaultWidth, 10) << "the caption and room";
  tabs.OnMeasureTab = [](rtl::TObject*, int32_t Index, int32_t& TabWidth) { TabWidth = 30 + Index; };
  // The event waits for tsOwnerDraw, while the MeasureTab override in the test above worked
  // without that style.
  EXPECT_EQ(tabs.ItemRect(1).Right - tabs.ItemRect(1).Left, defaultWidth) << "only when owner-drawn";
  tabs.SetStyle(tsOwnerDraw);
  // Tab 0 is 30 wide and tab 1 is 31, so tab 1 runs from 5 + 30 = 35 to 66.
  EXPECT_EQ(tabs.ItemRect(1), (rtl::TRect{35, 0, 66, 21}));
  std::vector<int32_t> drawn;
  tabs.OnDrawTab = [&](rtl::TObject*, TCanvas&, const rtl::TRect&, int32_t Index, bool) {
    drawn.push_back(Index);
  };
  tabs.Repaint();
  EXPECT_EQ(drawn, (std::vector<int32_t>{0, 1}));
}

TEST_F(ItemControls, SpeedButtonsSpringBackAloneAndStayDownInAGroup) {
  TSpeedButton alone(nullptr), left(nullptr), right(nullptr);
  TSpeedButton* buttons[] = {&alone, &left, &right};
  std::vector<TSpeedButton*> clicked;
  for (int32_t i = 0; i < 3; ++i) {
    buttons[i]->SetParent(&Form);
    buttons[i]->SetBounds(30 * i, 100, 23, 22);
    // The index is captured by value, because the loop variable is gone by the time a click runs
    // the handler.
    buttons[i]->OnClick = [&, i](rtl::TObject*) { clicked.push_back(buttons[i]); };
  }
  // A shared group index that is not zero makes the two exclude each other; the first button has
  // none and only springs.
  left.SetGroupIndex(1);
  right.SetGroupIndex(1);

  // Screen point (110, 210) is (10, 110) on the form, inside the first button.
  win::headless::MoveMouse(110, 210);
  ProcessMessages();
  EXPECT_TRUE(alone.MouseInControl());
  win::headless::Press(win::headless::TMouseButton::Left);
  ProcessMessages();
  EXPECT_EQ(alone.State(), bsDown);
  // This is 150 down the form, below the button's bottom at 122. The button comes up while the
  // mouse is still held, and the release out here makes no click.
  win::headless::MoveMouse(110, 250);
  ProcessMessages();
  EXPECT_EQ(alone.State(), bsUp) << "dragged off";
  win::headless::Release(win::headless::TMouseButton::Left);
  ProcessMessages();
  EXPECT_TRUE(clicked.empty());
  ClickAt(10, 110);
  EXPECT_FALSE(alone.Down());
  EXPECT_EQ(alone.State(), bsUp);

  ClickAt(40, 110);
  EXPECT_TRUE(left.Down());
  EXPECT_EQ(left.State(), bsExclusive);
  ClickAt(70, 110);
  EXPECT_FALSE(left.Down()) << "one of the group at a time";
  EXPECT_TRUE(right.Down());
  // The button is already down, and without AllowAllUp a second click cannot raise it; the click
  // itself is still reported.
  ClickAt(70, 110);
  EXPECT_TRUE(right.Down()) << "stays down without AllowAllUp";
  right.SetAllowAllUp(true);
  ClickAt(70, 110);
  EXPECT_FALSE(right.Down());
  // The right button appears three times: going down, the click that changed nothing, and coming
  // up.
  EXPECT_EQ(clicked, (std::vector<TSpeedButton*>{&alone, &left, &right, &right, &right}));
  alone.SetDown(true);
  EXPECT_FALSE(alone.Down()) << "no group, never down";
}

TEST(ComponentPalette, PagesKeepTheirClassesInRegistrationOrder) {
  RegisterComponents(u"Palette test", {&TTabSet::StaticClass(), &TButton::StaticClass()});
  // The same page grows, and the tab set, registered a second time, keeps its first place and is
  // not listed twice.
  RegisterComponents(u"Palette test", {&TSpeedButton::StaticClass(), &TTabSet::StaticClass()});
  // TCanvas is refused with an exception, and the page checked below shows no trace of it.
  EXPECT_THROW(RegisterComponents(u"Palette test", {&TCanvas::StaticClass()}), rtl::EInvalidOperation);
  const auto& palette = ComponentPalette();
  // Looked up by name, so the test does not depend on which other pages the palette holds.
  const auto page = std::find_if(palette.begin(), palette.end(),
                                 [](const TPalettePage& P) { return P.Name == u"Palette test"; });
  ASSERT_NE(page, palette.end());
  EXPECT_EQ(page->Classes, (std::vector<rtl::TClass>{&TTabSet::StaticClass(), &TButton::StaticClass(),
                                                     &TSpeedButton::StaticClass()}));
}

}  // namespace
}  // namespace vexo::vcl
