// The process-wide bound on the pixel memory of one image.
#pragma once

#include <cstdint>

#include "vexo/gfx/export.h"

namespace vexo::gfx {

// Cairo's limit on either side of an image surface.
inline constexpr int32_t kMaxImageSide = 32767;

// A GIF keeps at most this many frames: reading stops there, and the animation ends with the last
// frame kept. The pixels of the frames kept (one byte each, plus 1 KiB for each frame's own colour
// map) and two whole screens of four bytes a pixel must together fit MaxImagePixelBytes(), or the
// GIF is not decoded.
inline constexpr int32_t kMaxGifFrames = 10000;

// Bitmaps raise and decoders fail when stride x height would exceed this many bytes (default 256 MiB).
VEXO_GFX_API uint64_t MaxImagePixelBytes();
VEXO_GFX_API void SetMaxImagePixelBytes(uint64_t bytes);

// Whether a width x height image of `bytesPerPixel` (rows padded as Cairo pads them) fits both caps.
VEXO_GFX_API bool ImageSizeFits(int64_t width, int64_t height, uint64_t bytesPerPixel = 4);

}  // namespace vexo::gfx
