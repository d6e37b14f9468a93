// The document's queries over text: caret offsets to elements and line blocks, text search in both
// directions with and without case, the document's words in reading order and replacing one.
#include <string>
#include <string_view>
#include <vector>

#include "navigation_fixture.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/view/text/selection.h"
#include "vexo/view/text/text_element.h"
#include "vexo/view/text/word.h"

namespace vexo::tests {
namespace {

class DocumentQueries : public NavigationTest {
 protected:
  // A text element by its text, a "br" or other element by tag; null "-".
  static std::string Label(TElement* E) {
    if (!E) return "-";
    if (E->IsText() && E->Tag().empty()) return rtl::UTF8Encode(static_cast<const TTextElement*>(E)->Text());
    return rtl::UTF8Encode(E->Tag());
  }

  // GetElementbyAbsolutePosition for every position from -2 to Last, joined by "|".
  std::string ElementsAt(int32_t Last, bool StepPast) {
    std::string out;
    for (int32_t p = -2; p <= Last; ++p)
      out += (p == -2 ? "" : "|") + Label(Doc->GetElementbyAbsolutePosition(p, StepPast));
    return out;
  }

  // GetLineBlockbyAbsoluteCharPosition for every position from -2 to Last: the block's name and the
  // character index it answered ("-" without a block), joined by "|".
  std::string BlocksAt(int32_t Last) {
    std::string out;
    for (int32_t p = -2; p <= Last; ++p) {
      int32_t charPos = p;
      const THtLineBlock* B = Doc->GetLineBlockbyAbsoluteCharPosition(charPos);
      out += (p == -2 ? "" : "|") + (B ? Name(B) + "@" + std::to_string(charPos) : "-");
    }
    return out;
  }

  // The document's words from the first, by GetNextWord, joined by "|".
  std::string DocumentWords(bool LettersOnly) {
    std::string out;
    THtWord W;
    while (Doc->GetNextWord(W, LettersOnly))
      out += (out.empty() ? "" : "|") + Describe(W);
    return out;
  }

  // The N-th word of letters of the document.
  THtWord WordAt(int N) {
    THtWord W;
    bool found = Doc->GetFirstWord(W);
    while (found && N-- > 0)
      found = Doc->GetNextWord(W, true);
    EXPECT_TRUE(found);
    return W;
  }

  // The text elements and other elements of the document in document order.
  std::vector<TElement*> AllElements() {
    std::vector<TElement*> all;
    for (TElement* e = Doc; e; e = e->NextElement())
      all.push_back(e);
    return all;
  }
};

TEST_F(DocumentQueries, ElementsAtCaretOffsets) {
  const struct {
    std::u16string Html;
    int32_t Last;
    std::string Plain, StepPast;
  } cases[] = {
      // A caret at the end of a text stays there, or steps past it onto the next line element; past
      // the end of the document the last text answers.
      {u"<p>ab<br>cd</p>", 6, "-|-|ab|ab|ab|br|cd|cd|cd", "-|-|ab|ab|br|cd|cd|cd|cd"},
      // A box takes no caret position of its own; hidden text none either.
      {u"<p>ab<nav-box style=display:inline-block></nav-box>c<span style=display:none>zz</span>d</p>", 5,
       "-|-|ab|ab|ab|c|d|d", "-|-|ab|ab|nav-box|d|d|d"},
      // An image is one such box.
      {u"<p>ab<img style='width:5px;height:5px'>c</p>", 4, "-|-|ab|ab|ab|c|c", "-|-|ab|ab|img|c|c"},
      // A cell takes one position before its text: the offset of the cell itself has no element.
      {u"<table><tr><td>ab</td><td>cd</td></tr></table>", 7, "-|-|-|ab|ab|ab|cd|cd|cd|cd",
       "-|-|-|ab|ab|cd|cd|cd|cd|cd"},
  };
  for (const auto& c : cases) {
    Load(c.Html);
    SCOPED_TRACE(rtl::UTF8Encode(c.Html));
    EXPECT_EQ(ElementsAt(c.Last, false), c.Plain);
    EXPECT_EQ(ElementsAt(c.Last, true), c.StepPast);
  }
}

TEST_F(DocumentQueries, LineBlocksAtCaretOffsets) {
  const struct {
    std::u16string Html;
    int32_t Last;
    std::string Blocks;
  } cases[] = {
      {u"<p>ab cd<br>e</p>", 7, "-|-|ab@1|ab@2| @3|cd@4|cd@5|/@1|e@1|e@1"},
      // The collapsed space before the text is no caret position: offset 0 is its second character.
      {u"<p> ab</p>", 3, "-|-|ab@2|ab@3|ab@3|ab@3"},
      // The caret in the cell's own position lies on no text.
      {u"<table><tr><td>ab</td></tr></table>", 3, "-|-|-|ab@1|ab@2|ab@2"},
  };
  for (const auto& c : cases) {
    Load(c.Html);
    SCOPED_TRACE(rtl::UTF8Encode(c.Html));
    EXPECT_EQ(BlocksAt(c.Last), c.Blocks);
  }
}

// FindText against a search written here: per text element, find from the offset down, and up the
// last match ending at or before it (rfind), over rtl::AnsiLowerCase'd texts without case.
class FindTextReference : public DocumentQueries {
 protected:
  struct TFound {
    TElement* E = nullptr;
    int32_t TextPos = 0;
    bool operator==(const TFound&) const = default;
  };

