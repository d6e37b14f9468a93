// The combo box's drop-down list driven through injected input: where it opens, what picks and
// what closes, the keys, owner drawing through CN_MEASUREITEM and CN_DRAWITEM, and a procedure set
// on the list's window.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "vexo/vcl/combo_box.h"
#include "vexo/vcl/messages.h"
#include "vexo/vcl/owner_draw.h"
#include "vexo/win/headless.h"
#include "vexo/win/input.h"
#include "vexo/win/messages.h"
#include "vexo/win/scroll_bars.h"
#include "vexo/win/window.h"

namespace vexo::vcl {
namespace {

// Records the list's announcement and the owner-draw messages, each as text.
class TRecordingCombo : public TComboBox {
 public:
  using TComboBox::TComboBox;
  // Windows reported by WM_PARENTNOTIFY. More than one entry would mean that the list was made
  // anew.
  std::vector<win::HWND> Announced;
  std::vector<std::string> Log;

 protected:
  void WndProc(TMessage& Message) override {
    // The low word of WParam says what happened to the child, and LParam carries its handle when
    // it was created.
    if (Message.Msg == win::WM_PARENTNOTIFY &&
        win::LowWord(static_cast<uintptr_t>(Message.WParam)) == win::WM_CREATE)
      Announced.push_back(static_cast<win::HWND>(Message.LParam));
    // Written down before the base handles the message; the message is passed on below, so
    // measuring and drawing still take their normal way.
    if (Message.Msg == CN_MEASUREITEM) {
      auto* item = reinterpret_cast<TMeasureItemStruct*>(Message.LParam);
      Log.push_back("measure " + std::to_string(item->itemID));
    }
    if (Message.Msg == CN_DRAWITEM) {
      const auto* item = reinterpret_cast<const TDrawItemStruct*>(Message.LParam);
      Log.push_back("draw " + std::to_string(item->itemID) +
                    (item->itemState & ODS_COMBOBOXEDIT ? " edit" : "") +
                    (item->itemState & ODS_SELECTED ? " selected" : "") +
                    (item->itemState & ODS_FOCUS ? " focus" : ""));
    }
    TComboBox::WndProc(Message);
  }
  // A negative index stands for the edit line. The items get 10, 11, 12 and so on, all different,
  // so a sum of heights tells which of them were counted.
  void MeasureItem(int32_t Index, int32_t& Height) override { Height = Index < 0 ? 20 : 10 + Index; }
};

// A shown form at (100, 100) holding a combo of five items at (10, 10), 145 wide.
class ComboList : public ::testing::Test {
 protected:
  void SetUp() override {
    // The place of the list depends on the room below the combo, so the screen gets a fixed size
    // before anything is laid out.
    win::headless::SetScreenSize(1920, 1080);
    win::headless::MoveMouse(-1000, -1000);
    Form.SetBounds(100, 100, 300, 200);
    win::ShowWindow(Form.Handle(), win::SW_SHOW);
    Combo.SetParent(&Form);
    Combo.SetBounds(10, 10, 145, Combo.Height());
    for (const char16_t* text : {u"zero", u"one", u"two", u"three", u"four"})
      Combo.Items().Add(text);
    // Fewer than the five items, so that the list has to scroll to reach the last two.
    Combo.SetDropDownCount(3);
    Combo.OnChange = [this](rtl::TObject*) {
      Events.push_back("change " + std::to_string(Combo.ItemIndex()));
    };
    Combo.OnDropDown = [this](rtl::TObject*) { Events.push_back("drop"); };
    Combo.OnCloseUp = [this](rtl::TObject*) { Events.push_back("close"); };
    ProcessMessages();
  }
  void TearDown() override {
    // An open list holds the mouse capture, so it is closed before the pointer is moved away.
    Combo.SetDroppedDown(false);
    win::headless::MoveMouse(-1000, -1000);
    ProcessMessages();
  }
  // Takes screen coordinates. Messages are pumped after the move, the press and the release, so
  // the list may open or close in between and the next input meets the new state.
  static void Click(int32_t X, int32_t Y) {
    win::headless::MoveMouse(X, Y);
    ProcessMessages();
    win::headless::Press(win::headless::TMouseButton::Left);
    ProcessMessages();
    win::headless::Release(win::headless::TMouseButton::Left);
    ProcessMessages();
  }
  static void Key(int32_t VirtualKey) {
    win::headless::KeyDown(VirtualKey);
    win::headless::KeyUp(VirtualKey);
    ProcessMessages();
  }
  // In screen coordinates, and only of use once the list's window has been made.
  rtl::TRect ListRect() const {
    rtl::TRect r;
    win::GetWindowRect(Combo.ListHandle(), r);
    return r;
  }
  rtl::TRect ComboRect() {
    rtl::TRect r;
    win::GetWindowRect(Combo.Handle(), r);
    return r;
  }

