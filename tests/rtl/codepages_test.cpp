/*
 * Converts text between bytes and UTF-16 in single-byte, multi-byte and UTF-8 code pages and
 * checks the result, mostly in both directions. Most tests walk a table of cases through
 * BytesToString, StringToBytes or both. They share the default system code page, which is expected
 * to be 1252 at the start, so the test that changes it sets it back.
 */
#include "vexo/rtl/codepages.h"

#include <gtest/gtest.h>

#include "vexo/rtl/exceptions.h"

namespace vexo::rtl {
namespace {

constexpr uint32_t kCodePagesSingleByte[] = {874,   1250,  1251,  1252,  1253,  1254,  1255,  1256,
                                             1257,  1258,  20866, 21866, 28591, 28592, 28593, 28594,
                                             28595, 28596, 28597, 28598, 28599, 28605};

TEST(CodePages, EverySingleBytePageRoundTripsAllBytes) {
  std::string bytes(256, '\0');
  for (int i = 0; i < 256; ++i)
    bytes[i] = static_cast<char>(i);
  for (const uint32_t codePage : kCodePagesSingleByte) {
    SCOPED_TRACE(codePage);
    // The 256 bytes come back unchanged only if no two of them decode to the same character, so
    // the bytes a page leaves undefined need distinct characters too.
    const String text = BytesToString(bytes, codePage);
    ASSERT_EQ(text.size(), 256u);
    EXPECT_EQ(StringToBytes(text, codePage), bytes);
  }
}

TEST(CodePages, KnownSingleByteMappingsBothWays) {
  struct Case {
    uint32_t codePage;
    uint8_t byte;
    Char unit;
  };
  const Case cases[] = {
      {1252, 0x80, u'\u20AC'},
      {1252, 0x81, u'\u0081'},  // a hole ICU already maps to its C1 control
      {1251, 0xC0, u'\u0410'},
      {1250, 0x8A, u'\u0160'},
      {874, 0xA1, u'\u0E01'},
      {20866, 0xC1, u'\u0430'},
      {20866, 0xE1, u'\u0410'},
      {21866, 0xA4, u'\u0454'},
      {28591, 0xE9, u'\u00E9'},
      {28605, 0xA4, u'\u20AC'},
      // Holes: U+F700 + byte.
      {1253, 0xD2, u'\uF7D2'},
      {1253, 0xFF, u'\uF7FF'},
      {1257, 0xA1, u'\uF7A1'},
      {1255, 0xD9, u'\uF7D9'},
  };
  for (const Case& c : cases) {
    // Braced to int because a uint8_t would be streamed as a character, not as a number.
    SCOPED_TRACE(testing::Message() << c.codePage << " byte " << int{c.byte});
    const std::string byte(1, static_cast<char>(c.byte));
    EXPECT_EQ(BytesToString(byte, c.codePage), String(1, c.unit));
    EXPECT_EQ(StringToBytes(String(1, c.unit), c.codePage), byte);
  }
}

TEST(CodePages, CharactersAPageLacksBecomeQuestionMarks) {
  struct Case {
    uint32_t codePage;
    String text;
    std::string bytes;
  };
  const Case cases[] = {
      {1252, u"a\u4E2Db", "a?b"}, {1252, u"\U0001F600!", "?!"},  // one mark for the whole pair
      {1252, u"\xD800x", "?x"},                                  // lone surrogate
      {1252, u"\uF7D2", "?"},                                    // a hole of 1253 is no character of 1252
      {932, u"a\u0E01", "a?"},    {936, u"\xDC00", "?"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.codePage);
    // Only encoding is checked, since a question mark no longer tells which character it replaced.
    EXPECT_EQ(StringToBytes(c.text, c.codePage), c.bytes);
  }
}

TEST(CodePages, MultiBytePagesThroughIcu) {
  struct Case {
    uint32_t codePage;
    std::string bytes;
    String text;
  };
  // In the 950 case the "z" also ends the hex escape before it; a letter from "a" to "f" there
  // would be read as another digit.
  const Case cases[] = {
      {932, "\x93\xFA\x96\x7B", u"\u65E5\u672C"},
      {936, "a\xD6\xD0\xCE\xC4", u"a\u4E2D\u6587"},
      {949, "\xC7\xD1", u"\uD55C"},
      {950, "\xA4\xA4z", u"\u4E2Dz"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.codePage);
    EXPECT_EQ(BytesToString(c.bytes, c.codePage), c.text);
    EXPECT_EQ(StringToBytes(c.text, c.codePage), c.bytes);
  }
  EXPECT_EQ(BytesToString("a\x81", 932), u"a\uFFFD");  // a lead byte without its trail byte
  EXPECT_EQ(BytesToString("", 936), u"");
}

TEST(CodePages, Utf8) {
  // The emoji is two UTF-16 units but one four-byte sequence; encoding each surrogate by itself
  // would give six bytes.
  EXPECT_EQ(BytesToString("\xC3\xA9\xF0\x9F\x98\x80", CP_UTF8), u"\u00E9\U0001F600");
  EXPECT_EQ(StringToBytes(u"\u00E9\U0001F600", CP_UTF8), "\xC3\xA9\xF0\x9F\x98\x80");
  EXPECT_EQ(BytesToString("a\xFF", CP_UTF8), u"a\uFFFD");
}

TEST(CodePages, CodePageZeroFollowsTheSystemDefault) {
  EXPECT_EQ(DefaultSystemCodePage(), 1252u);
  EXPECT_EQ(BytesToString("\x80", CP_ACP), u"\u20AC");
  SetDefaultSystemCodePage(1251);
  EXPECT_EQ(BytesToString("\xC0", CP_ACP), u"\u0410");
  EXPECT_EQ(StringToBytes(u"\u0410", CP_ACP), "\xC0");
  // A refused page must leave the current default alone, so 1251 is still expected below. CP_ACP
  // is refused as well, because it stands for the default itself.
  EXPECT_THROW(SetDefaultSystemCodePage(1234), EEncodingError);
  EXPECT_THROW(SetDefaultSystemCodePage(CP_ACP), EEncodingError);
  EXPECT_EQ(DefaultSystemCodePage(), 1251u);
  // Failed EXPECT checks do not leave the test, so this line is still reached after one.
  SetDefaultSystemCodePage(1252);
}

TEST(CodePages, UnknownPagesRaise) {
  // 1259 lies just past the supported 1258, and 28600 between the supported 28599 and 28605, so a
  // plain range check would not pass here.
  for (const uint32_t codePage : {1u, 437u, 1200u, 1259u, 28600u, 65000u}) {
    SCOPED_TRACE(codePage);
    EXPECT_FALSE(IsCodePageSupported(codePage));
    EXPECT_THROW(BytesToString("a", codePage), EEncodingError);
    EXPECT_THROW(StringToBytes(u"a", codePage), EEncodingError);
  }
  EXPECT_TRUE(IsCodePageSupported(28605));
  EXPECT_TRUE(IsCodePageSupported(CP_UTF8));
}

}  // namespace
}  // namespace vexo::rtl
