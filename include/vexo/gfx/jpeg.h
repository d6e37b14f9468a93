// JPEG decoding on libjpeg-turbo.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "vexo/gfx/bitmap32.h"
#include "vexo/gfx/export.h"

namespace vexo::gfx {

// Decodes baseline and progressive JPEG in grey, YCbCr, RGB, CMYK and YCCK (Adobe-inverted CMYK
// included) to an opaque bitmap. Null for data that does not decode or whose pixels exceed
// MaxImagePixelBytes() (checked from the header, before decoding); never throws.
VEXO_GFX_API std::unique_ptr<TBitmap32> DecodeJpeg(std::span<const uint8_t> data);

}  // namespace vexo::gfx
