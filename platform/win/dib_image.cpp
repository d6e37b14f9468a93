/*
 * Builds a picture block in one allocation: the header field by field, then the rows in reverse
 * order. Writing single bytes keeps the layout independent of the host's byte order and of struct
 * padding.
 */
#include "dib_image.h"

#include <algorithm>

#include "vexo/win/clipboard.h"

namespace vexo::win::detail {
namespace {

constexpr size_t kDibInfoHeaderSize = 40;

// Writes the lowest width bytes of value, low byte first: 32 with width 2 gives 20 00.
void DibPutLE(rtl::TBytes& block, size_t offset, uint32_t value, size_t width) {
  for (size_t i = 0; i < width; ++i)
    block[offset + i] = static_cast<uint8_t>(value >> (8 * i));
}

}  // namespace

rtl::TBytes DibOfImage(const gfx::TBgraImage& image) {
  const size_t stride = size_t{image.Width} * 4;
  const size_t pixelBytes = stride * image.Height;
  rtl::TBytes dib = AllocClipboardBlock(kDibInfoHeaderSize + pixelBytes);
  DibPutLE(dib, 0, kDibInfoHeaderSize, 4);                  // biSize
  DibPutLE(dib, 4, image.Width, 4);                         // biWidth
  DibPutLE(dib, 8, image.Height, 4);                        // biHeight > 0: bottom-up
  DibPutLE(dib, 12, 1, 2);                                  // biPlanes
  DibPutLE(dib, 14, 32, 2);                                 // biBitCount
  DibPutLE(dib, 16, 0, 4);                                  // biCompression BI_RGB
  DibPutLE(dib, 20, static_cast<uint32_t>(pixelBytes), 4);  // biSizeImage
  // For a 2 x 3 image the stride is 8 and the block 64 bytes: row 0 goes to offset 56 and row 2 to
  // 40. With no rows the loop is skipped, so Height - 1 is never evaluated at zero.
  for (uint32_t row = 0; row < image.Height; ++row) {
    const auto source = image.Pixels.begin() + static_cast<ptrdiff_t>(row * stride);
    std::copy(source, source + static_cast<ptrdiff_t>(stride),
              dib.begin() + static_cast<ptrdiff_t>(kDibInfoHeaderSize + (image.Height - 1 - row) * stride));
  }
  return dib;
}

}  // namespace vexo::win::detail
