// The X11 back-end under an Xvfb of the tests' own (or $DISPLAY), driven through XTest.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>

#include "vexo/gfx/pixels.h"
#include "vexo/win/backend.h"
#include "vexo/win/messages.h"
#include "vexo/win/paint.h"
#include "vexo/win/window.h"
#include "win/window/compose.h"
#include "win/window/window_table.h"
#include "window_fixture.h"
#include "x11_test_processes.h"

// Xlib's macros (None, Bool, ...) after every other header.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/shape.h>
#include <X11/keysym.h>

#include "x11_window_query.h"

namespace vexo::win {
namespace {

// The suite shares one server and one Xlib connection, sTest, opened here rather than by the
// back-end. The tests inject input and inspect windows through it, so they check what the server
// holds and not what the library believes.
class X11Windows : public ::testing::Test {
 protected:
  // A server is started only when DISPLAY is unset or empty; otherwise sServer stays null. The
  // back-end gets the same display name as sTest, so injected input reaches its windows.
  static void SetUpTestSuite() {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
      sServer = new x11test::TX11TestServer;
      sName = sServer->DisplayName();
    } else {
      sName = display;
    }
    sTest = XOpenDisplay(sName.c_str());
    SelectBackend(TBackendKind::X11, sName);
  }
  // The back-end is switched away from X11 before the connection closes and the server goes.
  // Deleting sServer does nothing when DISPLAY named the server.
  static void TearDownTestSuite() {
    SelectBackend(TBackendKind::Headless);
    if (sTest) XCloseDisplay(sTest);
    delete sServer;
  }
  // A failed XOpenDisplay leaves sTest null; skipping here keeps that null from reaching Xlib.
  void SetUp() override {
    if (!sTest) GTEST_SKIP() << "no X server";
  }

  // Takes and dispatches messages until `done` or `limit` passes.
  static bool PumpUntil(const std::function<bool()>& done,
                        std::chrono::milliseconds limit = std::chrono::seconds(2)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      // The round trip makes the server process everything sent on sTest before the message queue
      // is looked at. False keeps the events queued on sTest.
      XSync(sTest, False);
      TMsg msg;
      while (PeekMessage(msg, HWND{}, 0, 0, PM_REMOVE))
        DispatchMessage(msg);
    }
    // Asked once more, so a condition met by the last round of messages counts even if the
    // deadline has passed.
    return done();
  }

  // Lets the server and the loop settle what was asked.
  static void Settle() {
    // The condition is never true, so the loop pumps for the full 150 ms and its false result is
    // ignored.
    PumpUntil([] { return false; }, std::chrono::milliseconds(150));
  }

  static HWND MakeWindow(int x, int y, int w, int h, uint32_t style, TWndProc proc = {}, HWND parent = {},
                         uint32_t exStyle = 0) {
    TCreateWindow params = test::WindowAt(x, y, w, h, std::move(proc), style | WS_VISIBLE, parent);
    params.ExStyle = exStyle;
    return CreateWindowEx(params);
  }

  static void Fill(HWND hwnd, uint32_t argb) {
    TWindowBuffer buffer = GetDC(hwnd);
    gfx::Fill(*buffer.Bitmap, buffer.Clip, argb);
    ReleaseDC(hwnd, buffer);
  }

  static inline x11test::TX11TestServer* sServer = nullptr;
  static inline std::string sName;
  static inline Display* sTest = nullptr;
};

TEST_F(X11Windows, TheServerShowsWhatTheBuffersHoldChildrenAndBarsIncluded) {
  const HWND top = MakeWindow(10, 10, 120, 90, WS_BORDER | WS_VSCROLL);
  const HWND child = MakeWindow(20, 15, 30, 20, WS_CHILD, {}, top);
  ASSERT_EQ(WindowBackend(), TBackendKind::X11);
  Settle();
  Fill(top, 0xFFC03020);
  Fill(child, 0xFF2040E0);
  ScrollWindowEx(top, 0, -4, nullptr, nullptr, SW_SCROLLCHILDREN);
  // The parent is painted again to cover the strip the scroll uncovered. The child's pixels must
  // survive this, as the check at (22, 13) shows. The child started at y 15 and moved to 11, so
  // row 13 is inside it only after the scroll.
  Fill(top, 0xFFC03020);
  Settle();
  const std::unique_ptr<gfx::TBitmap32> shown = CaptureWindow(top);
  const std::unique_ptr<gfx::TBitmap32> composed =
      detail::ComposeWindow(*detail::TWindowTable::Instance().Find(top));
  ASSERT_EQ(shown->Width(), 120);
  // Mismatches are counted, so a bad picture gives one failure and not one for each pixel.
  int differing = 0;
  for (int32_t y = 0; y < shown->Height(); ++y)
    for (int32_t x = 0; x < shown->Width(); ++x)
      differing += shown->Pixel(x, y) != composed->Pixel(x, y);
  EXPECT_EQ(differing, 0);
  EXPECT_EQ(shown->Pixel(22, 13), 0xFF2040E0u) << "the child moved up with the scroll";
  DestroyWindow(top);
}

