// How far a block's top and bottom margins collapse into its neighbour in the flow that places
// it: the preceding block (a sibling on the line before, or the container for the first line) and
// the container below the last line. Answers are whole pixels; 0 is no collapsing.
#include <algorithm>

#include "style/node/box_values.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/style/node/float_map.h"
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

// Empty blocks nested deeper than this are taken as content, so that the walk stays shallow.
constexpr int kMaxEmptyNesting = 32;

// Whether Test holds for one of the in-flow blocks of E's flow; the walk stops at the first.
template <typename Test>
bool AnyInFlowBlock(const TElement& E, Test&& Holds) {
  if (!E.SelfFlow) return false;
  for (const THtLineBlock* block = E.SelfFlow->FirstBlock; block; block = block->NextBlock())
    if (block->InFlow() && Holds(*block)) return true;
  return false;
}

// The in-flow blocks of E's flow, which all collapse through when E does.
template <typename Visit>
void ForInFlowBlocks(const TElement& E, Visit&& Action) {
  AnyInFlowBlock(E, [&](const THtLineBlock& Block) {
    Action(Block);
    return false;
  });
}

bool CollapsesThroughAt(TStyledHTMLNode& E, int Depth);

// Floats and positioned boxes leave a flow without content of its own, and so do blocks whose own
// margins meet through them. A long flow answers at its first block of content.
bool HoldsContent(const TElement& E, int Depth) {
  return AnyInFlowBlock(E, [&](const THtLineBlock& Block) {
    return Depth >= kMaxEmptyNesting || !Block.E || !Block.Flags.Contains(trfBlock) ||
           !CollapsesThroughAt(*Block.E, Depth + 1);
  });
}

bool CollapsesThroughAt(TStyledHTMLNode& E, int Depth) {
  auto* element = AsElement(&E);
  if (!element || element->IsReplacedElement() || HoldsContent(*element, Depth)) return false;
  // A height left by the empty blocks inside is that of margins, which all meet through it.
  const bool holdsEmptyBlocks = AnyInFlowBlock(*element, [](const THtLineBlock&) { return true; });
  if (E.InnerHeight != 0 && !holdsEmptyBlocks) return false;
  const TBaseElementStyle& style = StyleOf(*element);
  return style.Height.GetAuto() && style.MinHeight.GetPixels() <= 0 && E.MarginCollapsible(bsTop) &&
         E.MarginCollapsible(bsBottom) && !E.IsBlockContainer();
}

// Both margins of a block that collapses through, and those of the empty blocks inside it, which
// all adjoin.
void AddMarginsThrough(const TStyledHTMLNode& E, TAdjoiningMargins& Margins) {
  Margins.Add(MarginPixels(E, bsTop));
  Margins.Add(MarginPixels(E, bsBottom));
  if (const auto* element = AsElement(&E))
    ForInFlowBlocks(*element, [&](const THtLineBlock& Block) { AddMarginsThrough(*Block.E, Margins); });
}

// The margins an element collapses with the ones above it: its top margin, or, for a box whose
// own margins meet through it, both.
TAdjoiningMargins LeadingMargins(TStyledHTMLNode& E) {
  TAdjoiningMargins margins;
  if (CollapsesThrough(E))
    AddMarginsThrough(E, margins);
  else
    margins.Add(MarginPixels(E, bsTop));
  return margins;
}

// Whether the block of Line was brought down by clearance: its border edge stands on the bottom of
// a float it clears.
bool StandsOnClearedFloats(TFlow& Flow, const TLineInfo& Line) {
  const TBaseElementStyle& style = StyleOf(*Line.Block);
  TBlockFloats* floats = Flow.Owner->FloatMapOrNull();
  if (style.Clear.Empty() || !floats) return false;
  const int32_t borderTop = rtl::SaturatedSum({RoundPixels(Line.Y), MarginPixels(*Line.Block, bsTop)});
  int32_t left = 0, right = 0;
  return floats->Y(0, rtl::SaturatedSum({borderTop, -1}), 0, left, right, style.Clear.Contains(ecLeft),
                   style.Clear.Contains(ecRight)) == borderTop;
}

