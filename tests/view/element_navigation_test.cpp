#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "element_fixture.h"
#include "vexo/style/draw/canvas.h"
#include "vexo/style/draw/matrix.h"
#include "vexo/view/layout/line_block.h"

namespace vexo::tests {
namespace {

// Document: div(p(t1 "one", br), span), t2 "  ", img.
class ElementNavigationTest : public ElementTreeTest {
 protected:
  void SetUp() override {
    Div = AddTo(&Doc, u"div");
    P = AddTo(Div, u"p");
    T1 = AddText(P, u"one");
    Br = AddText(P, u"");
    Br->SetTag(u"br");
    Br->Flags.Include(efLineBreak);
    Span = AddTo(Div, u"span");
    T2 = AddText(&Doc, u"  ");
    Img = AddTo(&Doc, u"img");
    for (TElement* e = &Doc; e; e = e->NextElement())
      e->Flags.Include(efVisible);
  }
  static void AddBlock(TElement* E, int32_t Line, bool Hidden = false) {
    auto block = std::make_unique<THtLineBlock>();
    block->E = E;
    block->Line = Line;
    if (Hidden) block->Flags.Include(trfHidden);
    E->LineBlocks.Add(std::move(block));
  }

  TElement *Div, *P, *Span, *Img;
  TTextElement *T1, *Br, *T2;
};

TEST_F(ElementNavigationTest, WalksSiblingsAndDocumentOrder) {
  const std::vector<TElement*> order{&Doc, Div, P, T1, Br, Span, T2, Img};
  std::vector<TElement*> forward;
  for (TElement* e = &Doc; e; e = e->NextElement())
    forward.push_back(e);
  EXPECT_EQ(forward, order);
  std::vector<TElement*> backward;
  for (TElement* e = Img; e; e = e->PreviousElement())
    backward.insert(backward.begin(), e);
  EXPECT_EQ(backward, order);
  EXPECT_EQ(P->Next(), Span);
  EXPECT_EQ(Span->Previous(), P);
  EXPECT_EQ(P->Previous(), nullptr);
  EXPECT_EQ(Img->Next(), nullptr);
  EXPECT_EQ(Doc.Next(), nullptr);
  // Hidden elements are passed over, and so is text whose parent is hidden.
  T1->Flags.Exclude(efVisible);
  EXPECT_EQ(Div->NextVisibleElement(), P);
  P->Flags.Exclude(efVisible);
  EXPECT_EQ(Div->NextVisibleElement(), Span);
}

// A plain node among the children is no element: the element steps stop at it, and an element
// below it has no parent element.
TEST_F(ElementNavigationTest, PlainNodesAreNoElements) {
  auto* plain = new THtNode;
  Span->AddNode(plain);
  auto* below = new TElement;
  plain->AddNode(below);
  EXPECT_EQ(AsElement(plain), nullptr);
  EXPECT_EQ(AsStyledNode(plain), nullptr);
  EXPECT_EQ(AsElement(static_cast<THtNode*>(T1)), T1);
  EXPECT_EQ(AsStyledNode(static_cast<THtNode*>(Span)), Span);
  EXPECT_EQ(Span->NextElement(), nullptr);
  EXPECT_EQ(below->Parent(), nullptr);
}

TEST_F(ElementNavigationTest, NonEmptySiblingsPassOverTextWithNothingToShow) {
  // The blank text and, while flagged empty, every text.
  EXPECT_EQ(Div->NextNonEmptySibling(), Img);
  EXPECT_EQ(Img->PreviousNonEmptySibling(), Div);
  T1->Empty = false;
  Br->Empty = false;
  T2->Empty = false;
  EXPECT_EQ(Div->NextNonEmptySibling(), Img);
  EXPECT_EQ(Br->PreviousNonEmptySibling(), T1);
  EXPECT_EQ(T1->NextNonEmptySibling(), nullptr);
  T2->SetContent(u" x ");
  EXPECT_EQ(Div->NextNonEmptySibling(), T2);
}

TEST_F(ElementNavigationTest, LineElementsHaveBlocksAndTakeTheCaret) {
  for (TElement* e : {Div, P, Span, Img})
    AddBlock(e, 0);
  AddBlock(T1, 0);
  T1->Empty = false;
  Img->BaseStyle()->fDisplay = dsInlineBlock;
  Span->BaseStyle()->fDisplay = dsInlineTable;
  Div->BaseStyle()->fDisplay = dsBlock;
  // Forward: the text, the empty inline table, the inline block.
  EXPECT_EQ(Doc.NextLineElement(), T1);
  EXPECT_EQ(T1->NextLineElement(), Span);
  EXPECT_EQ(Span->NextLineElement(), Img);
  EXPECT_EQ(Img->NextLineElement(), nullptr);
  // Backward: inline blocks only, and text.
  EXPECT_EQ(Img->PreviousLineElement(), T1);
  EXPECT_EQ(T1->PreviousLineElement(), nullptr);
  // A replaced inline element is a line element; a plain one is not.
  EXPECT_TRUE(T1->IsLineElement());
  EXPECT_FALSE(Img->IsLineElement());
  // Out of flow, text is none either.
  P->BaseStyle()->fPosition = epAbsolute;
  EXPECT_FALSE(T1->IsLineElement());
}

TEST_F(ElementNavigationTest, EndLineSkipsHiddenBlocksBackToTheFirst) {
  EXPECT_EQ(P->StartLine(), 0);
  EXPECT_EQ(P->EndLine(), 0);
  AddBlock(P, 3);
  AddBlock(P, 4, true);
  AddBlock(P, 5, true);
  EXPECT_EQ(P->StartLine(), 3);
  EXPECT_EQ(P->EndLine(), 3);
  AddBlock(P, 6);
  AddBlock(P, 7, true);
  EXPECT_EQ(P->EndLine(), 6);
  // Block 0 answers even when hidden.
  AddBlock(Span, 2, true);
  AddBlock(Span, 9, true);
  EXPECT_EQ(Span->EndLine(), 2);
}

TEST_F(ElementNavigationTest, TextFlagsStopAtTheStopElementAndReachPseudoElements) {
  TElement* before = AddBefore(Span);
  TTextElement* generated = AddText(before, u"*");
  TTextElement* spanText = AddText(Span, u"s");
  const auto flagged = [](TTextElement* t) { return t->TextFlags.Contains(tfInSelection); };

  Div->SetTextFlag(tfInSelection, true, false, true, P);
  EXPECT_FALSE(flagged(T1));  // below the stop element
  EXPECT_TRUE(flagged(spanText));
  EXPECT_TRUE(flagged(generated));
  EXPECT_FALSE(flagged(T2));

  // Upwards only: the ancestors, none of their other descendants.
  generated->SetTextFlag(tfInSelection, false, true, false, nullptr);
  EXPECT_FALSE(flagged(generated));
  EXPECT_TRUE(flagged(spanText));

  // Self as the stop element: only itself.
  spanText->SetTextFlag(tfInSelection, false, true, true, spanText);
  EXPECT_FALSE(flagged(spanText));
  Doc.SetTextFlag(tfNearBlock, true, false, true, nullptr);
  for (TTextElement* t : {T1, Br, T2, generated, spanText})
    EXPECT_TRUE(t->TextFlags.Contains(tfNearBlock));
}

TEST_F(ElementNavigationTest, CanvasClassChangeFreesEveryMatrix) {
  TElement* before = AddBefore(P);
  for (TElement* e : {static_cast<TElement*>(&Doc), Div, P, before, Img}) {
    e->M.reset(Doc.CanvasClass()->MatrixClass()->CreateIdentity());
    e->MJoint.reset(Doc.CanvasClass()->MatrixClass()->CreateIdentity());
  }
  Div->CanvasClassChangedSubtree();
  for (TElement* e : {Div, P, before}) {
    EXPECT_EQ(e->M, nullptr);
    EXPECT_EQ(e->MJoint, nullptr);
  }
  EXPECT_NE(Img->M, nullptr);
  EXPECT_NE(Doc.M, nullptr);
}

TEST_F(ElementNavigationTest, LinePositionsSumTheDeltasBeforeAnElement) {
  EXPECT_EQ(Img->AbsoluteLinePosition(), 0);
  EXPECT_EQ(Img->AbsoluteTagIndex(), 5);
  bool proportional = true;
  float width = 1, height = 1;
  EXPECT_FALSE(Img->HasIntrinsicSize(width, height, proportional));
  EXPECT_FALSE(proportional);
}

}  // namespace
}  // namespace vexo::tests