  // Declared before the combo, so that the parent is destroyed after its child.
  TWinControl Form{nullptr};
  TRecordingCombo Combo{nullptr};
  std::vector<std::string> Events;
};

TEST_F(ComboList, AClickOpensItBelowAndAReleaseOnAnItemPicksIt) {
  const rtl::TRect combo = ComboRect();
  Click(combo.Left + 20, combo.Top + 5);
  ASSERT_TRUE(Combo.DroppedDown());
  EXPECT_EQ(Combo.Announced, std::vector<win::HWND>{Combo.ListHandle()}) << "announced once, when made";
  EXPECT_TRUE(win::headless::IsTopMost(Combo.ListHandle()));
  // With the capture, mouse input outside the list still comes to it.
  EXPECT_EQ(win::GetCapture(), Combo.ListHandle());
  const int32_t item = Combo.ItemHeight();
  // As wide as the combo, right below it, and 3 * item + 2 high: one pixel of border at the top
  // and one at the bottom.
  EXPECT_EQ(ListRect(), (rtl::TRect{combo.Left, combo.Bottom, combo.Right, combo.Bottom + 3 * item + 2}))
      << "three items and the border";
  EXPECT_TRUE(Combo.Focused());

  win::headless::MoveMouse(combo.Left + 20, combo.Bottom + 1 + item + 2);  // over "one"
  ProcessMessages();
  // One pixel of border, two whole rows and 2 pixels more lead into the third row. Passing over
  // "one" before must not pick it.
  Click(combo.Left + 20, combo.Bottom + 1 + 2 * item + 2);  // "two"
  EXPECT_FALSE(Combo.DroppedDown());
  EXPECT_FALSE(win::IsWindowVisible(Combo.ListHandle()));
  EXPECT_EQ(win::GetCapture(), win::HWND{});
  EXPECT_EQ(Combo.ItemIndex(), 2);
  EXPECT_EQ(Combo.Text(), u"two");
  // The list is closed before the change is told, so a handler of OnChange already finds it gone.
  EXPECT_EQ(Events, (std::vector<std::string>{"drop", "close", "change 2"}));

  // The list may be wider than its combo, which is 145 wide. The width is kept and used the next
  // time the list opens.
  Combo.Perform(CB_SETDROPPEDWIDTH, 200, 0);
  EXPECT_EQ(Combo.Perform(CB_GETDROPPEDWIDTH, 0, 0), 200);
  Combo.SetDroppedDown(true);
  EXPECT_EQ(ListRect().Right - ListRect().Left, 200);
  EXPECT_EQ(Combo.Announced.size(), 1u) << "the same list again";
}

TEST_F(ComboList, EscapeOrAPressOutsideClosesWithoutAChange) {
  const rtl::TRect combo = ComboRect();
  Click(combo.Left + 20, combo.Top + 5);
  Key(win::VK_ESCAPE);
  EXPECT_FALSE(Combo.DroppedDown());
  Click(combo.Left + 20, combo.Top + 5);
  // Outside the form too, which starts at (100, 100).
  Click(5, 5);
  EXPECT_FALSE(Combo.DroppedDown());
  Click(combo.Left + 20, combo.Top + 5);
  // This press closes the list and must not open it again; a fourth "drop" in the events would
  // show that.
  Click(combo.Left + 20, combo.Top + 5);  // on the combo itself
  EXPECT_FALSE(Combo.DroppedDown());
  EXPECT_EQ(Combo.ItemIndex(), -1);
  EXPECT_EQ(Events, (std::vector<std::string>{"drop", "close", "drop", "close", "drop", "close"}));
}

TEST_F(ComboList, KeysWorkTheListWhenOpenAndTheSelectionWhenClosed) {
  Combo.SetFocus();
  // From no selection, which is -1, to 0 and then to 1. While the list is closed each step is a
  // change at once.
  Key(win::VK_DOWN);
  Key(win::VK_DOWN);
  EXPECT_EQ(Events, (std::vector<std::string>{"change 0", "change 1"}));
  Events.clear();
  // Held down while the down key is struck: the two together open the list and leave the selection
  // alone.
  win::headless::KeyDown(win::VK_MENU);
  Key(win::VK_DOWN);
  win::headless::KeyUp(win::VK_MENU);
  ASSERT_TRUE(Combo.DroppedDown());
  const rtl::TRect first = ListRect();
  // Starts from item 1, so three steps lead to item 4, beyond the three rows shown. No change is
  // told on the way, only when the return key picks the item.
  Key(win::VK_DOWN);
  Key(win::VK_DOWN);
  Key(win::VK_DOWN);  // "four": the list scrolls, keeping its place
  EXPECT_EQ(ListRect(), first);
  Key(win::VK_RETURN);
  EXPECT_EQ(Combo.ItemIndex(), 4);
  EXPECT_EQ(Events, (std::vector<std::string>{"drop", "close", "change 4"}));
}

TEST_F(ComboList, ItsBarAndTheWheelScrollTheItemsBeyondThePage) {
  // Ten items with the five of the fixture, so the range runs from 0 to 9. With a page of 6 the
  // last top row is 10 - 6 = 4.
  for (const char16_t* text : {u"five", u"six", u"seven", u"eight", u"nine"})
    Combo.Items().Add(text);
  Combo.SetDropDownCount(6);  // room for the thumb
  Combo.SetDroppedDown(true);
  const win::HWND list = Combo.ListHandle();
  // Gives the index of the first row shown, and checks on each call that page and range have not
  // changed.
  const auto top = [&] {
    win::TScrollInfo info;
    info.fMask = win::SIF_ALL;
    win::GetScrollInfo(list, win::SB_VERT, info);
    EXPECT_EQ(info.nPage, 6u);
    EXPECT_EQ(info.nMax, 9);
    return info.nPos;
  };
  // The middle of a part of the bar, on the screen.
  const auto at = [&](rtl::TRect win::TScrollBarParts::*Part) {
    win::TScrollBarParts parts;
    win::GetScrollBarParts(list, win::SB_VERT, parts);
    const rtl::TRect r = parts.*Part;
    return rtl::TPoint{ListRect().Left + (r.Left + r.Right) / 2, ListRect().Top + (r.Top + r.Bottom) / 2};
  };
  const auto clickOn = [&](rtl::TRect win::TScrollBarParts::*Part) { Click(at(Part).X, at(Part).Y); };
  EXPECT_EQ(top(), 0);
  win::headless::MoveMouse(ListRect().Left + 20, ListRect().Top + 5);
  win::headless::Wheel(-1);
  ProcessMessages();
  EXPECT_EQ(top(), 3) << "three rows a notch";
  clickOn(&win::TScrollBarParts::FirstArrow);
  EXPECT_EQ(top(), 2);
  // 12 pixels above the middle of the lower arrow, on the track below the thumb. A page of about 6
  // rows from 2 would pass the end, so the position stops at 4.
  const rtl::TPoint below{at(&win::TScrollBarParts::SecondArrow).X,
                          at(&win::TScrollBarParts::SecondArrow).Y - 12};
  Click(below.X, below.Y);
  EXPECT_EQ(top(), 4) << "a page down, kept to the last page";
  const rtl::TPoint thumb = at(&win::TScrollBarParts::Thumb);
  win::headless::MoveMouse(thumb.X, thumb.Y);
  win::headless::Press(win::headless::TMouseButton::Left);
  // Farther than the thumb can go, so the position has to stop at 0 and must not become negative.
  win::headless::MoveMouse(thumb.X, thumb.Y - 100);
  win::headless::Release(win::headless::TMouseButton::Left);
  ProcessMessages();
  EXPECT_EQ(top(), 0) << "the thumb dragged to the top";
  ASSERT_TRUE(Combo.DroppedDown()) << "the bar keeps the list open";
  win::headless::Wheel(-1);
  ProcessMessages();
  // The wheel moved the top row from 0 to 3, so a click on the first row has to pick item 3 and
  // not item 0.
  Click(ListRect().Left + 20, ListRect().Top + 3);
  EXPECT_EQ(Combo.ItemIndex(), 3) << "the first row shown";
  EXPECT_EQ(Events, (std::vector<std::string>{"drop", "close", "change 3"}));
}

TEST_F(ComboList, OpensAboveWhenBelowWouldLeaveTheScreen) {
  // The form ends at 1080, the bottom of the screen, and the combo sits 10 pixels below its top.
  // That leaves no room for three rows under it.
  Form.SetBounds(100, 1040, 300, 40);
  ProcessMessages();
  Combo.SetDroppedDown(true);
  const rtl::TRect combo = ComboRect();
  EXPECT_EQ(ListRect().Bottom, combo.Top);
  EXPECT_EQ(ListRect().Left, combo.Left);
}

TEST_F(ComboList, OwnerDrawnItemsAreMeasuredAndDrawnThroughTheCombo) {
  Combo.SetStyle(csOwnerDrawVariable);
  // MeasureItem answers 20 for the index below 0, and the combo adds 6 around it.
  EXPECT_EQ(Combo.Height(), 20 + 6) << "the edit line's measure";
  Combo.SetItemIndex(1);
  Combo.SetFocus();
  // Drops what the change of style and the selection have logged, so that only the one paint below
  // remains.
  Combo.Log.clear();
  Combo.Invalidate();
  ProcessMessages();
  EXPECT_EQ(Combo.Log, std::vector<std::string>{"draw 1 edit selected focus"});

  Combo.Log.clear();
  Combo.SetDroppedDown(true);
  const rtl::TRect list = ListRect();
  EXPECT_EQ(list.Bottom - list.Top, 10 + 11 + 12 + 2) << "items 0 to 2 as measured";
  // Lets the paint due after opening take place first. The WM_PAINT sent below then finds nothing
  // invalid and still has to draw all the rows in view.
  ProcessMessages();
  Combo.Log.clear();
  win::SendMessage(Combo.ListHandle(), win::WM_PAINT, 0, 0);
  EXPECT_EQ(Combo.Log, (std::vector<std::string>{"draw 0", "draw 1 selected focus", "draw 2"}))
      << "every item drawn though nothing was invalid";
}

TEST_F(ComboList, AProcedureSetOnTheListSeesItsMessagesFirst) {
  Combo.SetDroppedDown(true);
  const win::HWND list = Combo.ListHandle();
  bool keepOpen = true;
  std::vector<uint32_t> seen;
  // Declared before the call and captured by reference: the lambda is built before SetWindowProc
  // returns the old procedure, and sees its value later through the reference.
  win::TWndProc previous;
  previous = win::SetWindowProc(
      list, [&](win::HWND Window, uint32_t Msg, uintptr_t WParam, intptr_t LParam) -> intptr_t {
        seen.push_back(Msg);
        // Swallows the release. Since the list picks and closes on it, the list has to stay open
        // while keepOpen is set; everything else goes on to the old procedure.
        if (Msg == win::WM_LBUTTONUP && keepOpen) return 0;
        return win::CallWindowProc(previous, Window, Msg, WParam, LParam);
      });
  const rtl::TRect r = ListRect();
  Click(r.Left + 10, r.Top + 3);
  EXPECT_TRUE(Combo.DroppedDown()) << "the release went no further";
  EXPECT_NE(std::find(seen.begin(), seen.end(), win::WM_LBUTTONUP), seen.end());
  keepOpen = false;
  Click(r.Left + 10, r.Top + 3);
  EXPECT_FALSE(Combo.DroppedDown());
  EXPECT_EQ(Combo.ItemIndex(), 0);
  win::SetWindowProc(list, previous);  // the procedure's state ends with the test
}

}  // namespace
}  // namespace vexo::vcl
