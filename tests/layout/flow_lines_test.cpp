// Breaking a hand-built chain into lines: where lines break under each white-space rule, line
// heights, alignment and justification, right-to-left lines, block children, floats beside the
// lines, and passes that run again over the same chain. Text is 12 px per character, as a 20 px
// monospaced font sets it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "flow_fixture.h"
#include "vexo/rtl/unicode.h"

namespace vexo::tests {
namespace {

constexpr float kCharWidth = 12;
constexpr float kTextHeight = 20;
constexpr float kTextAscent = 16;

class LineLayout : public FlowTest {
 protected:
  LineLayout() { Flow().Reset(); }

  // One text child holding Text, cut into blocks as the text element cuts it: a block per word
  // and per space; a space may break on either side and collapses unless Preserved.
  TTextElement* Words(const String& Text, bool Preserved = false, TElement* Parent = nullptr) {
    TTextElement* text = AddText(Text, Parent);
    for (size_t i = 0; i < Text.size();) {
      const bool space = Text[i] == u' ';
      size_t end = i + 1;
      while (!space && end < Text.size() && Text[end] != u' ')
        ++end;
      THtTextRunFlags flags{trfText};
      if (space) flags += {trfSpace, trfBlank, trfBreakBefore, trfBreakAfter};
      if (space && !Preserved) flags.Include(trfCollapsible);
      THtLineBlock* b = Block(text, kCharWidth * static_cast<float>(end - i), flags);
      b->Start = static_cast<int32_t>(i) + 1;
      b->Count = static_cast<int32_t>(end - i);
      b->Height = kTextHeight;
      b->Ascent = kTextAscent;
      Flow().AddBlock(b);
      i = end;
    }
    return text;
  }
  // An inline-level box of Width x Height, its baseline at its bottom; the element's own layout
  // gives it the same size.
  THtLineBlock* Box(TDisplayStyle Display, float Width, float Height, TVAlign VAlign = vaBaseLine) {
    TElement* element = AddElement(Display);
    element->Style()->Width.SetPixels(Width);
    element->Style()->Height.SetPixels(Height);
    THtLineBlock* b = Block(element, Width, {trfBreakBefore, trfBreakAfter});
    b->Height = b->Ascent = Height;
    b->VAlign = VAlign;
    Flow().AddBlock(b);
    return b;
  }
  // A block child with a border box of Width x Height.
  TElement* BlockChild(float Width, float Height) {
    TElement* element = AddElement(dsBlock);
    element->OuterRect = element->BorderRect = {0, 0, Width, Height};
    element->InnerWidth = Width;
    element->InnerHeight = Height;
    THtLineBlock* b = Block(element, Width);
    b->Height = b->Ascent = Height;
    Flow().AddBlock(b);
    return element;
  }
  bool Lay(float Width) {
    Owner->InnerWidth = Width;
    Flow().UpdateMinMax();
    Flow().FirstNonPrintedBlock = Flow().FirstBlock;
    return Flow().CalcLines();
  }
  // The text of each line, as its blocks read.
  std::vector<std::string> LineTexts() {
    std::vector<std::string> lines(static_cast<size_t>(Flow().LineCount()));
    for (THtLineBlock* b = Flow().FirstBlock; b; b = b->NextBlock())
      if (b->IsText()) lines.at(static_cast<size_t>(b->Line)) += rtl::UTF8Encode(b->Text());
    return lines;
  }
  // The lefts of the words (blocks that are no space) on Line.
  std::vector<float> WordLefts(int32_t Line) {
    std::vector<float> lefts;
    for (THtLineBlock* b = Flow().FirstBlock; b; b = b->NextBlock())
      if (b->Line == Line && !b->Flags.Contains(trfSpace)) lefts.push_back(b->Left);
    return lefts;
  }
  TLineInfo& LineAt(int32_t Index) { return *Flow().GetLine(Index); }
};

TEST_F(LineLayout, AnEmptyFlowHasOneLineOfNoHeight) {
  EXPECT_FALSE(Lay(100));
  EXPECT_EQ(Flow().LineCount(), 1);
  EXPECT_FLOAT_EQ(LineAt(0).Height, 0);
  EXPECT_FLOAT_EQ(Flow().ContentHeight(), 0);
}

TEST_F(LineLayout, LinesBreakWhereTheWhiteSpaceRuleAllows) {
  struct Case {
    const char16_t* Text;
    TWhiteSpace WhiteSpace;
    float Width;
    std::vector<std::string> Lines;
  };
  const Case cases[] = {
      {u"aaa bbb ccc", wsNormal, 50, {"aaa ", "bbb ", "ccc"}},
      {u"aaa bbb ccc", wsNowrap, 50, {"aaa bbb ccc"}},
      {u"aaa bbb ccc", wsPreWrap, 50, {"aaa ", "bbb ", "ccc"}},
      {u"aaa bbb ccc", wsPre, 50, {"aaa bbb ccc"}},
      {u"aaa bbb ccc", wsNormal, 96, {"aaa bbb ", "ccc"}},
      // A word wider than the line overflows it.
      {u"aaaaaa b", wsNormal, 50, {"aaaaaa ", "b"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(rtl::UTF8Encode(c.Text) + " at " + std::to_string(c.Width));
    Owner = std::unique_ptr<TElement>(TElement::StaticClass().CreateElement());
    Owner->Style()->fDisplay = dsBlock;
    OwnerStyle().WhiteSpace = c.WhiteSpace;
    Flow().Reset();
    Words(c.Text, c.WhiteSpace == wsPre || c.WhiteSpace == wsPreWrap);
    EXPECT_TRUE(Lay(c.Width));
    EXPECT_EQ(LineTexts(), c.Lines);
  }
}

TEST_F(LineLayout, PreservedSpacesTakeTheirWidthAndCollapsedOnesDoNot) {
  OwnerStyle().WhiteSpace = wsPre;
  Words(u"a  b", true);
  Lay(400);
  EXPECT_EQ(LineAt(0).Width, 48);

  Owner = std::unique_ptr<TElement>(TElement::StaticClass().CreateElement());
  Owner->Style()->fDisplay = dsBlock;
  Flow().Reset();
  Words(u"a   b");
  Lay(400);
  EXPECT_EQ(LineAt(0).Width, 36);
}

TEST_F(LineLayout, ALineBreakEndsTheLineAndAnEmptyLineTakesItsHeight) {
  OwnerStyle().LineHeight.SetPixels(30);
  TTextElement* a = Words(u"a");
  THtLineBlock* br = Block(AddText(u"\n"), 0, {trfLineBreak, trfText});
  br->Height = kTextHeight;
  br->Ascent = kTextAscent;
  br->Count = 1;
  Flow().AddBlock(br);
  THtLineBlock* br2 = Block(AddText(u"\n"), 0, {trfLineBreak, trfText});
  br2->Height = kTextHeight;
  br2->Ascent = kTextAscent;
  Flow().AddBlock(br2);
  Words(u"b");
  Lay(400);
  ASSERT_EQ(Flow().LineCount(), 3);
  EXPECT_EQ(a->LineBlocks->GetBlock(0)->Line, 0);
  EXPECT_EQ(br->Line, 0);
  EXPECT_EQ(br2->Line, 1);
  EXPECT_FLOAT_EQ(LineAt(0).Height, 30);
  EXPECT_FLOAT_EQ(LineAt(1).Height, 30);
  EXPECT_FLOAT_EQ(LineAt(2).Y, 60);
  EXPECT_FLOAT_EQ(LineAt(2).Height, 30);
  EXPECT_FLOAT_EQ(Flow().ContentHeight(), 90);
}

TEST_F(LineLayout, JustifiedLinesFillTheWidthAndTheLastLineStaysAtTheStart) {
  OwnerStyle().HAlign = thJustify;
  Words(u"aa bb cc dd ee");
  Lay(100);
  EXPECT_EQ(LineTexts(), (std::vector<std::string>{"aa bb cc ", "dd ee"}));
  EXPECT_EQ(WordLefts(0), (std::vector<float>{0, 38, 76}));
  EXPECT_EQ(WordLefts(1), (std::vector<float>{0, 36}));
  EXPECT_EQ(LineAt(1).Align, thLeftJustify);
}

TEST_F(LineLayout, ALineWithoutSpacesIsNotStretched) {
  OwnerStyle().HAlign = thJustify;
  Words(u"aaaaaaa bb");
  Lay(50);
  EXPECT_EQ(WordLefts(0), (std::vector<float>{0}));
}

TEST_F(LineLayout, ASecondPassStartsFromTheNaturalWidths) {
  // Justification widened the spaces of the first pass.
  OwnerStyle().HAlign = thJustify;
  Words(u"aa bb cc dd ee");
  Lay(100);
  Lay(98);
  EXPECT_EQ(LineTexts()[0], "aa bb cc ");

  // The space absorbed at the end of the line had no width in the first pass.
  OwnerStyle().HAlign = thInherit;
  Owner = std::unique_ptr<TElement>(TElement::StaticClass().CreateElement());
  Owner->Style()->fDisplay = dsBlock;
  Flow().Reset();
  Words(u"aaaa bbb");
  Lay(50);
  EXPECT_EQ(Flow().LineCount(), 2);
  Lay(200);
  EXPECT_EQ(WordLefts(0), (std::vector<float>{0, 60}));
}

TEST_F(LineLayout, InlineBoxesAlignByTheOwnersTextAlign) {
  struct Case {
    THAlign Align;
    float Left;
  };
  for (const Case& c : {Case{thCenter, 150}, Case{thRightJustify, 300}, Case{thLeftJustify, 0}}) {
    SCOPED_TRACE(static_cast<int>(c.Align));
    Owner = std::unique_ptr<TElement>(TElement::StaticClass().CreateElement());
    Owner->Style()->fDisplay = dsBlock;
    OwnerStyle().HAlign = c.Align;
    Flow().Reset();
    THtLineBlock* box = Box(dsInlineBlock, 100, 50);
    Lay(400);
    EXPECT_FLOAT_EQ(box->Left, c.Left);
    EXPECT_FLOAT_EQ(box->Top, 0);
    EXPECT_TRUE(box->Flags.Contains(trfProcessed));
    EXPECT_EQ(Flow().ContentWidth, 100);
  }
}

TEST_F(LineLayout, BlockChildrenAlignByTheirMarginsNotByTextAlign) {
  struct Case {
    bool LeftAuto, RightAuto;
    THAlign OwnerAlign;
    float Left;
  };
  const Case cases[] = {
      {true, true, thInherit, 150},
      {true, false, thInherit, 300},
      {false, false, thCenter, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.LeftAuto) + std::to_string(c.RightAuto));
    Owner = std::unique_ptr<TElement>(TElement::StaticClass().CreateElement());
    Owner->Style()->fDisplay = dsBlock;
    OwnerStyle().HAlign = c.OwnerAlign;
    Flow().Reset();
    TElement* child = BlockChild(100, 40);
    child->Style()->Margin[3].SetAuto(c.LeftAuto);
    child->Style()->Margin[1].SetAuto(c.RightAuto);
    Lay(400);
    EXPECT_FLOAT_EQ(child->LineBlocks->GetBlock(0)->Left, c.Left);
    EXPECT_EQ(LineAt(0).Block, child);
    EXPECT_FLOAT_EQ(LineAt(0).Height, 40);
  }
}

TEST_F(LineLayout, ABlockChildStartsANewLineAfterInlineContent) {
  Words(u"ab");
  TElement* child = BlockChild(100, 40);
  Words(u"cd");
  Lay(400);
  ASSERT_EQ(Flow().LineCount(), 3);
  EXPECT_EQ(child->LineBlocks->GetBlock(0)->Line, 1);
  EXPECT_FLOAT_EQ(LineAt(1).Y, 20);
  EXPECT_FLOAT_EQ(child->OuterRect.Top, 20);
  EXPECT_FLOAT_EQ(LineAt(2).Y, 60);
  EXPECT_FLOAT_EQ(Flow().ContentHeight(), 80);
}

TEST_F(LineLayout, ARightToLeftLineStartsAtTheRightAndKeepsEmbeddedLeftToRightRunsInOrder) {
  OwnerStyle().Direction = cdRTL;
  OwnerStyle().HAlign = thRightJustify;
  Words(u"abc");
  Lay(200);
  EXPECT_FLOAT_EQ(Flow().FirstBlock->Left, 164);

  Owner = std::unique_ptr<TElement>(TElement::StaticClass().CreateElement());
  Owner->Style()->fDisplay = dsBlock;
  OwnerStyle().Direction = cdRTL;
  OwnerStyle().HAlign = thRightJustify;
  Flow().Reset();
  // Right-to-left "x", then "ab" and "cd" in reading order left to right, then "y".
  Words(u"x ab cd y", true);
  std::vector<THtLineBlock*> chain = Chain(Flow());
  ASSERT_EQ(chain.size(), 7u);
  for (THtLineBlock* b : {chain[0], chain[6]})
    b->Bidi = bdRTL;
  chain[1]->Bidi = chain[5]->Bidi = bdNeutral;
  chain[3]->Bidi = bdNeutral;
  Lay(200);
  // x at the right edge, y at the left end of the line, ab left of cd between them.
  EXPECT_FLOAT_EQ(chain[0]->Left, 188);
  EXPECT_FLOAT_EQ(chain[2]->Left, 104);
  EXPECT_FLOAT_EQ(chain[4]->Left, 140);
  EXPECT_FLOAT_EQ(chain[6]->Left, 92);
  EXPECT_EQ(chain[3]->Bidi, bdLTR);
  EXPECT_EQ(chain[1]->Bidi, bdRTL);
}

TEST_F(LineLayout, LinesNarrowBesideFloatsAndMoveBelowWhenNothingFits) {
  Owner->InnerWidth = 100;
  Owner->GetFloatMap().AddRange(0, 30, 40, 0);
  Words(u"aa bb cc");
  Lay(100);
  EXPECT_EQ(LineTexts(), (std::vector<std::string>{"aa bb ", "cc"}));
  EXPECT_EQ(WordLefts(0), (std::vector<float>{40, 76}));
  EXPECT_EQ(WordLefts(1), (std::vector<float>{40}));

  Owner = std::unique_ptr<TElement>(TElement::StaticClass().CreateElement());
  Owner->Style()->fDisplay = dsBlock;
  Owner->InnerWidth = 100;
  Owner->GetFloatMap().AddRange(0, 30, 40, 30);
  Flow().Reset();
  Words(u"aaaaa bb");
  Lay(100);
  // Too wide for the 30 px left between the floats: the line goes below them, and takes the
  // rest there.
  EXPECT_EQ(LineTexts(), (std::vector<std::string>{"aaaaa bb"}));
  EXPECT_FLOAT_EQ(LineAt(0).Y, 30);
  EXPECT_FLOAT_EQ(Flow().FirstBlock->Left, 0);
}

TEST_F(LineLayout, AClearingBlockChildGoesBelowTheFloatsItClears) {
  Owner->InnerWidth = 400;
  Owner->GetFloatMap().AddRange(0, 50, 40, 0);
  TElement* child = BlockChild(100, 20);
  child->Style()->Clear.Include(ecLeft);
  Lay(400);
  EXPECT_FLOAT_EQ(LineAt(0).Y, 50);
  EXPECT_FLOAT_EQ(child->OuterRect.Top, 50);
}

}  // namespace
}  // namespace vexo::tests
