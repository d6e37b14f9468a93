/*
 * Reads an icon file into a single bitmap and writes a bitmap as an icon with one 32-bit image.
 * Reading checks each directory entry against the file's size, orders the entries from best to
 * worst, and returns the first that decodes, either as PNG or as a headerless BMP. Bitmaps hold
 * premultiplied colour while the file holds plain colour, so pixels are converted in both
 * directions.
 */
#include "vexo/gfx/ico.h"

#include <algorithm>
#include <vector>

#include "byte_reader.h"
#include "vexo/gfx/image_limits.h"
#include "vexo/gfx/pixels.h"
#include "vexo/gfx/png.h"
#include "vexo/rtl/exceptions.h"

namespace vexo::gfx {
namespace {

using detail::ReadLE;

constexpr uint32_t kIcoHeaderSize = 6;
constexpr uint32_t kIcoEntrySize = 16;
constexpr uint32_t kIcoInfoHeaderSize = 40;

// Bytes is a view into the caller's data, not a copy. Area and BitCount come from the directory
// and serve only to rank the entries.
struct TIcoEntry {
  std::span<const uint8_t> Bytes;
  uint32_t Area = 0;
  uint32_t BitCount = 0;
};

bool IsPng(std::span<const uint8_t> bytes) {
  static constexpr uint8_t kSignature[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  return bytes.size() >= 8 && std::equal(std::begin(kSignature), std::end(kSignature), bytes.begin());
}

// One bit per pixel, with rows padded to 4 bytes: a width of 32 takes 4 bytes, a width of 33 takes
// 8.
uint64_t AndMaskStride(uint32_t width) {
  return (uint64_t{width} + 31) / 32 * 4;
}

// A BMP entry without a file header; its header height covers the image and the AND mask.
std::unique_ptr<TBitmap32> DecodeIcoBitmap(std::span<const uint8_t> e) {
  const uint32_t headerSize = ReadLE(e, 0, 4);
  if (headerSize < kIcoInfoHeaderSize || !detail::SpanInside(e, 0, headerSize)) return nullptr;
  const auto width = int32_t(ReadLE(e, 4, 4));
  const auto doubleHeight = int32_t(ReadLE(e, 8, 4));
  const uint32_t bitCount = ReadLE(e, 14, 2);
  const uint32_t compression = ReadLE(e, 16, 4);
  if (width <= 0 || doubleHeight <= 0 || doubleHeight % 2 != 0 || compression != 0) return nullptr;
  if (bitCount != 24 && bitCount != 32) return nullptr;
  const int32_t height = doubleHeight / 2;
  if (!ImageSizeFits(width, height)) return nullptr;
  const uint64_t stride = (uint64_t(width) * bitCount + 31) / 32 * 4;
  const uint64_t xorBytes = stride * uint64_t(height);
  if (!detail::SpanInside(e, headerSize, xorBytes)) return nullptr;
  const uint64_t maskOffset = headerSize + xorBytes;
  const uint64_t maskStride = AndMaskStride(uint32_t(width));
  // A missing or cut-off mask does not fail the image; it is then decoded without one.
  const bool hasMask = detail::SpanInside(e, maskOffset, maskStride * uint64_t(height));

  // A 32-bit image whose alpha bytes are all zero is taken to have no alpha, as it would otherwise
  // be wholly invisible. The mask then decides; once any alpha is set, the mask is ignored.
  bool anyAlpha = false;
  if (bitCount == 32) {
    for (uint64_t i = 0; i < xorBytes && !anyAlpha; i += 4)
      anyAlpha = e[headerSize + i + 3] != 0;
  }
  auto out = std::make_unique<TBitmap32>(width, height);
  for (int32_t r = 0; r < height; ++r) {
    const uint8_t* in = &e[headerSize + uint64_t(r) * stride];
    const uint8_t* mask = hasMask ? &e[maskOffset + uint64_t(r) * maskStride] : nullptr;
    // Rows are stored bottom first, so stored row 0 becomes the last row of the bitmap.
    TRGBA* row = out->ScanLine(height - 1 - r);
    for (int32_t x = 0; x < width; ++x, in += bitCount / 8) {
      // With 24 bits anyAlpha stays false, so the fourth byte, which belongs to the next pixel or
      // lies past the row, is not read.
      uint8_t a = anyAlpha ? in[3] : 255;
      // The leftmost pixel is the highest bit: x = 10 is bit 5 of byte 1.
      if (!anyAlpha && mask && (mask[x / 8] >> (7 - x % 8) & 1)) a = 0;
      row[x] = {Premultiply(in[0], a), Premultiply(in[1], a), Premultiply(in[2], a), a};
    }
  }
  return out;
}

std::unique_ptr<TBitmap32> DecodeIcoEntry(std::span<const uint8_t> e) {
  if (!IsPng(e)) return DecodeIcoBitmap(e);
  const std::optional<TBgraImage> png = DecodePng(e, MaxImagePixelBytes());
  return png ? BitmapOfImage(*png) : nullptr;
}

std::unique_ptr<TBitmap32> DecodeIcoChecked(std::span<const uint8_t> d) {
  // Type 1 is an icon; cursor files, which carry type 2, are refused.
  if (ReadLE(d, 0, 2) != 0 || ReadLE(d, 2, 2) != 1) return nullptr;
  const uint32_t count = ReadLE(d, 4, 2);
  if (count == 0 || !detail::SpanInside(d, kIcoHeaderSize, uint64_t{count} * kIcoEntrySize)) return nullptr;
  std::vector<TIcoEntry> entries;
  for (uint32_t i = 0; i < count; ++i) {
    const uint64_t at = kIcoHeaderSize + uint64_t{i} * kIcoEntrySize;
    // A side is stored in one byte, where 0 means 256.
    const uint32_t width = d[at] == 0 ? 256 : d[at];
    const uint32_t height = d[at + 1] == 0 ? 256 : d[at + 1];
    const uint32_t size = ReadLE(d, at + 8, 4);
    const uint32_t offset = ReadLE(d, at + 12, 4);
    // An entry pointing outside the file is dropped, and the others still get their chance.
    if (!detail::SpanInside(d, offset, size)) continue;
    entries.push_back({d.subspan(offset, size), width * height, ReadLE(d, at + 6, 2)});
  }
  // Larger images come first, then deeper ones: 48 by 48 at 32 bits precedes 48 by 48 at 8 bits,
  // and both precede 32 by 32. Ties keep the file's order.
  std::stable_sort(entries.begin(), entries.end(), [](const TIcoEntry& a, const TIcoEntry& b) {
    return a.Area != b.Area ? a.Area > b.Area : a.BitCount > b.BitCount;
  });
  // Entries in a form the decoder does not take, such as 8-bit bitmaps, give null, and the next
  // best is tried.
  for (const TIcoEntry& entry : entries) {
    if (auto image = DecodeIcoEntry(entry.Bytes)) return image;
  }
  return nullptr;
}

}  // namespace

std::unique_ptr<TBitmap32> DecodeIco(std::span<const uint8_t> data) {
  try {
    return DecodeIcoChecked(data);
  } catch (...) {  // out of memory: no image
    return nullptr;
  }
}

rtl::TBytes EncodeIco(const TBitmap32& bitmap) {
  const int32_t width = bitmap.Width(), height = bitmap.Height();
  if (width < 1 || width > 256 || height < 1 || height > 256) {
    throw rtl::EArgumentOutOfRangeException("EncodeIco: an icon is 1 to 256 pixels on each side");
  }
  // A 16 by 16 icon has 1024 bytes of pixels and 16 mask rows of 4 bytes, so with the 40-byte
  // header the image takes 1128.
  const uint32_t xorBytes = uint32_t(width) * uint32_t(height) * 4;
  const uint32_t maskStride = uint32_t(AndMaskStride(uint32_t(width)));
  const uint32_t imageBytes = kIcoInfoHeaderSize + xorBytes + maskStride * uint32_t(height);

  rtl::TBytes file;
  file.reserve(kIcoHeaderSize + kIcoEntrySize + imageBytes);
  detail::AppendLE(file, 0, 2);
  detail::AppendLE(file, 1, 2);    // type: icon
  detail::AppendLE(file, 1, 2);    // one image
  file.push_back(uint8_t(width));  // 256 is stored as 0
  file.push_back(uint8_t(height));
  file.push_back(0);  // colour count
  file.push_back(0);
  detail::AppendLE(file, 1, 2);   // planes
  detail::AppendLE(file, 32, 2);  // bits per pixel
  detail::AppendLE(file, imageBytes, 4);
  detail::AppendLE(file, kIcoHeaderSize + kIcoEntrySize, 4);

  // The information header counts the AND mask in its height.
  detail::AppendBmpInfoHeader(file, kIcoInfoHeaderSize, width, height * 2, 32, 0,
                              xorBytes + maskStride * uint32_t(height));
  for (int32_t y = height - 1; y >= 0; --y) {
    const TRGBA* row = bitmap.ScanLine(y);
    for (int32_t x = 0; x < width; ++x)
      detail::AppendLE(file, UnpremultiplyPixel(row[x]), 4);
  }
  // Only fully transparent pixels set their mask bit. This also lets a bitmap with no visible
  // pixel survive a round trip, since the decoder falls back on the mask when every alpha is zero.
  for (int32_t y = height - 1; y >= 0; --y) {
    const TRGBA* row = bitmap.ScanLine(y);
    const size_t maskRow = file.size();
    file.resize(maskRow + maskStride, 0);
    for (int32_t x = 0; x < width; ++x)
      if (row[x].a == 0) file[maskRow + size_t(x) / 8] |= uint8_t(0x80 >> (x % 8));
  }
  return file;
}

}  // namespace vexo::gfx
