// Pictures as CF_DIB blocks.
#pragma once

#include "vexo/gfx/bgra_image.h"
#include "vexo/rtl/types.h"

namespace vexo::win::detail {

// A 40-byte BITMAPINFOHEADER (32 bits, BI_RGB, bottom-up, size field = width x height x 4) and
// the rows bottom-up in B G R A.
rtl::TBytes DibOfImage(const gfx::TBgraImage& image);

}  // namespace vexo::win::detail
