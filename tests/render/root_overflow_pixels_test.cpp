// The root's overflow belongs to the viewport: a short root that hides its overflow still shows the
// content below its box, while any other box of the page clips to its own.
#include <gtest/gtest.h>

#include <cstdint>

#include "vexo/backends/gdiplus/canvas.h"
#include "vexo/gfx/bitmap32.h"
#include "vexo/gfx/pixels.h"
#include "vexo/view/document/document.h"

namespace vexo::tests {
namespace {

constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kBlue = 0xFF3030C0;

// The pixel at (10, 60): inside a blue block 50 pixels below the top, under a box 30 pixels high.
uint32_t PixelBelowTheShortBox(const char16_t* Page) {
  THtDocument doc(&THtCanvasGP::StaticClass());
  doc.SetInnerHTML(Page);
  const rtl::TRect area{0, 0, 200, 120};
  gfx::TBitmap32 page(area.Right, area.Bottom);
  gfx::Fill(page, area, kWhite);
  doc.Draw(&page, area);
  return page.Pixel(10, 60);
}

TEST(RootOverflowPixels, OnlyBoxesBelowTheRootClip) {
  EXPECT_EQ(PixelBelowTheShortBox(u"<!DOCTYPE html><html style='height:30px;overflow:hidden'>"
                                  u"<body style='margin:0'><div style='margin-top:50px;height:20px;"
                                  u"background:#3030c0'></div>"),
            kBlue);
  EXPECT_EQ(PixelBelowTheShortBox(u"<!DOCTYPE html><body style='margin:0'><div style='height:30px;"
                                  u"overflow:hidden'><div style='margin-top:50px;height:20px;"
                                  u"background:#3030c0'></div></div>"),
            kWhite);
}

}  // namespace
}  // namespace vexo::tests
