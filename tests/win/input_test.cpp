/*
 * Drives the headless backend's mouse, keys, wheel and gestures and checks which window gets which
 * message. The calls on headless:: queue input, and DrainMessages hands it to the window
 * procedures, where TMessageLog records it; a check made before draining sees just what took
 * effect at once, such as a move of the focus. Capture, focus and pointer outlast a single window,
 * so the fixture resets them around a test. Tests move the clock with AdvanceTime, which lets
 * double clicks and the caret's blink be checked at exact moments.
 */
#include "vexo/win/input.h"

#include <gtest/gtest.h>

#include "vexo/win/caret.h"
#include "vexo/win/headless.h"
#include "vexo/win/system.h"
#include "vexo/win/timers.h"
#include "window_fixture.h"

namespace vexo::win {
namespace {

using headless::TMouseButton;
using test::DrainMessages;
using test::TMessageLog;
using test::TWindowHolder;
using test::WindowAt;

// The words are signed, as the check of the wheel's negative delta through HighWord needs too, so
// points left of or above the origin keep their sign.
rtl::TPoint PointOf(intptr_t lParam) {
  return {LowWord(static_cast<uintptr_t>(lParam)), HighWord(static_cast<uintptr_t>(lParam))};
}

// Pointer and keys start from rest in every test.
class Input : public ::testing::Test {
 protected:
  // Parks the pointer where no test window lies, then discards the messages this causes or an
  // earlier test left.
  void SetUp() override {
    headless::MoveMouse(-1000, -1000);
    DrainMessages();
  }
  void TearDown() override {
    ReleaseCapture();
    SetFocus(HWND{});
    SetDoubleClickTime(500);
  }
  static void Click(int32_t x, int32_t y, TMouseButton button = TMouseButton::Left) {
    headless::MoveMouse(x, y);
    headless::Press(button);
    headless::Release(button);
  }
};

TEST_F(Input, MouseMessagesGoToTheTopmostWindowUnderThePointer) {
  TMessageLog log;
  TWindowHolder topMost(CreateWindowEx(WindowAt(0, 0, 50, 50, log.Proc())));
  SetWindowPos(topMost.Get(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  TCreateWindow popupParams = WindowAt(20, 20, 100, 100, log.Proc(), WS_VISIBLE | WS_POPUP);
  TWindowHolder popup(CreateWindowEx(popupParams));
  TWindowHolder later(CreateWindowEx(WindowAt(20, 20, 200, 200, log.Proc())));
  // The child's position counts from the pop-up at (20, 20), so it starts at (80, 80) on the
  // screen, and the point (85, 85) is (5, 5) inside it.
  const HWND child = CreateWindowEx(WindowAt(60, 60, 10, 10, log.Proc(), WS_VISIBLE | WS_CHILD, popup.Get()));
  EXPECT_TRUE(headless::IsTopMost(topMost.Get()));

  struct Case {
    rtl::TPoint at;
    HWND expected;
    rtl::TPoint client;
  };
  const Case cases[] = {
      {{30, 30}, topMost.Get(), {30, 30}},  // top-most above the pop-up
      {{70, 70}, popup.Get(), {50, 50}},    // a pop-up above a later top-level window
      {{85, 85}, child, {5, 5}},            // a child above its parent
      {{150, 150}, later.Get(), {130, 130}},
  };
  for (const Case& c : cases) {
    log.Clear();
    headless::MoveMouse(c.at.X, c.at.Y);
    DrainMessages();
    const std::vector<test::TReceived> moves = log.Only({WM_MOUSEMOVE});
    ASSERT_EQ(moves.size(), 1u) << c.at.X;
    EXPECT_EQ(moves[0].Window, c.expected) << c.at.X;
    EXPECT_EQ(PointOf(moves[0].LParam), c.client) << c.at.X;
  }
}

TEST_F(Input, TheCaptureTakesEverythingAndDefersTheLeave) {
  TMessageLog log;
  TWindowHolder a(CreateWindowEx(WindowAt(0, 0, 50, 50, log.Proc())));
  TWindowHolder b(CreateWindowEx(WindowAt(100, 0, 50, 50, log.Proc())));
  headless::MoveMouse(10, 10);
  SetCapture(a.Get());
  headless::MoveMouse(110, 10);
  headless::Wheel(-1);
  DrainMessages();
  const std::vector<test::TReceived> got = log.Only({WM_MOUSEMOVE, WM_MOUSEWHEEL, WM_MOUSELEAVE});
  // The first is the move to (10, 10), made before the capture. No leave is among them although
  // the pointer left the window: it is held back until the capture ends.
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[1].Window, a.Get());
  EXPECT_EQ(PointOf(got[1].LParam), (rtl::TPoint{110, 10})) << "outside its client area";
  EXPECT_EQ(got[2].Message, WM_MOUSEWHEEL);
  EXPECT_EQ(got[2].Window, a.Get());
  EXPECT_EQ(HighWord(got[2].WParam), -WHEEL_DELTA);
  EXPECT_EQ(PointOf(got[2].LParam), (rtl::TPoint{110, 10})) << "the wheel's point is on the screen";

  log.Clear();
  ReleaseCapture();
  // Two moves, so that a repeated leave would show up; the three messages are one leave and these
  // moves.
  headless::MoveMouse(111, 10);
  headless::MoveMouse(112, 10);
  DrainMessages();
  const std::vector<test::TReceived> after = log.Only({WM_MOUSEMOVE, WM_MOUSELEAVE});
  ASSERT_EQ(after.size(), 3u);
  EXPECT_EQ(after[0].Message, WM_MOUSELEAVE);
  EXPECT_EQ(after[0].Window, a.Get()) << "once, when the capture went";
  EXPECT_EQ(after[1].Window, b.Get());
}

TEST_F(Input, DoubleClicksNeedTheClassStyleTheTimeAndTheSquare) {
  struct Case {
    uint32_t classStyle;
    uint32_t delay;
    int32_t dx;
    bool twice;
  };
  // The limits themselves still pair: 500 ms and 2 pixels make a double click, 501 ms or 3 pixels
  // do not.
  const Case cases[] = {
      {CS_DBLCLKS, 500, 2, true},
      {CS_DBLCLKS, 501, 0, false},
      {CS_DBLCLKS, 100, 3, false},
      {0, 100, 0, false},
  };
  for (const Case& c : cases) {
    TMessageLog log;
    TCreateWindow params = WindowAt(0, 0, 100, 100, log.Proc());
    params.ClassStyle = c.classStyle;
    TWindowHolder window(CreateWindowEx(params));
    Click(50, 50);
    headless::AdvanceTime(c.delay);
    Click(50 + c.dx, 50);
    // The third click tells how the second was taken. A double click uses up both presses, so the
    // third starts afresh; a second press that came too late or too far off begins a new pair,
    // which the third completes.
    Click(50 + c.dx, 50);
    DrainMessages();
    const std::vector<uint32_t> presses = log.Messages({WM_LBUTTONDOWN, WM_LBUTTONDBLCLK});
    const std::vector<uint32_t> expected =
        c.twice ? std::vector<uint32_t>{WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_LBUTTONDOWN}
                : std::vector<uint32_t>{WM_LBUTTONDOWN, WM_LBUTTONDOWN, WM_LBUTTONDBLCLK};
    if (c.classStyle == 0) {
      EXPECT_EQ(presses, (std::vector<uint32_t>{WM_LBUTTONDOWN, WM_LBUTTONDOWN, WM_LBUTTONDOWN}));
    } else {
      EXPECT_EQ(presses, expected) << c.delay << " ms, " << c.dx << " px";
    }
  }
}

TEST_F(Input, PressesActivateUnlessTheWindowSaysNo) {
  TMessageLog log;
  TWindowHolder main(CreateWindowEx(WindowAt(0, 0, 100, 100, log.Proc())));
  TCreateWindow floatParams = WindowAt(0, 0, 100, 100, log.Proc(), WS_VISIBLE | WS_POPUP | WS_BORDER);
  floatParams.ExStyle = WS_EX_NOACTIVATE;
  // It covers the main window completely, so the click at (50, 50) lands here.
  TWindowHolder floating(CreateWindowEx(floatParams));
  TWindowHolder refusing(
      CreateWindowEx(WindowAt(200, 0, 100, 100, log.Proc([](HWND, uint32_t m, uintptr_t, intptr_t) {
        // MA_NOACTIVATE refuses the activation but keeps the press, which is why two
        // WM_LBUTTONDOWN are counted below.
        return m == WM_MOUSEACTIVATE ? std::optional<intptr_t>(MA_NOACTIVATE) : std::nullopt;
      }))));
  SetFocus(main.Get());
  Click(50, 50);
  Click(250, 50);
  DrainMessages();
  EXPECT_EQ(GetFocus(), main.Get()) << "neither press moved the focus";
  EXPECT_EQ(log.Only({WM_LBUTTONDOWN}).size(), 2u);

  Click(350, 50);  // nothing there
  TWindowHolder plain(CreateWindowEx(WindowAt(400, 0, 50, 50, log.Proc())));
  Click(410, 10);
  // Read without draining: the press moves the focus when it is made, not when its message is
  // taken.
  EXPECT_EQ(GetFocus(), plain.Get());
}

TEST_F(Input, KeyStateFollowsTheMessageLastTaken) {
  TMessageLog log;
  std::vector<int16_t> shiftSeen;
  TWindowHolder window(
      CreateWindowEx(WindowAt(0, 0, 100, 100, log.Proc([&](HWND, uint32_t m, uintptr_t, intptr_t) {
        if (m == WM_LBUTTONDOWN || m == WM_LBUTTONUP || m == WM_KEYDOWN)
          shiftSeen.push_back(GetKeyState(VK_SHIFT));
        return std::nullopt;
      }))));
  SetFocus(window.Get());
  headless::MoveMouse(10, 10);
  headless::KeyDown(VK_SHIFT);
  headless::Press(TMouseButton::Left);
  headless::KeyUp(VK_SHIFT);
  headless::Release(TMouseButton::Left);
  // Shift is up again by now, so the handler sees it down only if GetKeyState goes by the messages
  // taken so far and not by the present keyboard. A negative value means down.
  DrainMessages();
  ASSERT_EQ(shiftSeen.size(), 3u);
  EXPECT_LT(shiftSeen[0], 0) << "the key's own message";
  EXPECT_LT(shiftSeen[1], 0) << "the press came while Shift was down";
  EXPECT_GE(shiftSeen[2], 0);
  const std::vector<test::TReceived> down = log.Only({WM_LBUTTONDOWN});
  EXPECT_EQ(down[0].WParam, MK_LBUTTON | MK_SHIFT);
}

TEST_F(Input, TheFocusTakesTheKeysAndHearsWhenItComesAndGoes) {
  TMessageLog log;
  TWindowHolder a(CreateWindowEx(WindowAt(0, 0, 10, 10, log.Proc())));
  TWindowHolder b(CreateWindowEx(WindowAt(0, 0, 10, 10, log.Proc())));
  SetFocus(a.Get());
  log.Clear();
  EXPECT_EQ(SetFocus(b.Get()), a.Get());
  headless::KeyDown('A');
  // KeyDown queues no WM_CHAR of its own; the character comes from TypeText, hence four messages.
  headless::TypeText(u"a");
  DrainMessages();
  const std::vector<test::TReceived> got = log.Only({WM_KILLFOCUS, WM_SETFOCUS, WM_KEYDOWN, WM_CHAR});
  ASSERT_EQ(got.size(), 4u);
  EXPECT_EQ(got[0].Window, a.Get());
  EXPECT_EQ(static_cast<HWND>(got[0].WParam), b.Get());
  EXPECT_EQ(got[1].Window, b.Get());
  EXPECT_EQ(got[2].WParam, uintptr_t{'A'});
  EXPECT_EQ(got[3].WParam, uintptr_t{'a'});
  headless::KeyUp('A');
  DestroyWindow(b.Get());
  EXPECT_EQ(GetFocus(), HWND{});
}

TEST_F(Input, AnEdgeAnsweredAsSizingStartsTheLayersOwnLoop) {
  TMessageLog log;
  TWindowHolder window(
      CreateWindowEx(WindowAt(100, 100, 200, 100, log.Proc([](HWND, uint32_t m, uintptr_t, intptr_t l) {
        if (m != WM_NCHITTEST) return std::optional<intptr_t>();
        const rtl::TPoint p = PointOf(l);
        // The window spans 100 to 300 by 100 to 200 and the hit test gets screen points, so its
        // last 7 columns and rows meet in the sizing corner.
        return std::optional<intptr_t>(p.X >= 293 && p.Y >= 193 ? HTBOTTOMRIGHT : HTCLIENT);
      }))));
  headless::MoveMouse(297, 197);
  headless::Press(TMouseButton::Left);
  headless::MoveMouse(317, 207);
  headless::MoveMouse(327, 217);
  headless::Release(TMouseButton::Left);
  headless::MoveMouse(337, 227);
  DrainMessages();
  rtl::TRect rect;
  GetWindowRect(window.Get(), rect);
  // From the press at (297, 197) to the last move before the release, (327, 217), is 30 by 20, so
  // the corner goes from (300, 200) to (330, 220). The move after the release no longer counts.
  EXPECT_EQ(rect, (rtl::TRect{100, 100, 330, 120 + 100}));
  EXPECT_TRUE(log.Only({WM_LBUTTONDOWN, WM_LBUTTONUP}).empty());
  EXPECT_GE(log.Only({WM_SIZE}).size(), 2u);
}

TEST_F(Input, GesturesReachTheWindowUnderTheirLocation) {
  TMessageLog log;
  TGestureInfo seen;
  TWindowHolder window(
      CreateWindowEx(WindowAt(0, 0, 100, 100, log.Proc([&](HWND, uint32_t m, uintptr_t, intptr_t l) {
        if (m == WM_GESTURE) GetGestureInfo(l, seen);
        return std::nullopt;
      }))));
  TGestureInfo zoom;
  zoom.dwID = GID_ZOOM;
  zoom.dwFlags = GF_BEGIN;
  zoom.ptsLocation = {40, 30};
  zoom.ullArguments = 250;
  headless::Gesture(zoom);
  DrainMessages();
  EXPECT_EQ(seen.dwID, static_cast<uint32_t>(GID_ZOOM));
  // The test left hwndTarget unset; it is filled in from the window under the location.
  EXPECT_EQ(seen.hwndTarget, window.Get());
  EXPECT_EQ(seen.ullArguments, 250u);
  TGestureInfo stale;
  EXPECT_FALSE(GetGestureInfo(12345, stale));
}

TEST_F(Input, TheCaretBlinksByInvertingItsPixels) {
  TWindowHolder window(CreateWindowEx(WindowAt(0, 0, 20, 20, {})));
  DrainMessages();
  // A reference to the window's own pixels, so later reads see the caret come and go. The caret
  // covers column 5, rows 2 to 11, and (5, 5) lies in it.
  const gfx::TBitmap32& buffer = *GetDC(window.Get()).Bitmap;
  const uint32_t background = buffer.Pixel(5, 5);
  ASSERT_TRUE(CreateCaret(window.Get(), 1, 10));
  SetCaretPos(5, 2);
  EXPECT_EQ(buffer.Pixel(5, 5), background) << "made hidden";
  ShowCaret(window.Get());
  // The colour bytes are inverted and the alpha is kept: 0xFFF0F0F0 would become 0xFF0F0F0F.
  // Inverting the same pixels again restores them.
  EXPECT_EQ(buffer.Pixel(5, 5), (background & 0xFF000000u) | (~background & 0xFFFFFFu));
  headless::AdvanceTime(GetCaretBlinkTime());
  DrainMessages();
  EXPECT_EQ(buffer.Pixel(5, 5), background) << "the dark half of the blink";
  headless::AdvanceTime(GetCaretBlinkTime());
  DrainMessages();
  EXPECT_NE(buffer.Pixel(5, 5), background);
  HideCaret(window.Get());
  EXPECT_EQ(buffer.Pixel(5, 5), background);
  EXPECT_TRUE(DestroyCaret());
}

TEST_F(Input, AChangeOfDpiTellsTopLevelWindows) {
  TMessageLog log;
  std::vector<rtl::TRect> suggested;
  TWindowHolder window(
      CreateWindowEx(WindowAt(10, 10, 100, 50, log.Proc([&](HWND, uint32_t m, uintptr_t, intptr_t l) {
        if (m == WM_DPICHANGED) suggested.push_back(*reinterpret_cast<const rtl::TRect*>(l));
        return std::nullopt;
      }))));
  SetSystemDpi(144);
  EXPECT_EQ(GetDpiForWindow(window.Get()), 144);
  SetSystemDpi(96);
  // Nothing was drained, so both messages arrived during SetSystemDpi; the second is the return to
  // 96, which leaves the usual scale for later tests.
  const std::vector<test::TReceived> changes = log.Only({WM_DPICHANGED});
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[0].WParam, MakeLong(144, 144));
  // 144 / 96 is 1.5, so 100 x 50 becomes 150 x 75, while the top left corner stays at (10, 10).
  EXPECT_EQ(suggested[0], (rtl::TRect{10, 10, 160, 85})) << "the window scaled by 144 / 96";
}

}  // namespace
}  // namespace vexo::win
