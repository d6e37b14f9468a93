// Pixel operations on 32-bit bitmaps: fills, copies and blends in place of a device context's blits.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "vexo/gfx/bgra_image.h"
#include "vexo/gfx/bitmap32.h"
#include "vexo/gfx/export.h"
#include "vexo/rtl/types.h"

namespace vexo::gfx {

// One channel c of straight alpha a premultiplied, (c x a + 127) / 255, and back, (c x 255 + a / 2) / a
// (0 for a = 0, clamped to 255). Inline: the codecs call them for every pixel.
inline uint8_t Premultiply(uint8_t channel, uint8_t alpha) {
  return uint8_t((channel * alpha + 127) / 255);
}
inline uint8_t Unpremultiply(uint8_t channel, uint8_t alpha) {
  if (alpha == 0) return 0;
  const int value = (channel * 255 + alpha / 2) / alpha;
  return uint8_t(value > 255 ? 255 : value);
}

// A straight 0xAARRGGBB colour as a premultiplied pixel, and back.
VEXO_GFX_API TRGBA PremultiplyColor(uint32_t argb);
VEXO_GFX_API uint32_t UnpremultiplyPixel(TRGBA pixel);

// Sets every pixel of `rect` (cut to the bitmap) to the straight ARGB `color`, stored premultiplied.
VEXO_GFX_API void Fill(TBitmap32& bitmap, const rtl::TRect& rect, uint32_t color);

// How a copy or blend samples a stretched source.
enum class TStretchFilter { Bilinear, Nearest };

// How a copy or blend stretches, and where in the destination it may write.
struct VEXO_GFX_API TBlitOptions {
  TStretchFilter Filter = TStretchFilter::Bilinear;
  // Destination pixels that may change; null: all of them.
  const std::vector<rtl::TRect>* Clip = nullptr;
};

// Copies srcRect of src into dstRect of dst, replacing the pixels there; stretched when the sizes
// differ. src and dst may be the same bitmap, with overlapping rectangles.
VEXO_GFX_API void CopyRect(TBitmap32& dst, const rtl::TRect& dstRect, const TBitmap32& src,
                           const rtl::TRect& srcRect, const TBlitOptions& options = {});

// Draws srcRect of src over dstRect of dst (source-over), stretched when the sizes differ, with
// every source pixel's weight multiplied by constantAlpha / 255. Without perPixelAlpha the source
// counts as opaque.
VEXO_GFX_API void AlphaBlend(TBitmap32& dst, const rtl::TRect& dstRect, const TBitmap32& src,
                             const rtl::TRect& srcRect, uint8_t constantAlpha, bool perPixelAlpha,
                             const TBlitOptions& options = {});

// Straight B G R A images (the clipboard's and the PNG codec's form) to and from bitmaps.
// BitmapOfImage raises like the TBitmap32 constructor.
VEXO_GFX_API std::unique_ptr<TBitmap32> BitmapOfImage(const TBgraImage& image);
VEXO_GFX_API TBgraImage ImageOfBitmap(const TBitmap32& bitmap);

}  // namespace vexo::gfx
