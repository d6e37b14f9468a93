// BMP files from clipboard DIBs.
#pragma once

#include "vexo/rtl/types.h"

namespace vexo::detail {

// The 14-byte file header, the DIB's information header, its masks or colour table, and as many
// pixel bytes as its size field gives (computed for an uncompressed DIB whose field is 0), all
// bounded by the block. Empty for a block shorter than 40 bytes or a header size below 40 or
// beyond the block.
rtl::TBytes BitmapFileOfDib(const rtl::TBytes& dib);

}  // namespace vexo::detail
