/*
 * Reads and writes BMP files and converts between them and DIBs, the same data without the file
 * header. Decoding parses the header, checks format and data size, then picks a row decoder for
 * palette, masked, 24-bit or RLE pixels; each writes premultiplied pixels into a TBitmap32.
 * EncodeBmp writes a bitmap back with straight alpha, or without alpha for the 24-bit format.
 * DibOfImage and BmpFileOfDib work on raw bytes and do not decode pixels.
 */
#include "vexo/gfx/bmp.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <optional>
#include <vector>

#include "byte_reader.h"
#include "vexo/gfx/image_limits.h"
#include "vexo/gfx/pixels.h"
#include "vexo/rtl/exceptions.h"

namespace vexo::gfx {
namespace {

using detail::ReadLE;

constexpr uint32_t kBmpFileHeaderSize = 14;
constexpr uint32_t kBiRgb = 0;
constexpr uint32_t kBiRle8 = 1;
constexpr uint32_t kBiRle4 = 2;
constexpr uint32_t kBiBitFields = 3;
constexpr uint32_t kBiAlphaBitFields = 6;
constexpr uint32_t kBmpV4HeaderSize = 108;

// One channel stored under a contiguous mask, scaled to 8 bits.
struct TBmpChannel {
  uint32_t Mask = 0;
  unsigned Shift = 0;
  uint32_t Max = 0;

