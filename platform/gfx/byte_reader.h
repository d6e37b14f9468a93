// Little-endian reads and writes that never leave their buffer.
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

}  // namespace vexo::gfx::detail
