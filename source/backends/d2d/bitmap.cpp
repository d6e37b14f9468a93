/*
 * Keeps the pixels of a back-end bitmap in a gfx bitmap and hands copying and drawing to the
 * shared bitmap32 functions.
 */
#include "vexo/backends/d2d/bitmap.h"

#include "backends/bitmap32/bitmap_on_canvas.h"
#include "vexo/gfx/pixels.h"

namespace vexo {

VEXO_IMPLEMENT_CLASS_OF(THtBitmapDX, THtBitmap, THtBitmapClass)

THtBitmapDX::THtBitmapDX(int32_t AWidth, int32_t AHeight, bool DIB)
    : THtBitmap(AWidth, AHeight, DIB),
      Bitmap(AWidth, AHeight, DIB ? gfx::TPixelFormat::pf32bit : gfx::TPixelFormat::pf24bit) {}

// The colour becomes the background colour of the whole bitmap, even when R covers only a part of
// it.
void THtBitmapDX::FillRect(const rtl::TRect& R, uint32_t Color) {
  gfx::Fill(Bitmap, R, Color);
  BGColor = Color;
}

void THtBitmapDX::CopyFromCanvas(const rtl::TObject* Canvas, const rtl::TRect& R) {
  bitmap32::CopyFromCanvas(Bitmap, Canvas, R);
}

void THtBitmapDX::DrawOnCanvas(rtl::TObject* Canvas, const rtl::TRectF& R, uint8_t Alpha, bool AlphaBlend) {
  bitmap32::DrawOnCanvas(Bitmap, Canvas, R, Alpha, AlphaBlend);
}

}  // namespace vexo