  // A mask of 0 is a channel that is not there, and reads as 0. For 0x7C00 the shift is 10 and Max
  // 31; 31 & 32 is 0, so the bits are contiguous. For 0x5, 5 & 6 is 4 and the mask is refused.
  static std::optional<TBmpChannel> Of(uint32_t mask) {
    if (mask == 0) return TBmpChannel{};
    const unsigned shift = unsigned(std::countr_zero(mask));
    const uint32_t max = mask >> shift;
    if ((max & (max + 1)) != 0) return std::nullopt;  // not contiguous
    return TBmpChannel{mask, shift, max};
  }
  uint8_t Read(uint32_t value) const {
    const uint32_t v = (value & Mask) >> Shift;
    if (Max == 255) return uint8_t(v);
    if (Max == 0) return 0;
    // Half of Max is added to round to nearest: 16 of 31 gives (4080 + 15) / 31 = 132. A mask may
    // be up to 32 bits wide, so the product needs 64.
    return uint8_t((uint64_t{v} * 255 + Max / 2) / Max);
  }
};

struct TBmpHeader {
  uint32_t PixelOffset = 0;
  uint32_t HeaderSize = 0;
  int32_t Width = 0;
  int32_t Height = 0;  // |height| once read
  bool BottomUp = true;
  uint32_t BitCount = 0;
  uint32_t Compression = 0;
  // 0 stands for a full table of 2^BitCount entries.
  uint32_t ColoursUsed = 0;
  std::array<uint32_t, 4> Masks{};  // red, green, blue, alpha
};

std::optional<TBmpHeader> ReadBmpHeader(std::span<const uint8_t> d) {
  // With the file header and 40 bytes present, all the fixed fields below can be read without
  // further checks.
  if (d.size() < kBmpFileHeaderSize + 40 || d[0] != 'B' || d[1] != 'M') return std::nullopt;
  TBmpHeader h;
  h.PixelOffset = ReadLE(d, 10, 4);
  h.HeaderSize = ReadLE(d, 14, 4);
  if (h.HeaderSize != 40 && h.HeaderSize != 52 && h.HeaderSize != 56 && h.HeaderSize != 108 &&
      h.HeaderSize != 124) {
    return std::nullopt;
  }
  if (!detail::SpanInside(d, kBmpFileHeaderSize, h.HeaderSize)) return std::nullopt;
  h.Width = int32_t(ReadLE(d, 18, 4));
  const auto height = int32_t(ReadLE(d, 22, 4));
  // INT32_MIN is refused because its negation does not fit an int32_t.
  if (h.Width <= 0 || height == 0 || height == INT32_MIN) return std::nullopt;
  // A negative height marks rows stored from the top down.
  h.BottomUp = height > 0;
  h.Height = height > 0 ? height : -height;
  h.BitCount = ReadLE(d, 28, 2);
  h.Compression = ReadLE(d, 30, 4);
  h.ColoursUsed = ReadLE(d, 46, 4);
  if (h.Compression == kBiBitFields || h.Compression == kBiAlphaBitFields) {
    // A 40-byte header is followed by its masks; larger headers hold them.
    const uint32_t maskCount =
        h.HeaderSize > 40 ? (h.HeaderSize >= 56 ? 4 : 3) : (h.Compression == kBiAlphaBitFields ? 4 : 3);
    // The masks start at byte 54 in both cases, right behind a 40-byte header or inside a larger
    // one, so one offset serves for both.
    for (uint32_t i = 0; i < maskCount; ++i) {
      if (!detail::SpanInside(d, kBmpFileHeaderSize + 40 + i * 4, 4)) return std::nullopt;
      h.Masks[i] = ReadLE(d, kBmpFileHeaderSize + 40 + i * 4, 4);
    }
  }
  return h;
}

// Larger headers already count their masks in HeaderSize; adding them again would misplace the
// palette.
uint32_t MaskBytesAfterHeader(const TBmpHeader& h) {
  if (h.HeaderSize != 40) return 0;
  if (h.Compression == kBiBitFields) return 12;
  if (h.Compression == kBiAlphaBitFields) return 16;
  return 0;
}

// Palette entries B G R x; an index past the table reads opaque black.
std::optional<std::vector<TRGBA>> ReadPalette(std::span<const uint8_t> d, const TBmpHeader& h) {
  const uint32_t limit = 1u << h.BitCount;
  // A file may claim more colours than its bit count can index; the surplus is ignored.
  const uint32_t count = h.ColoursUsed == 0 ? limit : std::min(h.ColoursUsed, limit);
  const uint64_t offset = uint64_t{kBmpFileHeaderSize} + h.HeaderSize + MaskBytesAfterHeader(h);
  if (!detail::SpanInside(d, offset, uint64_t{count} * 4)) return std::nullopt;
  // The table has its full 2^BitCount entries however few the file supplies, so the decoders can
  // look up an index of BitCount bits without a range check.
  std::vector<TRGBA> palette(limit, TRGBA{0, 0, 0, 255});
  for (uint32_t i = 0; i < count; ++i) {
    const uint8_t* e = &d[offset + i * 4];
    palette[i] = {e[0], e[1], e[2], 255};
  }
  return palette;
}

// Turns a row's place in the file into its row in the bitmap: with height 10 and bottom-up order,
// file row 0 is row 9.
uint32_t RowIndex(const TBmpHeader& h, uint32_t fileRow) {
  return h.BottomUp ? uint32_t(h.Height) - 1 - fileRow : fileRow;
}

void DecodePaletteRows(std::span<const uint8_t> d, const TBmpHeader& h, uint64_t stride,
                       const std::vector<TRGBA>& palette, TBitmap32& out) {
  const uint32_t bits = h.BitCount;
  const uint32_t perByte = 8 / bits;
  const uint32_t indexMask = (1u << bits) - 1;
  for (uint32_t r = 0; r < uint32_t(h.Height); ++r) {
    const uint8_t* in = &d[h.PixelOffset + r * stride];
    TRGBA* row = out.ScanLine(int32_t(RowIndex(h, r)));
    for (uint32_t x = 0; x < uint32_t(h.Width); ++x) {
      // The leftmost pixel sits in the highest bits. At 4 bits the shifts are 4, 0; at 1 bit they
      // run from 7 down to 0.
      const uint32_t shift = 8 - bits * (x % perByte + 1);
      row[x] = palette[(in[x / perByte] >> shift) & indexMask];
    }
  }
}

struct TBmpChannels {
  TBmpChannel Red, Green, Blue, Alpha;
};

std::optional<TBmpChannels> ChannelsOf(const TBmpHeader& h) {
  std::array<uint32_t, 4> masks = h.Masks;
  if (h.Compression == kBiRgb) {
    // Without masks in the file, 16-bit pixels are 5-5-5 and 32-bit ones 8-8-8.
    masks = h.BitCount == 16 ? std::array<uint32_t, 4>{0x7C00, 0x03E0, 0x001F, 0}
                             : std::array<uint32_t, 4>{0xFF0000, 0xFF00, 0xFF, 0};
    // The fourth byte is taken as alpha for now; DecodeMaskedRows ignores it if it is zero
    // throughout.
    if (h.BitCount == 32) masks[3] = 0xFF000000;
  }
  auto r = TBmpChannel::Of(masks[0]), g = TBmpChannel::Of(masks[1]), b = TBmpChannel::Of(masks[2]),
       a = TBmpChannel::Of(masks[3]);
  if (!r || !g || !b || !a) return std::nullopt;
  return TBmpChannels{*r, *g, *b, *a};
}

// 16- and 32-bit rows through their masks; alpha is straight in the file.
bool DecodeMaskedRows(std::span<const uint8_t> d, const TBmpHeader& h, uint64_t stride, TBitmap32& out) {
  const std::optional<TBmpChannels> c = ChannelsOf(h);
  if (!c) return false;
  const unsigned bytes = h.BitCount / 8;
  // The caller checked that every row lies inside the data.
  auto value = [&](uint32_t r, uint32_t x) {
    const uint8_t* p = &d[h.PixelOffset + r * stride + x * bytes];
    return bytes == 4 ? uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24
                      : uint32_t{p[0]} | uint32_t{p[1]} << 8;
  };
  // An alpha channel that is zero in every pixel is taken as unused and the image as opaque;
  // otherwise such a file would come out fully transparent. The scan stops at the first pixel with
  // alpha.
  bool anyAlpha = false;
  if (c->Alpha.Mask != 0) {
    for (uint32_t r = 0; r < uint32_t(h.Height) && !anyAlpha; ++r)
      for (uint32_t x = 0; x < uint32_t(h.Width) && !anyAlpha; ++x)
        anyAlpha = (value(r, x) & c->Alpha.Mask) != 0;
  }
  // If no pixel has alpha, the alpha mask plays no part in the result, so any value of it will do
  // for the fast path.
  const bool bgra = bytes == 4 && c->Red.Mask == 0xFF0000 && c->Green.Mask == 0xFF00 &&
                    c->Blue.Mask == 0xFF && (c->Alpha.Mask == 0xFF000000 || !anyAlpha);
  for (uint32_t r = 0; r < uint32_t(h.Height); ++r) {
    TRGBA* row = out.ScanLine(int32_t(RowIndex(h, r)));
    if (bgra) {  // the common layout: bytes B, G, R, A
      const uint8_t* p = &d[h.PixelOffset + r * stride];
      for (uint32_t x = 0; x < uint32_t(h.Width); ++x, p += 4) {
        const uint8_t a = anyAlpha ? p[3] : 255;
        row[x] = {Premultiply(p[0], a), Premultiply(p[1], a), Premultiply(p[2], a), a};
      }
      continue;
    }
    for (uint32_t x = 0; x < uint32_t(h.Width); ++x) {
      const uint32_t v = value(r, x);
      const uint8_t a = anyAlpha ? c->Alpha.Read(v) : 255;
      row[x] = {Premultiply(c->Blue.Read(v), a), Premultiply(c->Green.Read(v), a),
                Premultiply(c->Red.Read(v), a), a};
    }
  }
  return true;
}

// Bytes are stored as B, G, R. Each row starts at a multiple of the stride, which skips the
// padding after the last pixel.
void Decode24BitRows(std::span<const uint8_t> d, const TBmpHeader& h, uint64_t stride, TBitmap32& out) {
  for (uint32_t r = 0; r < uint32_t(h.Height); ++r) {
    const uint8_t* in = &d[h.PixelOffset + r * stride];
    TRGBA* row = out.ScanLine(int32_t(RowIndex(h, r)));
    for (uint32_t x = 0; x < uint32_t(h.Width); ++x, in += 3)
      row[x] = {in[0], in[1], in[2], 255};
  }
}

// RLE8 and RLE4 streams, bottom-up. Runs and deltas are cut at the row and the image; a stream that
// ends early keeps what it decoded.
void DecodeRleRows(std::span<const uint8_t> d, const TBmpHeader& h, const std::vector<TRGBA>& palette,
                   TBitmap32& out) {
  const bool four = h.Compression == kBiRle4;
  const uint32_t width = uint32_t(h.Width), height = uint32_t(h.Height);
  size_t pos = h.PixelOffset;
  uint32_t x = 0, y = 0;
  TRGBA* row = out.ScanLine(int32_t(RowIndex(h, 0)));
  auto put = [&](uint32_t index) {
    // Pixels past the row's end are dropped but still move x. The palette size is a power of two,
    // so the mask keeps the index inside the table.
    if (x < width && y < height) row[x] = palette[index & (palette.size() - 1)];
    ++x;
  };
  auto toRow = [&](uint32_t newY) {
    y = newY;
    // The row pointer stays put once y leaves the image; `put` then writes nothing and the loop
    // ends.
    if (y < height) row = out.ScanLine(int32_t(RowIndex(h, y)));
  };
  while (y < height && pos + 2 <= d.size()) {
    const uint8_t count = d[pos], value = d[pos + 1];
    pos += 2;
    if (count > 0) {
      // A run repeats one byte. In RLE4 its two halves alternate, the high one first: count 3 and
      // value 0x12 give 1, 2, 1.
      for (uint32_t i = 0; i < count && x < width; ++i)
        put(four ? (i % 2 == 0 ? value >> 4 : value & 0x0F) : value);
      continue;
    }
    if (value == 0) {  // end of line
      x = 0;
      toRow(y + 1);
    } else if (value == 1) {  // end of bitmap
      return;
    } else if (value == 2) {  // delta
      // A delta moves right and by dy rows in file order, which is up in the image; the pixels
      // passed over are not written.
      if (pos + 2 > d.size()) return;
      x += d[pos];
      const uint32_t dy = d[pos + 1];
      pos += 2;
      if (dy) toRow(y + dy);
    } else {  // absolute run of `value` pixels, padded to a word
      // Five RLE4 pixels take (5 + 1) / 2 = 3 bytes, and the position then advances by 4 to stay
      // on a word boundary.
      const size_t runBytes = four ? (value + 1u) / 2 : value;
      if (pos + runBytes > d.size()) return;
      for (uint32_t i = 0; i < value; ++i) {
        const uint8_t b = d[pos + (four ? i / 2 : i)];
        put(four ? (i % 2 == 0 ? b >> 4 : b & 0x0F) : b);
      }
      pos += (runBytes + 1) & ~size_t{1};
    }
  }
}

// Settles every question of format and size before the pixels are allocated, since the row
// decoders for uncompressed data index without checks of their own.
std::unique_ptr<TBitmap32> DecodeBmpChecked(std::span<const uint8_t> d) {
  const std::optional<TBmpHeader> h = ReadBmpHeader(d);
  if (!h || !ImageSizeFits(h->Width, h->Height)) return nullptr;
  const bool rle = h->Compression == kBiRle8 || h->Compression == kBiRle4;
  // Compressed rows are accepted in bottom-up order only, and at the one bit count their method is
  // made for.
  if (rle && (!h->BottomUp || h->BitCount != (h->Compression == kBiRle8 ? 8u : 4u))) return nullptr;
  if (!rle && h->Compression != kBiRgb && h->Compression != kBiBitFields &&
      h->Compression != kBiAlphaBitFields)
    return nullptr;
  const bool palette = h->BitCount == 1 || h->BitCount == 4 || h->BitCount == 8;
  if (!palette && h->BitCount != 16 && h->BitCount != 24 && h->BitCount != 32) return nullptr;
  if (palette && !rle && h->Compression != kBiRgb) return nullptr;
  if (h->BitCount == 24 && h->Compression != kBiRgb) return nullptr;

  // Rows are padded to 4 bytes: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 = 3 words, so 12
  // bytes.
  const uint64_t stride = (uint64_t(h->Width) * h->BitCount + 31) / 32 * 4;
  // The length of an RLE stream is not known in advance, so only its start is checked here and
  // DecodeRleRows checks as it reads.
  if (rle ? h->PixelOffset > d.size() : !detail::SpanInside(d, h->PixelOffset, stride * uint64_t(h->Height)))
    return nullptr;

  std::optional<std::vector<TRGBA>> colours;
  if (palette && !(colours = ReadPalette(d, *h))) return nullptr;
  auto out = std::make_unique<TBitmap32>(h->Width, h->Height);
  if (rle) {
    DecodeRleRows(d, *h, *colours, *out);
  } else if (palette) {
    DecodePaletteRows(d, *h, stride, *colours, *out);
  } else if (h->BitCount == 24) {
    Decode24BitRows(d, *h, stride, *out);
  } else if (!DecodeMaskedRows(d, *h, stride, *out)) {
    // A mask with gaps shows up only now, and the bitmap already allocated is discarded.
    return nullptr;
  }
  return out;
}

}  // namespace

std::unique_ptr<TBitmap32> DecodeBmp(std::span<const uint8_t> data) {
  try {
    return DecodeBmpChecked(data);
  } catch (...) {  // out of memory: no image
    return nullptr;
  }
}

// A pf32bit bitmap gets a 108-byte header with masks that name the alpha channel; other bitmaps
// get the plain 40-byte header and 24-bit pixels.
rtl::TBytes EncodeBmp(const TBitmap32& bitmap) {
  const bool alpha = bitmap.PixelFormat() == TPixelFormat::pf32bit;
  const uint32_t headerSize = alpha ? kBmpV4HeaderSize : 40;
  const uint32_t bitCount = alpha ? 32 : 24;
  const uint64_t stride = (uint64_t(bitmap.Width()) * bitCount + 31) / 32 * 4;
  const uint64_t pixelBytes = stride * uint64_t(bitmap.Height());
  const uint32_t pixelOffset = kBmpFileHeaderSize + headerSize;

  rtl::TBytes file;
  file.reserve(pixelOffset + pixelBytes);
  file.push_back('B');
  file.push_back('M');
  detail::AppendLE(file, uint32_t(pixelOffset + pixelBytes), 4);
  detail::AppendLE(file, 0, 4);
  detail::AppendLE(file, pixelOffset, 4);
  detail::AppendBmpInfoHeader(file, headerSize, bitmap.Width(), bitmap.Height(), bitCount,
                              alpha ? kBiBitFields : kBiRgb, uint32_t(pixelBytes));
  if (alpha) {
    // In the order red, green, blue, alpha, which is where ReadBmpHeader looks for them. These 16
    // bytes, 4 for the colour space and 48 zeros extend the 40 bytes of the basic header to 108.
    for (uint32_t mask : {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0xFF000000u})
      detail::AppendLE(file, mask, 4);
    detail::AppendLE(file, 0x73524742, 4);  // colour space 'sRGB'
    file.insert(file.end(), 36 + 12, 0);    // end points and gammas, unused for sRGB
  }
  // The height is written as positive, which means bottom-up, so the last row comes first.
  for (int32_t y = bitmap.Height() - 1; y >= 0; --y) {
    const TRGBA* row = bitmap.ScanLine(y);
    const size_t rowStart = file.size();
    for (int32_t x = 0; x < bitmap.Width(); ++x) {
      if (alpha) {
        detail::AppendLE(file, UnpremultiplyPixel(row[x]), 4);
      } else {
        file.insert(file.end(), {row[x].b, row[x].g, row[x].r});
      }
    }
    // Fills the row up to the stride with zeros; 32-bit rows are already there.
    file.resize(rowStart + stride, 0);
  }
  return file;
}

// Builds a 32-bit uncompressed DIB, bottom-up, with the pixel bytes copied as they are. Throws if
// the pixel count does not match the size or a side exceeds INT32_MAX.
rtl::TBytes DibOfImage(const TBgraImage& image) {
  const uint64_t pixelBytes = uint64_t{image.Width} * image.Height * 4;
  if (image.Pixels.size() != pixelBytes || image.Width > uint32_t(INT32_MAX) ||
      image.Height > uint32_t(INT32_MAX)) {
    throw rtl::EArgumentOutOfRangeException("DibOfImage: the pixels do not match the image size");
  }
  const size_t stride = size_t{image.Width} * 4;
  rtl::TBytes dib;
  dib.reserve(40 + pixelBytes);
  detail::AppendBmpInfoHeader(dib, 40, int32_t(image.Width), int32_t(image.Height), 32, kBiRgb,
                              uint32_t(pixelBytes));
  // Tests before it decrements, so the unsigned counter ends after row 0 and a height of 0 copies
  // nothing.
  for (uint32_t row = image.Height; row-- > 0;) {
    const auto source = image.Pixels.begin() + ptrdiff_t(row * stride);
    dib.insert(dib.end(), source, source + ptrdiff_t(stride));
  }
  return dib;
}

namespace {

// Masks follow a 40-byte header only; larger headers carry them inside.
uint64_t DibMaskBytes(uint32_t headerSize, uint32_t compression) {
  if (headerSize != 40) return 0;
  if (compression == kBiBitFields) return 12;
  if (compression == kBiAlphaBitFields) return 16;
  return 0;
}

uint64_t DibColourTableBytes(uint32_t bitCount, uint32_t coloursUsed) {
  // A stated count holds at any depth, as images above 8 bits can carry a table too, and it lies
  // before the pixels. Without one, 8 bits mean 256 entries or 1024 bytes.
  if (coloursUsed != 0) return uint64_t{coloursUsed} * 4;
  if (bitCount >= 1 && bitCount <= 8) return (uint64_t{1} << bitCount) * 4;
  return 0;
}

// The size field, or for an uncompressed DIB whose field is 0, the rows' size.
uint64_t DibPixelBytes(int32_t width, int32_t height, uint32_t bitCount, uint32_t compression,
                       uint32_t sizeImage) {
  if (sizeImage != 0) return sizeImage;
  const bool uncompressed =
      compression == kBiRgb || compression == kBiBitFields || compression == kBiAlphaBitFields;
  // The size of compressed rows cannot be worked out from the dimensions, so without the field it
  // counts as 0.
  if (!uncompressed || width <= 0) return 0;
  const uint64_t stride = (uint64_t(width) * bitCount + 31) / 32 * 4;
  // Top-down images have a negative height; widening first lets even INT32_MIN be made positive.
  return stride * static_cast<uint64_t>(std::llabs(int64_t{height}));
}

}  // namespace

// Puts a file header in front of a DIB, which requires finding where its pixels begin. Returns an
// empty result if the header is incomplete; bit count and compression are not validated, which is
// left to whoever decodes the file.
rtl::TBytes BmpFileOfDib(std::span<const uint8_t> dib) {
  if (dib.size() < 40) return {};
  const uint32_t headerSize = ReadLE(dib, 0, 4);
  if (headerSize < 40 || headerSize > dib.size()) return {};
  const auto width = static_cast<int32_t>(ReadLE(dib, 4, 4));
  const auto height = static_cast<int32_t>(ReadLE(dib, 8, 4));
  const uint32_t bitCount = ReadLE(dib, 14, 2);
  const uint32_t compression = ReadLE(dib, 16, 4);
  const uint32_t sizeImage = ReadLE(dib, 20, 4);
  const uint32_t coloursUsed = ReadLE(dib, 32, 4);

  const uint64_t tableBytes =
      DibMaskBytes(headerSize, compression) + DibColourTableBytes(bitCount, coloursUsed);
  // For a 40-byte header and 8-bit pixels with a full table this is 40 + 1024 = 1064, or 1078 in
  // the file. The cap at the data's end also keeps the subtraction below from wrapping.
  const uint64_t pixelOffset = std::min<uint64_t>(headerSize + tableBytes, dib.size());
  // Truncated data gives a shorter file, with the size field matching what is really copied.
  const uint64_t pixelBytes = std::min<uint64_t>(
      DibPixelBytes(width, height, bitCount, compression, sizeImage), dib.size() - pixelOffset);
  rtl::TBytes file;
  file.reserve(kBmpFileHeaderSize + pixelOffset + pixelBytes);
  file.push_back('B');
  file.push_back('M');
  detail::AppendLE(file, static_cast<uint32_t>(kBmpFileHeaderSize + pixelOffset + pixelBytes), 4);
  detail::AppendLE(file, 0, 4);
  detail::AppendLE(file, static_cast<uint32_t>(kBmpFileHeaderSize + pixelOffset), 4);
  file.insert(file.end(), dib.begin(), dib.begin() + static_cast<ptrdiff_t>(pixelOffset + pixelBytes));
  return file;
}

}  // namespace vexo::gfx
