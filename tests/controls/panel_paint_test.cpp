// The panel's pixels: its client area, after scrolls that move the window's pixels and repaint the
// strip they uncover, equals the same document drawn off-screen at the same offsets and zoom.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "panel_fixture.h"
#include "vexo/gfx/pixels.h"
#include "vexo/view/surface/surface.h"
#include "vexo/win/paint.h"

namespace vexo::tests {
namespace {

const char16_t kStripes[] =
    u"<div style=\"height:30px;background:#e02020\"></div>"
    u"<div style=\"height:30px;background:#20c020;color:#fff\">Lines of text</div>"
    u"<div style=\"height:400px;width:500px;background:linear-gradient(#2020e0,#e0e020)\">more</div>";

// Pixels of A and B that differ, as "(x,y)" of the first few.
std::string Differences(const gfx::TBitmap32& A, const gfx::TBitmap32& B) {
  if (A.Width() != B.Width() || A.Height() != B.Height()) return "sizes differ";
  std::string found;
  int32_t count = 0;
  for (int32_t y = 0; y < A.Height(); ++y)
    for (int32_t x = 0; x < A.Width(); ++x)
      if (A.Pixel(x, y) != B.Pixel(x, y) && ++count <= 5)
        found += "(" + std::to_string(x) + "," + std::to_string(y) + ")";
  return count == 0 ? "" : std::to_string(count) + " pixels, first " + found;
}

// The panel's document drawn again by a fresh document with the same defaults.
std::unique_ptr<gfx::TBitmap32> OffScreen(const THtPanel& Panel, const String& Page) {
  const THtDocument& shown = *Panel.Doc();
  THtDocument doc;
  doc.DefaultFontName = shown.DefaultFontName;
  doc.DefaultFontSize = shown.DefaultFontSize;
  doc.DefaultBackgroundColor = shown.DefaultBackgroundColor;
  doc.DefaultTextColor = shown.DefaultTextColor;
  doc.Surface->SetScale(shown.Surface->ScaleFactor());
  doc.Styles->Parse(kPlainStyles);
  doc.Parse(Page);
  const int32_t w = Panel.ClientWidth();
  const int32_t h = Panel.ClientHeight();
  doc.ViewPort = {0, 0, static_cast<float>(w), static_cast<float>(h)};
  doc.CalcSize(Panel.DPIClientWidth(), Panel.DPIClientHeight());
  auto bitmap = std::make_unique<gfx::TBitmap32>(w, h);
  const float scale = shown.Surface->ScaleFactor();
  doc.Draw(bitmap.get(), {0, 0, w, h}, {0, 0, w, h}, -Panel.OffsetX / scale, -Panel.OffsetY / scale);
  return bitmap;
}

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
    EXPECT_EQ(Differences(*shot, *OffScreen(panel, kStripes)), "") << c.Scale << " at " << panel.OffsetY;
    EXPECT_GE(panel.LastPaintTime, 0);
    delete &panel;
  }
}

}  // namespace
}  // namespace vexo::tests
