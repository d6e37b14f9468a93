// The chain stays walkable when elements go between layouts, whichever of a flow and its blocks is
// freed first (run under ASan: a stale link is a use after free there).
#include "flow_fixture.h"

namespace vexo::tests {
namespace {

class FlowChainSafetyTest : public FlowTest {
 protected:
  // A text, a block child and a second text, laid out in the owner's flow.
  void LayOut() {
    TFlow& flow = Flow();
    flow.Reset();
    for (TElement* e : {static_cast<TElement*>(FirstText), BlockChild, static_cast<TElement*>(LastText)})
      flow.AddBlock(e->LineBlocks.GetBlock(0));
  }
  void Build() {
    FirstText = AddText(u"one");
    Block(FirstText, 10, {trfText});
    BlockChild = AddElement(dsBlock);
    Block(BlockChild, 0);
    LastText = AddText(u"two");
    Block(LastText, 10, {trfText});
  }

  TTextElement* FirstText = nullptr;
  TElement* BlockChild = nullptr;
  TTextElement* LastText = nullptr;
};

TEST_F(FlowChainSafetyTest, DeletingElementsMovesTheEndsAndPrintMarks) {
  Build();
  LayOut();
  TFlow& flow = Flow();
  THtLineBlock* first = FirstText->LineBlocks.GetBlock(0);
  THtLineBlock* middle = BlockChild->LineBlocks.GetBlock(0);
  THtLineBlock* last = LastText->LineBlocks.GetBlock(0);
  ASSERT_EQ(Chain(flow), (std::vector<THtLineBlock*>{first, middle, last}));
  flow.FirstBlocktoPrint = first;
  flow.FirstNonPrintedBlock = middle;
  flow.LastBlocktoPrint = last;

  Owner->DeleteChild(FirstText);
  EXPECT_EQ(Chain(flow), (std::vector<THtLineBlock*>{middle, last}));
  EXPECT_EQ(flow.FirstBlocktoPrint, middle);
  Owner->DeleteChild(BlockChild);
  EXPECT_EQ(Chain(flow), (std::vector<THtLineBlock*>{last}));
  EXPECT_EQ(flow.FirstBlocktoPrint, last);
  EXPECT_EQ(flow.FirstNonPrintedBlock, last);
  Owner->DeleteChild(LastText);
  EXPECT_TRUE(Chain(flow).empty());
  EXPECT_EQ(flow.FirstBlock, nullptr);
  EXPECT_EQ(flow.FirstBlocktoPrint, nullptr);
  EXPECT_EQ(flow.LastBlocktoPrint, nullptr);
  EXPECT_EQ(flow.FirstNonPrintedBlock, nullptr);
}

TEST_F(FlowChainSafetyTest, AResetLeavesNoPrintMarkOnTheBlocksItUnlinked) {
  Build();
  LayOut();
  TFlow& flow = Flow();
  flow.FirstBlocktoPrint = FirstText->LineBlocks.GetBlock(0);
  flow.FirstNonPrintedBlock = BlockChild->LineBlocks.GetBlock(0);
  flow.LastBlocktoPrint = LastText->LineBlocks.GetBlock(0);
  flow.Reset();
  // The blocks no longer tell the flow when they go: a mark left on one would dangle.
  Owner->DeleteChild(BlockChild);
  EXPECT_EQ(flow.FirstBlocktoPrint, nullptr);
  EXPECT_EQ(flow.FirstNonPrintedBlock, nullptr);
  EXPECT_EQ(flow.LastBlocktoPrint, nullptr);
}

TEST_F(FlowChainSafetyTest, DeletingTheLastBlockMovesLastBlockBack) {
  Build();
  LayOut();
  THtLineBlock* middle = BlockChild->LineBlocks.GetBlock(0);
  Owner->DeleteChild(LastText);
  EXPECT_EQ(Flow().LastBlock, middle);
  EXPECT_EQ(middle->NextBlock(), nullptr);
  // The next layout builds over what is left.
  Flow().Reset();
  Flow().AddBlock(middle);
  EXPECT_EQ(Chain(Flow()).size(), 1u);
}

TEST_F(FlowChainSafetyTest, AFlowFreedBeforeItsBlocksLeavesThemLinkedAmongThemselves) {
  Build();
  auto flow = std::make_unique<TFlow>(Owner.get());
  flow->Reset();
  THtLineBlock* first = FirstText->LineBlocks.GetBlock(0);
  THtLineBlock* middle = BlockChild->LineBlocks.GetBlock(0);
  THtLineBlock* last = LastText->LineBlocks.GetBlock(0);
  for (THtLineBlock* b : {first, middle, last})
    flow->AddBlock(b);
  flow.reset();
  for (THtLineBlock* b : {first, middle, last})
    EXPECT_EQ(b->Flow(), nullptr);
  EXPECT_EQ(first->NextBlock(), middle);
  Owner->DeleteChild(BlockChild);
  EXPECT_EQ(first->NextBlock(), last);
  EXPECT_EQ(last->PreviousBlock(), first);
}

TEST_F(FlowChainSafetyTest, AContainerFreedBeforeItsFormerChildren) {
  Build();
  LayOut();
  // The children move to another parent without a new layout, then their old container goes.
  std::unique_ptr<TElement> other(TElement::StaticClass().CreateElement());
  other->Add(FirstText);
  other->Add(LastText);
  THtLineBlock* first = FirstText->LineBlocks.GetBlock(0);
  THtLineBlock* last = LastText->LineBlocks.GetBlock(0);
  Owner.reset();
  EXPECT_EQ(first->Flow(), nullptr);
  EXPECT_EQ(first->NextBlock(), last);
  other.reset();
}

TEST_F(FlowChainSafetyTest, AMovedElementLeavesItsOldChainWhenLaidOutOrFreed) {
  Build();
  LayOut();
  TElement* other = AddElement(dsBlock);
  TFlow& otherFlow = other->CheckSelfFlow();
  THtLineBlock* first = FirstText->LineBlocks.GetBlock(0);
  THtLineBlock* middle = BlockChild->LineBlocks.GetBlock(0);
  THtLineBlock* last = LastText->LineBlocks.GetBlock(0);

  other->Add(FirstText);
  otherFlow.Reset();
  otherFlow.AddBlock(first);
  EXPECT_EQ(Chain(otherFlow), (std::vector<THtLineBlock*>{first}));
  EXPECT_EQ(Chain(Flow()), (std::vector<THtLineBlock*>{middle, last}));

  // Moved and freed before any new layout: it leaves the old chain.
  other->Add(LastText);
  other->DeleteChild(LastText);
  EXPECT_EQ(Chain(Flow()), (std::vector<THtLineBlock*>{middle}));
  other->DeleteChild(FirstText);
  EXPECT_TRUE(Chain(otherFlow).empty());
  EXPECT_EQ(Chain(Flow()), (std::vector<THtLineBlock*>{middle}));
}

}  // namespace
}  // namespace vexo::tests
