#include "vexo/core/base/crc32.h"

#include <array>

namespace vexo {
namespace {

// Entry i is i run through eight steps of the reflected CRC-32 polynomial 0xEDB88320.
constexpr std::array<uint32_t, 256> kCrc32Table = [] {
  std::array<uint32_t, 256> table{};
  for (uint32_t i = 0; i < 256; ++i) {
    uint32_t c = i;
    for (int bit = 0; bit < 8; ++bit)
      c = (c & 1) ? (c >> 1) ^ 0xEDB88320u : c >> 1;
    table[i] = c;
  }
  return table;
}();
static_assert(kCrc32Table[1] == 0x77073096u && kCrc32Table[255] == 0x2D02EF8Du);

}  // namespace

uint32_t CalcStrCRC32(const String& s) {
  uint32_t c = 0xFFFFFFFFu;
  for (Char unit : s) {
    if (unit == 0) break;
    c = (c >> 8) ^ kCrc32Table[(c ^ unit) & 0xFF];
  }
  return c;
}

uint32_t CalcBytesCRC32(const rtl::TBytes& bytes) {
  uint32_t c = 0xFFFFFFFFu;
  for (uint8_t byte : bytes)
    c = (c >> 8) ^ kCrc32Table[(c ^ byte) & 0xFF];
  return c;
}

}  // namespace vexo
