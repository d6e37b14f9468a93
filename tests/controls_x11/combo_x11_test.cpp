// The colour combo in a real X11 window on an Xvfb of the test's own: its palette opened next to
// the screen's right edge stays on the screen and shows its swatches as the server draws them.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "vexo/controls/combo/color_combo.h"
#include "vexo/vcl/form.h"
#include "vexo/vcl/messages.h"
#include "vexo/view/initialization.h"
#include "vexo/win/backend.h"
#include "vexo/win/paint.h"
#include "vexo/win/window.h"
#include "x11_test_processes.h"

namespace vexo {
namespace {

// Runs the combo's drop-down on a live X server and checks the pixels and rectangles that come
// back. Suite set-up takes the server named by DISPLAY or starts an Xvfb, selects the X11 backend
// and then sets sReady, without which SetUp skips the test. The test pumps messages until the
// swatch is visible before it reads the list's position.
constexpr int32_t kScreenWidth = 1024;

class ComboX11 : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const char* display = std::getenv("DISPLAY");
    std::string name = display && *display ? display : "";
    if (name.empty() && x11test::X11TestToolExists("Xvfb")) {
      // The width must agree with kScreenWidth, which places the form and sets the limit for the
      // list.
      sServer = new x11test::TX11TestServer("1024x768x24");
      name = sServer->DisplayName();
    }
    if (name.empty()) return;
    win::SelectBackend(win::TBackendKind::X11, name);
    sReady = true;
  }
  static void TearDownTestSuite() {
    win::SelectBackend(win::TBackendKind::Headless);
    // Null when DISPLAY named the server, and deleting null does nothing.
    delete sServer;
  }
  void SetUp() override {
    if (!sReady) GTEST_SKIP() << "no X server";
    InitializeView();
  }

  static bool PumpUntil(const std::function<bool()>& Done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!Done() && std::chrono::steady_clock::now() < deadline)
      vcl::ProcessMessages();
    return Done();
  }

  static inline x11test::TX11TestServer* sServer = nullptr;
  static inline bool sReady = false;
};

TEST_F(ComboX11, ThePaletteOpenedAtTheRightEdgeStaysOnTheScreen) {
  vcl::TForm form(nullptr);
  // The form starts at 1024 - 120 = 904 and the combo 40 further in, so a 190-pixel list hung from
  // the combo's left edge would end near 1134, past the screen.
  form.SetBounds(kScreenWidth - 120, 100, 120, 120);
  auto* combo = new THtColorCombo(&form);
  combo->SetBounds(40, 10, combo->Width(), combo->Height());
  combo->SetParent(&form);
  form.Show();
  combo->SetDroppedDown(true);
  const win::HWND list = combo->ListHandle();
  // The swatch of #C0504D, as the server shows the list.
  const auto swatchPixels = [list] {
    const std::unique_ptr<gfx::TBitmap32> shot = win::CaptureWindow(list);
    int32_t count = 0;
    // A failed capture counts as zero pixels, so PumpUntil tries again.
    for (int32_t y = 0; shot && y < shot->Height(); ++y)
      for (int32_t x = 0; x < shot->Width(); ++x)
        count += (shot->Pixel(x, y) & 0xFFFFFF) == 0xC0504D;
    return count;
  };
  ASSERT_TRUE(PumpUntil([&] { return swatchPixels() >= 100; })) << swatchPixels();
  rtl::TRect shown, edit;
  win::GetWindowRect(list, shown);
  win::GetWindowRect(combo->Handle(), edit);
  EXPECT_LE(shown.Right, kScreenWidth);
  EXPECT_GE(shown.Left, 0);
  EXPECT_EQ(shown.Right - shown.Left, 190);
  // The list opens below the combo and may cover its bottom row of pixels.
  EXPECT_GE(shown.Top, edit.Bottom - 1);
  combo->SetDroppedDown(false);
}

}  // namespace
}  // namespace vexo
