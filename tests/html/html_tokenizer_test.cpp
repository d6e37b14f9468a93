/*
 * Checks the tokenizer token by token: kind, name and the exact range of source characters each
 * token covers. HtmlTokStream calls NextToken until it returns false, checks on the way that each
 * token starts where the one before ended, and returns the rows that the case tables compare.
 * XMLMode has to be set before the first call, and AllowString, passed on each call, decides
 * whether quoted values become tokens. The later tests cover character references, errors in XML
 * mode, the state at the end of the text, the tag list and random input.
 */
#include "vexo/core/html/html_tokenizer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "core/base/interned_name.h"
#include "core/base/string_hashes.h"
#include "vexo/core/html/html_name_list.h"
#include "vexo/core/html/html_parser_exception.h"

namespace vexo {
namespace {

using namespace std::literals;

struct HtmlTokRow {
  THTMLTokenType Kind;
  // Tokens without text of their own keep the name of the token before them, so the > of <p> is
  // expected with the name p. Before the first name it is empty.
  String Name;
  // Offsets count from 0 in the source text, and End is one past the last character.
  int32_t Start;
  int32_t End;

  friend bool operator==(const HtmlTokRow&, const HtmlTokRow&) = default;
};

void PrintTo(const HtmlTokRow& Row, std::ostream* os) {
  *os << "{" << Row.Kind << ", \"";
  for (Char c : Row.Name) {
    if (c >= 0x20 && c < 0x7F) {
      *os << static_cast<char>(c);
    } else {
      char escaped[12];
      std::snprintf(escaped, sizeof escaped, "\\u%04X", static_cast<unsigned>(c));
      *os << escaped;
    }
  }
  *os << "\", " << Row.Start << ", " << Row.End << "}";
}

// Every token a tokenizer gives with true, checking that tokens are contiguous and non-empty.
std::vector<HtmlTokRow> HtmlTokStream(THTMLTokenizer& t, bool AllowString) {
  std::vector<HtmlTokRow> rows;
  // Pos counts from 1 and token offsets from 0. Blanks at the start of the text belong to no
  // token: for two blanks and <b> the first token is expected at 2.
  int32_t expectedStart = t.SP.Pos() - 1;
  while (t.NextToken(AllowString)) {
    EXPECT_EQ(t.Token.StartPos, expectedStart);
    // A token that covers nothing would mean no progress, and this loop might never end.
    EXPECT_GT(t.Token.EndPos, t.Token.StartPos);
    expectedStart = t.Token.EndPos;
    rows.push_back({t.Token.CType, t.Token.Name, t.Token.StartPos, t.Token.EndPos});
  }
  return rows;
}

std::vector<HtmlTokRow> HtmlTokStream(const String& s, bool XMLMode = false, bool AllowString = true) {
  THTMLTokenizer t(s);
  t.XMLMode = XMLMode;
  return HtmlTokStream(t, AllowString);
}

struct HtmlTokCase {
  const char* Label;
  String Input;
  std::vector<HtmlTokRow> Expected;
};

void HtmlTokCheck(const std::vector<HtmlTokCase>& Cases, bool XMLMode, bool AllowString) {
  for (const HtmlTokCase& c : Cases) {
    SCOPED_TRACE(c.Label);
    EXPECT_EQ(HtmlTokStream(c.Input, XMLMode, AllowString), c.Expected);
  }
}

// Ranges measure the source and not the decoded name: in <p> a&amp;b the text covers 3 to 11,
// eight characters, while its name has four. After <script there is no htTagEnd token; the
// htScript token starts at the > and includes it. In <script>if (a<b) x();</SCRIPT> it covers 7 to
// 21, where 7 is the > and the 13 characters of the body follow.
TEST(HtmlTokenizer, TokenStreamsInHtmlMode) {
  // Some rows follow from fixed steps. A comment start takes four characters even when the second
  // hyphen is missing, so <!-x>y loses the x and gives >y. An empty declaration <!> gives the
  // previous kind and name again with a new range, here htTagEnd b from 3 to 6. U+0000 ends a name
  // or a raw script body and then begins the next token, which is why the body a covers 7 to 9 and
  // the text after it starts at 9.
  HtmlTokCheck(
      {
          {"leading blanks count in positions",
           u"  <b>",
           {{htTagStart, u"", 2, 3}, {htIdent, u"b", 3, 4}, {htTagEnd, u"b", 4, 5}}},
          {"a lone < is text", u"a < b", {{htString, u"a ", 0, 2}, {htString, u"< b", 2, 5}}},
          {"text after > keeps its blanks",
           u"<p> a&amp;b",
           {{htTagStart, u"", 0, 1},
            {htIdent, u"p", 1, 2},
            {htTagEnd, u"p", 2, 3},
            {htString, u" a&b", 3, 11}}},
          {"blank runs inside a tag",
           u"<a \t\n b>",
           {{htTagStart, u"", 0, 1},
            {htIdent, u"a", 1, 2},
            {htSpace, u" \t\n ", 2, 6},
            {htIdent, u"b", 6, 7},
            {htTagEnd, u"b", 7, 8}}},
          {"quoted values decode references; < and > are plain",
           u"<a b=\"x&amp;y<>\" c='\"'>",
           {{htTagStart, u"", 0, 1},
            {htIdent, u"a", 1, 2},
            {htSpace, u"a", 2, 3},
            {htIdent, u"b", 3, 4},
            {htEq, u"b", 4, 5},
            {htString, u"x&y<>", 5, 16},
            {htSpace, u"x&y<>", 16, 17},
            {htIdent, u"c", 17, 18},
            {htEq, u"c", 18, 19},
            {htString, u"\"", 19, 22},
            {htTagEnd, u"\"", 22, 23}}},
          {"an unclosed quote runs to the end",
           u"<a '\"x\">",
           {{htTagStart, u"", 0, 1},
            {htIdent, u"a", 1, 2},
            {htSpace, u"a", 2, 3},
            {htString, u"\"x\">", 3, 8}}},
          {"a slash inside a name, and before >",
           u"<a/b><br/>",
           {{htTagStart, u"", 0, 1},
            {htIdent, u"a/b", 1, 4},
            {htTagEnd, u"a/b", 4, 5},
            {htTagStart, u"a/b", 5, 6},
            {htIdent, u"br", 6, 8},
            {htTagClose, u"br", 8, 9},
            {htTagEnd, u"br", 9, 10}}},
          {"script body with < and a closing tag in capitals",
           u"<script>if (a<b) x();</SCRIPT>",
           {{htTagStart, u"", 0, 1},
            {htIdent, u"script", 1, 7},
            {htScript, u"if (a<b) x();", 7, 21},
            {htTagStart, u"if (a<b) x();", 21, 22},
            {htTagClose, u"if (a<b) x();", 22, 23},
            {htIdent, u"SCRIPT", 23, 29},
            {htTagEnd, u"SCRIPT", 29, 30}}},
          {"a blank before > does not close the body",
           u"<script>a</script >b",
           {{htTagStart, u"", 0, 1}, {htIdent, u"script", 1, 7}, {htScript, u"a</script >b", 7, 20}}},
          {"script body trimmed and unwrapped",
           u"<script>\n <!-- x --> </script>",
           {{htTagStart, u"", 0, 1},
            {htIdent, u"script", 1, 7},
            {htScript, u" x ", 7, 21},
            {htTagStart, u" x ", 21, 22},
            {htTagClose, u" x ", 22, 23},
            {htIdent, u"script", 23, 29},
            {htTagEnd, u"script", 29, 30}}},
          {"a script body too short for the cut",
           u"<script><!--",
           {{htTagStart, u"", 0, 1}, {htIdent, u"script", 1, 7}, {htScript, u"", 7, 12}}},
          {"style body unwrapped between its blanks",
           u"<style> <!-- p{} --> </style>",
           {{htTagStart, u"", 0, 1},
            {htIdent, u"style", 1, 6},
            {htStyle, u" p{} ", 6, 21},
            {htTagStart, u" p{} ", 21, 22},
            {htTagClose, u" p{} ", 22, 23},
            {htIdent, u"style", 23, 28},
            {htTagEnd, u"style", 28, 29}}},
          {"style body without a comment stays as written",
           u"<STYLE> p{} ",
           {{htTagStart, u"", 0, 1}, {htIdent, u"STYLE", 1, 6}, {htStyle, u" p{} ", 6, 12}}},
          {"a slash before > switches raw reading off",
           u"<script/>x<b>",
           {{htTagStart, u"", 0, 1},
            {htIdent, u"script", 1, 7},
            {htTagClose, u"script", 7, 8},
            {htTagEnd, u"script", 8, 9},
            {htString, u"x", 9, 10},
            {htTagStart, u"x", 10, 11},
            {htIdent, u"b", 11, 12},
            {htTagEnd, u"b", 12, 13}}},
          {"comments", u"<!-->x", {{htComment, u"", 0, 5}, {htString, u"x", 5, 6}}},
          {"comment text", u"<!--a-->", {{htComment, u"a", 0, 8}}},
          {"an unclosed comment", u"<!-- open", {{htComment, u" open", 0, 9}}},
          {"one hyphen starts a comment", u"<!-x>y", {{htComment, u">y", 0, 6}}},
          {"<!- at the end", u"<!-", {{htComment, u"", 0, 3}}},
          {"an empty declaration keeps the previous token",
           u"<b><!>",
           {{htTagStart, u"", 0, 1}, {htIdent, u"b", 1, 2}, {htTagEnd, u"b", 2, 3}, {htTagEnd, u"b", 3, 6}}},
          {"<! at the end", u"x<!", {{htString, u"x", 0, 1}, {htString, u"x", 1, 3}}},
          {"a document type", u"<!DOCTYPE html>", {{htCustom, u"DOCTYPE html", 0, 15}}},
          {"directives",
           u"<?xml version=\"1.0\"?><?pi><?x",
           {{htDirective, u"xml version=\"1.0\"", 0, 21},
            {htDirective, u"pi", 21, 26},
            {htDirective, u"x", 26, 29}}},
          {"CDATA", u"<![CDATA[a<b]]>c", {{htCData, u"a<b", 0, 15}, {htString, u"c", 15, 16}}},
          {"an unclosed CDATA section", u"<![CDATA[ab", {{htCData, u"ab", 0, 11}}},
          {"U+0000 in text",
           u"a\0b<i>"s,
           {{htString, u"a\0b"s, 0, 3},
            {htTagStart, u"a\0b"s, 3, 4},
            {htIdent, u"i", 4, 5},
            {htTagEnd, u"i", 5, 6}}},
          {"U+0000 in a tag",
           u"<a\0b>"s,
           {{htTagStart, u"", 0, 1},
            {htIdent, u"a", 1, 2},
            {htIdent, u"\0b"s, 2, 4},
            {htTagEnd, u"\0b"s, 4, 5}}},
          {"U+0000 ends a script body",
           u"<script>a\0b</script>"s,
           {{htTagStart, u"", 0, 1},
            {htIdent, u"script", 1, 7},
            {htScript, u"a", 7, 9},
            {htString, u"\0b"s, 9, 11},
            {htTagStart, u"\0b"s, 11, 12},
            {htTagClose, u"\0b"s, 12, 13},
            {htIdent, u"script", 13, 19},
            {htTagEnd, u"script", 19, 20}}},
      },
      false, true);
}

// The skipped quotes still count in the ranges, which keeps tokens contiguous: x covers 3 to 6
// with the two quotes before it, and the > covers 6 to 8 with the quote in front of it.
TEST(HtmlTokenizer, WithoutAllowStringQuotesInsideATagAreSteppedOver) {
  HtmlTokCheck({{"quotes before and after a name",
                 u"<a '\"x\">",
                 {{htTagStart, u"", 0, 1},
                  {htIdent, u"a", 1, 2},
                  {htSpace, u"a", 2, 3},
                  {htIdent, u"x", 3, 6},
                  {htTagEnd, u"x", 6, 8}}}},
               false, false);
}

// In HTML mode everything between the script tags would be a single htScript token. Here the > is
// a token of its own, and <b/> inside the script is read as a tag.
TEST(HtmlTokenizer, XmlModeReadsScriptAsMarkup) {
  HtmlTokCheck({{"script",
                 u"<script>a<b/></script>",
                 {{htTagStart, u"", 0, 1},
                  {htIdent, u"script", 1, 7},
                  {htTagEnd, u"script", 7, 8},
                  {htString, u"a", 8, 9},
                  {htTagStart, u"a", 9, 10},
                  {htIdent, u"b", 10, 11},
                  {htTagClose, u"b", 11, 12},
                  {htTagEnd, u"b", 12, 13},
                  {htTagStart, u"b", 13, 14},
                  {htTagClose, u"b", 14, 15},
                  {htIdent, u"script", 15, 21},
                  {htTagEnd, u"script", 21, 22}}}},
               true, true);
}

TEST(HtmlTokenizer, CharacterReferences) {
  struct Case {
    String Input;
    String Text;
  };
  // Numbers out of range become U+FFFD and must not wrap: 4294967361 is 2^32 + 65, which cut to 32
  // bits would be the letter A. Leading zeros do not count as overflow. A number without digits
  // gives U+0000, and so does one with a capital X, which is not taken as the hex prefix. Unknown
  // names stay as written, and case matters: &copy; and &COPY; are both known, &Amp; is not.
  const Case cases[] = {
      {u"&lt;&gt;&quot;&nbsp;&amp;", u"<>\"\u00A0&"},
      {u"&copy;&COPY;", u"\u00A9\u00A9"},
      {u"&ampx", u"&"},  // the shortcut consumes four characters
      {u"&quo", u"\""},  // never past the end
      {u"&amp", u"&"},
      {u"&", u"&"},
      {u"&#65;&#x41;", u"AA"},
      {u"&#X41;|&#0;|&#;", u"\0|\0|\0"s},
      {u"&#x1F600;", u"\U0001F600"},
      {u"&#xD800;", u"\xD800"s},
      {u"&#x110000;b", u"\uFFFDb"},
      {u"&#4294967361;", u"\uFFFD"},
      {u"&#-5;", u"\uFFFD"},
      {u"&#x10000000000000041;", u"\uFFFD"},
      {u"&#x0000000000000000041;", u"A"},
      {u"&#,65;", u"A"},  // the prefix is read as the cursor reads numbers
      {u"&nvlt;", u"<"},
      {u"&unknown; &Amp; &copy x", u"&unknown; &Amp; &copy x"},
      {u"&DoubleLongLeftRightArrow;", u"\u27FA"},
      {u"&CounterClockwiseContourIntegral;", u"&CounterClockwiseContourIntegral;"},
      {u"&\0;"s, u"&\0;"s},
  };
  for (const Case& c : cases) {
    const auto rows = HtmlTokStream(c.Input);
    ASSERT_EQ(rows.size(), 1u);
    // The single token has to cover the whole input, so the end is the length of the source even
    // where the decoded text is shorter.
    EXPECT_EQ(rows[0], (HtmlTokRow{htString, c.Text, 0, static_cast<int32_t>(c.Input.size())}));
  }
}

// A number above 10FFFF is replaced in XML mode as well and raises no exception. The text token
// covers the ten characters of the reference, 3 to 13.
TEST(HtmlTokenizer, MendedReferencesWorkInXmlModeToo) {
  EXPECT_EQ(HtmlTokStream(u"<a>&#x110000;<b/>", true),
            (std::vector<HtmlTokRow>{{htTagStart, u"", 0, 1},
                                     {htIdent, u"a", 1, 2},
                                     {htTagEnd, u"a", 2, 3},
                                     {htString, u"\uFFFD", 3, 13},
                                     {htTagStart, u"\uFFFD", 13, 14},
                                     {htIdent, u"b", 14, 15},
                                     {htTagClose, u"b", 15, 16},
                                     {htTagEnd, u"b", 16, 17}}));
}

TEST(HtmlTokenizer, TagStartCharacters) {
  for (const String c : {u"-", u".", u"/", u":", u"_", u"A", u"z", u"\u00E9", u"\u4E2D"}) {
    const auto rows = HtmlTokStream(u"<" + c + u">");
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0].Kind, htTagStart);
  }
  // None of these can begin a tag name, so in HTML mode the < stays in the text together with the
  // character after it.
  for (const String c : {u"1", u"=", u" ", u"\u007F", u"@"}) {
    const auto rows = HtmlTokStream(u"<" + c + u"x");
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0].Kind, htString);
    EXPECT_EQ(rows[0].Name.substr(0, 2), u"<" + c);
  }
}

