/*
 * Checks the Base64 encoder and decoder against fixed pairs and against each other. Plain bytes go
 * in as a string, come out as padded and wrapped text, and are decoded again from both narrow and
 * UTF-16 input.
 */
#include "vexo/rtl/base64.h"

#include <gtest/gtest.h>

namespace vexo::rtl {
namespace {

TEST(Base64, Rfc4648Vectors) {
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
  };
  for (const auto& [plain, encoded] : cases) {
    EXPECT_EQ(Base64Encode(plain), encoded);
    EXPECT_EQ(Base64Decode(encoded), plain);
    EXPECT_EQ(Base64Decode(std::u16string(encoded.begin(), encoded.end())), plain);
  }
}

TEST(Base64, EveryByteValueRoundTrips) {
  // Counting down from 255 leaves the zero byte last, so a decoder that stopped at a terminator
  // would lose it.
  std::string bytes(256, '\0');
  for (int i = 0; i < 256; ++i)
    bytes[i] = static_cast<char>(255 - i);
  EXPECT_EQ(Base64Decode(Base64Encode(bytes)), bytes);
}

TEST(Base64, LinesBreakAfterEvery76CharactersButNotAtTheEnd) {
  const std::string full(57, 'x');  // exactly 76 characters
  EXPECT_EQ(Base64Encode(full).size(), 76u);
  EXPECT_EQ(Base64Encode(full).find('\r'), std::string::npos);

  // 58 bytes are 19 groups of three and one byte over: 76 characters, a break, then four padded
  // characters.
  const std::string encoded58 = Base64Encode(std::string(58, 'x'));
  EXPECT_EQ(encoded58.size(), 76u + 2 + 4);
  EXPECT_EQ(encoded58.substr(76, 2), "\r\n");
  EXPECT_EQ(encoded58.substr(78), "eA==");
  EXPECT_EQ(Base64Decode(encoded58), std::string(58, 'x'));

  const std::string twoLines = Base64Encode(std::string(114, 'x'));
  EXPECT_EQ(twoLines.size(), 76u + 2 + 76);
  EXPECT_EQ(twoLines.substr(76, 2), "\r\n");

  // With false the breaks go: 20 groups of four characters.
  EXPECT_EQ(Base64Encode(std::string(58, 'x'), false).size(), 80u);
}

TEST(Base64, DecodingSkipsForeignCharactersAndStopsAtPadding) {
  const std::pair<std::u16string, std::string> cases[] = {
      {u"Zm9v\r\nYmFy", "foobar"},
      {u" Z m\t9*v ", "foo"},
      {u"\u0141Zm9v\u015A", "foo"},  // units beyond ASCII are skipped, not cut to their low byte
      {u"Zg==Zm9v", "f"},
      {u"Zm8=junk", "fo"},
      {u"Zm9vY", "foo"},  // a lone trailing character carries no whole byte
      {u"====", ""},
  };
  for (const auto& [text, plain] : cases) {
    EXPECT_EQ(Base64Decode(text), plain);
  }
  // The foreign bytes fall inside a group, which resumes after them. The literal is split because
  // 9 would otherwise extend the hex escape.
  EXPECT_EQ(Base64Decode(std::string_view("Zm\xC3\xA9\xFF"
                                          "9v")),
            "foo");
}

}  // namespace
}  // namespace vexo::rtl
