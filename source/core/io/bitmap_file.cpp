/*
 * Turns a device-independent bitmap, a block that starts with its information header, into a BMP
 * file by putting a file header in front. Header fields are read from fixed offsets, the sizes of
 * masks, colour table and pixels are derived from them, and both the pixel offset and the pixel
 * size are cut to what the block holds before anything is copied.
 */
#include "core/io/bitmap_file.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>

namespace vexo::detail {
namespace {

constexpr uint64_t kBmpFileHeaderSize = 14;
constexpr uint64_t kBmpInfoHeaderSize = 40;
constexpr uint32_t kBmpRgb = 0;
constexpr uint32_t kBmpBitFields = 3;
constexpr uint32_t kBmpAlphaBitFields = 6;

// The lowest byte comes first. Nothing is checked here: the caller's test for 40 bytes covers its
// reads, which end before byte 36.
uint32_t BmpReadLE(const rtl::TBytes& bytes, size_t offset, size_t width) {
  uint32_t value = 0;
  for (size_t i = 0; i < width; ++i)
    value |= uint32_t{bytes[offset + i]} << (8 * i);
  return value;
}

void BmpAppendLE(rtl::TBytes& bytes, uint32_t value, size_t width) {
  for (size_t i = 0; i < width; ++i)
    bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// Masks follow a 40-byte header only; larger headers carry them inside.
uint64_t BmpMaskBytes(uint32_t headerSize, uint32_t compression) {
  if (headerSize != kBmpInfoHeaderSize) return 0;
  if (compression == kBmpBitFields) return 12;
  if (compression == kBmpAlphaBitFields) return 16;
  return 0;
}

// An entry takes 4 bytes, so 8 bits per pixel without a count gives 256 entries or 1024 bytes, and
// 24 bits gives no table.
uint64_t BmpColourTableBytes(uint32_t bitCount, uint32_t coloursUsed) {
  if (coloursUsed != 0) return uint64_t{coloursUsed} * 4;
  if (bitCount >= 1 && bitCount <= 8) return (uint64_t{1} << bitCount) * 4;
  return 0;
}

// The size field, or for an uncompressed DIB whose field is 0, the rows' size.
uint64_t BmpPixelBytes(int32_t width, int32_t height, uint32_t bitCount, uint32_t compression,
                       uint32_t sizeImage) {
  if (sizeImage != 0) return sizeImage;
  const bool uncompressed =
      compression == kBmpRgb || compression == kBmpBitFields || compression == kBmpAlphaBitFields;
  if (!uncompressed || width <= 0) return 0;
  // Rows are padded to 4 bytes: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 is 3, so 12 bytes.
  const uint64_t stride = (uint64_t(width) * bitCount + 31) / 32 * 4;
  // A negative height marks rows stored top down. It is widened first because the lowest 32-bit
  // value has no positive counterpart.
  return stride * static_cast<uint64_t>(std::llabs(int64_t{height}));
}

}  // namespace

rtl::TBytes BitmapFileOfDib(const rtl::TBytes& dib) {
  if (dib.size() < kBmpInfoHeaderSize) return {};
  const uint32_t headerSize = BmpReadLE(dib, 0, 4);
  if (headerSize < kBmpInfoHeaderSize || headerSize > dib.size()) return {};
  const auto width = static_cast<int32_t>(BmpReadLE(dib, 4, 4));
  const auto height = static_cast<int32_t>(BmpReadLE(dib, 8, 4));
  const uint32_t bitCount = BmpReadLE(dib, 14, 2);
  const uint32_t compression = BmpReadLE(dib, 16, 4);
  const uint32_t sizeImage = BmpReadLE(dib, 20, 4);
  const uint32_t coloursUsed = BmpReadLE(dib, 32, 4);

  const uint64_t tableBytes =
      BmpMaskBytes(headerSize, compression) + BmpColourTableBytes(bitCount, coloursUsed);
  // Capped before the pixel size is worked out, so that the subtraction below cannot wrap around.
  const uint64_t pixelOffset = std::min<uint64_t>(headerSize + tableBytes, dib.size());
  const uint64_t pixelBytes = std::min<uint64_t>(
      BmpPixelBytes(width, height, bitCount, compression, sizeImage), dib.size() - pixelOffset);

  rtl::TBytes file;
  file.reserve(kBmpFileHeaderSize + pixelOffset + pixelBytes);
  file.push_back('B');
  file.push_back('M');
  BmpAppendLE(file, static_cast<uint32_t>(kBmpFileHeaderSize + pixelOffset + pixelBytes), 4);
  BmpAppendLE(file, 0, 4);
  // Counted from the start of the file, hence the 14 bytes on top of the offset in the block.
  BmpAppendLE(file, static_cast<uint32_t>(kBmpFileHeaderSize + pixelOffset), 4);
  file.insert(file.end(), dib.begin(), dib.begin() + static_cast<std::ptrdiff_t>(pixelOffset + pixelBytes));
  return file;
}

}  // namespace vexo::detail
