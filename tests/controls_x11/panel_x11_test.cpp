// The viewer panel in a real X11 window on an Xvfb of the test's own: a page shown, scrolled and
// repainted, read back from the server.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "vexo/controls/panel/panel.h"
#include "vexo/vcl/form.h"
#include "vexo/vcl/messages.h"
#include "vexo/view/initialization.h"
#include "vexo/win/backend.h"
#include "vexo/win/paint.h"
#include "x11_test_processes.h"

namespace vexo {
namespace {

class PanelX11 : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const char* display = std::getenv("DISPLAY");
    std::string name = display && *display ? display : "";
    if (name.empty() && x11test::X11TestToolExists("Xvfb")) {
      sServer = new x11test::TX11TestServer;
      name = sServer->DisplayName();
    }
    if (name.empty()) return;
    win::SelectBackend(win::TBackendKind::X11, name);
    sReady = true;
  }
  static void TearDownTestSuite() {
    win::SelectBackend(win::TBackendKind::Headless);
    delete sServer;
  }
  void SetUp() override {
    if (!sReady) GTEST_SKIP() << "no X server";
    InitializeView();
  }

  // Dispatches messages until `done` or two seconds pass.
  static bool PumpUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!done() && std::chrono::steady_clock::now() < deadline)
      vcl::ProcessMessages();
    return done();
  }

  // The pixel of the panel's window as the server shows it.
  static uint32_t ShownPixel(THtPanel& Panel, int32_t X, int32_t Y) {
    const std::unique_ptr<gfx::TBitmap32> shot = win::CaptureWindow(Panel.Handle());
    return shot && X < shot->Width() && Y < shot->Height() ? shot->Pixel(X, Y) : 0;
  }

  static inline x11test::TX11TestServer* sServer = nullptr;
  static inline bool sReady = false;
};

TEST_F(PanelX11, APageIsShownScrolledAndRepainted) {
  vcl::TForm form(nullptr);
  form.SetBounds(10, 10, 240, 160);
  auto* panel = new THtPanel(&form);
  panel->SetBevelOuter(vcl::bvNone);
  panel->SetVScrollBar(hsbAuto);
  panel->SetBounds(0, 0, 200, 120);
  panel->Styles().SetText(u"body { margin: 0 }");
  panel->HTML().SetText(
      u"<div style=\"height:100px;background:#ff0000\"></div>"
      u"<div style=\"height:100px;background:#00ff00\"></div>"
      u"<div style=\"height:100px;background:#0000ff\"></div>");
  panel->SetParent(&form);
  form.Show();

  EXPECT_TRUE(PumpUntil([&] { return ShownPixel(*panel, 20, 50) == 0xFFFF0000; })) << "red at the top";
  EXPECT_EQ(ShownPixel(*panel, 20, 110), 0xFF00FF00u);
  EXPECT_EQ(panel->ClientWidth(), 183) << "the vertical bar shows";

  panel->Scroll(0, 150, true);
  EXPECT_EQ(panel->OffsetY, 150);
  EXPECT_TRUE(PumpUntil([&] { return ShownPixel(*panel, 20, 10) == 0xFF00FF00; })) << "green moved up";
  EXPECT_EQ(ShownPixel(*panel, 20, 80), 0xFF0000FFu);

  panel->HTML().SetText(u"<div style=\"height:300px;background:#ffff00\"></div>");
  EXPECT_EQ(panel->OffsetY, 0) << "a rebuild starts at the top";
  EXPECT_TRUE(PumpUntil([&] { return ShownPixel(*panel, 20, 10) == 0xFFFFFF00; })) << "repainted";
}

}  // namespace
}  // namespace vexo