// The margins that adjoin the top of the block on line Line of Flow from above: the bottom margin
// of the block before it and, through every empty block between the two, both margins of it.
// Cleared is set when one of those empty blocks cleared floats.
TAdjoiningMargins MarginsAbove(TFlow& Flow, int32_t Line, bool* Cleared = nullptr) {
  TAdjoiningMargins above;
  for (int32_t i = Line - 1; i >= 0; --i) {
    const TLineInfo& line = *Flow.GetLine(i);
    TElement* block = line.Block;
    if (!block || !block->MarginCollapsibleSibling(bsBottom)) break;
    if (Cleared && CollapsesThrough(*block) && StandsOnClearedFloats(Flow, line)) *Cleared = true;
    if (!CollapsesThrough(*block)) {
      above.Add(BottomMarginBelow(*block));
      break;
    }
    AddMarginsThrough(*block, above);
  }
  return above;
}

// E's first in-flow child when that child's top margin meets E's: not in a block container, nor
// past floats that the child clears. An empty child's margins all meet E's through it.
TElement* FirstChildMeetingTop(TStyledHTMLNode& E) {
  auto* element = AsElement(&E);
  if (!element || !element->SelfFlow || !E.MarginCollapsible(bsTop) || element->IsBlockContainer())
    return nullptr;
  const THtLineBlock* first = element->SelfFlow->FirstBlock;
  bool pastFloats = false;
  for (; first && !first->InFlow(); first = first->NextBlock())
    pastFloats = true;
  if (!first || !first->E || !first->Flags.Contains(trfBlock)) return nullptr;
  if (pastFloats && !StyleOf(*first->E).Clear.Empty()) return nullptr;
  return first->E;
}

// The top margins of E's first children, as deep as they meet E's top margin; an empty child ends
// the walk with all the margins that meet through it.
void AddFirstChildMargins(TStyledHTMLNode& E, TAdjoiningMargins& Margins) {
  TStyledHTMLNode* e = &E;
  for (int depth = 0; depth < kMaxEmptyNesting; ++depth) {
    TElement* child = FirstChildMeetingTop(*e);
    if (!child) return;
    if (CollapsesThrough(*child)) {
      AddMarginsThrough(*child, Margins);
      return;
    }
    Margins.Add(MarginPixels(*child, bsTop));
    e = child;
  }
}

// A container placed after a block whose bottom margin meets its top took its first children's top
// margins into that collapsing.
bool FollowsCollapsibleBlock(TFlow& Flow, int32_t Line) {
  if (Line <= 0 || Line - 1 >= Flow.LineCount()) return false;
  TElement* before = Flow.GetLine(Line - 1)->Block;
  return before && before->MarginCollapsibleSibling(bsBottom);
}

bool FollowsCollapsibleSibling(TStyledHTMLNode& C, TStyledHTMLNode* Outer) {
  auto* outerElement = AsElement(Outer);
  return outerElement && outerElement->SelfFlow &&
         FollowsCollapsibleBlock(*outerElement->SelfFlow, C.StartLine());
}

// An empty first child whose margins went, with its container's top margin, into the collapsing
// above the container: they take no room inside it.
bool JoinsContainerAbove(TElement& E) {
  TStyledHTMLNode* container = E.Container;
  return container && !IsRootOfLayout(*container) && CollapsesThrough(E) &&
         FirstChildMeetingTop(*container) == &E &&
         FollowsCollapsibleSibling(*container, container->Container);
}

// C, the first block of the body, took its first children's top margins into its collapsing with
// the body's: they take no room inside it.
bool OpensBody(TStyledHTMLNode& C) {
  auto* outer = AsElement(IsRootOfLayout(C) ? nullptr : C.Container);
  return outer && IsDocumentBody(*outer) && C.StartLine() == 0 && outer->MarginCollapsible(bsTop);
}

// How far E, the first block of C, collapses a top margin of Top pixels into C.
int32_t CollapseMarginIntoContainer(TElement& E, TStyledHTMLNode& C, int32_t Top) {
  if (MarginPixels(C, bsTop) >= Top) return Top;
  int32_t a = Top;
  TStyledHTMLNode* outer = IsRootOfLayout(C) ? nullptr : C.Container;
  if (FirstChildMeetingTop(C) == &E && (FollowsCollapsibleSibling(C, outer) || OpensBody(C))) return Top;
  const auto* container = AsElement(&C);
  const bool isBody = container && IsDocumentBody(*container);
  // Only a positive margin is held back at the container's top; a container drawn above it by a
  // negative margin holds back nothing.
  if (a > 0 && (!outer || isBody || !outer->MarginCollapsible(bsTop) || outer->IsBlockContainer()))
    a = std::clamp(BorderBoxTop(C), 0, a);
  THtLineBlock* box =
      container && container->LineBlocks.Count() > 0 ? container->LineBlocks.GetBlock(0) : nullptr;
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

}  // namespace

