/*
 * Pins Base64 encoding and decoding for byte arrays, narrow strings and UTF-16 strings. Known
 * vectors are encoded and decoded again, so the two directions check each other. Longer inputs
 * then show the line breaks, what decoding skips and where it stops.
 */
#include "vexo/core/base/base64_strings.h"

#include <gtest/gtest.h>

namespace vexo {
namespace {

TEST(Base64Strings, Rfc4648Vectors) {
  struct Case {
    std::string bytes;
    std::string text;
  };
  const Case cases[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
  };
  for (const auto& c : cases) {
    const rtl::TBytes bytes(c.bytes.begin(), c.bytes.end());
    const String text(c.text.begin(), c.text.end());
    EXPECT_EQ(Base64EncodeString(c.bytes), c.text);
    EXPECT_EQ(Base64EncodeBytes(bytes), text);
    EXPECT_EQ(Base64DecodetoBytes(text), bytes);
  }
}

TEST(Base64Strings, LinesBreakAfterEvery76Characters) {
  const std::string line = Base64EncodeString(std::string(57, 'x'));
  EXPECT_EQ(line.size(), 76u);
  EXPECT_EQ(line.find('\r'), std::string::npos);

  // The first 57 bytes make 57 / 3 * 4 = 76 characters, a full line. The 58th byte makes a padded
  // group of four, so CR LF goes in between and the total is 82.
  const String twoLines = Base64EncodeBytes(rtl::TBytes(58, 'x'));
  ASSERT_EQ(twoLines.size(), 76u + 2 + 4);
  EXPECT_EQ(twoLines.substr(76, 2), u"\r\n");
  EXPECT_EQ(Base64DecodetoBytes(twoLines), rtl::TBytes(58, 'x'));
}

TEST(Base64Strings, DecodersSkipForeignCharactersAndStopAtPadding) {
  const auto decoded = [](const String& s) {
    const rtl::TBytes bytes = Base64DecodetoBytes(s);
    return std::string(bytes.begin(), bytes.end());
  };
  EXPECT_EQ(decoded(u"Zm9v\r\nYmFy"), "foobar");
  // The "!" is skipped, "Zg" yields "f", and the "=" ends decoding before "Zm9v" is reached.
  EXPECT_EQ(decoded(u"Z!g=Zm9v"), "f");
  EXPECT_EQ(decoded(u"@@@ \u00E9"), "");
}

TEST(Base64Strings, StringsTravelAsUtf8) {
  EXPECT_EQ(Base64EncodeString(String(u"\u00E9")), u"w6k=");  // C3 A9
  String text;
  for (int i = 0; i < 20; ++i)
    text += u"Grüße \U0001F600 ";
  // One repeat is 13 bytes in UTF-8, so 260 bytes give 348 characters and the round trip crosses
  // several line breaks.
  const String encoded = Base64EncodeString(text);
  EXPECT_NE(encoded.find(u"\r\n"), String::npos);
  EXPECT_EQ(Base64DecodeString(encoded), text);
}

}  // namespace
}  // namespace vexo
