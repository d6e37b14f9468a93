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

// What collapsing two adjoining margins takes off their sum: the collapsed margin is the largest
// positive one plus the most negative one, so margins of mixed signs simply add up.
int32_t CollapsedAway(int32_t A, int32_t B) {
  if (A >= 0 && B >= 0) return std::min(A, B);
  if (A < 0 && B < 0) return std::max(A, B);
  return 0;
}

// The margin an element collapses with the one before it: its top margin, or, for a box whose
// own margins meet through it, the two collapsed into one.
int32_t LeadingMargin(TStyledHTMLNode& E) {
  return CollapsesThrough(E) ? MarginThrough(E) : MarginPixels(E, bsTop);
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
    TElement* sibling = Flow->GetLine(Flow->Line - 1)->Block;
    return sibling ? CollapseIntoSibling(*sibling) : 0;
  }
  return Container ? CollapseIntoContainer(*Container) : 0;
}

int32_t TElement::CollapseIntoSibling(TStyledHTMLNode& Sibling) {
  if (!Sibling.MarginCollapsibleSibling(bsBottom)) return 0;
  // An empty sibling's margins have met through it, and so have this element's when it is empty.
  const int32_t siblingBottom =
      CollapsesThrough(Sibling) ? MarginThrough(Sibling) : MarginPixels(Sibling, bsBottom);
  return CollapsedAway(siblingBottom, LeadingMargin(*this));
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
