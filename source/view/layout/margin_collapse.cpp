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

// Margins that adjoin, as a set: its largest positive margin and its most negative one, which
// collapse into their sum.
struct TAdjoiningMargins {
  int32_t Positive = 0;
  int32_t Negative = 0;

  void Add(int32_t Margin) {
    Positive = std::max(Positive, Margin);
    Negative = std::min(Negative, Margin);
  }
  void Add(const TAdjoiningMargins& Other) {
    Add(Other.Positive);
    Add(Other.Negative);
  }
  // The one margin they collapse into.
  int32_t Collapsed() const { return rtl::SaturatedSum({Positive, Negative}); }
};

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

// Whether a block of E's flow was brought down by clearance: the gap it takes holds E open.
bool HoldsClearedBlock(const TElement& E) {
  if (!E.SelfFlow) return false;
  for (int32_t i = 0; i < E.SelfFlow->LineCount(); ++i) {
    const TLineInfo& line = *E.SelfFlow->GetLine(i);
    if (line.Block && StandsOnClearedFloats(*E.SelfFlow, line)) return true;
  }
  return false;
}

bool CollapsesThroughAt(TStyledHTMLNode& E, int Depth) {
  auto* element = AsElement(&E);
  if (!element || element->IsReplacedElement() || HoldsContent(*element, Depth)) return false;
  // A height left by the empty blocks inside is that of margins, which all meet through it, unless
  // one of them took clearance.
  const bool holdsEmptyBlocks = AnyInFlowBlock(*element, [](const THtLineBlock&) { return true; });
  if (E.InnerHeight != 0 && (!holdsEmptyBlocks || HoldsClearedBlock(*element))) return false;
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

// Visits the in-flow blocks at the start of E's flow whose top margins meet E's: the empty ones that
// margins collapse through, then the first one that holds content. None in the root element or a
// block container other than the body, whose margins meet its children's as a block's do. A block
// that clears floats before it ends the walk: its margin would meet E's, which puts it above the
// floats, so it takes clearance instead. ClearedBy, when given, is set to that block.
template <typename Visit>
void ForBlocksMeetingTop(TStyledHTMLNode& E, Visit&& Action, TElement** ClearedBy = nullptr) {
  auto* element = AsElement(&E);
  if (!element || !element->SelfFlow || IsRootOfLayout(E) || !E.MarginCollapsible(bsTop)) return;
  if (!IsDocumentBody(*element) && (IsRootOfLayout(*E.Container) || element->IsBlockContainer())) return;
  // A flex item holds its children's margins, as a block container does.
  const TBaseElementStyle* outer = E.Container->BaseStyle();
  if (outer && (outer->Display() == dsFlex || outer->Display() == dsInlineFlex)) return;
  bool pastFloats = false;
  for (const THtLineBlock* block = element->SelfFlow->FirstBlock; block; block = block->NextBlock()) {
    if (!block->InFlow()) {
      pastFloats = true;
      continue;
    }
    if (!block->E || !block->Flags.Contains(trfBlock)) return;
    if (pastFloats && !StyleOf(*block->E).Clear.Empty()) {
      if (ClearedBy) *ClearedBy = block->E;
      return;
    }
    const bool through = CollapsesThrough(*block->E);
    Action(*block->E, through);
    if (!through) return;
  }
}

// Whether E's top margin meets its container's top margin, or would but for the clearance it takes.
bool MeetsContainerTop(TElement& E) {
  bool meets = false;
  TElement* cleared = nullptr;
  if (E.Container)
    ForBlocksMeetingTop(
        *E.Container, [&](TElement& Block, bool) { meets = meets || &Block == &E; }, &cleared);
  return meets || cleared == &E;
}

// The top margins of E's first children, as deep as they meet E's top margin, with both margins of
// each empty block among them.
void AddFirstChildMargins(TStyledHTMLNode& E, TAdjoiningMargins& Margins) {
  TStyledHTMLNode* e = &E;
  for (int depth = 0; e && depth < kMaxEmptyNesting; ++depth) {
    TElement* holder = nullptr;
    ForBlocksMeetingTop(*e, [&](TElement& Block, bool Through) {
      if (Through) {
        AddMarginsThrough(Block, Margins);
      } else {
        Margins.Add(MarginPixels(Block, bsTop));
        holder = &Block;
      }
    });
    e = holder;
  }
}

// The body, positioned (absolute, fixed, inherit, running) and floating elements and those that
// are no block collapse nothing.
bool KeepsMargins(TElement& E) {
  const TBaseElementStyle& style = StyleOf(E);
  const TElementPosition position = style.Position();
  return IsDocumentBody(E) || position == epAbsolute || position == epFixed || position == epInherit ||
         position == epRunning || style.Float != fNone || !E.IsBlock();
}

// The margins that meet E's top from above in Flow. TakenByContainer is set when they meet its
// container's top margin, whose own place took them all: none are left above E then.
struct TMarginsBefore {
  TAdjoiningMargins Above;
  bool TakenByContainer = false;
};

TMarginsBefore MarginsBefore(TElement& E, TFlow& Flow) {
  TMarginsBefore before;
  if (Flow.Line > 0) before.Above = MarginsAbove(Flow, Flow.Line);
  if (MeetsContainerTop(E)) {
    auto* container = AsElement(E.Container);
    if (container && !KeepsMargins(*container)) {
      before.TakenByContainer = true;
      before.Above = {};
    } else {
      // The body stands on its own top margin, which the margins of its first children meet.
      before.Above.Add(MarginPixels(*E.Container, bsTop));
    }
  }
  return before;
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
  return margins.Collapsed();
}

int32_t MarginWithFirstChildren(TStyledHTMLNode& E) {
  TAdjoiningMargins margins;
  margins.Add(MarginPixels(E, bsTop));
  AddFirstChildMargins(E, margins);
  return margins.Collapsed();
}

int32_t BottomMarginBelow(const TStyledHTMLNode& E) {
  const auto* element = AsElement(&E);
  const int32_t below = element && element->SelfFlow ? element->SelfFlow->MarginBelowBox() : 0;
  return rtl::SaturatedSum({MarginPixels(E, bsBottom), below});
}

bool IsDocumentBody(const TElement& E) {
  return E.Document && E.Document->BodyElement == &E;
}

// Where the top margin meets the container's, the container's own place took all the margins that
// meet there; otherwise the element places itself after the margins above it, with its own and
// those of its first children that meet it collapsed into them. The answer keeps the flow's position
// at the border edge above plus the margins collapsed so far.
int32_t TElement::CollapseTopMargin(TFlow* Flow) {
  if (KeepsMargins(*this) || !Flow) return 0;
  const TAdjoiningMargins own = LeadingMargins(*this);
  const TMarginsBefore before = MarginsBefore(*this, *Flow);
  if (before.TakenByContainer) return own.Collapsed();
  TAdjoiningMargins all = before.Above;
  all.Add(own);
  if (!CollapsesThrough(*this)) AddFirstChildMargins(*this, all);
  return rtl::SaturatedSum({before.Above.Collapsed(), own.Collapsed(), -int64_t{all.Collapsed()}});
}

// An empty block's border edge stands where it would with a bottom border: past the margins above
// collapsed with its top margin alone, or, where they meet its container's, at the container's top.
// The line holding it keeps the place CollapseTopMargin gave its margin box.
int32_t BorderDropThrough(TElement& E, TFlow& Flow) {
  if (KeepsMargins(E) || !CollapsesThrough(E)) return 0;
  const TAdjoiningMargins own = LeadingMargins(E);
  const int32_t top = MarginPixels(E, bsTop);
  const TMarginsBefore before = MarginsBefore(E, Flow);
  if (before.TakenByContainer) return rtl::SaturatedSum({own.Collapsed(), -int64_t{top}});
  TAdjoiningMargins withTop = before.Above;
  withTop.Add(top);
  TAdjoiningMargins all = before.Above;
  all.Add(own);
  return rtl::SaturatedSum({withTop.Collapsed(), own.Collapsed(), -int64_t{all.Collapsed()}, -int64_t{top}});
}

// An empty last block gives all the margins that meet through it and those above it, unless one
// of them cleared floats.
int32_t TElement::CollapseBottomMargin(TFlow* Flow) {
  if (KeepsMargins(*this) || !Flow || !Container) return 0;
  // Below the flow's last line the container follows; a block on a later line never collapses here.
  if (StartLine() < Flow->LineCount() - 1 || !Container->MarginCollapsible(bsBottom)) return 0;
  if (!CollapsesThrough(*this)) return BottomMarginBelow(*this);
  // An empty last block's margins meet those of the blocks above it; after clearance they stay
  // inside the container.
  bool cleared = false;
  const TAdjoiningMargins margins = MarginsAbove(*Flow, Flow->LineCount(), &cleared);
  if (cleared) return 0;
  const int32_t margin = margins.Collapsed();
  return margin > 0 ? margin : BottomMarginBelow(*this);
}

}  // namespace vexo
