// Standard controls on a form in real X11 windows on an Xvfb of the test's own: shown and painted
// as read back from the server, and driven by XTest clicks, a combo box's list included.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "vexo/vcl/buttons.h"
#include "vexo/vcl/combo_box.h"
#include "vexo/vcl/form.h"
#include "vexo/vcl/messages.h"
#include "vexo/win/backend.h"
#include "vexo/win/paint.h"
#include "vexo/win/system.h"
#include "x11_test_processes.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace vexo::vcl {
namespace {

// Drives controls over a real X server: the suite obtains one, opens a connection of its own for
// input and switches the window backend to that server. ClickAt sends pointer events through
// XTest, and the controls get them as the server's events when PumpUntil dispatches messages.
// Painting and input arrive in their own time, so most checks wait on a condition for up to two
// seconds, and ShownPixel captures the window afresh at each call. Without a connection the tests
// are skipped.
class ControlsX11 : public ::testing::Test {
 protected:
  // The backend is switched only once the connection is open. On either failure sInput stays null,
  // which is what SetUp goes by.
  static void SetUpTestSuite() {
    const std::string name = x11test::X11TestDisplay(sServer);
    if (name.empty()) return;
    sInput = XOpenDisplay(name.c_str());
    if (sInput) win::SelectBackend(win::TBackendKind::X11, name);
  }
  static void TearDownTestSuite() {
    // The backend leaves the server first, while it still runs; then the input connection closes,
    // and the server goes last.
    win::SelectBackend(win::TBackendKind::Headless);
    if (sInput) XCloseDisplay(sInput);
    sServer.reset();
  }
  void SetUp() override {
    if (!sInput) GTEST_SKIP() << "no X server";
  }

  // Dispatches messages until `done` or two seconds pass.
  static bool PumpUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      // Waits until the server has handled the input sent so far, so that the events it causes can
      // be on their way before messages are dispatched.
      XSync(sInput, False);
      ProcessMessages();
    }
    // Asks once more, so that a condition met by the last dispatch counts even past the deadline.
    return done();
  }
  // A left click at Point of Control's client area, through the server.
  static void ClickAt(TControl& Control, rtl::TPoint Point) {
    const rtl::TPoint screen = Control.ClientToScreen(Point);
    XTestFakeMotionEvent(sInput, 0, screen.X, screen.Y, CurrentTime);
    XTestFakeButtonEvent(sInput, Button1, True, CurrentTime);
    XTestFakeButtonEvent(sInput, Button1, False, CurrentTime);
    XFlush(sInput);
  }
  // The pixel of the window as the server shows it; 0 outside it.
  static uint32_t ShownPixel(win::HWND Window, int32_t X, int32_t Y) {
    // X and Y must not be negative. The 0 for a missing capture matches no opaque colour, so a
    // caller in PumpUntil just keeps waiting.
    const std::unique_ptr<gfx::TBitmap32> shot = win::CaptureWindow(Window);
    return shot && X < shot->Width() && Y < shot->Height() ? shot->Pixel(X, Y) : 0;
  }

  static inline std::unique_ptr<x11test::TX11TestServer> sServer;
  static inline Display* sInput = nullptr;
};

TEST_F(ControlsX11, AFormOfControlsIsShownAndAComboItemPickedByClicks) {
  TForm form(nullptr);
  form.SetBounds(10, 10, 260, 200);
  auto* button = new TButton(&form);
  button->SetBounds(10, 10, 75, 25);
  button->SetCaption(u"OK");
  button->SetParent(&form);
  auto* check = new TCheckBox(&form);
  check->SetBounds(10, 45, 97, 17);
  check->SetCaption(u"Check");
  check->SetParent(&form);
  auto* combo = new TComboBox(&form);
  combo->SetBounds(10, 75, 145, combo->Height());
  for (const char16_t* item : {u"zero", u"one", u"two"})
    combo->Items().Add(item);
  combo->SetParent(&form);
  std::vector<int32_t> changes;
  combo->OnChange = [&](rtl::TObject*) { changes.push_back(combo->ItemIndex()); };
  form.Show();

  const uint32_t light = win::GetSysColorArgb(win::COLOR_BTNHIGHLIGHT);
  EXPECT_TRUE(PumpUntil([&] { return ShownPixel(button->Handle(), 0, 0) == light; }))
      << "the button's raised edge";
  EXPECT_EQ(ShownPixel(button->Handle(), 74, 24), win::GetSysColorArgb(win::COLOR_BTNSHADOW));

  ClickAt(*check, {5, 8});
  EXPECT_TRUE(PumpUntil([&] { return check->Checked(); }));
  EXPECT_TRUE(PumpUntil([&] {
    return ShownPixel(check->Handle(), 6, 8) == win::GetSysColorArgb(win::COLOR_WINDOWTEXT);
  })) << "the mark";

  ClickAt(*combo, {20, 5});
  ASSERT_TRUE(PumpUntil([&] { return combo->DroppedDown(); }));
  const win::HWND list = combo->ListHandle();
  EXPECT_TRUE(PumpUntil([&] { return win::IsWindowVisible(list); }));
  rtl::TRect shown;
  win::GetWindowRect(list, shown);
  rtl::TRect below;
  win::GetWindowRect(combo->Handle(), below);
  EXPECT_EQ(shown.Top, below.Bottom) << "below the combo";

  // Over "two": hot-tracked, drawn in the highlight, then picked.
  const int32_t item = combo->ItemHeight();
  // The 1 skips the list's border; then come two whole items and half of the third. With items 16
  // high that is 1 + 32 + 8 = 41 below the list's top, the middle of "two".
  const rtl::TPoint two{shown.Left + 20, shown.Top + 1 + 2 * item + item / 2};
  XTestFakeMotionEvent(sInput, 0, two.X, two.Y, CurrentTime);
  XFlush(sInput);
  const uint32_t highlight = win::GetSysColorArgb(win::COLOR_HIGHLIGHT);
  EXPECT_TRUE(PumpUntil([&] { return ShownPixel(list, 2, 1 + 2 * item + 1) == highlight; }));
  XTestFakeButtonEvent(sInput, Button1, True, CurrentTime);
  XTestFakeButtonEvent(sInput, Button1, False, CurrentTime);
  XFlush(sInput);
  EXPECT_TRUE(PumpUntil([&] { return !combo->DroppedDown(); }));
  EXPECT_EQ(combo->ItemIndex(), 2);
  // A single entry shows that the pick raised OnChange once, with ItemIndex already 2 inside the
  // handler, and that opening the list and hovering did not raise it.
  EXPECT_EQ(changes, std::vector<int32_t>{2});
  EXPECT_TRUE(PumpUntil([&] { return !win::IsWindowVisible(list); }));
}

}  // namespace
}  // namespace vexo::vcl