TEST_F(X11Windows, PopUpsAreOverrideRedirectAtTheirExactPlace) {
  const HWND popup = MakeWindow(40, 30, 50, 40, WS_POPUP);
  Settle();
  // The lookup takes the exact rectangle, so a window that was shifted or resized would not be
  // found, and the result would be 0.
  const ::Window xwindow = x11test::X11TopLevelAt(sTest, 40, 30, 50, 40);
  ASSERT_NE(xwindow, 0u);
  XWindowAttributes attributes;
  XGetWindowAttributes(sTest, xwindow, &attributes);
  // Override-redirect windows are mapped without the window manager stepping in, so it can neither
  // move nor frame them.
  EXPECT_TRUE(attributes.override_redirect);
  DestroyWindow(popup);
}

TEST_F(X11Windows, XTestInputArrivesAsMessages) {
  std::vector<uint32_t> got;
  rtl::TPoint pressed;
  const HWND window = MakeWindow(100, 100, 80, 60, 0, [&](HWND h, uint32_t m, uintptr_t w, intptr_t l) {
    if (m == WM_LBUTTONDOWN)
      pressed = {LowWord(static_cast<uintptr_t>(l)), HighWord(static_cast<uintptr_t>(l))};
    // Key messages are packed with the low byte of their parameter, so 'A' gives WM_KEYDOWN << 8 |
    // 0x41. Mouse messages are stored bare, and key releases are not recorded.
    if (m == WM_LBUTTONDOWN || m == WM_LBUTTONUP || m == WM_MOUSEWHEEL || m == WM_KEYDOWN || m == WM_CHAR)
      got.push_back(m == WM_KEYDOWN || m == WM_CHAR ? m << 8 | static_cast<uint32_t>(w & 0xFF) : m);
    return DefWindowProc(h, m, w, l);
  });
  Settle();
  SetFocus(window);
  // XTest takes screen coordinates: (110, 120) less the window's origin (100, 100) gives the
  // client point (10, 20) checked below.
  XTestFakeMotionEvent(sTest, 0, 110, 120, CurrentTime);
  XTestFakeButtonEvent(sTest, Button1, True, CurrentTime);
  XTestFakeButtonEvent(sTest, Button1, False, CurrentTime);
  // X reports the wheel as buttons. The press of button 5 must give one WM_MOUSEWHEEL and its
  // release nothing.
  XTestFakeButtonEvent(sTest, Button5, True, CurrentTime);
  XTestFakeButtonEvent(sTest, Button5, False, CurrentTime);
  // XTest wants a keycode, which depends on the server's keyboard mapping, so it is looked up from
  // the symbol.
  const KeyCode a = XKeysymToKeycode(sTest, XK_a);
  XTestFakeKeyEvent(sTest, a, True, CurrentTime);
  XTestFakeKeyEvent(sTest, a, False, CurrentTime);
  XFlush(sTest);
  EXPECT_TRUE(PumpUntil([&] { return got.size() >= 5; }));
  EXPECT_EQ(got, (std::vector<uint32_t>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_MOUSEWHEEL, WM_KEYDOWN << 8 | 'A',
                                        WM_CHAR << 8 | 'a'}));
  EXPECT_EQ(pressed, (rtl::TPoint{10, 20}));
  DestroyWindow(window);
}

TEST_F(X11Windows, AColourKeyCutsTheShapeAndAlphaSetsTheOpacity) {
  const HWND popup = MakeWindow(150, 20, 40, 30, WS_POPUP, {}, {}, WS_EX_LAYERED);
  // The key is given as 0x00BBGGRR: 0x00FFFFFE has red FE, green FF and blue FF, which is
  // 0xFFFEFFFF in the bitmap's order.
  SetLayeredWindowAttributes(popup, 0x00FFFFFE, 200, LWA_COLORKEY | LWA_ALPHA);
  Settle();
  TWindowBuffer buffer = GetDC(popup);
  gfx::Fill(*buffer.Bitmap, {0, 0, 40, 30}, 0xFF336699);
  gfx::Fill(*buffer.Bitmap, {0, 0, 10, 30}, 0xFFFEFFFF);  // the key, as 0xAARRGGBB
  ReleaseDC(popup, buffer);
  Settle();
  const ::Window xwindow = x11test::X11TopLevelAt(sTest, 150, 20, 40, 30);
  ASSERT_NE(xwindow, 0u);
  int count = 0, ordering = 0;
  XRectangle* kept = XShapeGetRectangles(sTest, xwindow, ShapeBounding, &count, &ordering);
  ASSERT_GT(count, 0);
  // Starts beyond the window's width of 40, so the first rectangle replaces it. The rectangles are
  // relative to the window.
  int minX = 1000;
  for (int i = 0; i < count; ++i)
    minX = std::min<int>(minX, kept[i].x);
  XFree(kept);
  EXPECT_EQ(minX, 10) << "the key-coloured columns are cut out";

  // The 8-bit alpha is stretched to 32 bits: 0xFFFFFFFF / 255 is 0x01010101, so 200 (0xC8) becomes
  // 0xC8C8C8C8. The multiplication comes first and needs 40 bits.
  EXPECT_EQ(x11test::X11WindowOpacity(sTest, xwindow), 200ul * 0xFFFFFFFFul / 255);
  DestroyWindow(popup);
}

}  // namespace
}  // namespace vexo::win
