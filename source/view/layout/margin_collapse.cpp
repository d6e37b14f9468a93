// How far a block's top and bottom margins collapse into its neighbour in the flow that places
// it: the preceding block (a sibling on the line before, or the container for the first line) and
// the container below the last line. Answers are whole pixels; 0 is no collapsing.
#include <algorithm>

#include "style/node/box_values.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/view/document/document.h"
#include "vexo/view/layout/flow.h"
#include "vexo/view/layout/line_block.h"
#include "view/layout/layout_elements.h"
#include "whole_pixels.h"

namespace vexo {
namespace {

// A node without a style has no margins.
int32_t MarginPixels(const TStyledHTMLNode& E, TBoxSide Side) {
  const TBaseElementStyle* style = E.BaseStyle();
  return style ? style->Margin[Side].GetPixels() : 0;
}

// Floats and positioned boxes leave a flow without content of its own.
bool HoldsInFlowBoxes(const TFlow& Flow) {
  for (const THtLineBlock* block = Flow.FirstBlock; block; block = block->NextBlock())
    if (block->InFlow()) return true;
  return false;
}

bool IsRootOfLayout(const TStyledHTMLNode& E) {
  return E.Container == nullptr || E.Container == &E;
}

// Where the container's border box starts. A block container, the body among them, computes its
// rectangles only after its flow is laid out, so the top is taken from its margin box, already in
// place by then.
int32_t BorderBoxTop(const TStyledHTMLNode& C) {
  return RoundPixels(C.OuterRect.Top + static_cast<float>(MarginPixels(C, bsTop)));
}

// Margins that adjoin, as a set: its largest positive margin and its most negative one, which
// collapse into their sum.
struct TAdjoiningMargins {
  int32_t Positive = 0;
  int32_t Negative = 0;

  void Add(int32_t Margin) {
    Positive = std::max(Positive, Margin);
    Negative = std::min(Negative, Margin);
  }
};

// What collapsing two sets of adjoining margins, each already collapsed on its own, takes off the
// sum of the two: the largest positive margin and the most negative one of both stay.
int32_t CollapsedAway(const TAdjoiningMargins& A, const TAdjoiningMargins& B) {
  return std::min(A.Positive, B.Positive) + std::max(A.Negative, B.Negative);
}

int32_t CollapsedAway(int32_t A, int32_t B) {
  TAdjoiningMargins a, b;
  a.Add(A);
  b.Add(B);
  return CollapsedAway(a, b);
}

// The margins an element collapses with the ones above it: its top margin, or, for a box whose
// own margins meet through it, both.
TAdjoiningMargins LeadingMargins(TStyledHTMLNode& E) {
  TAdjoiningMargins margins;
  margins.Add(MarginPixels(E, bsTop));
  if (CollapsesThrough(E)) margins.Add(MarginPixels(E, bsBottom));
  return margins;
}

// The margins that adjoin the top of the block on line Line of Flow from above: the bottom margin
// of the block before it and, through every empty block between the two, both margins of it.
TAdjoiningMargins MarginsAbove(TFlow& Flow, int32_t Line) {
  TAdjoiningMargins above;
  for (int32_t i = Line - 1; i >= 0; --i) {
    TElement* block = Flow.GetLine(i)->Block;
    if (!block || !block->MarginCollapsibleSibling(bsBottom)) break;
    above.Add(MarginPixels(*block, bsBottom));
    if (!CollapsesThrough(*block)) break;
    above.Add(MarginPixels(*block, bsTop));
  }
  return above;
}

}  // namespace

// Read from the style and the boxes built, not from a height: it is asked before the element's
// own layout.
bool CollapsesThrough(TStyledHTMLNode& E) {
  auto* element = AsElement(&E);
  if (!element || E.InnerHeight != 0 || element->IsReplacedElement() ||
      (element->SelfFlow && HoldsInFlowBoxes(*element->SelfFlow)))
    return false;
  const TBaseElementStyle& style = StyleOf(*element);
  return style.Height.GetAuto() && style.MinHeight.GetPixels() <= 0 && E.MarginCollapsible(bsTop) &&
         E.MarginCollapsible(bsBottom) && !E.IsBlockContainer();
}

int32_t MarginThrough(const TStyledHTMLNode& E) {
  const int32_t top = MarginPixels(E, bsTop), bottom = MarginPixels(E, bsBottom);
  return rtl::SaturatedSum({top, bottom, -int64_t{CollapsedAway(top, bottom)}});
}

bool TElement::KeepsItsMargins() {
  const TBaseElementStyle& style = StyleOf(*this);
  const TElementPosition position = style.Position();
  return (Document && Document->BodyElement == this) || position == epAbsolute || position == epFixed ||
         position == epInherit || position == epRunning || style.Float != fNone || !IsBlock();
}

int32_t TElement::CollapseTopMargin(TFlow* Flow) {
  if (KeepsItsMargins() || !Flow) return 0;
  if (Flow->Line > 0) {
    return CollapseIntoSiblings(*Flow);
  }
  return Container ? CollapseIntoContainer(*Container) : 0;
}

int32_t TElement::CollapseIntoSiblings(TFlow& Flow) {
  return CollapsedAway(MarginsAbove(Flow, Flow.Line), LeadingMargins(*this));
}

int32_t TElement::CollapseIntoContainer(TStyledHTMLNode& C) {
  if (!C.MarginCollapsible(bsTop)) return 0;
  const int32_t top = MarginPixels(*this, bsTop);
  if (MarginPixels(C, bsTop) >= top) return top;
  int32_t a = top;
  TStyledHTMLNode* outer = IsRootOfLayout(C) ? nullptr : C.Container;
  const bool isBody = Document && Document->BodyElement == &C;
  // Only a positive margin is held back at the container's top; a container drawn above it by a
  // negative margin holds back nothing.
  if (a > 0 && (!outer || isBody || !outer->MarginCollapsible(bsTop) || outer->IsBlockContainer()))
    a = std::clamp(BorderBoxTop(C), 0, a);
  auto* container = AsElement(&C);
  THtLineBlock* box =
      container && container->LineBlocks->Count() > 0 ? container->LineBlocks->GetBlock(0) : nullptr;
  if (!box) return a;
  // The container's box moves down by what collapses, and back up when the container's own top
  // margin collapses further out: into the block before it, or into its own container.
  box->Top += static_cast<float>(a);
  auto* outerElement = AsElement(outer);
  TFlow* outerFlow = outerElement ? outerElement->SelfFlow.get() : nullptr;
  const int32_t line = C.StartLine();
  if (outerFlow && line > 0 && line - 1 < outerFlow->LineCount() && outerFlow->GetLine(line - 1)->Block) {
    if (outerFlow->GetLine(line - 1)->Block->MarginCollapsible(bsBottom)) box->Top -= static_cast<float>(a);
  } else if (outer && line == 0 && outer->MarginCollapsible(bsTop)) {
    box->Top -= static_cast<float>(a);
  }
  return a;
}

int32_t TElement::CollapseBottomMargin(TFlow* Flow) {
  if (KeepsItsMargins() || !Flow || !Container) return 0;
  // Below the flow's last line the container follows; a block on a later line never collapses here.
  if (StartLine() < Flow->LineCount() - 1) return 0;
  return Container->MarginCollapsible(bsBottom) ? MarginPixels(*this, bsBottom) : 0;
}

}  // namespace vexo
