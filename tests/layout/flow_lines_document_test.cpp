// Lines of parsed paragraphs whose text elements cut their own blocks, in pinned fonts: where the
// lines break, how high they are and where the words go. The breaks and lefts agree with a
// browser given the same font (its advance is 12.0078 px, ours kMonoCell, so within 1 px).
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "layout_document.h"
#include "vexo/rtl/unicode.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element.h"
#include "vexo/view/layout/flow.h"
#include "vexo/view/layout/line_block.h"

namespace vexo::tests {
namespace {

// Runs Run on a thread of its own; when it has not returned within a minute (a line layout that
// loops never does), the test fails and the program ends.
template <class TRun>
void ExpectEnds(TRun Run) {
  auto done = std::make_shared<std::promise<void>>();
  std::future<void> ended = done->get_future();
  std::thread([done, Run] {
    Run();
    done->set_value();
  }).detach();
  if (ended.wait_for(std::chrono::minutes(1)) != std::future_status::ready) {
    ADD_FAILURE() << "the line layout did not end";
    std::_Exit(1);
  }
}

class ParagraphLines : public ::testing::Test {
 protected:
  // A paragraph "p" of Style holding Html, its boxes built and its lines broken.
  TFlow& Lay(const String& Style, const String& Html,
             const String& Font = u"font-size:20px;font-family:'Liberation Mono';line-height:initial") {
    Doc = ParseAndStyle(
        u"<body style=\"margin:0;" + Font + u"\"><div id=p style='" + Style + u"'>" + Html + u"</div>", 800);
    BuildBoxes(*Doc);
    TFlow& flow = *P().SelfFlow;
    flow.CalcLines();
    return flow;
  }
  TElement& P() { return *Doc->GetElementbyId(u"p"); }
  // The shown text of each line.
  static std::vector<std::string> LineTexts(TFlow& Flow) {
    std::vector<std::string> lines(static_cast<size_t>(Flow.LineCount()));
    for (THtLineBlock* b = Flow.FirstBlock; b; b = b->NextBlock())
      if (b->IsText() && !b->Flags.Contains(trfHidden) && !b->IsLineBreak())
        lines.at(static_cast<size_t>(b->Line)) += rtl::UTF8Encode(b->DisplayText());
    return lines;
  }
  static std::vector<float> Heights(TFlow& Flow) {
    std::vector<float> heights;
    for (int32_t i = 0; i < Flow.LineCount(); ++i)
      heights.push_back(Flow.GetLine(i)->Height);
    return heights;
  }
  // The lefts of the words (text that is no blank) on Line.
  static std::vector<float> WordLefts(TFlow& Flow, int32_t Line) {
    std::vector<float> lefts;
    for (THtLineBlock* b = Flow.FirstBlock; b; b = b->NextBlock())
      if (b->Line == Line && b->IsText() && !b->Flags.Contains(trfBlank)) lefts.push_back(b->Left);
    return lefts;
  }

