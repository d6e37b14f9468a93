// Reads BMP files the way a viewer does, to check the files the clipboard hands out.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "vexo/rtl/types.h"

namespace vexo::bmptest {

// Joins up to four bytes, lowest first: 0x46 0x00 gives 70. It doesn't check the range, so the
// caller must know that `offset + width` lies within the bytes.
inline uint32_t BmpTestLE(const rtl::TBytes& bytes, size_t offset, size_t width) {
  uint32_t value = 0;
  for (size_t i = 0; i < width; ++i)
    value |= uint32_t{bytes[offset + i]} << (8 * i);
  return value;
}

// A BMP whose parts all lie where its headers say; pixels as 0xAARRGGBB (0xFF alpha without one).
class TBmpTestFile {
 public:
  // Empty, with the reason in `problem`, when the file is not a readable BMP.
  static std::optional<TBmpTestFile> Read(const rtl::TBytes& file, std::string& problem) {
    // `Check` also fills in the layout fields, so an object is handed out only after it has run
    // without a complaint.
    TBmpTestFile bmp(file);
    problem = bmp.Check();
    if (!problem.empty()) return std::nullopt;
    return bmp;
  }

  int32_t Width() const { return fWidth; }
  // The sign of the stored height only tells the row order, so it is dropped here.
  int32_t Height() const { return std::abs(fHeight); }
  uint32_t PixelOffset() const { return fPixelOffset; }

  // Top-down coordinates.
  uint32_t Pixel(int32_t x, int32_t y) const {
    // A positive height means the bottom row is stored first: in a file of height 2, y = 0 is
    // stored row 1. The coordinates must lie inside the picture.
    const int32_t row = fHeight > 0 ? fHeight - 1 - y : y;
    const size_t at = fPixelOffset + static_cast<size_t>(row) * fStride;
    switch (fBitCount) {
      case 8:
        return PaletteColour(fFile[at + x]);
      case 24:
        return 0xFF000000 | (uint32_t{fFile[at + 3 * x + 2]} << 16) | (uint32_t{fFile[at + 3 * x + 1]} << 8) |
               fFile[at + 3 * x];
      // Only 32 bits can arrive here, since `Check` turns away everything but 8, 24 and 32.
      default: {
        const uint32_t value = BmpTestLE(fFile, at + 4 * x, 4);
        if (fCompression == 0) return value;  // B G R A in memory
        // `Check` reads three masks and leaves the fourth at 0, so alpha takes the fallback 0xFF.
        return (Channel(value, fMasks[3], 0xFF) << 24) | (Channel(value, fMasks[0], 0) << 16) |
               (Channel(value, fMasks[1], 0) << 8) | Channel(value, fMasks[2], 0);
      }
    }
  }

 private:
  explicit TBmpTestFile(const rtl::TBytes& file) : fFile(file) {}

  std::string Check() {
    if (fFile.size() < 54 || fFile[0] != 'B' || fFile[1] != 'M') return "no BMP file header";
    if (BmpTestLE(fFile, 2, 4) != fFile.size()) return "file size field differs from the size";
    fPixelOffset = BmpTestLE(fFile, 10, 4);
    const uint32_t headerSize = BmpTestLE(fFile, 14, 4);
    // Added in 64 bits, so a huge header size can't wrap round and pass.
    if (headerSize < 40 || 14 + uint64_t{headerSize} > fFile.size()) return "bad information header size";
    fWidth = static_cast<int32_t>(BmpTestLE(fFile, 18, 4));
    fHeight = static_cast<int32_t>(BmpTestLE(fFile, 22, 4));
    fBitCount = BmpTestLE(fFile, 28, 2);
    fCompression = BmpTestLE(fFile, 30, 4);
    if (fBitCount != 8 && fBitCount != 24 && fBitCount != 32) return "bit count not handled here";
    if (fCompression != 0 && !(fCompression == 3 && fBitCount == 32)) return "compression not handled here";
    size_t tableAt = 14 + headerSize;
    if (fCompression == 3) {
      // After a 40-byte header the masks stand between header and colour table and push the table
      // back by 12 bytes. A longer header contains them itself, at the same file offset.
      const size_t masksAt = headerSize == 40 ? tableAt : 14 + 40;
      for (size_t i = 0; i < 3; ++i)
        fMasks[i] = BmpTestLE(fFile, masksAt + 4 * i, 4);
      if (headerSize == 40) tableAt += 12;
    }
    const uint32_t coloursUsed = BmpTestLE(fFile, 46, 4);
    fPaletteAt = tableAt;
    // A count of 0 stands for the full table, 256 entries at 8 bits, and for no table at higher
    // depths.
    fColours = coloursUsed != 0 ? coloursUsed : (fBitCount <= 8 ? 1u << fBitCount : 0);
    if (fPaletteAt + 4 * uint64_t{fColours} > fPixelOffset) return "colour table runs into the pixels";
    // Rows are padded to a multiple of four bytes: 2 pixels of 24 bits take 48 bits, which gives 8
    // bytes.
    fStride = (static_cast<uint64_t>(fWidth) * fBitCount + 31) / 32 * 4;
    if (fWidth <= 0 || fPixelOffset + fStride * std::abs(int64_t{fHeight}) > fFile.size())
      return "pixels cut short";
    return {};
  }

  uint32_t PaletteColour(uint8_t index) const {
    // 0 has no alpha, so it can't be mistaken for a real entry, which gets 0xFF.
    if (index >= fColours) return 0;
    const size_t at = fPaletteAt + 4 * size_t{index};
    return 0xFF000000 | (uint32_t{fFile[at + 2]} << 16) | (uint32_t{fFile[at + 1]} << 8) | fFile[at];
  }

  // Moves the masked bits down to bit 0: mask 0xFF00 takes 0x22 from 0x332211. The result isn't
  // scaled to 8 bits. A zero mask must return first, or the loop would never meet a set bit.
  static uint32_t Channel(uint32_t value, uint32_t mask, uint32_t missing) {
    if (mask == 0) return missing;
    uint32_t shifted = value & mask;
    for (uint32_t m = mask; (m & 1) == 0; m >>= 1)
      shifted >>= 1;
    return shifted;
  }

  rtl::TBytes fFile;
  uint32_t fPixelOffset = 0;
  int32_t fWidth = 0;
  // Keeps the sign from the file; negative means the top row comes first.
  int32_t fHeight = 0;
  uint32_t fBitCount = 0;
  uint32_t fCompression = 0;
  uint32_t fMasks[4] = {0, 0, 0, 0};
  size_t fPaletteAt = 0;
  uint32_t fColours = 0;
  uint64_t fStride = 0;
};

}  // namespace vexo::bmptest
