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
#include "view/layout/layout_elements.h"

namespace vexo::tests {
namespace {

constexpr float kCharWidth = 12;
constexpr float kTextHeight = 20;
constexpr float kTextAscent = 16;

class LineLayout : public FlowTest {
 protected:
  LineLayout() { Flow().Reset(); }

  // A fresh block container with an empty flow, in place of the fixture's.
  void NewOwner() {
    Owner.reset(TElement::StaticClass().CreateElement());
    Owner->Style()->fDisplay = dsBlock;
    Flow().Reset();
  }

  // One text child holding Text, cut into blocks as the text element cuts it: a block per word
  // and per space; a space may break on either side where the text's white-space wraps, and
  // collapses unless Preserved.
  TTextElement* Words(const String& Text, bool Preserved = false, TElement* Parent = nullptr) {
    TTextElement* text = AddText(Text, Parent);
    const bool breaks = WrapsAround(text->WhiteSpace());
    for (size_t i = 0; i < Text.size();) {
      const bool space = Text[i] == u' ';
      size_t end = i + 1;
      while (!space && end < Text.size() && Text[end] != u' ')
        ++end;
      THtTextRunFlags flags{trfText};
      if (space) flags += {trfSpace, trfBlank};
      if (space && breaks) flags += {trfBreakBefore, trfBreakAfter};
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
    // No style pass runs here: the element is given the container the pass would find.
    element->Container = Owner.get();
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
    NewOwner();
    OwnerStyle().WhiteSpace = c.WhiteSpace;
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

  NewOwner();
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
  EXPECT_EQ(a->LineBlocks.GetBlock(0)->Line, 0);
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

TEST_F(LineLayout, AJustifiedLineEndsWhereARightFloatBegins) {
  OwnerStyle().HAlign = thJustify;
  Owner->InnerWidth = 100;
  Owner->GetFloatMap().AddRange(0, 50, 0, 20);
  Words(u"aa bb cc dd ee");
  Lay(100);
  EXPECT_EQ(LineTexts()[0], "aa bb ");
  // "bb" ends at 80, the float's left edge.
  EXPECT_EQ(WordLefts(0), (std::vector<float>{0, 56}));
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
  NewOwner();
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
    NewOwner();
    OwnerStyle().HAlign = c.Align;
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
    NewOwner();
    OwnerStyle().HAlign = c.OwnerAlign;
    TElement* child = BlockChild(100, 40);
    child->Style()->Margin[3].SetAuto(c.LeftAuto);
    child->Style()->Margin[1].SetAuto(c.RightAuto);
    Lay(400);
    EXPECT_FLOAT_EQ(child->LineBlocks.GetBlock(0)->Left, c.Left);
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
  EXPECT_EQ(child->LineBlocks.GetBlock(0)->Line, 1);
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
  // A word of a fractional width still ends at the right edge.
  Flow().FirstBlock->Width = Flow().FirstBlock->NaturalWidth = 35.5f;
  Lay(200);
  EXPECT_FLOAT_EQ(Flow().FirstBlock->Left + 35.5f, 200);

  NewOwner();
  OwnerStyle().Direction = cdRTL;
  OwnerStyle().HAlign = thRightJustify;
  // Hebrew alef, then "ab" and "cd" in reading order left to right, then bet.
  // The levels come from the text as shown, which preparing the element sets.
  Words(u"\u05D0 ab cd \u05D1", true)->PrepareText();
  std::vector<THtLineBlock*> chain = Chain(Flow());
  ASSERT_EQ(chain.size(), 7u);
  Lay(200);
  // Alef at the right edge, bet at the left end of the line, ab left of cd between them, one space
  // between each two words: the spaces between alef and ab and between cd and bet read right to left.
  EXPECT_FLOAT_EQ(chain[0]->Left, 188);
  EXPECT_FLOAT_EQ(chain[2]->Left, 116);
  EXPECT_FLOAT_EQ(chain[4]->Left, 152);
  EXPECT_FLOAT_EQ(chain[6]->Left, 92);
  EXPECT_EQ(chain[3]->Bidi, bdLTR);
  EXPECT_EQ(chain[1]->Bidi, bdRTL);
  EXPECT_EQ(chain[5]->Bidi, bdRTL);
}

TEST_F(LineLayout, EachVerticalAlignmentMergesABlockIntoTheLine) {
  struct Case {
    TVAlign VAlign;
    bool Text;
    float Ascent, Descent, Leading, Trailing, Height, Top;
  };
  // The line holds text of ascent 16 and descent 4 at y 100; the block is 30 high, ascent 24.
  const Case cases[] = {
      {vaBaseLine, true, 24, 6, 24, 6, 30, 100},
      {vaTop, true, 24, 6, 24, 6, 30, 100},
      {vaBottom, true, 26, 4, 26, 4, 30, 100},
      {vaMiddle, true, 24, 6, 24, 6, 30, 109},
      {vaSub, true, 24, 13.5, 24, 13.5, 37.5, 107.5},
      {vaSuper, true, 31.5, 6, 31.5, 6, 37.5, 100},
      {vaTextTop, true, 16, 4, 16, 4, 30, 100},
      {vaTextBottom, true, 16, 4, 16, 4, 30, 100},
      {vaBaseLine, false, 16, 4, 24, 6, 30, 92},
      {vaTop, false, 16, 4, 16, 4, 30, 100},
      {vaBottom, false, 16, 4, 26, 4, 30, 100},
      {vaMiddle, false, 16, 4, 16, 4, 30, 101},
      {vaSub, false, 16, 4, 16, 4, 30, 99.5},
      {vaSuper, false, 16, 4, 16, 4, 30, 100},
      // Without a font the text ascent is 0: the box reaches 16 px above the line's height.
      {vaTextTop, false, 16, 4, 16, 20, 36, 100},
      {vaTextBottom, false, 16, 4, 16, 4, 30, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.VAlign) + (c.Text ? " text" : " box"));
    TLineInfo line{};
    line.Y = 100;
    line.Height = 20;
    line.Ascent = line.Leading = 16;
    line.Descent = line.Trailing = 4;
    THtLineBlock* b = Block(c.Text ? static_cast<TElement*>(AddText(u"x")) : AddElement(dsInlineBlock), 10,
                            c.Text ? THtTextRunFlags{trfText} : THtTextRunFlags{});
    b->Height = 30;
    b->Ascent = 24;
    b->VAlign = c.VAlign;
    Flow().UpdateLineHeight(&line, b);
    EXPECT_FLOAT_EQ(line.Ascent, c.Ascent);
    EXPECT_FLOAT_EQ(line.Descent, c.Descent);
    EXPECT_FLOAT_EQ(line.Leading, c.Leading);
    EXPECT_FLOAT_EQ(line.Trailing, c.Trailing);
    EXPECT_FLOAT_EQ(line.Height, c.Height);
    EXPECT_FLOAT_EQ(b->Top, c.Top);
  }
}

TEST_F(LineLayout, MiddleAlignedBoxesTakeAThirdOfTheFontSizeOnceTheLineIsPlaced) {
  OwnerStyle().IntFontSize = 21;
  Words(u"ab");
  THtLineBlock* box = Box(dsInlineBlock, 10, 10, vaMiddle);
  TLineInfo line{};
  line.Ascent = line.Leading = kTextAscent;
  line.Descent = line.Trailing = kTextHeight - kTextAscent;
  line.Height = kTextHeight;
  Flow().UpdateLineHeight(&line, box);
  EXPECT_FLOAT_EQ(box->Top, 5);  // 16 - 21 / 3.5 - 10 / 2
  Lay(400);
  EXPECT_FLOAT_EQ(box->Top, 4);  // 16 - 21 / 3 - 10 / 2
}

TEST_F(LineLayout, TheLineElementIsTheChildNearestToX) {
  std::vector<TElement*> boxes;
  for (int i = 0; i < 3; ++i) {
    THtLineBlock* box = Box(dsInlineBlock, 50, 20);
    box->E->InnerWidth = 50;
    box->E->Flags.Include(efVisible);
    boxes.push_back(box->E);
    if (i < 2) Words(u"    ", true);
  }
  Lay(400);
  ASSERT_FLOAT_EQ(boxes[1]->BorderRect.Left, 98);
  EXPECT_EQ(Flow().GetLineElement(0, 120), boxes[1]);
  EXPECT_EQ(Flow().GetLineElement(0, 170), boxes[1]);
  EXPECT_EQ(Flow().GetLineElement(0, -5), boxes[0]);
  EXPECT_EQ(Flow().GetLineElement(0, 900), boxes[2]);
  boxes[1]->Style()->fPosition = epAbsolute;
  EXPECT_EQ(Flow().GetLineElement(0, 120), boxes[0]);
  EXPECT_EQ(Flow().GetLineElement(1, 120), nullptr);
}

TEST_F(LineLayout, ABlockThatRaisesTheLineIntoAFloatGoesToTheNextLine) {
  // The float narrows the rows from 20 down: a line 20 high has the whole width, a line 30 high
  // does not.
  Owner->InnerWidth = 100;
  Owner->GetFloatMap().AddRange(20, 100, 40, 0);
  Words(u"aa bb ");
  THtLineBlock* box = Box(dsInlineBlock, 24, 30);
  Lay(100);
  EXPECT_EQ(box->Line, 1);
  EXPECT_FLOAT_EQ(LineAt(0).Height, 20);
  EXPECT_FLOAT_EQ(LineAt(1).Y, 20);
  EXPECT_FLOAT_EQ(box->Left, 40);
  EXPECT_FLOAT_EQ(box->Top, 20);
}

TEST_F(LineLayout, TheBlocksOfARelativeInlineElementMoveByItsOffsets) {
  Words(u"aa ");
  TElement* span = AddElement(dsInline);
  span->Style()->fPosition = epRelative;
  span->Style()->Left.SetPixels(5);
  span->Style()->Top.SetPixels(3);
  THtLineBlock* start = Block(span, 0, {trfInlineStart, trfProhibitRightBreak});
  Flow().AddBlock(start);
  TTextElement* text = Words(u"bb", false, span);
  THtLineBlock* end = Block(span, 0, {trfInlineEnd});
  Flow().AddBlock(end);
  Lay(400);
  const THtLineBlock& bb = *text->LineBlocks.GetBlock(0);
  EXPECT_FLOAT_EQ(start->Left, 41);
  EXPECT_FLOAT_EQ(bb.Left, 41);
  EXPECT_FLOAT_EQ(bb.Top, 3);
  EXPECT_FLOAT_EQ(end->Left, 65);
  EXPECT_EQ(end->Line, 0);
}

TEST_F(LineLayout, LinesNarrowBesideFloatsAndMoveBelowWhenNothingFits) {
  Owner->InnerWidth = 100;
  Owner->GetFloatMap().AddRange(0, 30, 40, 0);
  Words(u"aa bb cc");
  Lay(100);
  EXPECT_EQ(LineTexts(), (std::vector<std::string>{"aa bb ", "cc"}));
  EXPECT_EQ(WordLefts(0), (std::vector<float>{40, 76}));
  EXPECT_EQ(WordLefts(1), (std::vector<float>{40}));

  NewOwner();
  Owner->InnerWidth = 100;
  Owner->GetFloatMap().AddRange(0, 30, 40, 30);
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
