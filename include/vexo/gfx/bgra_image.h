// A picture of 32-bit pixels as the codecs hand them out.
#pragma once

#include <cstdint>

#include "vexo/gfx/export.h"
#include "vexo/rtl/types.h"

namespace vexo::gfx {

// Rows top-down without padding; each pixel is B, G, R, A with straight (not premultiplied) alpha.
struct VEXO_GFX_API TBgraImage {
  uint32_t Width = 0;
  uint32_t Height = 0;
  rtl::TBytes Pixels;  // Width * Height * 4 bytes
};

}  // namespace vexo::gfx
