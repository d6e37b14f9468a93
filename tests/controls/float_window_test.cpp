// The float window: its states through the delays, the fade and the pointer, its size from the
// page, its sizing border, and its form going with an owner that frees it first.
#include <gtest/gtest.h>

#include <memory>

#include "panel_fixture.h"
#include "vexo/controls/hints/float_window.h"
#include "vexo/controls/panel/panel.h"
#include "vexo/vcl/messages.h"
#include "vexo/view/document/document.h"
#include "vexo/win/headless.h"
#include "vexo/win/input.h"
#include "vexo/win/messages.h"
#include "vexo/win/window.h"

namespace vexo::tests {
namespace {

class FloatWindowTest : public PanelTest {
 protected:
  FloatWindowTest() { win::headless::SetScreenSize(800, 600); }

  static void Wait(uint32_t Ms) {
    win::headless::AdvanceTime(Ms);
    vcl::ProcessMessages();
  }
  static void PointerAt(int32_t X, int32_t Y) {
    win::headless::MoveMouse(X, Y);
    vcl::ProcessMessages();
  }
  static bool FormShown(const THtFloatWindow& W) {
    return W.Form() && W.Form()->HandleAllocated() && win::IsWindowVisible(W.Form()->Handle());
  }

  THtFloatWindow window{&form};
};

// Animated: shown after 300 ms at opacity 20, faded up to 200 in steps of 20 every 20 ms, 230 with
// the pointer inside; the pointer leaving hides it after 300 ms, unless it comes back in time.
TEST_F(FloatWindowTest, ShowsAfterADelayFadesInAndHidesAfterADelay) {
  PointerAt(150, 150);
  window.SetAutosize(false);
  window.Show(100, 100, 200, 100, u"<p>Float</p>", nullptr, true);
  EXPECT_EQ(window.State(), fwsShowing);
  EXPECT_FALSE(FormShown(window)) << "not before the delay";
  window.Show(300, 300, 200, 100, u"<p>Other</p>", nullptr, true);
  EXPECT_EQ(window.HTML(), u"<p>Float</p>") << "a pending show is kept";
  Wait(300);
  EXPECT_EQ(window.State(), fwsVisible);
  EXPECT_TRUE(FormShown(window));
  EXPECT_EQ(window.Form()->AlphaBlendValue(), 20);
  for (int step = 1; step <= 9; ++step)
    Wait(20);
  EXPECT_EQ(window.Form()->AlphaBlendValue(), 200);
  Wait(20);
  EXPECT_EQ(window.Form()->AlphaBlendValue(), 230) << "faded in with the pointer inside";

  PointerAt(151, 151);
  PointerAt(700, 500);
  EXPECT_EQ(window.State(), fwsHiding) << "the pointer left";
  PointerAt(150, 150);
  EXPECT_EQ(window.State(), fwsVisible) << "and came back in time";
  PointerAt(700, 500);
  Wait(300);
  EXPECT_EQ(window.State(), fwsHidden);
  EXPECT_EQ(window.Form(), nullptr);
}

// Not animated it shows at once, fully; a hide near the window only waits for the pointer to leave
// it, and the monitor hides it once the pointer stayed away for two checks.
TEST_F(FloatWindowTest, ANearbyPointerKeepsTheWindowUntilItLeaves) {
  PointerAt(320, 120);  // 20 pixels right of where it opens
  window.SetAutosize(false);
  window.Show(100, 100, 200, 100, u"<p>Float</p>", nullptr, false);
  EXPECT_EQ(window.State(), fwsVisible);
  EXPECT_EQ(window.Form()->AlphaBlendValue(), 230);
  window.HideOnLeave = false;
  window.Hide(false);
  EXPECT_EQ(window.State(), fwsVisible);
  EXPECT_TRUE(window.HideOnLeave);
  PointerAt(700, 500);
  Wait(300);
  EXPECT_EQ(window.State(), fwsVisible) << "one check away";
  Wait(300);
  EXPECT_EQ(window.State(), fwsHiding);
  Wait(300);
  EXPECT_EQ(window.Form(), nullptr);
}

// With Autosize a page taller than half the screen gets half the screen and scrolls; a place below
// the screen's middle opens upwards.
TEST_F(FloatWindowTest, AutosizeFitsThePageUpToHalfTheScreen) {
  PointerAt(700, 500);
  window.Show(100, 400, 200, 100, u"<div style=\"width:150px;height:1000px\"></div>", nullptr, false);
  const rtl::TRect bounds = window.Form()->BoundsRect();
  EXPECT_EQ(bounds.Bottom - bounds.Top, 300);
  EXPECT_EQ(bounds.Top, 100) << "400 less half the screen";
  EXPECT_GE(bounds.Right - bounds.Left, 170) << "the page's width and room for the scroll bar";
}

TEST_F(FloatWindowTest, ItsEdgesSizeItAndClicksDoNotActivateIt) {
  PointerAt(150, 150);
  window.SetAutosize(false);
  window.Show(100, 100, 200, 100, u"<p>Float</p>", nullptr, false);
  const win::HWND handle = window.Form()->Handle();
  struct {
    int32_t X, Y;
    intptr_t Hit;
  } const cases[] = {
      {102, 102, win::HTTOPLEFT},     {297, 103, win::HTTOPRIGHT}, {101, 196, win::HTBOTTOMLEFT},
      {298, 198, win::HTBOTTOMRIGHT}, {200, 104, win::HTTOP},      {105, 150, win::HTLEFT},
      {200, 193, win::HTBOTTOM},      {293, 150, win::HTRIGHT},    {200, 150, win::HTCLIENT},
  };
  for (const auto& c : cases)
    EXPECT_EQ(win::SendMessage(handle, win::WM_NCHITTEST, 0, win::MakeLong(c.X, c.Y)), c.Hit)
        << c.X << "," << c.Y;
  EXPECT_EQ(win::SendMessage(handle, win::WM_MOUSEACTIVATE, 0, 0), win::MA_NOACTIVATE);

  // The panel covers the client area: the window's own border pixel takes the drag.
  PointerAt(299, 199);
  win::headless::Press(win::headless::TMouseButton::Left);
  PointerAt(349, 239);
  win::headless::Release(win::headless::TMouseButton::Left);
  vcl::ProcessMessages();
  EXPECT_EQ(window.Form()->BoundsRect(), (rtl::TRect{100, 100, 350, 240})) << "dragged by its corner";
  EXPECT_NE(win::headless::Focus(), handle);
}

// The form belongs to the float window's owner; an owner that frees its components first takes the
// form, and the float window forgets it (the leak and address checkers watch).
TEST_F(FloatWindowTest, AnOwnerFreeingTheFormFirstLeavesNothingBehind) {
  auto* owner = new vcl::TComponent(nullptr);
  auto* floating = new THtFloatWindow(owner);
  floating->Show(100, 100, 200, 100, u"<p>Float</p>", nullptr, false);
  delete floating->Form();
  EXPECT_EQ(floating->State(), fwsHidden);
  EXPECT_EQ(floating->Panel(), nullptr);
  floating->Show(100, 100, 200, 100, u"<p>Again</p>", nullptr, false);
  delete owner;
}

}  // namespace
}  // namespace vexo::tests
