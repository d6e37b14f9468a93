#include "vexo/core/base/crc32.h"

#include <gtest/gtest.h>

namespace vexo {
namespace {

// Expected values: python3 zlib.crc32(bytes) ^ 0xFFFFFFFF.
TEST(CalcStrCRC32, SumsLowBytesUpToTheFirstZeroUnit) {
  struct Case {
    String text;
    uint32_t expected;
  };
  const Case cases[] = {
      {u"", 0xFFFFFFFFu},
      {u"abc", 0xCADBBE3Du},
      {u"123456789", 0x340BC6D9u},
      {u"The quick brown fox jumps over the lazy dog", 0xBEB05CC6u},
      {u"é", 0xF42B4AAEu},                  // byte E9
      {u"€", 0xF29DFFB1u},                  // U+20AC: only its low byte AC counts
      {u"\u0161", 0x174841BCu},             // U+0161 sums like "a"
      {String(u"ab\0cd", 5), 0x617CB792u},  // like "ab"
      // Past eight units: a zero inside a block of eight still ends the sum, low bytes only count.
      {String(u"0123456789ab\0cdefghij", 22), 0xF9DC36CDu},
      {u"01234567890123456789€", 0x04D85050u},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CalcStrCRC32(c.text), c.expected) << ::testing::PrintToString(c.text);
}

TEST(CalcBytesCRC32, SumsEveryByteIncludingZeros) {
  rtl::TBytes all(256);
  for (size_t i = 0; i < all.size(); ++i)
    all[i] = static_cast<uint8_t>(i);
  EXPECT_EQ(CalcBytesCRC32({}), 0xFFFFFFFFu);
  EXPECT_EQ(CalcBytesCRC32({'a', 'b', 0, 'c', 'd'}), 0x08AFF4B2u);
  EXPECT_EQ(CalcBytesCRC32(all), 0xD6FA738Cu);
}

}  // namespace
}  // namespace vexo