TEST(HtmlTokenizer, XmlModeRejectsATagStartWithoutName) {
  struct Case {
    String Input;
    const char* Message;
  };
  const Case cases[] = {
      {u"<1>", "Invalid tag name 1. Line 0 position 1"},
      {u"<a>\n x<=", "Invalid tag name =. Line 1 position 7"},
      {u"x<", "Invalid tag name . Line 0 position 2"},
  };
  for (const Case& c : cases) {
    THTMLTokenizer t(c.Input);
    t.XMLMode = true;
    try {
      // The exception may come after some valid tokens, as with the text x in the last case, so
      // the loop reads on until it is thrown.
      while (t.NextToken(true)) {
      }
      ADD_FAILURE() << c.Message;
    } catch (const EHtmlParserException& e) {
      EXPECT_STREQ(e.what(), c.Message);
    }
  }
}

TEST(HtmlTokenizer, EndOfText) {
  THTMLTokenizer blanks(u"<a  ");
  ASSERT_EQ(HtmlTokStream(blanks, true).size(), 2u);
  // The run of blanks that reaches the end gives false but is the current token.
  EXPECT_EQ(blanks.Token.CType, htSpace);
  EXPECT_EQ(blanks.Token.Name, u"  ");
  // A result of false does not by itself mean that there was no token. Empty tells the two apart:
  // it turns true at the call that finds nothing left.
  EXPECT_FALSE(blanks.Empty);
  EXPECT_FALSE(blanks.NextToken(true));
  EXPECT_TRUE(blanks.Empty);

  // The three tokens are the <, the name and the blank. The quote is stepped over without
  // AllowString, and as nothing follows it, the same call already sets Empty.
  THTMLTokenizer quote(u"<a '");
  ASSERT_EQ(HtmlTokStream(quote, false).size(), 3u);
  EXPECT_TRUE(quote.Empty);

  THTMLTokenizer empty(u"   ");
  EXPECT_FALSE(empty.NextToken(true));
  EXPECT_TRUE(empty.Empty);
}

