#include "vexo/style/css/css_tokenizer.h"

#include <gtest/gtest.h>

#include "css_test_util.h"

namespace vexo {
namespace {

using csstest::Describe;
using csstest::Tokenize;
using csstest::U;

TEST(CSSTokenizer, DispatchEscapesStringsAndUrls) {
  struct Case {
    String text;
    std::string tokens;
  };
  const Case cases[] = {
      // one-character tokens and blanks
      {u"( ) , : ; [ ] { }",
       "(\'(\' space' ' )')' space' ' ,',' space' ' :':' space' ' ;';' space' ' ['[' "
       "space' ' ]']' space' ' {'{' space' ' }'}'"},
      {u"a \t\r\n b", "ident'a' space' \t\r\n ' ident'b'"},
      // hyphen, point, slash, at, hash
      {u"-a --x -5 -.5", "ident'-a' space' ' ident'--x' space' ' num'-5' space' ' num'-.5'"},
      {u".a .5", "delim'.' ident'a' space' ' num'.5'"},
      // a plus sign starts a number only before a digit or a point and a digit
      {u"+5 +.5px a+b +.a",
       "num'+5' space' ' dim'+.5px' space' ' ident'a' delim'+' ident'b' space' ' "
       "delim'+' delim'.' ident'a'"},
      {u"/*c*/ / a /*open", "comment'c' space' ' delim'/' space' ' ident'a' space' ' comment'open'"},
      {u"@media @ #abc #", "at'@media' space' ' at'@' space' ' hash'abc' space' ' hash''"},
      {u"_x !*>+~=|^$<%",
       "ident'_x' space' ' delim'!' delim'*' delim'>' delim'+' delim'~' delim'=' delim'|' "
       "delim'^' delim'$' delim'<' delim'%'"},
      // every character beyond ASCII goes on an identifier, Latin-1 letters too
      {U("aéb é 一二"), "ident'aéb' space' ' ident'é' space' ' ident'一二'"},
      // U+0000 inside the text is a delimiter, not the end
      {String(u"a\0b", 3), std::string("ident'a' delim'") + '\0' + "' ident'b'"},
      // escapes: hex (no blank taken after), surrogate pairs, beyond U+10FFFF, CR LF, other, end
      {u"\\41 b", "ident'A' space' ' ident'b'"},
      {u"\\1F600x", "ident'\xF0\x9F\x98\x80x'"},
      {u"\\110000z", "ident'\xEF\xBF\xBDz'"},
      {u"a\\\r\nb", "ident'ab'"},
      {u"\\g\\(\\", "ident'g('"},
      {u"'a\\\r\nb'", "string'ab'"},
      {u"'a\\\nb'", "string'ab'"},
      // strings: escaped quote, CR or LF ends (not taken), end of text, trailing backslash
      {u"'it\\'s' x", "string'it's' space' ' ident'x'"},
      {u"\"a\\\"b\"", "string'a\"b'"},
      {u"'a\rb", "string'a' space'\r' ident'b'"},
      {u"'a\nb", "string'a' space'\n' ident'b'"},
      {u"'abc", "string'abc'"},
      {u"'ab\\", "string'ab'"},
      // url( forms: quoted stops on the ")", empty leaves it, unquoted is trimmed and takes it
      {u"url(a.png)x", "url'a.png' ident'x'"},
      {u"URL(  a b  ) k", "url'a b' space' ' ident'k'"},
      {u"url('x y') z", "url'x y' )')' space' ' ident'z'"},
      {u"url(\"a\" junk) k", "url'a' )')' space' ' ident'k'"},
      {u"url('a\\')", "url'a\\' )')'"},
      {u"url() u", "url'' )')' space' ' ident'u'"},
      {u"url(a", "url'a'"},
      {u"rgb(1)", "fn'rgb' ('(' num'1' )')'"},
      {u"url (x)", "ident'url' space' ' ('(' ident'x' )')'"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Describe(Tokenize(c.text)), c.tokens) << rtl::UTF8Encode(c.text);
  }
}

TEST(CSSTokenizer, NumbersPercentagesAndUnits) {
  struct Case {
    const char16_t* text;
    TCSSTokenType kind;
    const char16_t* name;
    float value;
    TMeasureUnit unit;
    bool convert = true;
  };
  const Case cases[] = {
      {u"12", ctNumber, u"12", 12, muNone},
      {u"1e3", ctNumber, u"1e3", 1000, muNone},
      {u"1.5e-2", ctNumber, u"1.5e-2", 0.015f, muNone},
      {u"1e40", ctNumber, u"1e40", 1, muNone},  // an exponent of 38 or more is ignored
      {u"1e38", ctNumber, u"1e38", 1, muNone},
      {u"1e37", ctNumber, u"1e37", 1e37f, muNone},
      {u"100000000000000000000000000000000000000", ctNumber, u"100000000000000000000000000000000000000", 0,
       muNone},  // 39 digits: 1e38 does not fit
      {u"12345678901234567890123456789012345678", ctNumber, u"12345678901234567890123456789012345678",
       1.2345679e37f, muNone},
      {u"5%", ctPercentage, u"5%", 5, muPercent},
      {u"5 %", ctPercentage, u"5 %", 5, muPercent},
      {u"5;%", ctPercentage, u"5;%", 5, muPercent},
      {u"10px", ctDimension, u"10px", 10, muPX},
      {u"1PX", ctDimension, u"1PX", 1, muPX},
      {u"1pt", ctDimension, u"1pt", 1, muPt},
      {u"1pc", ctDimension, u"1pc", 1, muPC},
      {u"1cm", ctDimension, u"1cm", 1, muCM},
      {u"1cms", ctIdent, u"1c", 0, muNone},  // the third letter rules cm out; "c" is a hex digit
      {u"1cm2", ctIdent, u"1c", 0, muNone},
      {u"1mm", ctDimension, u"1mm", 1, muMM},
      {u"1in)", ctDimension, u"1in", 1, muIN},
      {u"1inch", ctIdent, u"1", 0, muNone},
      {u"2em", ctDimension, u"2em", 2, muEM},
      {u"2emx", ctIdent, u"2e", 0, muNone},
      {u"1ex", ctDimension, u"1ex", 1, muEX},
      {u"1ms", ctDimension, u"1ms", 1, muMS},
      {u"1s", ctDimension, u"1s", 1, muS},
      {u"1sec", ctDimension, u"1sec", 1, muS},
      {u"90deg", ctDimension, u"90deg", 90, muDeg},
      {u"90DEg", ctDimension, u"90DEg", 90, muDeg},
      {u"90deG", ctIdent, u"90de", 0, muNone},
      {u"1rem", ctDimension, u"1rem", 1, muREM},
      {u"1reM", ctIdent, u"1", 0, muNone},
      {u"1vw", ctDimension, u"1vw", 1, muVW},
      {u"1vh", ctDimension, u"1vh", 1, muVH},
      {u"1vmin", ctDimension, u"1vmin", 1, muVH},
      {u"1ch", ctIdent, u"1c", 0, muNone},
      {u"1fr", ctIdent, u"1f", 0, muNone},
      // The other angle units, spelt whole in any case, read as degrees.
      {u"1rad", ctDimension, u"1rad", 57.29578f, muDeg},
      {u"-2RAD", ctDimension, u"-2RAD", -114.59156f, muDeg},
      {u"0.25turn", ctDimension, u"0.25turn", 90, muDeg},
      {u"1Turn)", ctDimension, u"1Turn", 360, muDeg},
      {u"200grad,", ctDimension, u"200grad", 180, muDeg},
      {u"1rads", ctIdent, u"1", 0, muNone},
      {u"1turn2", ctIdent, u"1", 0, muNone},
      {u"1gr", ctIdent, u"1", 0, muNone},
      {u"123abc", ctIdent, u"123abc", 0, muNone},  // hex digits written without "#"
      {u"-2.5px", ctDimension, u"-2.5px", -2.5f, muPX},
      {u"+30px", ctDimension, u"+30px", 30, muPX},
      {u"+.5%", ctPercentage, u"+.5%", 0.5f, muPercent},
      // without conversion the characters are skipped and the value stays 0
      {u"12px", ctDimension, u"12px", 0, muPX, false},
      {u"-1.5%", ctPercentage, u"-1.5%", 0, muPercent, false},
      {u"1e3", ctIdent, u"1e3", 0, muNone, false},
  };
  for (const Case& c : cases) {
    const TCSSTokens tokens = Tokenize(c.text, c.convert);
    ASSERT_FALSE(tokens.empty()) << rtl::UTF8Encode(c.text);
    const TCSSToken& t = tokens.front();
    EXPECT_EQ(t.CType, c.kind) << rtl::UTF8Encode(c.text);
    EXPECT_EQ(t.Name, c.name) << rtl::UTF8Encode(c.text);
    EXPECT_FLOAT_EQ(t.AsFloat(), c.value) << rtl::UTF8Encode(c.text);
    EXPECT_EQ(t.MUnit, c.unit) << rtl::UTF8Encode(c.text);
    EXPECT_EQ(t.EndPos, static_cast<int32_t>(t.Name.size())) << rtl::UTF8Encode(c.text);
  }
  EXPECT_EQ(Describe(Tokenize(u"1.2.3")), "num'1.2' num'.3'");
  EXPECT_EQ(Describe(Tokenize(u"2emx 1cms")), "ident'2e' ident'mx' space' ' ident'1c' ident'ms'");
}

TEST(CSSTokenizer, PositionsAreOneBasedInTheWholeText) {
  const TCSSTokens tokens = Tokenize(u"  a /*x*/ 'b'\n#c");
  struct Span {
    int32_t start, end;
  };
  const Span expected[] = {{3, 3}, {4, 4}, {5, 9}, {10, 10}, {11, 13}, {14, 14}, {15, 16}};
  ASSERT_EQ(tokens.size(), std::size(expected));
  for (size_t i = 0; i < tokens.size(); ++i) {
    EXPECT_EQ(tokens[i].StartPos, expected[i].start) << i;
    EXPECT_EQ(tokens[i].EndPos, expected[i].end) << i;
  }
}

TEST(CSSTokenizer, EndOfTextAndTrailingBlanks) {
  TCSSTokenizer blank(u" \t\n ", true);
  EXPECT_FALSE(blank.NextToken());
  EXPECT_TRUE(blank.Empty);

  TCSSTokenizer tokenizer(u"a  ", true);
  EXPECT_TRUE(tokenizer.NextToken());
  EXPECT_FALSE(tokenizer.NextToken());  // the white-space run ends the text
  EXPECT_EQ(tokenizer.Token.CType, ctSpace);
  EXPECT_EQ(tokenizer.Token.Name, u"  ");
  EXPECT_FALSE(tokenizer.Empty);
  EXPECT_FALSE(tokenizer.NextToken());
  EXPECT_TRUE(tokenizer.Empty);
}

}  // namespace
}  // namespace vexo
