// Little-endian reads that never leave their buffer, and the writes of the BMP family.
#pragma once

#include <cstdint>
#include <span>

#include "vexo/rtl/types.h"

namespace vexo::gfx::detail {

// Reads `width` bytes at `offset` as a little-endian number; 0 when they are not all inside.
inline uint32_t ReadLE(std::span<const uint8_t> bytes, uint64_t offset, unsigned width) {
  if (offset > bytes.size() || bytes.size() - offset < width) return 0;
  uint32_t value = 0;
  for (unsigned i = 0; i < width; ++i)
    value |= uint32_t{bytes[offset + i]} << (8 * i);
  return value;
}

inline bool SpanInside(std::span<const uint8_t> bytes, uint64_t offset, uint64_t length) {
  return offset <= bytes.size() && length <= bytes.size() - offset;
}

inline void AppendLE(rtl::TBytes& bytes, uint32_t value, unsigned width) {
  for (unsigned i = 0; i < width; ++i)
    bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// A 40-byte BMP information header (one plane, 72 dots per inch, no colour table).
inline void AppendBmpInfoHeader(rtl::TBytes& bytes, uint32_t headerSize, int32_t width, int32_t height,
                                uint32_t bitCount, uint32_t compression, uint32_t imageBytes) {
  AppendLE(bytes, headerSize, 4);
  AppendLE(bytes, uint32_t(width), 4);
  AppendLE(bytes, uint32_t(height), 4);  // positive: rows bottom-up
  AppendLE(bytes, 1, 2);
  AppendLE(bytes, bitCount, 2);
  AppendLE(bytes, compression, 4);
  AppendLE(bytes, imageBytes, 4);
  AppendLE(bytes, 2835, 4);
  AppendLE(bytes, 2835, 4);
  AppendLE(bytes, 0, 4);  // colours used
  AppendLE(bytes, 0, 4);  // colours important
}

}  // namespace vexo::gfx::detail
