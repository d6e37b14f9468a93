/*
 * Fills a bitmap, copies a part of a 32-bit bitmap into it and draws it onto one. Canvas objects
 * of another type are ignored without an error.
 */
#include "vexo/backends/gdiplus/bitmap.h"

#include "backends/gdiplus/rounding.h"
#include "vexo/gfx/pixels.h"

namespace vexo {

VEXO_IMPLEMENT_CLASS_OF(THtBitmapGP, THtBitmap, THtBitmapClass)

THtBitmapGP::THtBitmapGP(int32_t AWidth, int32_t AHeight, bool DIB)
    : THtBitmap(AWidth, AHeight, DIB),
      Bitmap(AWidth, AHeight, DIB ? gfx::TPixelFormat::pf32bit : gfx::TPixelFormat::pf24bit) {}

void THtBitmapGP::FillRect(const rtl::TRect& R, uint32_t Color) {
  gfx::Fill(Bitmap, R, Color);
}

// R is the area in the source; its top left corner lands at 0, 0, so columns 10 to 30 become 0 to
// 20.
void THtBitmapGP::CopyFromCanvas(const rtl::TObject* Canvas, const rtl::TRect& R) {
  const auto* source = dynamic_cast<const gfx::TBitmap32*>(Canvas);
  if (!source) return;
  gfx::CopyRect(Bitmap, {0, 0, R.Right - R.Left, R.Bottom - R.Top}, *source, R);
}

void THtBitmapGP::DrawOnCanvas(rtl::TObject* Canvas, const rtl::TRectF& R, uint8_t Alpha, bool AlphaBlend) {
  auto* target = dynamic_cast<gfx::TBitmap32*>(Canvas);
  if (!target || Bitmap.Empty()) return;
  const rtl::TRect dest = gpcanvas::RoundedRect(R);
  const rtl::TRect whole{0, 0, Bitmap.Width(), Bitmap.Height()};
  // Pixels are copied unchanged only when the draw is opaque, asks for no blending and keeps the
  // size after rounding. Otherwise AlphaBlend fits the whole bitmap into dest.
  if (Alpha == 255 && !AlphaBlend && dest.Right - dest.Left == whole.Right &&
      dest.Bottom - dest.Top == whole.Bottom) {
    gfx::CopyRect(*target, dest, Bitmap, whole);
  } else {
    gfx::AlphaBlend(*target, dest, Bitmap, whole, Alpha, true);
  }
}

}  // namespace vexo