TEST(HtmlTokenizer, TagNamesAreInternedInTheTagList) {
  // Declared before the tokenizer that points to it, so it is destroyed after it.
  THtNameList tags(nullptr, {u"div"});
  THTMLTokenizer t(u"<div><span><span>");
  t.XMLMode = true;
  t.TagList = &tags;
  const auto rows = HtmlTokStream(t, true);
  // Two names and one repeat, with three tokens for each tag.
  ASSERT_EQ(rows.size(), 9u);
  EXPECT_EQ(rows[1].Name, u"div");
  EXPECT_EQ(t.FCurrentTag, u"span");
  // The tokenizer goes on using the list it was given and adds span to it.
  EXPECT_EQ(t.TagList, &tags);

  const THtStringRec* record = tags.Find(u"span");
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->Value, u"span");
  EXPECT_EQ(record->Hash, RSHash(u"span"));
}

TEST(HtmlTokenizer, WithoutATagListTheTokenizerKeepsItsOwn) {
  THTMLTokenizer t(u"<em>a</em><em>");
  t.XMLMode = true;
  // Three tokens for each <em>, one for the text and four for </em>, whose slash counts
  // separately.
  EXPECT_EQ(HtmlTokStream(t, true).size(), 11u);
  ASSERT_NE(t.TagList, nullptr);
  EXPECT_TRUE(t.TagList->ContainsKey(u"em"));
}

