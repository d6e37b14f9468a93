// The panel's pixels: its client area, after scrolls that move the window's pixels and repaint the
// strip they uncover, equals the same document drawn off-screen at the same offsets and zoom.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "panel_fixture.h"
#include "panel_offscreen.h"
#include "vexo/gfx/pixels.h"
#include "vexo/view/surface/surface.h"
#include "vexo/win/paint.h"

namespace vexo::tests {
namespace {

const char16_t kStripes[] =
    u"<div style=\"height:30px;background:#e02020\"></div>"
    u"<div style=\"height:30px;background:#20c020;color:#fff\">Lines of text</div>"
    u"<div style=\"height:400px;width:500px;background:linear-gradient(#2020e0,#e0e020)\">more</div>";

TEST_F(PanelTest, TheClientShowsTheDocumentAtItsOffsets) {
  const struct {
    int32_t Scale;
    std::vector<int32_t> Steps;  // vertical scrolls, painted after each
  } cases[] = {
      {100, {}},
      {100, {10, 27, -4}},   // small steps move the pixels and paint the strip
      {100, {150, -120}},    // steps past the client height repaint it all
      {150, {12, 13, 300}},  // zoomed
  };
  for (const auto& c : cases) {
    THtPanel& panel = MakePanel(220, 120, hsbNone, kStripes);
    panel.SetScale(c.Scale);
    vcl::ProcessMessages();
    for (int32_t dy : c.Steps) {
      panel.Scroll(0, dy, true);
      vcl::ProcessMessages();
    }
    const std::unique_ptr<gfx::TBitmap32> shot = win::CaptureWindow(panel.Handle());
    ASSERT_TRUE(shot);
    if (c.Steps.empty() && c.Scale == 100) EXPECT_EQ(shot->Pixel(5, 5), 0xFFE02020u) << "the first stripe";
    EXPECT_EQ(PixelDifferences(*shot, *PanelOffScreen(panel, kStripes, kPlainStyles)), "")
        << c.Scale << " at " << panel.OffsetY;
    EXPECT_GE(panel.LastPaintTime, 0);
    delete &panel;
  }
}

// A fixed box stays at the view's top while the page scrolls under it: the view is painted whole,
// not moved.
TEST_F(PanelTest, AFixedBoxStaysWhenThePageScrolls) {
  const String page =
      u"<div style=\"position:fixed;top:0;left:0;width:100px;height:20px;background:#ff0000\"></div>"
      u"<div style=\"height:2000px;background:#0000ff\"></div>";
  THtPanel& panel = MakePanel(200, 100, hsbNone, page);
  for (int32_t dy : {30, 7, -12}) {
    panel.Scroll(0, dy, true);
    vcl::ProcessMessages();
    const std::unique_ptr<gfx::TBitmap32> shot = win::CaptureWindow(panel.Handle());
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->Pixel(5, 5), 0xFFFF0000u) << panel.OffsetY;
    EXPECT_EQ(PixelDifferences(*shot, *PanelOffScreen(panel, page, kPlainStyles)), "") << panel.OffsetY;
  }
}

}  // namespace
}  // namespace vexo::tests
