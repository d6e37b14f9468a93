/*
 * Creates, fills and serializes bitmaps and rewrites their alpha channel. The functions that
 * change pixels return without effect unless the bitmap is in the 32-bit format; the two alpha
 * setters share one row-by-row walk over the scan lines.
 */
#include "vexo/view/surface/bitmap_helpers.h"

#include <algorithm>

#include "vexo/gfx/bmp.h"
#include "vexo/gfx/pixels.h"
#include "vexo/style/draw/image.h"

namespace vexo {
namespace {

bool Has32BitPixels(const gfx::TBitmap32& Bitmap) {
  return Bitmap.PixelFormat() == gfx::TPixelFormat::pf32bit;
}

template <class PixelWrite>
void ForEachPixel(gfx::TBitmap32& Bitmap, PixelWrite write) {
  for (int32_t y = 0; y < Bitmap.Height(); ++y) {
    gfx::TRGBA* row = Bitmap.ScanLine(y);
    std::for_each(row, row + Bitmap.Width(), write);
  }
}

}  // namespace

rtl::TBytes BitmaptoBytes(const gfx::TBitmap32& Bitmap) {
  return gfx::EncodeBmp(Bitmap);
}

String BitmaptoString(const gfx::TBitmap32& Bitmap) {
  return HtImageBytesToString(BitmaptoBytes(Bitmap));
}

std::unique_ptr<gfx::TBitmap32> CreateEmptyBitmap(int32_t Width, int32_t Height, uint32_t Color) {
  // Negative sides become 0, which gives an empty bitmap instead of a failed allocation.
  auto bitmap = std::make_unique<gfx::TBitmap32>(std::max(Width, 0), std::max(Height, 0));
  // Colour 0 skips the fill and leaves the pixels as the constructor made them.
  if (Color != 0) GFillRect(*bitmap, {0, 0, bitmap->Width(), bitmap->Height()}, Color);
  return bitmap;
}

void GFillRect(gfx::TBitmap32& Bitmap, const rtl::TRect& R, uint32_t Color) {
  if (!Has32BitPixels(Bitmap)) return;
  gfx::Fill(Bitmap, R, Color);
}

void GSetAlpha(gfx::TBitmap32& Bitmap, uint8_t A) {
  if (!Has32BitPixels(Bitmap)) return;
  ForEachPixel(Bitmap, [A](gfx::TRGBA& p) { p.a = A; });
}

void GSetAlphaColor(gfx::TBitmap32& Bitmap, uint8_t A, uint32_t KeyColor) {
  if (!Has32BitPixels(Bitmap)) return;
  // The key's top byte is dropped, so alpha plays no part in the match: 0xFF00FF00 becomes
  // 0x00FF00, and a pixel with r 0, g 255, b 0 keeps its alpha while the others get A.
  const uint32_t key = KeyColor & 0xFFFFFF;
  ForEachPixel(Bitmap, [A, key](gfx::TRGBA& p) {
    const uint32_t rgb = uint32_t{p.r} << 16 | uint32_t{p.g} << 8 | p.b;
    if (rgb != key) p.a = A;
  });
}

}  // namespace vexo
