/*
 * Checks the HTML text and attribute encoders against fixed tables and random input, then the
 * character classification used for text direction. The encoders are tried in their returning and
 * appending forms, with the size count and the two escape tables that go with them. A round trip
 * closes that part: random text is encoded, handed to the tokenizer and must come back unchanged,
 * as a text token and as an attribute value. The direction tests are independent of the encoders
 * and share no state with them.
 */
#include "vexo/core/html/html_encode.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>

#include "vexo/core/base/fast_string.h"
#include "vexo/core/html/char_bidi.h"
#include "vexo/core/html/html_tokenizer.h"

namespace vexo {
namespace {

using namespace std::literals;

// The two encoders differ in reach. The text form writes a name for U+2014, U+2122 and U+2202 and
// a six-digit hex reference for a code point above U+FFFF, while the attribute form copies all of
// these. Attribute values gain the escape for the double quote, which text leaves alone.
TEST(HtmlEncoders, EncodeTextAndAttributeValues) {
  const struct {
    String Input;
    String Text;       // HtmlEncode
    String Attribute;  // HtmlEncodeAttr
  } cases[] = {
      {u"plain \u00E9 \u03A9\u03BB \u0416 \"q\"", u"plain \u00E9 \u03A9\u03BB \u0416 \"q\"",
       u"plain \u00E9 \u03A9\u03BB \u0416 &quot;q&quot;"},
      {u"a&b<c>d\u00A0", u"a&amp;b&lt;c&gt;d&nbsp;", u"a&amp;b&lt;c&gt;d&nbsp;"},
      {u"\u2014\u2122\u2202", u"&mdash;&TRADE;&part;", u"\u2014\u2122\u2202"},
      {u"x\U0001F600y", u"x&#x01F600;y", u"x\U0001F600y"},
      {u"\U0010FFFF", u"&#x10FFFF;", u"\U0010FFFF"},
      // A high surrogate without its low partner is copied; the next unit stands on its own.
      {u"\xD83Dx"s, u"\xD83Dx"s, u"\xD83Dx"s},
      {u"a\xD83D"s, u"a\xD83D"s, u"a\xD83D"s},
      {u"\xD83D\xD83D\xDE00"s, u"\xD83D&#x01F600;"s, u"\xD83D\xD83D\xDE00"s},
      {u"\xDE00<"s, u"\xDE00&lt;"s, u"\xDE00&lt;"s},
      {u"", u"", u""},
  };
  for (const auto& c : cases) {
    // Each 16-bit unit is narrowed to a char here, so the trace is readable for ASCII inputs and
    // just a rough hint for the others.
    SCOPED_TRACE(std::string(c.Input.begin(), c.Input.end()));
    EXPECT_EQ(HtmlEncode(c.Input), c.Text);
    EXPECT_EQ(HtmlEncodeAttr(c.Input), c.Attribute);
    // The overhead is the growth in 16-bit units, not the final size. For the second row, "&" adds
    // 4, "<" and ">" add 3 each and U+00A0 adds 5, so 8 units become 23 and the overhead is 15.
    EXPECT_EQ(HtmlEncodeNodeOverhead(c.Input), static_cast<int32_t>(c.Text.size() - c.Input.size()));
    TFastString appended(4);
    HtmlEncodeTo(appended, c.Input);
    EXPECT_EQ(appended.AsString(), c.Text);
    // A wrong count from the caller changes nothing.
    for (int32_t extra : {0, 1, 3, 1000}) {
      EXPECT_EQ(HtmlEncode(c.Input, extra), c.Text);
      EXPECT_EQ(HtmlEncodeAttr(c.Input, extra), c.Attribute);
    }
  }
}

// Text and values are scanned in blocks: each character at every place around the block size, as
// the text and the attribute encoders write it, and the appending forms write the same text.
TEST(HtmlEncoders, EscapesAnywhereInALongText) {
  const struct {
    String Char, Text, Attribute;
  } escapes[] = {
      {u"\"", u"\"", u"&quot;"},
      {u"&", u"&amp;", u"&amp;"},
      {u"<", u"&lt;", u"&lt;"},
      {u">", u"&gt;", u"&gt;"},
      {u"\u00A0", u"&nbsp;", u"&nbsp;"},
      {u"\u2014", u"&mdash;", u"\u2014"},
      {u"\U0001F600", u"&#x01F600;", u"\U0001F600"},
      {u"\u0416", u"\u0416", u"\u0416"},
  };
  for (const auto& e : escapes) {
    // The padding adds up to 19 units, so the tested character visits each place from the first to
    // the last of the string while the total length stays the same.
    for (size_t at = 0; at < 20; ++at) {
      const String before(at, u'v'), after(19 - at, u'w');
      const String value = before + e.Char + after;
      EXPECT_EQ(HtmlEncode(value), before + e.Text + after) << at;
      EXPECT_EQ(HtmlEncodeAttr(value), before + e.Attribute + after) << at;
      TFastString text(64), attribute(64);
      HtmlEncodeTo(text, value);
      HtmlEncodeAttrTo(attribute, value);
      EXPECT_EQ(text.AsString(), before + e.Text + after) << at;
      EXPECT_EQ(attribute.AsString(), before + e.Attribute + after) << at;
    }
  }
}

TEST(HtmlEncoders, UnchangedTextComesBackWithoutACopy) {
  String text(1000, u'x');
  // Comparing addresses, not contents, is what shows that the buffer moved in is the one handed
  // back.
  const Char* data = text.data();
  text = HtmlEncode(std::move(text));
  EXPECT_EQ(text.data(), data);
  text = HtmlEncodeAttr(std::move(text));
  EXPECT_EQ(text.data(), data);
}

TEST(HtmlEncoders, EscapeTables) {
  // A table entry is the number of units an escape adds: "&amp;" is 5 units in place of 1, which
  // gives 4, and "&nbsp;" is 6 in place of 1, which gives 5. A zero means the character is copied.
  for (int c = 0; c < 256; ++c) {
    int text = 0;
    if (c == '&') text = 4;
    if (c == '<' || c == '>') text = 3;
    if (c == 0xA0) text = 5;
    EXPECT_EQ(HtmlEncodeTable[c], text) << c;
    EXPECT_EQ(HtmlEncodeAttrTable[c], c == '"' ? 5 : text) << c;
  }
}

// Random BMP text that starts with a letter, without U+0000 and surrogates, weighted towards
// the characters the encoders change.
String HtmlEncRandomText(std::mt19937& rng) {
  static constexpr char16_t kSpecial[] = u"&<>\"'\u00A0;#\u2014\u2122\u2202\u00E9\u03B1 \n";
  std::uniform_int_distribution<int> length(1, 40);
  std::uniform_int_distribution<int> pick(0, 3);
  // Both bounds are inclusive and std::size counts the terminating zero, so the last usable index
  // is the size minus 2.
  std::uniform_int_distribution<int> special(0, std::size(kSpecial) - 2);
  std::uniform_int_distribution<int> ascii(1, 0x7F);
  // The range is shortened by the 0x800 surrogates, which are stepped over below: a draw of 0xD800
  // becomes 0xE000 and the highest draw, 0xF7FF, becomes 0xFFFF.
  std::uniform_int_distribution<int> bmp(1, 0xFFFF - 0x800);
  String s(1, static_cast<Char>(u'a' + rng() % 26));
  for (int n = length(rng); n > 0; --n) {
    // Of the four equally likely picks one gives a special character, one gives ASCII and the
    // remaining two fall through to the whole BMP.
    switch (pick(rng)) {
      case 0:
        s += kSpecial[special(rng)];
        break;
      case 1:
        s += static_cast<Char>(ascii(rng));
        break;
      default: {
        int c = bmp(rng);
        if (c >= 0xD800) c += 0x800;  // skip the surrogates
        s += static_cast<Char>(c);
      }
    }
  }
  return s;
}

TEST(HtmlEncoders, TokenizingEncodedTextGivesItBack) {
  // A fixed seed repeats the same texts on each run, so the round number in a failure message is
  // enough to find the text again.
  std::mt19937 rng(20240531);
  for (int round = 0; round < 2000; ++round) {
    const String s = HtmlEncRandomText(rng);
    THTMLTokenizer text(HtmlEncode(s));
    ASSERT_TRUE(text.NextToken(true));
    EXPECT_EQ(text.Token.CType, htString);
    ASSERT_EQ(text.Token.Name, s) << "text round " << round;
    // The whole encoded text has to arrive as a single token, with no escape splitting it.
    EXPECT_FALSE(text.NextToken(true));

    THTMLTokenizer attribute(u"<a b=\"" + HtmlEncodeAttr(s) + u"\">");
    // Skips the tokens before the attribute value. If no string token turns up, the loop ends with
    // the input and the name comparison below reports it.
    while (attribute.NextToken(true) && attribute.Token.CType != htString) {
    }
    ASSERT_EQ(attribute.Token.Name, s) << "attribute round " << round;
  }
}

// Several rows sit on either side of a change: 0x7E is neutral but 0x7F is left-to-right, 0x2000
// is left-to-right but 0x2001 is neutral, and 0x0700 is left-to-right between right-to-left
// neighbours.
TEST(HtmlBidi, CharBidiTakesTheFirstMatchingRule) {
  const struct {
    Char c;
    THtTextRunBidi Bidi;
  } cases[] = {
      {u'5', bdWeakLRT},   {u'a', bdLTR},       {u'Z', bdLTR},   {u'!', bdNeutral}, {u' ', bdNeutral},
      {0x7E, bdNeutral},   {0x7F, bdLTR},       {0xE9, bdLTR},   {0x05D0, bdRTL},   {0xFB1D, bdRTL},
      {0xFB4F, bdRTL},     {0x0627, bdRTL},     {0x0750, bdRTL}, {0x08A0, bdRTL},   {0xFB50, bdRTL},
      {0xFE8D, bdRTL},     {0xFEFF, bdRTL},     {0x0700, bdLTR}, {0x2000, bdLTR},   {0x2001, bdNeutral},
      {0x3042, bdNeutral}, {0xFF00, bdNeutral},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CharBidi(c.c), c.Bidi) << std::hex << static_cast<int>(c.c);
}

TEST(HtmlBidi, ModifiersAreTheNineArabicMarks) {
  int modifiers = 0;
  // The counter is an int because a 16-bit one would wrap to 0 after 0xFFFF and the loop would not
  // end. Each true result adds 1 to the sum.
  for (int c = 0; c <= 0xFFFF; ++c)
    modifiers += IsCharModifier(static_cast<Char>(c));
  EXPECT_EQ(modifiers, 9);
  EXPECT_TRUE(IsCharModifier(0x064B));
  EXPECT_TRUE(IsCharModifier(0x0653));
  EXPECT_FALSE(IsCharModifier(0x0654));
}

}  // namespace
}  // namespace vexo
