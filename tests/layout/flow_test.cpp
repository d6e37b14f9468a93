// The flow's pass start, its line array and content rectangle, and the properties of line blocks.
#include "flow_fixture.h"
#include "vexo/rtl/exceptions.h"
#include "view/layout/layout_elements.h"

namespace vexo::tests {

// An element that counts as replaced content.
class TReplacedBox : public TElement {
  VEXO_CLASS_META(TReplacedBox, TElementClass)

 public:
  // VisibleLength() of a block whose element answers true here is 1 whatever its Count and
  // trfHidden say, as the last test checks.
  bool IsReplacedElement() override { return true; }
};
VEXO_IMPLEMENT_CLASS_OF(TReplacedBox, TElement, TElementClass)

namespace {

// The line is 30 px high, so it meets the bands over rows 0 to 40 and 10 to 20. Its left offset is
// the band's 25 plus the indent of 5, and its right offset is 12.
TEST_F(FlowTest, ResetSizesTheFirstLineByLineHeightFloatsAndIndent) {
  OwnerStyle().LineHeight.SetPixels(30);
  OwnerStyle().TextIndent.SetPixels(5);
  Owner->VDelta = 7;
  // A left band over the first line, one that starts below it, and a right band.
  Owner->GetFloatMap().AddRange(0, 40, 25, 0);
  // Starts on row 30, the first row past a line covering rows 0 to 29, so its 90 px must not reach
  // LeftOffset.
  Owner->GetFloatMap().AddRange(30, 60, 90, 0);
  Owner->GetFloatMap().AddRange(10, 20, 0, 12);
  TFlow& flow = Flow();
  // Filled with leftovers so that the empty rectangle expected below shows that Reset() clears it.
  flow.ContentRect = {1, 2, 3, 4};
  flow.Reset();
  ASSERT_EQ(flow.LineCount(), 1);
  const TLineInfo& line = *flow.CurrentLine();
  EXPECT_FLOAT_EQ(line.Height, 30);
  EXPECT_EQ(line.LeftOffset, 25 + 5);
  EXPECT_EQ(line.RightOffset, 12);
  EXPECT_FLOAT_EQ(line.Y, 0);
  // CurX holds the indent alone, without the float's 25 px. CurY takes VDelta, while the line's
  // own Y stays 0.
  EXPECT_FLOAT_EQ(flow.CurX, 5);
  EXPECT_FLOAT_EQ(flow.CurY, 7);
  // The indent counts as content before any block is added, so all three widths start at 5 and not
  // at 0.
  EXPECT_FLOAT_EQ(flow.MinWidth, 5);
  EXPECT_FLOAT_EQ(flow.MaxContentWidth, 5);
  EXPECT_EQ(flow.ContentWidth, 5);
  EXPECT_FLOAT_EQ(flow.ContentHeight(), 0);
  EXPECT_EQ(flow.ContentRect, rtl::TRectF{});
  EXPECT_TRUE(flow.IsLineStart());
}

// With no fixed line height the line is 0 high, yet floats are still looked up for row 0. The band
// starting at row 1 is left out, which gives 8 and not 50.
TEST_F(FlowTest, ResetWithAutoLineHeightLooksAtOneRow) {
  Owner->GetFloatMap().AddRange(0, 1, 8, 0);
  Owner->GetFloatMap().AddRange(1, 9, 50, 0);
  Flow().Reset();
  EXPECT_FLOAT_EQ(Flow().GetLine(0)->Height, 0);
  EXPECT_EQ(Flow().GetLine(0)->LeftOffset, 8);
}

TEST_F(FlowTest, ResetEmptiesTheChainAndItsBlocksForgetIt) {
  TFlow& flow = Flow();
  flow.Reset();
  THtLineBlock* a = Block(AddText(u"a"), 5, {trfText});
  THtLineBlock* b = Block(AddText(u"b"), 5, {trfText});
  flow.AddBlock(a);
  flow.AddBlock(b);
  EXPECT_FALSE(flow.IsLineStart());
  // This pass start must unlink the blocks as well as drop the chain's ends: a link left from a to
  // b would corrupt the next chain, which is built in the opposite order.
  flow.Reset();
  EXPECT_TRUE(flow.IsLineStart());
  EXPECT_EQ(flow.LastBlock, nullptr);
  for (const THtLineBlock* block : {a, b}) {
    EXPECT_EQ(block->NextBlock(), nullptr);
    EXPECT_EQ(block->PreviousBlock(), nullptr);
    EXPECT_EQ(block->Flow(), nullptr);
  }
  // The same blocks build the next pass's chain.
  flow.AddBlock(b);
  flow.AddBlock(a);
  EXPECT_EQ(Chain(flow), (std::vector<THtLineBlock*>{b, a}));
}

TEST_F(FlowTest, GetLineOutsideTheArrayRaises) {
  Flow().Reset();
  // The nearest invalid index on either side: one before the first line and one past the last.
  for (int32_t index : {-1, Flow().LineCount()}) {
    try {
      Flow().GetLine(index);
      ADD_FAILURE() << index;
    } catch (const rtl::Exception& e) {
      EXPECT_EQ(e.Message(), u"flow line index out of range");
    }
  }
}

TEST_F(FlowTest, UpdateContentRectGrowsOutwardsToWholePixels) {
  TFlow& flow = Flow();
  // An inside-out rectangle, left beyond right and top beyond bottom, so the first update replaces
  // all four sides.
  flow.ContentRect = {400000, 400000, -400000, -400000};
  flow.UpdateContentRect({10.7f, 20.2f, 30.1f, 40.5f});
  EXPECT_EQ(flow.ContentRect, (rtl::TRectF{10, 20, 31, 41}));
  // Left and right lie inside the current rectangle and stay. Only the top, 5.9 to 5, and the
  // bottom, 41.2 to 42, move.
  flow.UpdateContentRect({12, 5.9f, 25, 41.2f});
  EXPECT_EQ(flow.ContentRect, (rtl::TRectF{10, 5, 31, 42}));
  flow.UpdateContentRect({-3.5f, 6, 11, 12});
  // The fraction is cut toward zero: -3.5 gives -3, where rounding down would give -4.
  EXPECT_EQ(flow.ContentRect.Left, -3);
}

TEST_F(FlowTest, LinkingABlockToItselfIsAnAssertionFailure) {
  THtLineBlock* block = Block(AddText(u"a"), 1);
  EXPECT_THROW(block->SetNextBlock(block), rtl::EAssertionFailed);
  EXPECT_THROW(block->SetPreviousBlock(block), rtl::EAssertionFailed);
  try {
    block->SetNextBlock(block);
  } catch (const rtl::Exception& e) {
    EXPECT_EQ(e.Message(), u"Assertion failure");
  }
  // The refused calls left the block's links untouched.
  EXPECT_EQ(block->NextBlock(), nullptr);
}

TEST_F(FlowTest, LinkSettersKeepBothDirections) {
  THtLineBlock* a = Block(AddText(u"a"), 1);
  THtLineBlock* b = Block(AddText(u"b"), 1);
  THtLineBlock* c = Block(AddText(u"c"), 1);
  a->SetNextBlock(b);
  EXPECT_EQ(b->PreviousBlock(), a);
  c->SetPreviousBlock(a);  // a's next is now c; b loses its previous
  EXPECT_EQ(a->NextBlock(), c);
  EXPECT_EQ(b->PreviousBlock(), nullptr);
  // Unlinking from c's side must also clear a's next, or a would still lead to c.
  c->SetPreviousBlock(nullptr);
  EXPECT_EQ(a->NextBlock(), nullptr);
}

struct WhiteSpaceRow {
  bool lineBreak;
  bool text;
  TDisplayStyle display;
  TWhiteSpace styled;
  TWhiteSpace expected;
};

// A line break element gives wsPreLine whatever its style, even for text. Otherwise text and
// inline-level boxes keep the styled value, and the block, table and list item rows give wsNowrap.
TEST_F(FlowTest, BlockWhiteSpaceAndBreaks) {
  const WhiteSpaceRow rows[] = {
      {true, false, dsBlock, wsNormal, wsPreLine},
      {true, true, dsInline, wsNowrap, wsPreLine},
      {false, true, dsBlock, wsPre, wsPre},
      {false, false, dsInline, wsPreWrap, wsPreWrap},
      {false, false, dsInlineBlock, wsNowrap, wsNowrap},
      {false, false, dsInlineTable, wsPre, wsPre},
      {false, false, dsInlineFlex, wsPreLine, wsPreLine},
      {false, false, dsBlock, wsNormal, wsNowrap},
      {false, false, dsTable, wsPre, wsNowrap},
      {false, false, dsListItem, wsPreWrap, wsNowrap},
  };
  for (const WhiteSpaceRow& row : rows) {
    SCOPED_TRACE(testing::Message() << row.lineBreak << row.text << int{row.display} << int{row.styled});
    TElement* e = AddElement(row.display);
    e->Style()->WhiteSpace = row.styled;
    if (row.lineBreak) e->Flags.Include(efLineBreak);
    THtLineBlock block;
    block.E = e;
    // Both break flags are set, so the white space alone decides the two results below.
    block.Flags = {trfBreakBefore, trfBreakAfter};
    if (row.text) block.Flags.Include(trfText);
    EXPECT_EQ(block.WhiteSpace(), row.expected);
    EXPECT_EQ(block.CanBreakBefore(), WrapsAround(row.expected));
    EXPECT_EQ(block.CanBreakAfter(), WrapsAround(row.expected));
    // Without the break flags neither side may break, even in rows whose white space wraps: flag
    // and white space are both needed.
    block.Flags = {trfText};
    EXPECT_FALSE(block.CanBreakBefore());
    EXPECT_FALSE(block.CanBreakAfter());
  }
}

TEST_F(FlowTest, CreateBlockTakesVAlignAndBlockFlags) {
  TElement* inlineBox = AddElement(dsInline);
  inlineBox->Style()->VAlign = vaSuper;
  TElement* block = AddElement(dsBlock);
  TElement* floated = AddElement(dsBlock);
  floated->Style()->Float = fRight;
  THtLineBlock* first = Block(inlineBox, 0);
  THtLineBlock* second = Block(inlineBox, 0);
  EXPECT_EQ(first->VAlign, vaSuper);
  EXPECT_TRUE(first->Flags.Empty());
  EXPECT_EQ(Block(block, 0)->Flags, (THtTextRunFlags{trfBlock}));
  // Floating adds trfOutofFlow to trfBlock, and InFlow() is then false.
  EXPECT_EQ(Block(floated, 0)->Flags, (THtTextRunFlags{trfBlock, trfOutofFlow}));
  EXPECT_FALSE(Block(floated, 0)->InFlow());
  EXPECT_EQ(inlineBox->LineBlocks.GetBlock(1), second);
  EXPECT_THROW(inlineBox->LineBlocks.GetBlock(2), rtl::EListError);
  second->Line = 3;
  EXPECT_EQ(inlineBox->LineBlocks.GetLineBlock(3), second);
  EXPECT_EQ(inlineBox->LineBlocks.GetLineBlock(0), first);
  EXPECT_EQ(inlineBox->LineBlocks.GetLineBlock(7), nullptr);
}

TEST_F(FlowTest, BlockGeometryAndText) {
  TTextElement* text = AddText(u"hello");
  THtLineBlock* block = Block(text, 10, {trfText});
  block->Left = 3;
  block->Top = 4;
  block->Height = 5;
  block->Ascent = 4;
  // The text's coordinates start at its container's content box.
  text->Container = Owner.get();
  Owner->OuterRect = {90, 180, 150, 220};
  Owner->LeftDelta = 10;
  Owner->TopDelta = 20;
  EXPECT_EQ(block->R(), (rtl::TRectF{3, 4, 13, 9}));
  // Container's outer corner, plus its content deltas, plus the block's own position: 90 + 10 + 3
  // = 103 and 180 + 20 + 4 = 204.
  EXPECT_EQ(block->RealRect(), (rtl::TRectF{103, 204, 113, 209}));
  EXPECT_FLOAT_EQ(block->Descent(), 1);
  // Without a text-transform the prepared display text is the node text.
  text->PrepareText();

  struct {
    int32_t start, count;
    const char16_t* text;
  } const ranges[] = {{1, 5, u"hello"}, {4, 10, u"lo"}, {0, 2, u"he"}, {9, 2, u""}, {2, -1, u""}};
  // Start counts from 1, and ranges are clipped to the text: 4 with 10 characters gives "lo", 0
  // reads as 1, and a start past the end or a negative count gives an empty string.
  for (const auto& range : ranges) {
    block->Start = range.start;
    block->Count = range.count;
    EXPECT_EQ(block->Text(), range.text) << range.start << "," << range.count;
    EXPECT_EQ(block->DisplayText(), range.text);
  }
  block->Start = 2;
  block->Count = 3;
  // The last character is included: 2 + 3 - 1 = 4.
  EXPECT_EQ(block->LastChar(), 4);
  EXPECT_EQ(block->VisibleLength(), 3);
  block->Flags.Include(trfHidden);
  EXPECT_EQ(block->VisibleLength(), 0);
}

TEST_F(FlowTest, AReplacedElementsBlockHoldsOneCaretPosition) {
  TElement* image = Owner->AddChild(&TReplacedBox::StaticClass());
  // Hidden and with a Count of 0, a block that would have no visible length if it held text.
  THtLineBlock* block = Block(image, 20, {trfHidden});
  block->Count = 0;
  EXPECT_EQ(block->VisibleLength(), 1);
}

}  // namespace
}  // namespace vexo::tests
