#include "vexo/rtl/unicode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vexo::rtl {
namespace {

TEST(Unicode, Utf8RoundTripsEveryPlane) {
  const String text = u"a\u00e9\u20ac\U0001F600";
  EXPECT_EQ(UTF8Encode(text), "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
  EXPECT_EQ(UTF8Decode(UTF8Encode(text)), text);
}

// ASCII runs are narrowed in blocks, the string growing a window at a time: every run length
// around the block size and around the window, each followed by characters that are not ASCII.
TEST(Unicode, Utf8EncodesAcrossAsciiRunsOfEveryLength) {
  std::vector<size_t> runs = {1023, 1024, 1025, 2047, 2048, 2049};
  for (size_t run = 0; run <= 40; ++run)
    runs.push_back(run);
  for (const size_t run : runs) {
    const String text = String(run, u'x') + u"\u00e9" + String(run, u'y') + u"\u0100" + String(run, u'z') +
                        std::u16string(1, u'\xD800') + String(run, u'w');
    const std::string expected = std::string(run, 'x') + "\xC3\xA9" + std::string(run, 'y') + "\xC4\x80" +
                                 std::string(run, 'z') + "\xEF\xBF\xBD" + std::string(run, 'w');
    EXPECT_EQ(UTF8Encode(text), expected) << run;
  }
}

// ASCII runs are widened in blocks: every run length around the block size, then a character
// of each other length, a stray byte at the end of a run, and the text's end.
TEST(Unicode, Utf8DecodesAcrossAsciiRunsOfEveryLength) {
  for (size_t run = 0; run <= 40; ++run) {
    const String ascii(run, u'x');
    const String text = ascii + u"\u00e9" + ascii + u"\u20ac" + ascii + u"\U0001F600" + ascii;
    EXPECT_EQ(UTF8Decode(UTF8Encode(text)), text) << run;
    EXPECT_EQ(UTF8Decode(std::string(run, 'x') + "\xFF" + std::string(run, 'y')),
              ascii + u"\uFFFD" + String(run, u'y'))
        << run;
  }
}

TEST(Unicode, IllFormedInputBecomesReplacementCharacter) {
  struct Case {
    std::string bytes;
    String decoded;
  };
  const Case cases[] = {
      {"\xC3", u"\uFFFD"},                      // truncated sequence
      {"\xC0\xAF", u"\uFFFD\uFFFD"},            // overlong
      {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},  // encoded surrogate
      {"a\xFF"
       "b",
       u"a\uFFFDb"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(UTF8Decode(c.bytes), c.decoded);
    EXPECT_FALSE(IsValidUTF8(c.bytes));
  }
  EXPECT_EQ(UTF8Encode(u"\xD800x"), "\xEF\xBF\xBDx");  // lone surrogate
}

TEST(Unicode, AppendersWriteEachEncodingLengthAtItsBoundaries) {
  struct Case {
    char32_t cp;
    std::string utf8;
    String utf16;
  };
  const Case cases[] = {
      {0x7F, "\x7F", u"\u007F"},
      {0x80, "\xC2\x80", u"\u0080"},
      {0x7FF, "\xDF\xBF", u"\u07FF"},
      {0x800, "\xE0\xA0\x80", u"\u0800"},
      {0xFFFF, "\xEF\xBF\xBF", u"\uFFFF"},
      {0x10000, "\xF0\x90\x80\x80", u"\U00010000"},
      {0x10FFFF, "\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
  };
  for (const Case& c : cases) {
    std::string utf8 = "<";
    AppendUTF8(utf8, c.cp);
    EXPECT_EQ(utf8, "<" + c.utf8) << std::hex << static_cast<uint32_t>(c.cp);
    String utf16 = u"<";
    AppendUTF16(utf16, c.cp);
    EXPECT_EQ(utf16, u"<" + c.utf16) << std::hex << static_cast<uint32_t>(c.cp);
  }
}

}  // namespace
}  // namespace vexo::rtl
