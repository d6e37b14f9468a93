// Input injected into the headless screen, as controls hear it: buttons with double clicks and
// capture, the wheel bubbling to parents, enter and leave, context menus and keys.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "vexo/vcl/messages.h"
#include "vexo/vcl/popup_menu.h"
#include "vexo/vcl/win_control.h"
#include "vexo/win/headless.h"
#include "vexo/win/input.h"
#include "vexo/win/window.h"

namespace vexo::vcl {
namespace {

using win::headless::TMouseButton;

// What a control heard, one line per event: "down L 5,6 double", "move 7,8", "enter", ...
class TEventLog {
 public:
  // The handlers hold this log by pointer and the name by copy, so the log has to stay in place
  // for as long as the control can raise events.
  void Watch(TControl& Control, const std::string& Name) {
    Control.OnMouseDown = [this, Name](rtl::TObject*, vcl::TMouseButton Button, rtl::TShiftState Shift,
                                       int32_t X, int32_t Y) {
      Add(Name + " down " + ButtonName(Button) + At(X, Y) + (Shift.Contains(rtl::ssDouble) ? " double" : ""));
    };
    Control.OnMouseUp = [this, Name](rtl::TObject*, vcl::TMouseButton Button, rtl::TShiftState, int32_t X,
                                     int32_t Y) { Add(Name + " up " + ButtonName(Button) + At(X, Y)); };
    Control.OnMouseMove = [this, Name](rtl::TObject*, rtl::TShiftState, int32_t X, int32_t Y) {
      Add(Name + " move" + At(X, Y));
    };
    Control.OnMouseEnter = [this, Name](rtl::TObject*) { Add(Name + " enter"); };
    Control.OnMouseLeave = [this, Name](rtl::TObject*) { Add(Name + " leave"); };
  }
  // The lines since the last call.
  std::vector<std::string> Take() { return std::exchange(fLines, {}); }
  void Add(const std::string& Line) { fLines.push_back(Line); }

 private:
  static std::string ButtonName(vcl::TMouseButton Button) {
    // Whatever is neither left nor right is written as M.
    return Button == mbLeft ? "L" : Button == mbRight ? "R" : "M";
  }
  static std::string At(int32_t X, int32_t Y) { return " " + std::to_string(X) + "," + std::to_string(Y); }
  std::vector<std::string> fLines;
};

// A shown top-level window at (100, 100), 200 x 150, with a windowed child at (10, 10) 50 x 40
// and a graphic child at (100, 10) 40 x 40.
class ControlInput : public ::testing::Test {
 protected:
  void SetUp() override {
    // The headless pointer outlives a single test, so it is parked off the form first; showing the
    // form under it could otherwise produce an enter.
    win::headless::MoveMouse(-1000, -1000);
    Form.SetBounds(100, 100, 200, 150);
    Child.SetParent(&Form);
    Child.SetBounds(10, 10, 50, 40);
    Graphic.SetParent(&Form);
    Graphic.SetBounds(100, 10, 40, 40);
    win::ShowWindow(Form.Handle(), win::SW_SHOW);
    // Messages caused by showing the form are handled before the log is attached, so each test
    // starts with an empty log.
    ProcessMessages();
    Log.Watch(Form, "form");
    Log.Watch(Child, "child");
    Log.Watch(Graphic, "graphic");
  }
  void TearDown() override {
    // Moving out here lets the last leave events arrive while the controls and the log still
    // exist.
    win::headless::MoveMouse(-1000, -1000);
    ProcessMessages();
  }
  // Moves to the screen point and lets the controls hear it.
  void MoveTo(int32_t X, int32_t Y) {
    // Input is only queued by the headless screen; the handlers run inside ProcessMessages, on
    // this thread.
    win::headless::MoveMouse(X, Y);
    ProcessMessages();
  }
  void Press(TMouseButton Button = TMouseButton::Left) {
    win::headless::Press(Button);
    ProcessMessages();
  }
  void Release(TMouseButton Button = TMouseButton::Left) {
    win::headless::Release(Button);
    ProcessMessages();
  }