// Random markup built from the characters the readers treat specially: every stream ends, its
// tokens are contiguous and none is empty.
TEST(HtmlTokenizer, RandomMarkupAlwaysProgresses) {
  // Characters listed more than once are drawn more often. The sv suffix keeps the length of the
  // literal, so the U+0000 inside does not cut it short; the last character is half of a surrogate
  // pair.
  const std::u16string_view alphabet = u"<<>>//!!--[]??&&#x;;\"'= \n\0aSCRIPTscriptyle1\u00E9\xD83D"sv;
  // With a fixed seed the inputs are the same on every run, so the index printed on a failure is
  // enough to find the input again.
  std::mt19937 random(20240611);
  for (int i = 0; i < 3000; ++i) {
    String s(random() % 40, u' ');
    for (Char& c : s)
      c = alphabet[random() % alphabet.size()];
    // Tests for 2 and for 3 together go through all four combinations of the two settings within
    // every six inputs.
    const bool xml = i % 2 == 1;
    const bool allowString = i % 3 != 0;
    THTMLTokenizer t(s);
    t.XMLMode = xml;
    try {
      HtmlTokStream(t, allowString);
    } catch (const EHtmlParserException&) {
      // Only XML mode may raise. The checks below apply to a text read to its end, so they are
      // skipped here.
      EXPECT_TRUE(xml);
      continue;
    }
    // The stream may have stopped at a last run of blanks, which gives false but leaves Empty
    // unset. One more call has to find nothing.
    EXPECT_FALSE(t.NextToken(allowString));
    EXPECT_TRUE(t.Empty);
    // Also sees failures of the checks inside HtmlTokStream, and stops at the first bad input so
    // that later ones do not flood the output.
    if (testing::Test::HasFailure()) {
      ADD_FAILURE() << "input " << i;
      break;
    }
  }
}

}  // namespace
}  // namespace vexo
