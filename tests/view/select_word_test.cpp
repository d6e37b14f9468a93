/*
 * Checks which range of characters becomes the document's selection when a word is selected at a
 * position in a text. Each test loads a small page, calls SelectWordAt on a text element or line
 * block, and compares both ends of the selection, written out as one string. Positions count from
 * 1 and the end is one past the last selected character, so "ab" at the start of a text gives 1 to
 * 3. The selection belongs to the document and survives between calls, which some tests use on
 * purpose.
 */
#include <unicode/ubrk.h>

#include <vector>

#include "navigation_fixture.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/view/text/selection.h"
#include "vexo/view/text/text_element.h"
#include "vexo/view/text/word.h"

namespace vexo::tests {
namespace {

class SelectWord : public NavigationTest {
 protected:
  // The text "p" as a paragraph's only content, laid out.
  TTextElement& LoadText(const String& Text, const String& Style = u"") {
    Load(u"<p id=p style=\"" + Style + u"\">" + Text + u"</p>");
    return TextOf(u"p");
  }
  TTextElement& TextOf(const String& Id, int32_t Index = 0) {
    // The cast is to a reference, so a child that is no text element throws instead of giving
    // null.
    return dynamic_cast<TTextElement&>(*Doc->GetElementbyId(Id)->E_(Index));
  }
  TDocSelection& Selection() { return *Doc->Selection; }
  // The selection as "element:position-element:position", elements named by their text.
  std::string Selected() {
    const auto name = [](const TElement* E) { return E ? rtl::UTF8Encode(E->Content()) : std::string("-"); };
    return name(Selection().StartElement()) + ":" + std::to_string(Selection().StartPos) + "-" +
           name(Selection().EndElement()) + ":" + std::to_string(Selection().EndPos);
  }
};

TEST_F(SelectWord, DelimitersEndTheWordOthersDoNot) {
  const std::u16string delimiters = u"\n\r \u00a0+-,.:;/\\=[]()!~`<>\"'|?\u2026*";
  const std::u16string others = u"\t\u2014\u2019_#";
  for (const bool delimiter : {true, false}) {
    for (const Char c : delimiter ? delimiters : others) {
      EXPECT_EQ(IsWordDelimiter(c), delimiter) << static_cast<int>(c);
      const std::u16string text = u"ab" + std::u16string(1, c) + u"cd";
      // The character goes in as a numeric reference, so that "<" arrives as &#60; and is not
      // parsed as a tag. The "pre" style keeps line breaks and spaces from collapsing, which would
      // shift the positions.
      TTextElement& element = LoadText(u"ab&#" + rtl::IntToStr(c) + u";cd", u"white-space:pre");
      const std::string all = rtl::UTF8Encode(text);
      SCOPED_TRACE(static_cast<int>(c));
      element.SelectWordAt(2);
      // With a delimiter at position 3, position 2 gives "ab", 1 to 3, and position 4 gives "cd",
      // 4 to 6. Any other character joins both halves into one word, 1 to 6.
      EXPECT_EQ(Selected(), delimiter ? all + ":1-" + all + ":3" : all + ":1-" + all + ":6");
      element.SelectWordAt(4);
      EXPECT_EQ(Selected(), delimiter ? all + ":4-" + all + ":6" : all + ":1-" + all + ":6");
    }
  }
}

TEST_F(SelectWord, AHyphenSplitsTheWordAtThePosition) {
  TTextElement& text = LoadText(u"well-known");
  text.SelectWordAt(2);
  EXPECT_EQ(Selected(), "well-known:1-well-known:5");
  text.SelectWordAt(7);
  EXPECT_EQ(Selected(), "well-known:6-well-known:11");
}

TEST_F(SelectWord, AWordOverTwoTextElementsOfALineIsSelectedWhole) {
  // The HTML comment splits the text into two elements and is itself child 1, so "cd ef" is child
  // 2.
  Load(u"<p id=p>ab<!-- -->cd ef</p>");
  TextOf(u"p", 0).SelectWordAt(1);
  EXPECT_EQ(Selected(), "ab:1-cd ef:3");
  TextOf(u"p", 2).SelectWordAt(2);
  EXPECT_EQ(Selected(), "ab:1-cd ef:3");
  // The line break ends the word at the line's end.
  Load(u"<p id=p>ab<br>cd</p>");
  TextOf(u"p", 0).SelectWordAt(1);
  EXPECT_EQ(Selected(), "ab:1-ab:3");
}

TEST_F(SelectWord, NothingOnASpace) {
  TTextElement& text = LoadText(u"ab cd");
  text.SelectWordAt(1);
  // Position 3 is the space: this call leaves the selection of "ab" from the call before
  // untouched.
  text.SelectWordAt(3);
  EXPECT_EQ(Selected(), "ab cd:1-ab cd:3");
}

TEST_F(SelectWord, APositionBeyondTheBlockMovesOnWithBothDirectionsOnly) {
  TTextElement& text = LoadText(u"ab cd");
  THtLineBlock& first = *text.LineBlocks.GetBlock(0);
  // Position 4 is the "c" of the second word, outside the first block. With the first flag false
  // the search stops there and selects nothing; with both true it reaches "cd".
  first.SelectWordAt(4, false, true);
  EXPECT_EQ(Selected(), "-:0--:0");
  first.SelectWordAt(4, true, true);
  EXPECT_EQ(Selected(), "ab cd:4-ab cd:6");
}

TEST_F(SelectWord, AWordAtAParagraphStartReplacesAnEarlierStart) {
  Load(u"<p id=q>earlier</p><p id=p>first word</p>");
  TTextElement& earlier = TextOf(u"q");
  // Leaves a start in another paragraph, which the new word must overwrite rather than extend
  // from.
  Selection().SetStartElement(&earlier);
  Selection().StartPos = 3;
  TextOf(u"p").SelectWordAt(1);
  EXPECT_EQ(Selected(), "first word:1-first word:6");
  // So does a word after a space.
  Selection().SetStartElement(&earlier);
  TextOf(u"p").SelectWordAt(8);
  EXPECT_EQ(Selected(), "first word:7-first word:11");
}

TEST_F(SelectWord, AnIdeographIsAWordByItself) {
  TTextElement& text = LoadText(u"ab\u4e2d\u6587cd");
  const std::string all = rtl::UTF8Encode(text.Content());
  // The ideographs stand at 3 and 4. Each ends the Latin word beside it, so "ab" is 1 to 3 and
  // "cd" is 5 to 7.
  const struct { int32_t At, Start, End; } cases[] = {{2, 1, 3}, {3, 3, 4}, {4, 4, 5}, {5, 5, 7}};
  for (const auto& c : cases) {
    text.SelectWordAt(c.At);
    EXPECT_EQ(Selected(), all + ":" + std::to_string(c.Start) + "-" + all + ":" + std::to_string(c.End))
        << c.At;
  }
}

TEST_F(SelectWord, ThaiSplitsWhereTheWordBreakIteratorDoes) {
  const std::u16string thai = u"\u0e20\u0e32\u0e29\u0e32\u0e44\u0e17\u0e22";
  TTextElement& text = LoadText(thai);
  std::vector<int32_t> boundaries;
  UErrorCode status = U_ZERO_ERROR;
  UBreakIterator* words = ubrk_open(UBRK_WORD, "", thai.data(), static_cast<int32_t>(thai.size()), &status);
  ASSERT_TRUE(U_SUCCESS(status));
  for (int32_t b = ubrk_first(words); b != UBRK_DONE; b = ubrk_next(words))
    boundaries.push_back(b);
  ubrk_close(words);
  // The start and end of the text are boundaries too, so just two would mean one undivided word
  // and the loop would test no split.
  ASSERT_GT(boundaries.size(), 2u) << "the iterator finds no word inside";
  const std::string all = rtl::UTF8Encode(thai);
  for (int32_t at = 1; at <= static_cast<int32_t>(thai.size()); ++at) {
    // The boundaries around the character at (0-based) at - 1.
    const auto after = std::ranges::upper_bound(boundaries, at - 1);
    // The iterator counts from 0 and the selection from 1, hence the added ones. With boundaries
    // 0, 4 and 7, position 5 looks up 4, finds 7 as the next boundary, and expects 5 to 8. The
    // first boundary is 0 and the last is the text's length, so both neighbours exist for every
    // position tried.
    const int32_t start = *(after - 1) + 1, end = *after + 1;
    text.SelectWordAt(at);
    EXPECT_EQ(Selected(), all + ":" + std::to_string(start) + "-" + all + ":" + std::to_string(end)) << at;
  }
}

}  // namespace
}  // namespace vexo::tests