  TWinControl Form{nullptr};
  TWinControl Child{nullptr};
  // A plain TControl without a window of its own: its mouse events reach it through the form.
  TControl Graphic{nullptr};
  TEventLog Log;
};

TEST_F(ControlInput, ASecondPressIsADoubleClickWithClientCoordinates) {
  // The child's client origin is at 100 + 10 on both axes, so screen (115, 116) is 5,6 there.
  MoveTo(115, 116);
  Press();
  Release();
  Press();
  Release();
  EXPECT_EQ(Log.Take(),
            (std::vector<std::string>{"child enter", "child move 5,6", "child down L 5,6", "child up L 5,6",
                                      "child down L 5,6 double", "child up L 5,6"}));
  // The graphic control starts at screen (200, 110), which makes this 5,5. The form is entered as
  // well, because the pointer is now over the form's own window.
  MoveTo(205, 115);
  Press(TMouseButton::Right);
  // Not a double click: the press just before was of the other button, and the earlier left clicks
  // were on the child.
  Press();
  EXPECT_EQ(Log.Take(),
            (std::vector<std::string>{"child leave", "form enter", "graphic enter", "graphic move 5,5",
                                      "graphic down R 5,5", "graphic down L 5,5"}));
  // Both buttons are let go so that none stays down on the shared screen for the next test.
  Release();
  Release(TMouseButton::Right);
}

TEST_F(ControlInput, CaptureHoldsTheMouseUntilNoButtonIsDown) {
  // The cast gives the list a single element type, so one loop covers a control with its own
  // window and one that borrows its parent's.
  for (TControl* control : {static_cast<TControl*>(&Child), &Graphic}) {
    SCOPED_TRACE(control == &Child ? "windowed" : "graphic");
    control->SetControlStyle(TControlStyle{csCaptureMouse});
    const rtl::TPoint inside = control->ClientToScreen({1, 1});
    MoveTo(inside.X, inside.Y);
    Press();
    Press(TMouseButton::Right);
    // The left button, whose press came first, goes up while the right one is still down; the
    // capture has to survive this.
    Release();
    Log.Take();
    // From client point 1,1 this is 201,2. For the child it is screen (311, 112), past the form's
    // right edge at 300, so without capture nothing would be heard.
    MoveTo(inside.X + 200, inside.Y + 1);  // far outside the form
    Release(TMouseButton::Right);
    // Enter and leave wait for the capture's end.
    const std::vector<std::string> expected =
        control == &Child ? std::vector<std::string>{"child move 201,2", "child up R 201,2", "child leave"}
                          : std::vector<std::string>{"graphic move 201,2", "graphic up R 201,2",
                                                     "graphic leave", "form leave"};
    // The graphic case ends with a form leave too, since the form was entered along with it; over
    // the windowed child the form was not entered.
    EXPECT_EQ(Log.Take(), expected);
    EXPECT_EQ(win::GetCapture(), win::HWND{});
    // One pixel further, so that it is a real move and silence means the capture has ended.
    MoveTo(inside.X + 201, inside.Y + 1);
    EXPECT_TRUE(Log.Take().empty()) << "the capture is gone";
  }
}

TEST_F(ControlInput, WithoutCaptureTheMouseGoesWhereThePointerIs) {
  MoveTo(115, 115);
  Press();
  // Client 80,30 of the form lies between the child, which ends at 60, and the graphic control,
  // which starts at 100.
  MoveTo(180, 130);
  // Without csCaptureMouse the release is heard by the form, although the press was on the child.
  Release();
  EXPECT_EQ(Log.Take(),
            (std::vector<std::string>{"child enter", "child move 5,5", "child down L 5,5", "child leave",
                                      "form enter", "form move 80,30", "form up L 80,30"}));
}

TEST_F(ControlInput, TheWheelBubblesToTheParentUntilHandled) {
  std::vector<std::string> heard;
  Form.OnMouseWheel = [&](rtl::TObject*, rtl::TShiftState, int32_t Delta, rtl::TPoint At, bool& Handled) {
    // The point arrives in screen coordinates, unlike those of the button and move events: 120,120
    // rather than 20,20.
    heard.push_back("form " + std::to_string(Delta) + " at " + std::to_string(At.X) + "," +
                    std::to_string(At.Y));
    // Setting Handled is what stops the wheel from going on to the next parent.
    Handled = true;
  };
  MoveTo(120, 120);
  // One notch arrives as a Delta of 120, and a notch the other way as -120.
  win::headless::Wheel(1);
  ProcessMessages();
  EXPECT_EQ(heard, std::vector<std::string>{"form 120 at 120,120"}) << "the child has no handler";

  Child.OnMouseWheel = [&](rtl::TObject*, rtl::TShiftState, int32_t Delta, rtl::TPoint, bool& Handled) {
    heard.push_back("child " + std::to_string(Delta));
    // Handles one direction only: -120 stops at the child, while 120 is heard by the child and
    // then by the form.
    Handled = Delta < 0;
  };
  win::headless::Wheel(-1);
  win::headless::Wheel(1);
  ProcessMessages();
  EXPECT_EQ(heard, (std::vector<std::string>{"form 120 at 120,120", "child -120", "child 120",
                                             "form 120 at 120,120"}));
}

TEST_F(ControlInput, GraphicControlsHearEnterAndLeaveFromTheirParent) {
  // Form client 70,50 touches neither child. The moves after it go to 10,10 and 30,10 in the
  // graphic control, then to 160,20 beyond its right edge at 140, and last off the form.
  MoveTo(170, 150);
  MoveTo(210, 120);
  MoveTo(230, 120);
  MoveTo(260, 120);
  MoveTo(0, 0);
  // The form hears no leave while the pointer is over the graphic control, because that is still
  // the form's window; its leave comes when the pointer goes off the form.
  EXPECT_EQ(Log.Take(), (std::vector<std::string>{"form enter", "form move 70,50", "graphic enter",
                                                  "graphic move 10,10", "graphic move 30,10", "graphic leave",
                                                  "form move 160,20", "form leave"}));
  MoveTo(220, 120);
  // Removed while the pointer is over it. No graphic leave follows, and the next move goes to the
  // form as 125,20.
  Graphic.SetParent(nullptr);
  MoveTo(225, 120);
  EXPECT_EQ(Log.Take(), (std::vector<std::string>{"form enter", "graphic enter", "graphic move 20,10",
                                                  "form move 125,20"}))
      << "a graphic control that leaves its parent is forgotten there";
}

TEST_F(ControlInput, ARightClickOpensThePopupMenuOfTheControlOrItsParent) {
  TPopupMenu menu(nullptr);
  int popups = 0;
  menu.OnPopup = [&](rtl::TObject*) { ++popups; };
  Form.SetPopupMenu(&menu);
  // The first point is on the child and the second on the graphic control. Neither has a menu, so
  // the search goes up and PopupComponent names the form, which owns the setting, not the control
  // clicked.
  for (const auto& [at, expected] : {std::pair{rtl::TPoint{120, 120}, static_cast<TComponent*>(&Form)},
                                     std::pair{rtl::TPoint{210, 120}, static_cast<TComponent*>(&Form)}}) {
    MoveTo(at.X, at.Y);
    Press(TMouseButton::Right);
    Release(TMouseButton::Right);
    EXPECT_EQ(menu.PopupComponent(), expected);
    EXPECT_EQ(menu.PopupPoint(), at);
  }
  EXPECT_EQ(popups, 2);

  // The control's own setting now comes before its parent's, even though both name the same menu.
  Graphic.SetPopupMenu(&menu);
  Release(TMouseButton::Right);
  MoveTo(211, 121);
  Press(TMouseButton::Right);
  Release(TMouseButton::Right);
  EXPECT_EQ(menu.PopupComponent(), &Graphic);
  EXPECT_EQ(menu.PopupPoint(), (rtl::TPoint{211, 121}));

  auto menuGone = std::make_unique<TPopupMenu>(nullptr);
  Child.SetPopupMenu(menuGone.get());
  menuGone.reset();
  EXPECT_EQ(Child.PopupMenu(), nullptr) << "a freed menu is forgotten";
}

TEST_F(ControlInput, KeysReachTheFocusedControlsKeyDown) {
  std::vector<std::string> keys;
  // Only key down is watched, so the KeyUp calls below add nothing to the list.
  Child.OnKeyDown = [&](rtl::TObject*, uint16_t& Key, rtl::TShiftState Shift) {
    keys.push_back(std::to_string(Key) + (Shift.Contains(rtl::ssShift) ? " shift" : ""));
  };
  // Keys go to the focused control wherever the pointer is, so the child takes the focus first.
  Child.SetFocus();
  win::headless::KeyDown('A');
  win::headless::KeyUp('A');
  win::headless::KeyDown(win::VK_SHIFT);
  win::headless::KeyDown('B');
  win::headless::KeyUp('B');
  win::headless::KeyUp(win::VK_SHIFT);
  ProcessMessages();
  // 'A' is 65 and 'B' 66. Shift is itself a key, 16, and its own key down already shows ssShift.
  EXPECT_EQ(keys, (std::vector<std::string>{"65", "16 shift", "66 shift"}));
}

}  // namespace
}  // namespace vexo::vcl
