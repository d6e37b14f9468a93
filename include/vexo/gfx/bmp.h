// The BMP file format, read and written by our own codec.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "vexo/gfx/bgra_image.h"
#include "vexo/gfx/bitmap32.h"
#include "vexo/gfx/export.h"
#include "vexo/rtl/types.h"

namespace vexo::gfx {

// Decodes a BMP file (information headers of 40, 52, 56, 108 or 124 bytes; 1-, 4- and 8-bit palettes,
// RLE4 and RLE8, 16-bit 5-5-5 and bit fields, 24 bits, 32 bits plain and with bit fields; bottom-up
// and top-down) to a premultiplied bitmap, row 0 at the top. Alpha in the file is straight; a 32-bit
// file whose alpha bytes are all 0, and a bit-field file without an alpha mask, are opaque. Pixels an
// RLE stream skips stay transparent. Null when the data is not such a file, is cut short, or its
// pixels exceed MaxImagePixelBytes(); never throws.
VEXO_GFX_API std::unique_ptr<TBitmap32> DecodeBmp(std::span<const uint8_t> data);

// The bitmap as a BMP file, rows bottom-up. A 32-bit bitmap gives a 108-byte header with bit fields
// (masks 00FF0000, 0000FF00, 000000FF, FF000000) and straight alpha; a pf24bit one a 40-byte header
// with 24-bit RGB rows.
VEXO_GFX_API rtl::TBytes EncodeBmp(const TBitmap32& bitmap);

// DIBs, the clipboard's picture form: a BMP file without its 14-byte file header.

// A 40-byte header (32 bits, BI_RGB, bottom-up, size field = width x height x 4) and the rows
// bottom-up in B G R A, straight as given. rtl::EArgumentOutOfRangeException when the pixels do not
// match the size.
VEXO_GFX_API rtl::TBytes DibOfImage(const TBgraImage& image);

// The file of a DIB: the 14-byte file header, the DIB's information header, its masks or colour
// table, and as many pixel bytes as its size field gives (computed for an uncompressed DIB whose
// field is 0), all bounded by the block. Empty for a block shorter than 40 bytes or a header size
// below 40 or beyond the block.
VEXO_GFX_API rtl::TBytes BmpFileOfDib(std::span<const uint8_t> dib);

}  // namespace vexo::gfx
