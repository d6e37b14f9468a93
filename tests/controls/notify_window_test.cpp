// Notification windows: placed and scaled on the screen, faded in and out by the animation clock's
// thread while every window call stays on the UI thread, freed after hiding.
#include <gtest/gtest.h>

#include <memory>

#include "../animation/manual_clock.h"
#include "vexo/controls/hints/notify_window.h"
#include "vexo/gfx/bitmap32.h"
#include "vexo/vcl/messages.h"
#include "vexo/view/initialization.h"
#include "vexo/view/resources/animation_thread.h"
#include "vexo/win/headless.h"
#include "vexo/win/messages.h"
#include "vexo/win/paint.h"
#include "vexo/win/system.h"
#include "vexo/win/window.h"

namespace vexo::tests {
namespace {

constexpr int32_t kStep = 40;  // with the fade's 400 ms: ten frames of 23

// The animation clock moved by hand, one pass per step.
class NotifyWindowFade : public ::testing::Test {
 protected:
  NotifyWindowFade() {
    InitializeView();
    win::headless::SetScreenSize(800, 600);
    HtDestroyAnimationThread();
    auto owned = std::make_unique<ManualClock>();
    fClock = owned.get();
    HtStartAnimationThread(std::move(owned)).SetStep(kStep);
    fClock->WaitForFirstPass();
  }
  ~NotifyWindowFade() override {
    HtDestroyAnimationThread();
    win::SetSystemDpi(96);
    vcl::ProcessMessages();
  }

  // One pass of the clock, then the messages it posted.
  void Step() {
    fClock->Advance(kStep);
    fClock->RunPass();
    vcl::ProcessMessages();
  }

  // What the fade posts at its end.
  static void FreeNow(win::HWND Window) {
    win::PostMessage(Window, kHtNotifyFreeMessage, 0, 0);
    vcl::ProcessMessages();
  }

  ManualClock* fClock = nullptr;
};

TEST_F(NotifyWindowFade, FadesInStaysFadesOutAndFreesItself) {
  const win::HWND window = HtNotifyInfo(u"Saved");
  EXPECT_EQ(win::headless::ColorKey(window), 0xFFFFFE);
  EXPECT_TRUE(win::headless::IsTopMost(window));
  EXPECT_NE(win::headless::Focus(), window) << "not activated";
  EXPECT_EQ(win::headless::Alpha(window), 10);
  for (int frame = 1; frame <= 9; ++frame) {
    Step();
    EXPECT_EQ(win::headless::Alpha(window), 10 + 23 * frame) << "the UI thread applied the step";
  }
  Step();
  EXPECT_EQ(win::headless::Alpha(window), 230) << "full, and the clock is left";
  Step();
  EXPECT_EQ(win::headless::Alpha(window), 230);

  win::headless::AdvanceTime(1999);
  vcl::ProcessMessages();
  Step();
  EXPECT_EQ(win::headless::Alpha(window), 230) << "shown for its show time";
  win::headless::AdvanceTime(1);
  vcl::ProcessMessages();
  for (int frame = 1; frame < 10; ++frame) {
    Step();
    EXPECT_EQ(win::headless::Alpha(window), 230 - 23 * frame);
  }
  EXPECT_TRUE(win::IsWindow(window));
  Step();
  EXPECT_FALSE(win::IsWindow(window)) << "hidden and freed";
}

// 230 div n is 0 for fades of more than 230 steps: the fade still moves by one.
TEST_F(NotifyWindowFade, ALongFadeMovesByOneAStep) {
  auto notify = std::make_unique<THtNotifyWindow>(nullptr);
  notify->AnimationTime = 100000;
  notify->AnimatedShow(-1, -1);
  Step();
  Step();
  EXPECT_EQ(notify->Alfa(), 12);
}

// Hiding in the middle of the fade in leaves one fade, downwards from full.
TEST_F(NotifyWindowFade, HidingMidFadeRunsOneFadeDown) {
  auto notify = std::make_unique<THtNotifyWindow>(nullptr);
  notify->AnimatedShow(-1, -1);
  Step();
  Step();
  notify->AnimatedHide();
  Step();
  EXPECT_EQ(notify->Alfa(), 207);
  Step();
  EXPECT_EQ(notify->Alfa(), 184);
  EXPECT_TRUE(win::IsWindowVisible(notify->Handle()));
}

TEST_F(NotifyWindowFade, PlacedCentredOrWhereAskedAndScaledToTheScreen) {
  struct TCase {
    int32_t DPI;
    int32_t Left, Top;
    rtl::TRect Bounds;
  } const cases[] = {
      {96, -1, -1, {100, 225, 700, 375}},
      {144, -1, -1, {-50, 187, 850, 412}},  // 900 x 225: wider than the screen, still centred
      {96, -5, 40, {100, 40, 700, 190}},    // any negative coordinate centres
      {96, 10, 20, {10, 20, 610, 170}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.DPI << " dpi at " << c.Left << "," << c.Top);
    win::SetSystemDpi(c.DPI);
    const win::HWND window = HtNotify(u"Hi", 2000, 600, 150, c.Left, c.Top, u"");
    rtl::TRect bounds;
    win::GetWindowRect(window, bounds);
    EXPECT_EQ(bounds, c.Bounds);
    FreeNow(window);
  }
}

// At 144 DPI the document is laid out in document pixels: the 95 % box ends inside the window
// instead of running off its right edge.
TEST_F(NotifyWindowFade, TheBoxFitsTheWindowAtAnyDPI) {
  win::SetSystemDpi(144);
  win::headless::SetScreenSize(1280, 1024);
  const win::HWND window = HtNotify(u"Hi", u".htnotifywindow {background: #0000ff}");
  vcl::ProcessMessages();
  const std::unique_ptr<gfx::TBitmap32> shot = win::CaptureWindow(window);
  ASSERT_EQ(shot->Width(), 900);
  EXPECT_EQ(shot->Pixel(840, 110), 0xFF0000FFu) << "the box";
  EXPECT_EQ(shot->Pixel(450, 200), 0xFF0000FFu) << "80 % of the window's height";
  EXPECT_EQ(shot->Pixel(890, 110), 0xFFFEFFFFu) << "keyed out right of it";
  FreeNow(window);
}

}  // namespace
}  // namespace vexo::tests
