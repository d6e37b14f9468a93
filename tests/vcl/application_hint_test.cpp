// The application's hint through injected input: the pause, the control's choice, OnShowHint, where
// the window goes, and what hides it.
#include <gtest/gtest.h>

#include <memory>

#include "vexo/rtl/scope_exit.h"
#include "vexo/vcl/application.h"
#include "vexo/vcl/buttons.h"
#include "vexo/vcl/hints.h"
#include "vexo/vcl/messages.h"
#include "vexo/win/headless.h"
#include "vexo/win/paint.h"
#include "vexo/win/window.h"

namespace vexo::vcl {
namespace {

// A shown form at (100, 100) with hints on, holding two buttons with hints: "Save" at (10, 10) and
// "Open" at (10, 50).
class ApplicationHint : public ::testing::Test {
 protected:
  // The pointer is parked off the screen before the form appears, so no control is under it and no
  // pause starts until a test moves it. The closing ProcessMessages empties the queue, so each
  // test begins with nothing pending.
  void SetUp() override {
    win::headless::SetScreenSize(1920, 1080);
    win::headless::MoveMouse(-1000, -1000);
    Form.SetBounds(100, 100, 200, 150);
    // The buttons get no setting of their own here; they take this one through their parent, and
    // without it no hint would show.
    Form.SetShowHint(true);
    win::ShowWindow(Form.Handle(), win::SW_SHOW);
    for (auto [button, top, hint] : {std::tuple{&Save, 10, u"Save"}, {&Open, 50, u"Open"}}) {
      button->SetParent(&Form);
      button->SetBounds(10, top, 75, 25);
      button->SetHint(hint);
    }
    ProcessMessages();
  }
  // The application object outlives the fixture. An OnShowHint left behind would hold references
  // to locals of a finished test, and a hint or a switched-off ShowHint would leak into the next
  // one.
  void TearDown() override {
    Application().CancelHint();
    Application().OnShowHint = nullptr;
    Application().SetShowHint(true);
    win::headless::MoveMouse(-1000, -1000);
    ProcessMessages();
  }
  static void Move(int32_t X, int32_t Y) {
    win::headless::MoveMouse(X, Y);
    ProcessMessages();
  }
  // Time is virtual: advancing the clock makes timers due, and the pump that follows delivers
  // them. Both steps are needed, and no real time passes.
  static void Wait(uint32_t Ms) {
    win::headless::AdvanceTime(Ms);
    ProcessMessages();
  }
  // The order of the checks matters, as there may be no hint window yet, or one without a handle.
  static bool Shown() {
    THintWindow* window = Application().HintWindow();
    return window && window->HandleAllocated() && win::IsWindowVisible(window->Handle());
  }
  // In screen coordinates. The window is used unchecked, so call this after Shown() has been
  // asserted.
  static rtl::TRect ShownRect() {
    rtl::TRect r;
    win::GetWindowRect(Application().HintWindow()->Handle(), r);
    return r;
  }