// Read from the style and the boxes built, not from a height: it is asked before the element's
// own layout.
bool CollapsesThrough(TStyledHTMLNode& E) {
  return CollapsesThroughAt(E, 0);
}

int32_t MarginThrough(const TStyledHTMLNode& E) {
  TAdjoiningMargins margins;
  AddMarginsThrough(E, margins);
  return rtl::SaturatedSum({margins.Positive, margins.Negative});
}

int32_t MarginWithFirstChildren(TStyledHTMLNode& E) {
  TAdjoiningMargins margins;
  margins.Add(MarginPixels(E, bsTop));
  AddFirstChildMargins(E, margins);
  return rtl::SaturatedSum({margins.Positive, margins.Negative});
}

int32_t BottomMarginBelow(const TStyledHTMLNode& E) {
  const auto* element = AsElement(&E);
  const int32_t below = element && element->SelfFlow ? element->SelfFlow->MarginBelowBox() : 0;
  return rtl::SaturatedSum({MarginPixels(E, bsBottom), below});
}

bool IsDocumentBody(const TElement& E) {
  return E.Document && E.Document->BodyElement == &E;
}

bool TElement::KeepsItsMargins() {
  const TBaseElementStyle& style = StyleOf(*this);
  const TElementPosition position = style.Position();
  return IsDocumentBody(*this) || position == epAbsolute || position == epFixed || position == epInherit ||
         position == epRunning || style.Float != fNone || !IsBlock();
}

int32_t TElement::CollapseTopMargin(TFlow* Flow) {
  if (KeepsItsMargins() || !Flow) return 0;
  if (JoinsContainerAbove(*this)) return MarginThrough(*this);
  if (Flow->Line > 0) {
    return CollapseIntoSiblings(*Flow);
  }
  return Container ? CollapseIntoContainer(*Container) : 0;
}

int32_t TElement::CollapseIntoSiblings(TFlow& Flow) {
  const TAdjoiningMargins above = MarginsAbove(Flow, Flow.Line);
  const TAdjoiningMargins own = LeadingMargins(*this);
  if (CollapsesThrough(*this) || !FollowsCollapsibleBlock(Flow, Flow.Line)) return CollapsedAway(above, own);
  // The top margins of the first children that meet this box's own join the collapsing here, which
  // puts the box as far down as the largest of them reaches.
  TAdjoiningMargins all = above, ownOnly = above;
  AddFirstChildMargins(*this, all);
  for (TAdjoiningMargins* set : {&all, &ownOnly})
    set->Add(MarginPixels(*this, bsTop));
  const int32_t deeper = all.Positive + all.Negative - (ownOnly.Positive + ownOnly.Negative);
  return CollapsedAway(above, own) - deeper;
}

int32_t TElement::CollapseIntoContainer(TStyledHTMLNode& C) {
  if (!C.MarginCollapsible(bsTop)) return 0;
  const int32_t own = MarginPixels(*this, bsTop);
  const auto* container = AsElement(&C);
  if (!container || !IsDocumentBody(*container)) return CollapseMarginIntoContainer(*this, C, own);
  // The body's first block takes the top margins of its own first children that meet it into the
  // collapsing with the body's, and its border edge goes down as far as the largest of them reaches.
  const int32_t all = MarginWithFirstChildren(*this);
  return rtl::SaturatedSum({CollapseMarginIntoContainer(*this, C, all), -int64_t{all}, own});
}

// An empty last block gives all the margins that meet through it and those above it, unless one
// of them cleared floats.
int32_t TElement::CollapseBottomMargin(TFlow* Flow) {
  if (KeepsItsMargins() || !Flow || !Container) return 0;
  // Below the flow's last line the container follows; a block on a later line never collapses here.
  if (StartLine() < Flow->LineCount() - 1 || !Container->MarginCollapsible(bsBottom)) return 0;
  if (!CollapsesThrough(*this)) return BottomMarginBelow(*this);
  // An empty last block's margins meet those of the blocks above it; after clearance they stay
  // inside the container.
  bool cleared = false;
  const TAdjoiningMargins margins = MarginsAbove(*Flow, Flow->LineCount(), &cleared);
  if (cleared) return 0;
  const int32_t margin = rtl::SaturatedSum({margins.Positive, margins.Negative});
  return margin > 0 ? margin : BottomMarginBelow(*this);
}

}  // namespace vexo
