#include <unicode/ubrk.h>

#include <vector>

#include "navigation_fixture.h"
#include "vexo/view/text/text_element.h"
#include "vexo/view/text/word.h"

namespace vexo::tests {
namespace {

class Words : public NavigationTest {
 protected:
  // The paragraph "p" of the last Load.
  TElement& Paragraph() { return *Doc->GetElementbyId(u"p"); }

  // The paragraph's words by GetNextSiblingWord, joined by "|".
  std::string SiblingWords(bool LettersOnly) {
    std::string out;
    THtWord W;
    while (Paragraph().GetNextSiblingWord(W, LettersOnly))
      out += (out.empty() ? "" : "|") + Describe(W);
    return out;
  }

  // GetWord of every block of the paragraph's flow that has one, joined by "|".
  std::string WordsOfBlocks() {
    std::string out;
    for (THtLineBlock* B = Paragraph().SelfFlow->FirstBlock; B; B = B->NextBlock())
      if (THtWord W; B->GetWord(W)) out += (out.empty() ? "" : "|") + Describe(W);
    return out;
  }
};

TEST_F(Words, WordsOfAFlow) {
  const struct {
    std::u16string Html;
    std::string Letters, All, OfBlocks;
  } cases[] = {
      // A bold start marker inside a word joins it; the end marker after a word stays only in
      // the word around a block.
      {u"wo<b>rd</b> next", "word|next", "word|next", "word b>|word b>|next"},
      {u"ab <b>cd</b>", "ab|cd", "ab|cd", "ab|<b cd b>"},
      // Digits and punctuation are words only when letters are not asked for.
      {u"abc 123 x1", "abc|x", "abc|123|x1", "abc|123|x|x1"},
      {u"Hello, world!", "Hello|world", "Hello,|world!", "Hello|Hello,|world|world!"},
      // One word per ideograph, also beside letters.
      {u"\u4e2d\u6587\u5b57", "\u4e2d|\u6587|\u5b57", "\u4e2d|\u6587|\u5b57", "\u4e2d|\u6587|\u5b57"},
      {u"ab\u4e2d<b>\u6587</b>", "ab|\u4e2d|\u6587", "ab|\u4e2d|\u6587", "ab|\u4e2d <b|<b \u6587 b>"},
      // A letter beyond the basic plane (Gothic ahsa) starts a word of letters.
      {u"\U00010330bc d", "\U00010330bc|d", "\U00010330bc|d", "\U00010330bc|\U00010330bc|d"},
  };
  for (const auto& c : cases) {
    Load(u"<p id=p>" + c.Html + u"</p>");
    SCOPED_TRACE(rtl::UTF8Encode(c.Html));
    EXPECT_EQ(SiblingWords(true), c.Letters);
    EXPECT_EQ(SiblingWords(false), c.All);
    EXPECT_EQ(WordsOfBlocks(), c.OfBlocks);
  }
}

TEST_F(Words, TheTextElementAnswersTheWordAtAPosition) {
  Load(u"<p id=p>ab wo<b>rd</b></p>");
  auto& text = dynamic_cast<TTextElement&>(*Paragraph().E_(0));
  EXPECT_EQ(text.GetWordAt(5), u"word");
  EXPECT_EQ(text.GetWordAt(3), u"");
}

TEST_F(Words, PositionsOfAWordInTheDocument) {
  Load(u"<p>ab</p><p id=p>cd wo<b>rd</b></p>");
  THtWord W;
  ASSERT_TRUE(Paragraph().GetFirstWord(W));
  ASSERT_TRUE(Paragraph().GetNextSiblingWord(W, true));
  // "ab" and "cd " come before: the word runs from caret position 6 to 9.
  EXPECT_EQ(W.AbsoluteStart(), 6);
  EXPECT_EQ(W.AbsoluteEnd(), 9);
}

TEST_F(Words, SpellCheckAsksAboutWordsOfLettersAndFlagsTheRejected) {
  // "42nd" is one block that starts with a digit.
  Load(u"<p id=p>Good wrng 42nd <i>b</i>ad, <span>fine</span>!</p>");
  std::vector<std::pair<const TElement*, std::string>> asked;
  Doc->OnSpellCheck = [&](TElement* E, const String& Word) {
    asked.emplace_back(E, rtl::UTF8Encode(Word));
    return Word != u"wrng" && Word != u"bad";
  };
  Paragraph().ProcessSpellcheck();
  EXPECT_TRUE(Paragraph().Flags.Contains(efSpellChecked));
  const TElement* first = Paragraph().E_(0);
  const std::vector<std::pair<const TElement*, std::string>> expected = {
      {first, "Good"}, {first, "wrng"}, {Find("b")->E, "bad"}, {Find("fine")->E, "fine"}};
  EXPECT_EQ(asked, expected);
  std::string flagged;
  for (THtLineBlock* B = Paragraph().SelfFlow->FirstBlock; B; B = B->NextBlock())
    if (B->Flags.Contains(trfSpellIncorrect)) flagged += Name(B) + " ";
  EXPECT_EQ(flagged, "wrng b ad ");
}

TEST_F(Words, PaintingChecksTheSpellingOfAFlowOnce) {
  Load(u"<p id=p>good wrng</p>");
  int asked = 0;
  Doc->OnSpellCheck = [&](TElement*, const String& Word) {
    ++asked;
    return Word != u"wrng";
  };
  Page->Paint();
  EXPECT_TRUE(Find("wrng")->Flags.Contains(trfSpellIncorrect));
  EXPECT_FALSE(Find("good")->Flags.Contains(trfSpellIncorrect));
  EXPECT_EQ(asked, 2);
}

TEST_F(Words, SpellCheckWithoutAHandlerOnlyMarksTheElement) {
  Load(u"<p id=p>wrng</p>");
  Paragraph().Flags.Exclude(efSpellChecked);
  Paragraph().ProcessSpellcheck();
  EXPECT_TRUE(Paragraph().Flags.Contains(efSpellChecked));
  EXPECT_FALSE(Find("wrng")->Flags.Contains(trfSpellIncorrect));
}

// On sentences of letters, spaces and ".,;:!?", the words of letters are the segments ICU's word
// break iterator gives letter status.
TEST_F(Words, WordsOfLettersAgreeWithTheWordBreakIterator) {
  const std::u16string sentences[] = {
      u"The quick brown fox. Jumps over; the lazy dog!",
      u"Hello,world:again?yes",
      u"  Leading and trailing  ",
      u"\u00c9t\u00e9 na\u00efve, \u0441\u043b\u043e\u0432\u043e \u03bb\u03cc\u03b3\u03bf\u03c2!",
  };
  for (const std::u16string& sentence : sentences) {
    Load(u"<p id=p>" + sentence + u"</p>");
    std::vector<std::u16string> ours;
    THtWord W;
    for (bool found = Paragraph().GetFirstWord(W); found; found = Paragraph().GetNextSiblingWord(W, true))
      ours.push_back(W.Text());
    std::vector<std::u16string> icu;
    UErrorCode status = U_ZERO_ERROR;
    UBreakIterator* words =
        ubrk_open(UBRK_WORD, "", sentence.data(), static_cast<int32_t>(sentence.size()), &status);
    ASSERT_TRUE(U_SUCCESS(status));
    for (int32_t start = ubrk_first(words), end = ubrk_next(words); end != UBRK_DONE;
         start = end, end = ubrk_next(words))
      if (ubrk_getRuleStatus(words) >= UBRK_WORD_LETTER && ubrk_getRuleStatus(words) < UBRK_WORD_LETTER_LIMIT)
        icu.push_back(sentence.substr(start, end - start));
    ubrk_close(words);
    EXPECT_EQ(ours, icu) << rtl::UTF8Encode(sentence);
  }
}

}  // namespace
}  // namespace vexo::tests
