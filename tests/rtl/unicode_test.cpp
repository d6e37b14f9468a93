#include "vexo/rtl/unicode.h"

#include <gtest/gtest.h>

namespace vexo::rtl {
namespace {

TEST(Unicode, Utf8RoundTripsEveryPlane) {
  const String text = u"a\u00e9\u20ac\U0001F600";
  EXPECT_EQ(UTF8Encode(text), "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
  EXPECT_EQ(UTF8Decode(UTF8Encode(text)), text);
}

TEST(Unicode, IllFormedInputBecomesReplacementCharacter) {
  struct Case {
    std::string bytes;
    String decoded;
  };
  const Case cases[] = {
      {"\xC3", u"\uFFFD"},                  // truncated sequence
      {"\xC0\xAF", u"\uFFFD\uFFFD"},        // overlong
      {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},  // encoded surrogate
      {"a\xFF" "b", u"a\uFFFDb"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(UTF8Decode(c.bytes), c.decoded);
    EXPECT_FALSE(IsValidUTF8(c.bytes));
  }
  EXPECT_EQ(UTF8Encode(u"\xD800x"), "\xEF\xBF\xBDx");  // lone surrogate
}

}  // namespace
}  // namespace vexo::rtl
