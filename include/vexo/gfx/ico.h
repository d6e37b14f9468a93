// The icon (ICO) file format, read and written by our own codec.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "vexo/gfx/bitmap32.h"
#include "vexo/gfx/export.h"
#include "vexo/rtl/types.h"

namespace vexo::gfx {

// Decodes the largest decodable image of an icon file (ties: the higher bit depth): PNG entries, and
// BMP entries of 32 bits (alpha; when every alpha byte is 0 the AND mask decides) or 24 bits with
// the AND mask. Other entries are skipped. Null when none decodes; never throws.
VEXO_GFX_API std::unique_ptr<TBitmap32> DecodeIco(std::span<const uint8_t> data);

// An icon file of one 32-bit BMP image with straight alpha and an AND mask set where alpha is 0.
// rtl::EArgumentOutOfRangeException unless both sides are 1..256 pixels.
VEXO_GFX_API rtl::TBytes EncodeIco(const TBitmap32& bitmap);

}  // namespace vexo::gfx
