#include "vexo/core/base/crc32.h"

#include "core/base/utils_tables.h"

namespace vexo {

uint32_t CalcStrCRC32(const String& s) {
  const auto& table = detail::Crc32Table();
  uint32_t c = 0xFFFFFFFFu;
  for (Char unit : s) {
    if (unit == 0) break;
    c = (c >> 8) ^ table[(c ^ unit) & 0xFF];
  }
  return c;
}

uint32_t CalcBytesCRC32(const rtl::TBytes& bytes) {
  const auto& table = detail::Crc32Table();
  uint32_t c = 0xFFFFFFFFu;
  for (uint8_t byte : bytes)
    c = (c >> 8) ^ table[(c ^ byte) & 0xFF];
  return c;
}

}  // namespace vexo
