#include "vexo/core/html/html_charset.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "vexo/core/html/html_node.h"
#include "vexo/core/html/html_parser.h"
#include "vexo/rtl/codepages.h"

namespace vexo {
namespace {

using namespace std::literals;

// Bytes as the loader hands them over: read through the system ANSI code page (1252).
String CharsetAnsi(std::string_view Bytes) {
  return rtl::BytesToString(Bytes, 1252);
}

// The text of every text item, and the parser's encoding afterwards.
struct CharsetOutcome {
  String Text;
  THtmlEncoding Encoding;
  uint32_t Codepage;
};

CharsetOutcome CharsetParse(const String& Page, THtmlEncoding Given = heDefault, bool IgnoreMeta = false) {
  THtmlParser parser(Page);
  parser.Encoding = Given;
  parser.IgnoreMetaEncoding = IgnoreMeta;
  String text;
  while (parser.NextItem()) {
    if (parser.TagType == htString) text += parser.Value;
  }
  return {text, parser.Encoding, parser.Codepage};
}

const String kCharsetPri1251 = CharsetAnsi("\xEF\xF0\xE8");              // "при" in 1251
const String kCharsetPriUtf8 = CharsetAnsi("\xD0\xBF\xD1\x80\xD0\xB8");  // "при" in UTF-8
constexpr std::u16string_view kCharsetPri = u"\u043F\u0440\u0438";

TEST(HtmlCharsetMeta, LegacyCodePagesReDecodeTheRest) {
  const String before = u"<title>" + kCharsetPri1251 + u"</title>";
  const String meta = u"<META HTTP-EQUIV=\"content-TYPE\" CONTENT=\"text/html; charset=Windows-1251\">";
  const CharsetOutcome decoded = CharsetParse(before + meta + kCharsetPri1251);
  // Text read before the meta element is the tree's to re-decode; the rest is read again.
  EXPECT_EQ(decoded.Text, kCharsetPri1251 + String(kCharsetPri));
  EXPECT_EQ(decoded.Encoding, heANSI);
  EXPECT_EQ(decoded.Codepage, 1251u);

  EXPECT_EQ(CharsetParse(u"<meta charset=koi8-r>" + CharsetAnsi("\xD0\xD2\xC9")).Text, kCharsetPri);
  EXPECT_EQ(CharsetParse(u"<meta charset=\"\"><meta charset=windows-1251>" + kCharsetPri1251).Text,
            kCharsetPri);
}

TEST(HtmlCharsetMeta, OnlyTheFirstCharsetCounts) {
  const CharsetOutcome second = CharsetParse(u"<meta charset=windows-1251>" + kCharsetPri1251 +
                                             u"<meta charset=koi8-r>" + kCharsetPri1251);
  EXPECT_EQ(second.Text, String(kCharsetPri) + String(kCharsetPri));
  EXPECT_EQ(second.Codepage, 1251u);

  // An unknown page uses up the one time and changes nothing.
  const CharsetOutcome unknown =
      CharsetParse(u"<meta charset=windows-9999>" + kCharsetPri1251 + u"<meta charset=windows-1251>");
  EXPECT_EQ(unknown.Text, kCharsetPri1251);
  EXPECT_EQ(unknown.Encoding, heDefault);
  EXPECT_EQ(unknown.Codepage, 0u);
}

TEST(HtmlCharsetMeta, ReDecodesOnlyWhatTheLoaderReadAsAnsi) {
  const String page = u"<meta charset=windows-1251>" + kCharsetPri1251;
  const CharsetOutcome ignored = CharsetParse(page, heDefault, true);
  EXPECT_EQ(ignored.Text, kCharsetPri1251);
  EXPECT_EQ(ignored.Encoding, heDefault);

  const CharsetOutcome utf8 = CharsetParse(page, heUTF8);
  EXPECT_EQ(utf8.Text, kCharsetPri1251);
  EXPECT_EQ(utf8.Encoding, heUTF8);

  // Characters the ANSI page cannot produce: the text never came from such bytes.
  const CharsetOutcome unicode = CharsetParse(u"<meta charset=windows-1251>\u65E5" + kCharsetPri1251);
  EXPECT_EQ(unicode.Text, u"\u65E5" + kCharsetPri1251);
  EXPECT_EQ(unicode.Encoding, heANSI);

  // Every byte survives the trip through 1252, the five it leaves undefined included.
  const String holes = CharsetAnsi(
      "a\x81\x8D\x8F\x90\x9D"
      "b");
  EXPECT_EQ(CharsetParse(u"<meta charset=windows-1252>" + holes).Text, holes);
  EXPECT_EQ(CharsetParse(u"<meta charset=windows-1252>a\u0081b").Text, u"a\u0081b");
}

TEST(HtmlCharsetMeta, Utf8MetaDecodesTheRestWhenItIsUtf8) {
  const CharsetOutcome cyrillic =
      CharsetParse(u"<meta http-equiv=content-type content='text/html; charset=UTF-8'>" + kCharsetPriUtf8);
  EXPECT_EQ(cyrillic.Text, kCharsetPri);
  EXPECT_EQ(cyrillic.Encoding, heUTF8);

  const CharsetOutcome emoji = CharsetParse(u"<meta charset=utf-8>" + CharsetAnsi("\xF0\x9F\x98\x80 ok"));
  EXPECT_EQ(emoji.Text, u"\U0001F600 ok");
  EXPECT_EQ(emoji.Encoding, heUTF8);

  // Not UTF-8: left as it is, but the encoding is recorded.
  const CharsetOutcome latin = CharsetParse(u"<meta charset=utf-8>caf\u00E9");
  EXPECT_EQ(latin.Text, u"caf\u00E9");
  EXPECT_EQ(latin.Encoding, heUTF8);

  // Ill-formed bytes after a valid sequence become U+FFFD; nothing is lost.
  EXPECT_EQ(CharsetParse(u"<meta charset=utf-8>" + CharsetAnsi("\xC3\xA9\xE0\x80z")).Text,
            u"\u00E9\uFFFD\uFFFDz");
}

TEST(HtmlCharsetBom, BothFormsOfTheMarkSwitchToUtf8) {
  const String rest = u"<p>" + kCharsetPriUtf8;
  for (const String& bom : {String(u"\u043F\u00BB\u0457"), CharsetAnsi("\xEF\xBB\xBF")}) {
    const CharsetOutcome outcome = CharsetParse(bom + rest, heUTF8);
    EXPECT_EQ(outcome.Text, kCharsetPri);
    THtmlParser parser(bom + u"abc");
    EXPECT_EQ(parser.Encoding, heUTF8);
    ASSERT_TRUE(parser.NextItem());
    EXPECT_EQ(parser.Value, u"abc");
    // Read in place, the caller's text stays as it was and positions count from behind the mark.
    const String page = bom + u"<b>x";
    THtmlParser inPlace(TTextInPlace{page});
    EXPECT_EQ(inPlace.Encoding, heUTF8);
    ASSERT_TRUE(inPlace.NextItem());
    EXPECT_EQ(inPlace.Tag, u"b");
    ASSERT_TRUE(inPlace.NextItem());
    EXPECT_EQ(inPlace.Value, u"x");
    EXPECT_EQ(inPlace.StartPos, 3);
    EXPECT_EQ(page, bom + u"<b>x");
  }
  // Three characters alone are no mark.
  THtmlParser three(u"\u043F\u00BB\u0457");
  EXPECT_EQ(three.Encoding, heDefault);
  ASSERT_TRUE(three.NextItem());
  EXPECT_EQ(three.Value, u"\u043F\u00BB\u0457");
}

// IsUTF8 walks to the first byte that is not UTF-8; IsUTF8Bytes needs the whole text well-formed.
TEST(HtmlCharsetDetect, IsUtf8WalksToTheFirstNonUtf8Byte) {
  const struct {
    std::string_view Bytes;
    bool Utf8;
    bool Whole;
  } cases[] = {
      {"", false, false},
      {"plain", false, false},
      {"\xC3\xA9", true, true},
      {"\xE2\x82\xAC", true, true},
      {"\xF0\x9F\x98\x80", true, true},
      {"\xF4\x8F\xBF\xBF", true, true},
      {"caf\xC3\xA9 \xCE\xB1\xCE\xB2\xCE\xB3", true, true},
      {"\xF4\x90\x80\x80", false, false},
      {"\xF5\x80\x80\x80", false, false},
      {"\xC0\x80", false, false},
      {"\xC3\xA9\xC1\xA9", false, false},
      {"\xC3x", false, false},
      {"\xC3\xA9\xC3", false, false},
      {"\xE0\x80\x80", false, false},
      {"\xED\xA0\x80", false, false},
      {"caf\xE9", false, false},
      {"\xC3\xA9 caf\xE9", true, false},
      {"\xC3\xA9\xE0\x80\x80", true, false},
      {"\xC3\xA9\xFF\xC0", true, false},
      {"\xC3\xA9\x80\xC0", true, false},
      {"a\0\xC3\xA9"sv, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Bytes));
    EXPECT_EQ(IsUTF8(CharsetAnsi(c.Bytes)), c.Utf8);
    EXPECT_EQ(IsUTF8Bytes(c.Bytes), c.Whole);
  }
  EXPECT_FALSE(IsUTF8(u"\u65E5\u672C"));
}

TEST(HtmlCharsetDetect, IsUtf8ReadsSequencesAcrossLongRuns) {
  auto repeated = [](std::string_view Bytes, int Times) {
    std::string text;
    for (int i = 0; i < Times; ++i)
      text += Bytes;
    return text;
  };
  // Three-byte sequences over many characters, each stretch of the walk ending inside one.
  EXPECT_TRUE(IsUTF8(CharsetAnsi("abc" + repeated("\xE2\x82\xAC", 40))));
  EXPECT_FALSE(IsUTF8(CharsetAnsi(repeated("\xC3\xA9", 40) + "\xC3x")));
  EXPECT_TRUE(IsUTF8(CharsetAnsi(repeated("x", 1000) + repeated("\xC3\xA9", 40) + "\xE0\x80")));
  EXPECT_FALSE(IsUTF8(CharsetAnsi(repeated("x", 1000) + '\0' + "\xC3\xA9")));
}

TEST(HtmlCharsetDetect, TextDecodedFromUtf8IsNeverReadAgain) {
  // "\u00C3\u00A9" is what "\u00E9" looks like read in the wrong page, but here it is the text itself.
  const String page = u"<meta charset=utf-8>\u00C3\u00A9";
  THtmlParser decoded(page, false, heUTF8);
  String text;
  while (decoded.NextItem()) {
    if (decoded.TagType == htString) text += decoded.Value;
  }
  EXPECT_EQ(text, u"\u00C3\u00A9");
  EXPECT_EQ(CharsetParse(page).Text, u"\u00E9");

  THtmlNode root;
  root.ParseDecoded(u"\u00C3\u00A9<meta charset=utf-8>\u00C3\u00A9", heUTF8);
  EXPECT_EQ(root.GetInnerText(), u"\u00C3\u00A9\u00C3\u00A9");
}

TEST(HtmlCharsetDetect, MetaCharsetNamesTheirCodePages) {
  const struct {
    std::u16string_view Charset;
    uint32_t CodePage;
  } cases[] = {
      {u"text/html; charset=iso-8859-1", 1252},
      {u"iso-8859-15", 1252},
      {u"iso-8859-2", 28592},
      {u"iso-8859-9", 1254},
      {u"koi8-u", 20866},
      {u"windows-1250", 1250},
      {u"windows-874", 874},
      {u"windows-125x", 0},
      {u"gb2312", 936},
      {u"big5", 0},
      {u"", 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MetaCharsetCodePage(c.Charset), c.CodePage) << std::string(c.Charset.begin(), c.Charset.end());
}

TEST(HtmlCharsetDetect, DeclaredMetaCodePageReadsTheFirstMetaCharsetOfTheHead) {
  const struct {
    std::string Bytes;
    uint32_t CodePage;
  } cases[] = {
      {"<META HTTP-EQUIV=Content-Type CONTENT='text/html; Charset=ISO-8859-1'>", 1252},
      {"<meta charset=\"windows-1251\"><meta charset=utf-8>", 1251},
      {"<meta charset=utf-8><p>", 0},
      {"<meta name=x><meta charset=koi8-r>", 20866},
      {"<p>charset=iso-8859-1</p>", 0},
      {"<meta charset=>", 0},
      {"<meta charset=big5>", 0},
      {std::string(1024, ' ') + "<meta charset=iso-8859-1>", 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DeclaredMetaCodePage(c.Bytes), c.CodePage) << c.Bytes;
}

}  // namespace
}  // namespace vexo