  std::unique_ptr<THtDocument> Doc;
};

TEST_F(ParagraphLines, BreakAndHeightAsTheWhiteSpaceLineHeightAndWordWrapSay) {
  struct Case {
    const char16_t* Style;
    const char16_t* Html;
    std::vector<std::string> Lines;
    std::vector<float> Heights;
  };
  const Case cases[] = {
      {u"width:50px", u"aaa bbb ccc", {"aaa ", "bbb ", "ccc"}, {23, 23, 23}},
      {u"width:50px;white-space:nowrap", u"aaa bbb ccc", {"aaa bbb ccc"}, {23}},
      {u"width:50px;line-height:30px", u"a<br>b", {"a", "b"}, {30, 30}},
      // A line holding only a line break is as tall as a line of its text, under less than the
      // font's own spacing too.
      {u"white-space:pre;line-height:1", u"a\n\nb", {"a", "", "b"}, {20, 20, 20}},
      {u"line-height:1", u"a<br><br>b", {"a", "", "b"}, {20, 20, 20}},
      // "normal" is the font's own spacing, not 1.2 times the font size (24).
      {u"line-height:normal", u"ab", {"ab"}, {23}},
      {u"line-height:1.5", u"ab", {"ab"}, {30}},
      {u"width:50px;word-wrap:break-word", u"aaaaaaaaaa", {"aaaa", "aaaa", "aa"}, {23, 23, 23}},
      // An inline's own white-space decides whether its text wraps, whatever the block's.
      {u"width:50px;white-space:nowrap",
       u"aaa <span style='white-space:normal'>bbb ccc </span>ddd",
       {"aaa bbb ", "ccc ", "ddd"},
       {23, 23, 23}},
      {u"width:50px;white-space:pre",
       u"aaa <span style='white-space:normal'>bbb ccc </span>ddd",
       {"aaa bbb ", "ccc ", "ddd"},
       {23, 23, 23}},
      {u"width:50px",
       u"aaa <span style='white-space:nowrap'>bbb ccc</span> ddd",
       {"aaa ", "bbb ccc ", "ddd"},
       {23, 23, 23}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(rtl::UTF8Encode(c.Style) + " " + rtl::UTF8Encode(c.Html));
    TFlow& flow = Lay(c.Style, c.Html);
    EXPECT_EQ(LineTexts(flow), c.Lines);
    EXPECT_EQ(Heights(flow), c.Heights);
  }
}

TEST_F(ParagraphLines, ABreakWordBlockThatCannotBeCutStaysWholeOnItsLine) {
  // Not one character fits in 5 px: the line must still take the block, or no line ever would.
  ExpectEnds([this] { Lay(u"width:5px;word-wrap:break-word", u"a bbbbb"); });
  EXPECT_EQ(LineTexts(*P().SelfFlow), (std::vector<std::string>{"a ", "bbbbb"}));
}

TEST_F(ParagraphLines, AutoLineHeightIsTheFontsRoundedUpToATenth) {
  // Liberation Sans 16 is 18.4 high: 19 here where a browser gives 18.
  EXPECT_EQ(Heights(Lay(u"", u"ab", u"font-size:16px;font-family:'Liberation Sans';line-height:initial")),
            std::vector<float>{19});
}

TEST_F(ParagraphLines, PreservedSpacesKeepTheirWidth) {
  TFlow& flow = Lay(u"white-space:pre", u"a  b");
  EXPECT_FLOAT_EQ(flow.GetLine(0)->Width, 4 * kMonoCell);
}

// Kept spaces are content: a last line of them takes its room under its line-height, where
// collapsible ones vanish.
TEST_F(ParagraphLines, ALastLineOfKeptSpacesTakesRoom) {
  const struct {
    const char16_t* Style;
    float Height;
  } cases[] = {{u"white-space:pre", 46},
               {u"white-space:pre-wrap", 46},
               {u"white-space:pre;line-height:1", 40},
               {u"white-space:pre-line", 23}};
  for (const auto& c : cases) {
    SCOPED_TRACE(rtl::UTF8Encode(c.Style));
    EXPECT_EQ(Lay(c.Style, u"a\n  ").ContentHeight(), c.Height);
  }
}

// An aligned line is placed by its exact width: its words stand within half a pixel of where a
// browser sets them, not up to a pixel further along.
TEST_F(ParagraphLines, AlignedLinesStartWhereTheirExactWidthPutsThem) {
  const float width = 3 * kMonoCell;
  const struct {
    const char16_t* Align;
    float Left;
  } cases[] = {{u"right", 110 - width}, {u"center", (110 - width) / 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(rtl::UTF8Encode(c.Align));
    TFlow& flow = Lay(u"width:110px;text-align:" + String(c.Align), u"abc");
    EXPECT_NEAR(flow.FirstBlock->Left, c.Left, 0.5f);
  }
}

// After a forced break, spaces go only where their own white space collapses: those an inline
// "pre" keeps start the next line in a collapsing paragraph (kMonoCell a space here).
TEST_F(ParagraphLines, SpacesAfterABreakStayWhereTheirOwnWhiteSpaceKeepsThem) {
  struct Case {
    const char16_t* Html;
    std::vector<float> SecondLineLefts;
  };
  const Case cases[] = {
      {u"a<span style='white-space:pre'>\n  b</span>", {2 * kMonoCell}},
      {u"a<span style='white-space:pre'>\n </span>b", {kMonoCell}},
      {u"a<br> b", {0}},
      {u"a<br><span style='white-space:pre'> </span>b", {kMonoCell}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(rtl::UTF8Encode(c.Html));
    TFlow& flow = Lay(u"", c.Html);
    EXPECT_EQ(WordLefts(flow, 1), c.SecondLineLefts);
  }
}

TEST_F(ParagraphLines, JustifiedLinesFillTheWidthAgainOnASecondPass) {
  TFlow& flow = Lay(u"width:100px;text-align:justify", u"aa bb cc dd ee");
  EXPECT_EQ(WordLefts(flow, 0), (std::vector<float>{0, 50 - kMonoCell, 100 - 2 * kMonoCell}));
  EXPECT_EQ(WordLefts(flow, 1), (std::vector<float>{0, 3 * kMonoCell}));
  P().InnerWidth = 98;
  flow.CalcLines();
  EXPECT_EQ(LineTexts(flow)[0], "aa bb cc ");
}

TEST_F(ParagraphLines, TheIndentNarrowsTheFirstLineOnly) {
  TFlow& flow = Lay(u"width:50px;text-indent:24px", u"aa bb");
  EXPECT_EQ(LineTexts(flow), (std::vector<std::string>{"aa ", "bb"}));
  EXPECT_EQ(WordLefts(flow, 0), std::vector<float>{24});
  EXPECT_EQ(WordLefts(flow, 1), std::vector<float>{0});
  EXPECT_EQ(flow.ContentWidth, std::ceil(24 + 2 * kMonoCell));
  // A percentage is of the paragraph's own width, not of the body's.
  EXPECT_EQ(WordLefts(Lay(u"width:100px;text-indent:25%", u"aa"), 0), std::vector<float>{25});
}

TEST_F(ParagraphLines, AnInsideMarkerTakesRoomOnTheFirstLineOnly) {
  // Chromium's lefts: a disc takes its size (6 px at this ascent), a pixel and an em; a number takes
  // the width of "1. " after the indent; an outside marker or a block that is no list item none.
  struct Case {
    const char16_t* Style;
    float Left;
  } cases[] = {{u"display:list-item;list-style:inside", 27},
               {u"display:list-item;list-style:decimal inside;text-indent:10px", 46},
               {u"display:list-item;list-style:square outside", 0},
               {u"list-style-position:inside", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(rtl::UTF8Encode(c.Style));
    EXPECT_EQ(WordLefts(Lay(c.Style, u"aa"), 0), std::vector<float>{c.Left});
  }
  TFlow& flow = Lay(u"width:60px;display:list-item;list-style:inside", u"aa bb");
  EXPECT_EQ(LineTexts(flow), (std::vector<std::string>{"aa ", "bb"}));
  EXPECT_EQ(WordLefts(flow, 1), std::vector<float>{0});
}

TEST_F(ParagraphLines, RightToLeftTextStartsAtTheRight) {
  TFlow& flow = Lay(u"width:200px;direction:rtl;text-align:right", u"abc");
  EXPECT_EQ(WordLefts(flow, 0), std::vector<float>{200 - 3 * kMonoCell});
}

TEST_F(ParagraphLines, LeftToRightWordsKeepTheirOrderInARightToLeftParagraphAtEveryWidth) {
  // Hebrew alef bet, then two English words: the words read left to right left of the Hebrew, the
  // space between them stays between them, the one before the Hebrew stands between it and them.
  TFlow& flow = Lay(u"width:200px;direction:rtl", u"\u05D0\u05D1 abc def");
  const std::vector<float> lefts{200 - 2 * kMonoCell, 200 - 10 * kMonoCell, 200 - 6 * kMonoCell};
  EXPECT_EQ(WordLefts(flow, 0), lefts);
  // A second layout finds the same order; at a narrower width "def" goes down and the first line
  // holds the Hebrew and "abc" alone.
  flow.CalcLines();
  EXPECT_EQ(WordLefts(flow, 0), lefts);
  P().InnerWidth = 90;
  flow.CalcLines();
  EXPECT_EQ(WordLefts(flow, 0), (std::vector<float>{90 - 2 * kMonoCell, 90 - 6 * kMonoCell}));
  EXPECT_EQ(WordLefts(flow, 1), std::vector<float>{90 - 3 * kMonoCell});
}

// Paragraphs on a paged document whose pages are PageHeight pixels high, as the paging driver
// starts each page: every element completely drawn until a flow says otherwise.
class PagedLines : public ParagraphLines {
 protected:
  TFlow& LayPaged(const String& Html, float PageHeight, bool PageHasContent = false,
                  const String& Style = u"width:12px") {
    Doc = ParseAndStyle(
        u"<body style=\"margin:0;font-size:20px;font-family:'Liberation Mono';line-height:initial\">"
        u"<div id=p style='" +
            Style + u"'>" + Html + u"</div>",
        800);
    BuildBoxes(*Doc);
    Doc->Paged = true;
    Doc->PageHeightPixels = PageHeight;
    return NextPage(PageHasContent);
  }
  TFlow& NextPage(bool PageHasContent = false) {
    Doc->PageHasContent = PageHasContent;
    for (TElement* e = Doc.get(); e; e = e->NextElement())
      e->Flags.Include(efCompletelyDrawn);
    TFlow& flow = *P().SelfFlow;
    flow.CalcLines();
    return flow;
  }
  THtLineBlock* Word(TFlow& Flow, const std::string& Text) {
    for (THtLineBlock* b = Flow.FirstBlock; b; b = b->NextBlock())
      if (rtl::UTF8Encode(b->DisplayText()) == Text) return b;
    ADD_FAILURE() << Text;
    return nullptr;
  }
};

TEST_F(PagedLines, TheLineCrossingThePageBottomStartsTheNextPage) {
  TFlow& flow = LayPaged(u"a b c d e f", 100);
  // Lines of 23: the fifth ends at 115, below the page.
  THtLineBlock* e = Word(flow, "e");
  EXPECT_EQ(flow.LastBlocktoPrint, e);
  EXPECT_FALSE(P().Flags.Contains(efCompletelyDrawn));
  EXPECT_FALSE(Doc->Flags.Contains(efCompletelyDrawn));

  flow.FirstNonPrintedBlock = flow.LastBlocktoPrint;
  NextPage();
  EXPECT_EQ(flow.FirstBlocktoPrint, e);
  EXPECT_EQ(e->Line, 0);
  EXPECT_EQ(Word(flow, "f")->Line, 1);
  EXPECT_EQ(flow.LastBlocktoPrint, nullptr);
  EXPECT_TRUE(P().Flags.Contains(efCompletelyDrawn));
}

TEST_F(PagedLines, AParagraphThatAvoidsBreakingInsideMovesWholeToTheNextPage) {
  TFlow& flow = LayPaged(u"a b c d e f", 100, true, u"width:12px;page-break-inside:avoid");
  EXPECT_EQ(flow.LastBlocktoPrint, flow.FirstNonPrintedBlock);
  EXPECT_FALSE(P().Flags.Contains(efCompletelyDrawn));

  // On a page that held nothing before it, moving cannot help: it is broken above the line that
  // crosses the page bottom.
  TFlow& alone = LayPaged(u"a b c d e f", 100, false, u"width:12px;page-break-inside:avoid");
  EXPECT_EQ(alone.LastBlocktoPrint, Word(alone, "e"));
  EXPECT_FALSE(P().Flags.Contains(efCompletelyDrawn));
}

TEST_F(PagedLines, APageBreakAfterABoxEndsThePageBehindIt) {
  TFlow& flow =
      LayPaged(u"<span id=b style='display:inline-block;page-break-after:always'>x</span>y", 1000, true, u"");
  TElement& b = *Doc->GetElementbyId(u"b");
  THtLineBlock* box = b.LineBlocks.GetBlock(0);
  EXPECT_TRUE(b.Flags.Contains(efPBAfterProcessed));
  EXPECT_EQ(box->Line, 0);
  EXPECT_EQ(flow.LastBlocktoPrint, box->NextBlock());
  EXPECT_EQ(flow.LastBlocktoPrint, Word(flow, "y"));
  EXPECT_FALSE(P().Flags.Contains(efCompletelyDrawn));
}

TEST_F(PagedLines, AFloatUnderAThirdOfAPageMovesToTheNextPageAndATallerOneStays) {
  const String floatAfterE = u"<div id=f style='float:left;width:10px;height:";
  // The float goes below the line of "e" (no room beside it), from about 115 down past the page
  // end at 120.
  TFlow& flow = LayPaged(u"a b c d e" + floatAfterE + u"20px'></div>f g", 120);
  THtLineBlock* box = Doc->GetElementbyId(u"f")->LineBlocks.GetBlock(0);
  EXPECT_EQ(flow.LastBlocktoPrint, box);
  EXPECT_FALSE(box->Flags.Contains(trfProcessed));
  EXPECT_EQ(Word(flow, "e")->Line, 4);

  TFlow& tall = LayPaged(u"a b c d e" + floatAfterE + u"50px'></div>f g", 120);
  TElement& tallFloat = *Doc->GetElementbyId(u"f");
  EXPECT_TRUE(tallFloat.LineBlocks.GetBlock(0)->Flags.Contains(trfProcessed));
  // Below the line of "e" (its text measured so far, 22.65625 high), on a whole pixel.
  EXPECT_FLOAT_EQ(tallFloat.OuterRect.Top, 115);
  EXPECT_EQ(tall.LastBlocktoPrint, Word(tall, "g"));
}

TEST_F(PagedLines, APageBreakBeforeTheFirstBlockOfAnEmptyPageMakesNoEmptyPage) {
  const String html = u"<div id=b style='page-break-before:always'>x</div>y";
  TFlow& flow = LayPaged(html, 1000);
  THtLineBlock* b = Doc->GetElementbyId(u"b")->LineBlocks.GetBlock(0);
  EXPECT_EQ(b->Line, 0);
  EXPECT_EQ(flow.LastBlocktoPrint, nullptr);
  EXPECT_TRUE(P().Flags.Contains(efCompletelyDrawn));

  // On a page that holds content already, the block starts the next one.
  TFlow& full = LayPaged(html, 1000, true);
  EXPECT_EQ(full.LastBlocktoPrint, Doc->GetElementbyId(u"b")->LineBlocks.GetBlock(0));
  EXPECT_FALSE(P().Flags.Contains(efCompletelyDrawn));
}

}  // namespace
}  // namespace vexo::tests
