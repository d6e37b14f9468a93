#include "vexo/core/base/crc32.h"

#include <array>
#include <cstddef>

namespace vexo {
namespace {

using TCrcTables = std::array<std::array<uint32_t, 256>, 8>;

// Table 0: entry i is i run through eight steps of the reflected CRC-32 polynomial 0xEDB88320.
// Table k advances table k-1 by one more zero byte, so eight bytes fold in one step.
constexpr TCrcTables kCrc32Tables = [] {
  TCrcTables tables{};
  for (uint32_t i = 0; i < 256; ++i) {
    uint32_t c = i;
    for (int bit = 0; bit < 8; ++bit)
      c = (c & 1) ? (c >> 1) ^ 0xEDB88320u : c >> 1;
    tables[0][i] = c;
  }
  for (size_t k = 1; k < tables.size(); ++k)
    for (uint32_t i = 0; i < 256; ++i)
      tables[k][i] = (tables[k - 1][i] >> 8) ^ tables[0][tables[k - 1][i] & 0xFF];
  return tables;
}();
static_assert(kCrc32Tables[0][1] == 0x77073096u && kCrc32Tables[0][255] == 0x2D02EF8Du);

uint32_t Step(uint32_t c, uint8_t byte) {
  return (c >> 8) ^ kCrc32Tables[0][(c ^ byte) & 0xFF];
}

// Eight bytes, b[0] first, folded in at once.
uint32_t Step8(uint32_t c, const uint8_t (&b)[8]) {
  const uint32_t low =
      c ^ (uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24);
  const auto& t = kCrc32Tables;
  return t[7][low & 0xFF] ^ t[6][(low >> 8) & 0xFF] ^ t[5][(low >> 16) & 0xFF] ^ t[4][low >> 24] ^
         t[3][b[4]] ^ t[2][b[5]] ^ t[1][b[6]] ^ t[0][b[7]];
}

}  // namespace

uint32_t CalcStrCRC32(std::u16string_view s) {
  uint32_t c = 0xFFFFFFFFu;
  size_t i = 0;
  for (; i + 8 <= s.size(); i += 8) {
    uint8_t block[8];
    bool zero = false;
    for (size_t k = 0; k < 8; ++k) {
      zero = zero || s[i + k] == 0;
      block[k] = static_cast<uint8_t>(s[i + k]);
    }
    if (zero) break;
    c = Step8(c, block);
  }
  for (; i < s.size() && s[i] != 0; ++i)
    c = Step(c, static_cast<uint8_t>(s[i]));
  return c;
}

uint32_t CalcBytesCRC32(const rtl::TBytes& bytes) {
  uint32_t c = 0xFFFFFFFFu;
  size_t i = 0;
  for (; i + 8 <= bytes.size(); i += 8) {
    const uint8_t(&block)[8] = *reinterpret_cast<const uint8_t(*)[8]>(bytes.data() + i);
    c = Step8(c, block);
  }
  for (; i < bytes.size(); ++i)
    c = Step(c, bytes[i]);
  return c;
}

}  // namespace vexo
