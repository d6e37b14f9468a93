// The canvas's background lies under every box: the body's colour, carried to the canvas, leaves
// the root's border in view.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "vexo/backends/gdiplus/canvas.h"
#include "vexo/gfx/bitmap32.h"
#include "vexo/gfx/pixels.h"
#include "vexo/rtl/streams.h"
#include "vexo/view/document/document.h"

namespace vexo::tests {
namespace {

constexpr uint32_t kCanvasGreen = 0xFF008000;
constexpr uint32_t kRootBlue = 0xFF0000FF;

TEST(CanvasBackgroundPixels, RootBorderLiesOverTheBodysColour) {
  THtDocument doc(&THtCanvasGP::StaticClass());
  doc.SetInnerHTML(
      u"<!DOCTYPE html><html style='margin:10px;border:4px solid blue'>"
      u"<body style='margin:10px;background:green'>x</body></html>");
  const rtl::TRect area{0, 0, 200, 120};
  gfx::TBitmap32 page(area.Right, area.Bottom);
  gfx::Fill(page, area, 0xFFFFFFFF);
  doc.Draw(&page, area);
  EXPECT_EQ(page.Pixel(5, 60), kCanvasGreen);   // outside the root, on the canvas
  EXPECT_EQ(page.Pixel(11, 60), kRootBlue);     // the root's left border
  EXPECT_EQ(page.Pixel(18, 60), kCanvasGreen);  // between the root's border and the body
}

// A root that is not displayed paints nothing, the canvas's background included: neither its own
// colour nor the body's reaches the canvas.
TEST(CanvasBackgroundPixels, RootNotDisplayedLeavesTheCanvasBlank) {
  THtDocument doc(&THtCanvasGP::StaticClass());
  rtl::TMemoryStream page;
  const std::string html =
      "<!DOCTYPE html><html style='display:none;background:green'><body "
      "style='background:red'>x</body></html>";
  page.WriteBuffer(html.data(), static_cast<int64_t>(html.size()));
  page.SetPosition(0);
  doc.LoadfromStream(page, heDefault, 0);
  const rtl::TRect area{0, 0, 200, 120};
  gfx::TBitmap32 shot(area.Right, area.Bottom);
  gfx::Fill(shot, area, 0xFFFFFFFF);
  doc.Draw(&shot, area);
  EXPECT_EQ(shot.Pixel(5, 5), 0xFFFFFFFFu);
  EXPECT_EQ(shot.Pixel(100, 60), 0xFFFFFFFFu);
}

}  // namespace
}  // namespace vexo::tests
