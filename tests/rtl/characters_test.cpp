#include "vexo/rtl/characters.h"

#include <gtest/gtest.h>

namespace vexo::rtl {
namespace {

TEST(Characters, DigitValuesStopAtTheBaseAndAtTheLetterRangesEdges) {
  struct Case {
    char32_t c;
    int base36;
    int hex;
  };
  const Case cases[] = {
      {U'0', 0, 0},      {U'9', 9, 9},   {U'a', 10, 10}, {U'F', 15, 15},   {U'f', 15, 15}, {U'g', 16, -1},
      {U'Z', 35, -1},    {U'z', 35, -1}, {U'/', -1, -1}, {U':', -1, -1},   {U'@', -1, -1}, {U'[', -1, -1},
      {U'`', -1, -1},    {U'{', -1, -1}, {0, -1, -1},    {0xFF10, -1, -1},  // a full-width digit is not one
      {0x10030, -1, -1},  // nor is a code point whose low bits are "0"
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DigitValue(c.c), c.base36) << static_cast<uint32_t>(c.c);
    EXPECT_EQ(HexDigitValue(c.c), c.hex) << static_cast<uint32_t>(c.c);
  }
  EXPECT_EQ(DigitValue(U'9', 10), 9);
  EXPECT_EQ(DigitValue(U'a', 10), -1);
}

TEST(Characters, SurrogateRangesAndPairs) {
  EXPECT_FALSE(IsHighSurrogate(0xD7FF));
  EXPECT_TRUE(IsHighSurrogate(0xD800));
  EXPECT_TRUE(IsHighSurrogate(0xDBFF));
  EXPECT_FALSE(IsHighSurrogate(0xDC00));
  EXPECT_TRUE(IsLowSurrogate(0xDC00));
  EXPECT_TRUE(IsLowSurrogate(0xDFFF));
  EXPECT_FALSE(IsLowSurrogate(0xE000));
  EXPECT_TRUE(IsSurrogate(0xD800) && IsSurrogate(0xDFFF));
  EXPECT_FALSE(IsSurrogate(0xD7FF) || IsSurrogate(0xE000));
  EXPECT_EQ(CombineSurrogates(0xD800, 0xDC00), U'\U00010000');
  EXPECT_EQ(CombineSurrogates(0xD83D, 0xDE00), U'\U0001F600');
  EXPECT_EQ(CombineSurrogates(0xDBFF, 0xDFFF), U'\U0010FFFF');
}

// A pair reads as one code point; a lone half, a pair cut off at the end or halves in the wrong
// order stand for themselves, one unit each.
TEST(Characters, CodePointsAtAPositionInText) {
  const std::u16string_view text =
      u"a\U0001F600\xDC00\xD800"
      u"b\xD83D";
  struct Case {
    size_t at;
    char32_t code;
    size_t length;
  };
  const Case cases[] = {{0, U'a', 1},   {1, U'\U0001F600', 2}, {2, 0xDE00, 1}, {3, 0xDC00, 1},
                        {4, 0xD800, 1}, {5, U'b', 1},          {6, 0xD83D, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.at);
    EXPECT_EQ(CodePointAt(text, c.at), c.code);
    EXPECT_EQ(CodePointLength(text, c.at), c.length);
    EXPECT_EQ(StartsSurrogatePair(text, c.at), c.length == 2);
  }
}

}  // namespace
}  // namespace vexo::rtl
