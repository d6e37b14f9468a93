// Small encoded images for the image tests.
#pragma once

#include <cstdint>
#include <string>

#include "vexo/core/base/base64_strings.h"
#include "vexo/core/base/crc32.h"
#include "vexo/gfx/png.h"
#include "vexo/rtl/types.h"

namespace vexo::tests {

// A Width x Height PNG of one opaque colour (0xRRGGBB).
inline rtl::TBytes SolidPng(uint32_t Width, uint32_t Height, uint32_t Rgb) {
  gfx::TBgraImage image{Width, Height, {}};
  for (uint32_t i = 0; i < Width * Height; ++i)
    image.Pixels.insert(image.Pixels.end(), {uint8_t(Rgb), uint8_t(Rgb >> 8), uint8_t(Rgb >> 16), 255});
  return gfx::EncodePng(image);
}

inline void AppendBigEndian(rtl::TBytes& Bytes, uint32_t Value) {
  for (int shift = 24; shift >= 0; shift -= 8)
    Bytes.push_back(uint8_t(Value >> shift));
}

// A PNG chunk with its length and CRC.
inline rtl::TBytes PngChunk(const std::string& Type, const rtl::TBytes& Data) {
  rtl::TBytes typed(Type.begin(), Type.end());
  typed.insert(typed.end(), Data.begin(), Data.end());
  rtl::TBytes chunk;
  AppendBigEndian(chunk, uint32_t(Data.size()));
  chunk.insert(chunk.end(), typed.begin(), typed.end());
  AppendBigEndian(chunk, ~CalcBytesCRC32(typed));  // the core CRC leaves out the final inversion
  return chunk;
}

// Png with Chunk placed right after its header chunk (signature 8 bytes, IHDR 25).
inline rtl::TBytes WithChunkAfterHeader(rtl::TBytes Png, const rtl::TBytes& Chunk) {
  Png.insert(Png.begin() + 33, Chunk.begin(), Chunk.end());
  return Png;
}

// Png whose header claims Width x Height, its other chunks unchanged.
inline rtl::TBytes ClaimingSize(rtl::TBytes Png, uint32_t Width, uint32_t Height) {
  rtl::TBytes header(Png.begin() + 16, Png.begin() + 29);
  header[0] = uint8_t(Width >> 24), header[1] = uint8_t(Width >> 16), header[2] = uint8_t(Width >> 8),
  header[3] = uint8_t(Width);
  header[4] = uint8_t(Height >> 24), header[5] = uint8_t(Height >> 16), header[6] = uint8_t(Height >> 8),
  header[7] = uint8_t(Height);
  const rtl::TBytes chunk = PngChunk("IHDR", header);
  std::copy(chunk.begin(), chunk.end(), Png.begin() + 8);
  return Png;
}

inline String DataUrl(const rtl::TBytes& Bytes) {
  return u"data:image/png;base64," + Base64EncodeBytes(Bytes);
}

}  // namespace vexo::tests
