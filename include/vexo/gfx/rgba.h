// The 32-bit pixel that bitmaps, codecs and colour routines share.
#pragma once

#include <cstdint>

namespace vexo::gfx {

// One pixel in memory order; read as a little-endian word it is the ARGB value.
struct TRGBA {
  uint8_t b = 0;
  uint8_t g = 0;
  uint8_t r = 0;
  uint8_t a = 0;
  friend bool operator==(const TRGBA&, const TRGBA&) = default;
};

}  // namespace vexo::gfx
