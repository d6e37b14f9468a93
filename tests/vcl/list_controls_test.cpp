// Combo boxes, list boxes, memos and buttons in the headless back-end: picking items with and
// without Ctrl, owner-drawn painting, and clicks on toggle buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vexo/gfx/bitmap32.h"
#include "vexo/rtl/unicode.h"
#include "vexo/vcl/buttons.h"
#include "vexo/vcl/combo_box.h"
#include "vexo/vcl/headless.h"
#include "vexo/vcl/list_box.h"
#include "vexo/vcl/memo.h"

namespace vexo::vcl {
namespace {

// Drives a combo box, list boxes, a memo and buttons without a shown window and checks state,
// event counts and painting order. The headless helpers stand for the user's picks and typing,
// while setters stand for changes made in code; only the former are expected to raise the events
// counted here. The owner-drawn test logs the hooks that painting calls, with the item tops and
// bottoms in that log coming from the measured heights.
TEST(ListControls, ComboPicksAnItemAndItsText) {
  TComboBox combo(nullptr);
  combo.Items().Add(u"one");
  combo.Items().Add(u"two");
  int changes = 0;
  combo.OnChange = [&](rtl::TObject*) { ++changes; };
  headless::PickItem(combo, 1);
  EXPECT_EQ(combo.ItemIndex(), 1);
  EXPECT_EQ(combo.Text(), u"two");
  // Index 5 is past the two items, so it clears the choice and the text instead of keeping "two".
  combo.SetItemIndex(5);
  EXPECT_EQ(combo.ItemIndex(), -1);
  EXPECT_EQ(combo.Text(), u"");
  headless::EnterText(combo, u"free");
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(combo.Text(), u"free");
}

TEST(ListControls, CtrlTogglesOnlyInAMultiSelectList) {
  TListBox list(nullptr);
  for (const char16_t* item : {u"a", u"b", u"c"})
    list.Items().Add(item);
  int clicks = 0;
  list.OnClick = [&](rtl::TObject*) { ++clicks; };
  const auto selected = [&] {
    std::string s;
    for (int32_t i = 0; i < list.Items().Count(); ++i)
      s += list.Selected(i) ? '1' : '0';
    return s;
  };
  headless::PickItem(list, 0);
  // With single selection Ctrl adds nothing: item 2 replaces item 0.
  headless::PickItem(list, 2, {rtl::ssCtrl});
  EXPECT_EQ(selected(), "001");
  // The switch must keep item 2 selected, or the next Ctrl pick would give "100".
  list.SetMultiSelect(true);
  headless::PickItem(list, 0, {rtl::ssCtrl});
  EXPECT_EQ(selected(), "101");
  headless::PickItem(list, 2, {rtl::ssCtrl});
  EXPECT_EQ(selected(), "100");
  headless::PickItem(list, 1);
  EXPECT_EQ(selected(), "010");
  // Five picks, five clicks; the one that deselects item 2 counts too.
  EXPECT_EQ(clicks, 5);
  EXPECT_FALSE(list.Selected(7));
}

// Logs what painting asks of it.
class TLoggingList : public TListBox {
 public:
  using TListBox::TListBox;
  std::vector<std::string> Log;

 protected:
  // Item 0 is 10 high and item 1 is 11, so they end at 10 and 21, leaving 21 to 40 of the bounds
  // to erase.
  void MeasureItem(int32_t Index, int32_t& Height) override { Height = 10 + Index; }
  void DrawItem(int32_t Index, const rtl::TRect& R, TOwnerDrawState State) override {
    Log.push_back("draw " + rtl::UTF8Encode(Items().Strings(Index)) + " " + std::to_string(R.Top) + "-" +
                  std::to_string(R.Bottom) + (State.Contains(odSelected) ? " selected" : "") +
                  (Canvas() ? "" : " nocanvas"));
  }
  bool EraseBackground(const rtl::TRect& R) override {
    Log.push_back("erase " + std::to_string(R.Top) + "-" + std::to_string(R.Bottom));
    return true;
  }
};

TEST(ListControls, OwnerDrawnItemsAreMeasuredThenDrawn) {
  TLoggingList list(nullptr);
  list.SetStyle(lbOwnerDrawVariable);
  list.SetBounds(0, 0, 50, 40);
  list.Items().Add(u"a");
  list.Items().Add(u"b");
  list.SetItemIndex(1);
  gfx::TBitmap32 canvas(50, 40);
  headless::PaintItems(list, canvas);
  EXPECT_EQ(list.Log, (std::vector<std::string>{"draw a 0-10", "draw b 10-21 selected", "erase 21-40"}));
  EXPECT_EQ(list.Canvas(), nullptr);
}

TEST(ListControls, MemoLinesAndToggleButtons) {
  TMemo memo(nullptr);
  memo.SetText(u"one\ntwo");
  EXPECT_EQ(memo.Lines().Count(), 2);
  EXPECT_EQ(memo.Text(), u"one\r\ntwo");  // no break after the last line
  TCheckBox check(nullptr);
  TRadioButton radio(nullptr);
  TButton button(nullptr);
  int clicks = 0;
  // The vector names the base type because the three pointers differ in type.
  for (TButtonControl* b : std::vector<TButtonControl*>{&check, &radio, &button})
    b->OnClick = [&](rtl::TObject*) { ++clicks; };
  check.Click();
  radio.Click();
  button.Click();
  EXPECT_TRUE(check.Checked());
  EXPECT_TRUE(radio.Checked());
  EXPECT_FALSE(button.Checked());
  check.Click();
  radio.Click();
  EXPECT_FALSE(check.Checked());
  EXPECT_TRUE(radio.Checked());
  EXPECT_EQ(clicks, 5);
}

}  // namespace
}  // namespace vexo::vcl