  static std::u16string Lowered(const String& s, bool CaseSensitive) {
    return CaseSensitive ? s : rtl::AnsiLowerCase(s);
  }

  TFound Expected(const std::vector<TElement*>& All, size_t Start, const String& Pattern, int32_t TextPos,
                  bool Down, bool CaseSensitive) {
    const std::u16string pattern = Lowered(Pattern, CaseSensitive);
    const auto n = static_cast<int64_t>(pattern.size());
    bool searched = false;
    for (auto i = static_cast<int64_t>(Start); i >= 0 && i < static_cast<int64_t>(All.size());
         i += Down ? 1 : -1) {
      TElement* e = All[i];
      if (!e->IsText()) continue;
      searched = true;
      const std::u16string text = Lowered(static_cast<TTextElement*>(e)->Text(), CaseSensitive);
      const auto length = static_cast<int64_t>(text.size());
      size_t found = std::u16string::npos;
      if (pattern.empty()) {
      } else if (i != static_cast<int64_t>(Start)) {
        found = Down ? text.find(pattern) : text.rfind(pattern);
      } else if (TextPos >= 1 && TextPos <= length) {
        if (Down)
          found = text.find(pattern, TextPos - 1);
        else if (TextPos >= n)
          found = text.rfind(pattern, TextPos - n);
      }
      if (found != std::u16string::npos) return {e, static_cast<int32_t>(found) + 1};
    }
    return {nullptr, searched ? 0 : TextPos};
  }
};

TEST_F(FindTextReference, EveryStartBothDirectionsBothCases) {
  const struct {
    std::u16string Html;
    std::vector<std::u16string> Patterns;
  } cases[] = {
      {u"<p>abc ABC abc</p><p>xAbCx <b>abc</b>abc</p>", {u"abc", u"ABC", u"c", u"cab", u"bc a"}},
      // Case pairs beyond ASCII; "\u0130" lower-cases to one unit here, so later positions hold.
      {u"<p>\u00c4pfel \u00e4pfel</p><p>\u03a3\u03c3\u03c2 \u0130x</p>",
       {u"\u00e4pfel", u"\u00c4PFEL", u"\u03c3", u"\u03a3", u"x"}},
      // Surrogate pairs in pattern and text.
      {u"<p>a\U0001F600b a\U0001F600b</p><p>\U0001F600</p>", {u"a\U0001F600b", u"\U0001F600", u"b"}},
  };
  for (const auto& c : cases) {
    Load(c.Html);
    const std::vector<TElement*> all = AllElements();
    for (const std::u16string& pattern : c.Patterns)
      for (size_t start = 0; start < all.size(); ++start) {
        const int32_t length =
            all[start]->IsText() ? static_cast<int32_t>(static_cast<TTextElement*>(all[start])->Text().size())
                                 : 0;
        for (int32_t textPos = -1; textPos <= length + 1; ++textPos)
          for (const bool down : {true, false})
            for (const bool caseSensitive : {true, false}) {
              SCOPED_TRACE(rtl::UTF8Encode(c.Html) + " / " + rtl::UTF8Encode(pattern) + " from " +
                           std::to_string(start) + ":" + std::to_string(textPos) + (down ? " down" : " up") +
                           (caseSensitive ? " case" : ""));
              TFound ours{nullptr, textPos};
              ours.E = Doc->FindText(pattern, ours.TextPos, all[start], down, caseSensitive);
              ASSERT_EQ(ours, Expected(all, start, pattern, textPos, down, caseSensitive));
            }
      }
  }
}

TEST_F(DocumentQueries, FindTextCases) {
  Load(u"<p>abc abc abc</p><p>Abc</p>");
  TElement* first = Doc->GetElementbyAbsolutePosition(0, false);
  // Up from the middle: the nearest match ending at or before the position.
  int32_t pos = 7;
  EXPECT_EQ(Doc->FindText(u"abc", pos, first, false, true), first);
  EXPECT_EQ(pos, 5);
  // A pattern equal to a whole element's text, found only without case.
  pos = 1;
  EXPECT_EQ(Label(Doc->FindText(u"abc", pos, first->NextLineElement(), true, true)), "-");
  EXPECT_EQ(pos, 0);
  pos = 1;
  EXPECT_EQ(Label(Doc->FindText(u"ABC", pos, first->NextLineElement(), true, false)), "Abc");
  EXPECT_EQ(pos, 1);
  // No start element: nothing searched, the position stays.
  pos = 3;
  EXPECT_EQ(Doc->FindText(u"abc", pos, nullptr, true, true), nullptr);
  EXPECT_EQ(pos, 3);
  // An empty pattern finds nothing.
  pos = 1;
  EXPECT_EQ(Doc->FindText(u"", pos, first, true, false), nullptr);
  EXPECT_EQ(pos, 0);
}

TEST_F(DocumentQueries, WordsInReadingOrderAcrossNestedFlows) {
  const struct {
    std::u16string Html;
    std::string Letters, All;
  } cases[] = {
      {u"<p>ab <span style='display:inline-block'>cd ef</span> gh</p>"
       u"<table><tr><td>ij</td><td>kl</td></tr></table>",
       "ab|cd|ef|gh|ij|kl", "ab|cd|ef|gh|ij|kl"},
      // A word ends with its flow.
      {u"<div>ab</div>cd<span style='display:inline-block'>ef</span>gh", "ab|cd|ef|gh", "ab|cd|ef|gh"},
      {u"<p>abc 123 x1</p>", "abc|x", "abc|123|x1"},
      // Markers inside a word join it; a marker at its end is left out.
      {u"<p><b>wo</b>rd <i>ne</i>xt <b>end</b></p>", "word|next|end", "word|next|end"},
      {u"<p>ab\u4e2d<b>\u6587</b></p>", "ab|\u4e2d|\u6587", "ab|\u4e2d|\u6587"},
      {u"", "", ""},
  };
  for (const auto& c : cases) {
    Load(c.Html);
    SCOPED_TRACE(rtl::UTF8Encode(c.Html));
    EXPECT_EQ(DocumentWords(true), c.Letters);
    EXPECT_EQ(DocumentWords(false), c.All);
    THtWord W;
    EXPECT_EQ(Doc->GetFirstWord(W), !c.Letters.empty());
  }
}

TEST_F(DocumentQueries, ReplaceWordGivesTheWordNowAtItsPlace) {
  Load(u"<p>one two three</p><p>four five</p>");
  THtWord W = WordAt(1);
  ASSERT_TRUE(Doc->ReplaceWord(W, u"deux"));
  EXPECT_EQ(Describe(W), "deux");
  // A replacement of no letters is no word: the next one follows.
  W = WordAt(3);
  ASSERT_TRUE(Doc->ReplaceWord(W, u"4"));
  EXPECT_EQ(Describe(W), "five");
  EXPECT_EQ(DocumentWords(false), "one|deux|three|4|five");
  // The last word replaced by no letters: no word follows it.
  EXPECT_FALSE(Doc->ReplaceWord(W, u"5"));
  EXPECT_EQ(W.StartBlock, nullptr);
  EXPECT_EQ(W.EndBlock, nullptr);
  EXPECT_EQ(DocumentWords(false), "one|deux|three|4|5");
}

TEST_F(DocumentQueries, ReplaceWordRefusesAWordSplitByAnInlineElement) {
  Load(u"<p>wo<b>rd</b> next</p>");
  THtWord W = WordAt(0);
  const THtWord before = W;
  EXPECT_FALSE(Doc->ReplaceWord(W, u"x"));
  EXPECT_EQ(W.StartBlock, before.StartBlock);
  EXPECT_EQ(W.EndBlock, before.EndBlock);
  EXPECT_EQ(DocumentWords(false), "word|next");
  // The word stays selected.
  const TDocSelection& selection = *Doc->Selection;
  const auto selected = [&] {
    return Label(selection.StartElement()) + std::to_string(selection.StartPos) + "-" +
           Label(selection.EndElement()) + std::to_string(selection.EndPos);
  };
  EXPECT_EQ(selected(), "wo1-rd3");
  // Without a word nothing is replaced, not even the selection.
  THtWord none;
  EXPECT_FALSE(Doc->ReplaceWord(none, u"x"));
  EXPECT_EQ(selected(), "wo1-rd3");
  EXPECT_EQ(DocumentWords(false), "word|next");
}

}  // namespace
}  // namespace vexo::tests