  // Nothing owns the buttons, so they are destroyed as members, in reverse order and thus before
  // the form that is their parent.
  TWinControl Form{nullptr};
  TButton Save{nullptr};
  TButton Open{nullptr};
};

TEST_F(ApplicationHint, ShowsBelowThePointerAfterThePauseAndHidesAfterTheHidePause) {
  Move(120, 120);
  // The full pause is 500 ms: nothing at 499, the hint at 500.
  Wait(499);
  EXPECT_FALSE(Shown());
  Wait(1);
  ASSERT_TRUE(Shown());
  EXPECT_EQ(Application().HintWindow()->Caption(), u"Save");
  EXPECT_TRUE(win::headless::IsTopMost(Application().HintWindow()->Handle()));
  EXPECT_EQ(ShownRect().Left, 120);
  // The top lies 20 pixels below the pointer: 120 + 20 = 140.
  EXPECT_EQ(ShownRect().Top, 140) << "past the cursor";
  Move(125, 121);  // still on the button
  // The move did not restart the hide pause, which runs 2500 ms from the showing: 2499 + 1.
  Wait(2499);
  EXPECT_TRUE(Shown());
  Wait(1);
  EXPECT_FALSE(Shown());
  Wait(1000);
  EXPECT_FALSE(Shown()) << "not again while the pointer stays on the control";
}

TEST_F(ApplicationHint, AnotherControlOrAPressHidesIt) {
  Move(120, 120);
  Wait(500);
  ASSERT_TRUE(Shown());
  // No time passes here, so the old hint must go on the move itself and not on a timer.
  Move(120, 160);  // "Open"
  EXPECT_FALSE(Shown());
  Wait(500);
  EXPECT_EQ(Application().HintWindow()->Caption(), u"Open");
  win::headless::Press(win::headless::TMouseButton::Left);
  win::headless::Release(win::headless::TMouseButton::Left);
  ProcessMessages();
  EXPECT_FALSE(Shown());
}

TEST_F(ApplicationHint, OnceAHintShowedTheNextControlsWaitsTheShortPauseAndAPressStartsOver) {
  Application().SetHintColor(clLime);
  // TearDown does not reset the colour, and a failed ASSERT leaves the test early; the scope guard
  // covers both ways out.
  const rtl::TScopeExit restore([] { Application().SetHintColor(clInfoBk); });
  Move(120, 120);
  Wait(500);
  ASSERT_TRUE(Shown());
  const rtl::TRect r = ShownRect();
  // The capture counts from the window's own corner, so the screen rectangle is turned into a
  // size; this is the last column and row but one. The expected value is opaque green, which is
  // clLime.
  EXPECT_EQ(win::CaptureWindow(Application().HintWindow()->Handle())
                ->Pixel(r.Right - r.Left - 2, r.Bottom - r.Top - 2),
            0xFF00FF00u)
      << "in HintColor";
  Move(120, 160);  // "Open"
  // The short pause is 50 ms, against 500 for a first hint.
  Wait(49);
  EXPECT_FALSE(Shown());
  Wait(1);
  ASSERT_TRUE(Shown());
  EXPECT_EQ(Application().HintWindow()->Caption(), u"Open");

  win::headless::Press(win::headless::TMouseButton::Left);
  win::headless::Release(win::headless::TMouseButton::Left);
  Move(120, 120);
  Wait(50);
  EXPECT_FALSE(Shown()) << "the press ended the run of hints";
  // 50 + 450 makes up the full 500 ms pause again.
  Wait(450);
  EXPECT_TRUE(Shown());
  Wait(2500);
  EXPECT_FALSE(Shown());
  Move(120, 160);
  Wait(50);
  EXPECT_FALSE(Shown()) << "so did the hide pause";
}

TEST_F(ApplicationHint, TheControlsChoiceAndOnShowHintDecide) {
  struct TCase {
    const char* What;
    bool Application, Parent, Own;
    bool CanShow;
    // Null leaves the hint's text as it came.
    const char16_t* Changed;
    // Null means that no hint may appear.
    const char16_t* Shown;
  } const cases[] = {
      {"the parent's choice", true, true, false, true, nullptr, u"Save"},
      {"the control's own choice", true, false, false, true, nullptr, nullptr},
      {"hints off for the application", false, true, false, true, nullptr, nullptr},
      {"cancelled by OnShowHint", true, true, false, false, nullptr, nullptr},
      {"changed by OnShowHint", true, true, false, true, u"Save as", u"Save as"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    Application().SetShowHint(c.Application);
    Save.SetParentShowHint(c.Parent);
    // Own counts just when Parent is false; setting it regardless would disturb the cases that
    // test the parent's choice.
    if (!c.Parent) Save.SetShowHint(c.Own);
    Application().OnShowHint = [&](String& HintStr, bool& CanShow, THintInfo& Info) {
      EXPECT_EQ(Info.HintControl, &Save);
      // Relative to the control: 120 less the form's 100 and the button's 10.
      EXPECT_EQ(Info.CursorPos, (rtl::TPoint{10, 10}));
      CanShow = c.CanShow;
      if (c.Changed) HintStr = c.Changed;
    };
    Move(120, 120);
    Wait(500);
    EXPECT_EQ(Shown(), c.Shown != nullptr);
    if (c.Shown) {
      EXPECT_EQ(Application().HintWindow()->Caption(), c.Shown);
    }
    // Leaving the button makes the next case enter it afresh, since a hint does not come again
    // while the pointer stays on its control.
    Move(-1000, -1000);
    Save.SetParentShowHint(true);
  }
}

TEST_F(ApplicationHint, GoesAboveThePointerAtTheScreensBottomAndForgetsAFreedControl) {
  // The form ends at 1080, the screen's bottom edge. Below the pointer the hint would start at
  // 1060 + 20 = 1080, leaving it no room, so its bottom goes to the pointer's height instead.
  Form.SetBounds(100, 1040, 200, 40);
  Save.SetBounds(10, 5, 75, 25);
  ProcessMessages();
  Move(120, 1060);
  Wait(500);
  ASSERT_TRUE(Shown());
  EXPECT_EQ(ShownRect().Bottom, 1060);

  Move(-1000, -1000);
  auto* doomed = new TButton(nullptr);
  doomed->SetParent(&Form);
  doomed->SetBounds(100, 5, 75, 25);
  doomed->SetHint(u"gone");
  ProcessMessages();
  Move(210, 1060);
  // The pointer is already over the button, at 200 to 275 across, so its pause is running when it
  // dies. The wait then lets that pause run out with no control left to ask.
  delete doomed;
  Wait(500);
  EXPECT_FALSE(Shown());
}

}  // namespace
}  // namespace vexo::vcl
