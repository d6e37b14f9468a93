/*
 * Draws the same ellipse through GDI calls and through a GDI+ graphics made from an equally
 * prepared context, then compares the boxes of painted pixels. The context's transform and clip
 * are changed after the graphics is made, so matching boxes show that it holds the earlier state.
 * A second test uses a context that has no pixels behind it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "vexo/gdi/clip.h"
#include "vexo/gdi/dc.h"
#include "vexo/gdi/shapes.h"
#include "vexo/gdiplus/graphics.h"
#include "vexo/gdiplus/solid_brush.h"

namespace vexo::gdi {
namespace {

// The bounding box of the painted (non-transparent) pixels, right and bottom excluded.
rtl::TRect PaintedBox(const gfx::TBitmap32& bitmap) {
  // Starts inside out so that the first painted pixel sets all four sides. A blank bitmap returns
  // this inverted box.
  rtl::TRect box{bitmap.Width(), bitmap.Height(), 0, 0};
  for (int y = 0; y < bitmap.Height(); ++y) {
    for (int x = 0; x < bitmap.Width(); ++x) {
      if ((bitmap.Pixel(x, y) >> 24) == 0) continue;
      box = {std::min(box.Left, x), std::min(box.Top, y), std::max(box.Right, x + 1),
             std::max(box.Bottom, y + 1)};
    }
  }
  return box;
}

// A context at scale 2 clipped to logical x < 30, so device columns below 64.
std::unique_ptr<TDC> ScaledClippedContext(gfx::TBitmap32& bitmap) {
  auto dc = TDC::Bitmap(bitmap);
  dc->SetGraphicsMode(TGraphicsMode::Advanced);
  dc->SetWorldTransform({2, 0, 0, 2, 4, 6});
  // The clip is given in logical units, so it has to follow the transform: 2 x 30 + 4 = 64.
  IntersectClipRect(*dc, 0, 0, 30, 100);
  return dc;
}

TEST(GraphicsOnDC, TakesTheContextsTransformAndClipAsTheyAreWhenMade) {
  gfx::TBitmap32 own(120, 120), gdiplus(120, 120);
  auto ownDC = ScaledClippedContext(own);
  // No outline, because FillEllipse on the other side only fills.
  ownDC->SelectPen(TPen(TPenStyle::Null));
  ownDC->SelectBrush(TBrush::Solid(RGB(200, 0, 0)));
  Ellipse(*ownDC, 10, 10, 50, 40);

  auto dc = ScaledClippedContext(gdiplus);
  const std::unique_ptr<gdip::TGraphics> graphics = gdip::TGraphics::FromHDC(*dc);
  dc->SetWorldTransform({1, 0, 0, 1, 0, 0});  // too late to reach the graphics
  SelectClipRgn(*dc, nullptr);
  // Takes a width and height where Ellipse takes right and bottom: 40 by 30 from (10, 10) is the
  // same box as 10, 10, 50, 40.
  graphics->FillEllipse(gdip::TSolidBrush(0xFFC80000), 10, 10, 40, 30);

  const rtl::TRect expected = PaintedBox(own), box = PaintedBox(gdiplus);
  // Unclipped, the ellipse would reach 2 x 50 + 4 = 104.
  EXPECT_EQ(expected.Right, 2 * 30 + 4);  // cut by the clip
  EXPECT_EQ(box.Right, 2 * 30 + 4);
  EXPECT_NEAR(box.Left, expected.Left, 1);
  EXPECT_NEAR(box.Top, expected.Top, 1);
  EXPECT_NEAR(box.Bottom, expected.Bottom, 1);
  EXPECT_NEAR(box.Top, 2 * 10 + 6, 1);
}

TEST(GraphicsOnDC, AnEmptyContextTakesTheDrawingWithoutPixels) {
  auto dc = TDC::CreateScreenCompatible();
  const std::unique_ptr<gdip::TGraphics> graphics = gdip::TGraphics::FromHDC(*dc);
  ASSERT_TRUE(graphics);
  EXPECT_FALSE(graphics->HasPixels());
  // Has no result to check; the call just has to return without raising.
  graphics->FillRectangle(gdip::TSolidBrush(0xFF000000), 0, 0, 50, 50);
}

}  // namespace
}  // namespace vexo::gdi
