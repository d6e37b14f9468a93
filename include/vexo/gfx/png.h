// The PNG codec.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "vexo/gfx/bgra_image.h"
#include "vexo/gfx/bitmap32.h"
#include "vexo/gfx/export.h"
#include "vexo/rtl/types.h"

namespace vexo::gfx {

// Decodes a PNG of any colour type and bit depth to 8-bit B G R A. Empty when the data is not a
// PNG that decodes or when its pixels (width x height x 4 bytes) would exceed `maxPixelBytes`;
// the dimensions are checked before any pixel memory is taken.
VEXO_GFX_API std::optional<TBgraImage> DecodePng(std::span<const uint8_t> data, uint64_t maxPixelBytes);

// The PNG file bytes of the image (8 bits per channel, with alpha). rtl::EArgumentOutOfRangeException
// when the image is empty or its pixel buffer does not match its dimensions.
VEXO_GFX_API rtl::TBytes EncodePng(const TBgraImage& image);

// Decodes a PNG to a premultiplied bitmap, bounded by MaxImagePixelBytes(). Null when it does not
// decode; never throws.
VEXO_GFX_API std::unique_ptr<TBitmap32> DecodePngBitmap(std::span<const uint8_t> data);

}  // namespace vexo::gfx
