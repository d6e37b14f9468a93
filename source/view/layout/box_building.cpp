// Box building: the line boxes each element contributes to its container's flow, sized before
// the lines are broken, and the per-pass marks cleared before layout.
#include <algorithm>

#include "style/node/box_values.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/style/draw/font.h"
#include "vexo/view/element/element.h"
#include "vexo/view/element/element_depth.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/layout/flow.h"
#include "vexo/view/layout/line_block.h"
#include "view/layout/flex_items.h"
#include "view/layout/flex_layout.h"
#include "view/layout/layout_elements.h"
#include "view/layout/list_marker_box.h"

namespace vexo {

namespace {

bool Displayed(const TElement& E) {
  return E.Style()->Display() != dsNone;
}

// Visits what lays out inside E, in order: its ::before, its children that are displayed, its
// ::after.
template <class TVisit>
void ForEachLaidOutChild(TElement& E, TVisit&& Visit) {
  // The pseudo-elements are visited without the display test the children get; CalcBoxes itself
  // returns early for one that is not displayed.
  if (TElement* before = AsElement(E.Before)) Visit(*before);
  // The count is read once, so a visit must not add or remove children of E.
  for (int32_t i = 0, count = E.Count(); i < count; ++i)
    if (TElement* child = E.E_(i); Displayed(*child)) Visit(*child);
  if (TElement* after = AsElement(E.After)) Visit(*after);
}

// The flow of E's container, created when missing; null without a container.
TFlow* ContainerFlow(TElement& E) {
  TElement* container = AsElement(E.Container);
  return container ? &container->CheckSelfFlow() : nullptr;
}

// Without a flow the box is still sized, it just joins no line.
void AddTo(TFlow* Flow, THtLineBlock& Box) {
  if (Flow) Flow->AddBlock(&Box);
}

bool HasOwnWidth(const TElement& E) {
  return !E.Style()->Width.GetAuto();
}

}  // namespace

// Boxes are kept from pass to pass and created only up to Index, so a caller sets the fields it
// relies on anew. The flags are refreshed here, before the caller adds its own. Blocks and
// replaced elements use box 0, other inlines 0 and 1.
THtLineBlock& TElement::ReusedBox(int32_t Index) {
  while (LineBlocks.Count() <= Index)
    LineBlocks.CreateBlock(this);
  THtLineBlock& box = *LineBlocks.GetBlock(Index);
  box.UpdateFlags();
  return box;
}

// Beyond the depth limit an element gets no boxes and neither does anything below it. Otherwise
// the boxes go to Flow in document order, which is the order the lines are later filled in.
void TElement::CalcBoxes(TFlow* Flow) {
  const TLayoutDepthGuard depth;
  if (depth.Exceeded()) return;
  CalcSizeFlags(true);
  // The sums must start from zero: floats inside only ever raise MinContentWidth, so a larger
  // value of an earlier pass would stick.
  MinContentWidth = MaxContentWidth = ContentWidth = ContentHeight = 0;
  FlexInnerWidth.reset();
  FlexInnerHeight.reset();
  FlexHeightIndefinite = false;
  switch (Style()->Display()) {
    case dsNone:
      return;
    case dsInline:
      CalcInlineBoxes(Flow);
      break;
    default:
      CalcBlockBoxes(Flow);
  }
  Flags.Exclude(efSpellChecked);
}

void TElement::CalcLaidOutChildBoxes(TFlow* Flow) {
  ForEachLaidOutChild(*this, [this, Flow](TElement& child) {
    // A pseudo-element goes into the flow of its own container, which is created if missing; the
    // other children go into the flow handed in. For an inline element that is the flow it stands
    // in itself, for a block its SelfFlow.
    const bool pseudo = &child == Before || &child == After;
    child.CalcBoxes(pseudo ? ContainerFlow(child) : Flow);
  });
}

// Sizes go down before content widths come up: the element's own sizes and width flags are settled
// first because the children read them, then the children add their boxes, and only then can the
// minimum and maximum content widths be taken from the flow.
void TElement::CalcBlockBoxes(TFlow* Flow) {
  if (TBlockFloats* floats = FloatMapOrNull()) floats->Clear();
  // An inside marker stands on a line of the item's own, with or without content beside it.
  if (!SelfFlow && (Count() > 0 || Before || After || InsideMarkerAdvance(*this) > 0)) CheckSelfFlow();
  // Emptied before the children add their boxes again, or each pass would append to the last
  // one's.
  if (SelfFlow) SelfFlow->Reset();
  const int32_t horizontalExtras = rtl::SaturatedSum({InnerDeltaX(), OuterDeltaX()});
  CalcBlockSizes(horizontalExtras);
  TakeContainerWidthFlags();
  CalcLaidOutChildBoxes(SelfFlow.get());
  CalcContentMinMax();

  const TElementStyle& style = *Style();
  // An inline-block without a definite width shrinks to its content, so this has to follow
  // CalcContentMinMax. OuterRect depends on the result: a left of 0, an inner width of 100 and
  // extras of 20 put its right edge at 120.
  if (style.Display() == dsInlineBlock && !SizeFlags.Contains(sfDefiniteWidth)) InnerWidth = MaxContentWidth;
  OuterRect.Right = OuterRect.Left + InnerWidth + horizontalExtras;

  THtLineBlock& box = ReusedBox(0);
  box.Width = style.Float != fNone ? std::max(CalcWidth(), MinContentContribution(*this)) : CalcWidth();
  box.VAlign = style.VAlign;
  if (SizeFlags.Contains(sfFixedHeight)) box.Height = InnerDeltaY() + InnerHeight + OuterDeltaY();
  // Needs the box height set above, since the ascent is derived from it.
  SetBlockBaseline(box);
  AddTo(Flow, box);
  if (style.Float != fNone) RaiseBlockContainerMinWidth(horizontalExtras);
}

// A fixed width is handed down one level at a time: under a container with one, a definite width
// counts as fixed, and a block in normal flow gets both flags. Children of a flex container are
// left out of the second rule. It must run before the children are visited, as they read these
// flags in turn.
void TElement::TakeContainerWidthFlags() {
  if (IsOwnContainer() || !Container->SizeFlags.Contains(sfFixedWidth)) return;
  if (SizeFlags.Contains(sfDefiniteWidth)) SizeFlags.Include(sfFixedWidth);
  if (Style()->Display() == dsBlock && InFlow() && !IsFlexContainer(StyleOf(*ContainerOf(*this)).Display()))
    SizeFlags += {sfFixedWidth, sfDefiniteWidth};
}

void TElement::SetBlockBaseline(THtLineBlock& Box) {
  const TElementStyle& style = *Style();
  if (!IsInlineLevelBox(style.Display())) {
    // The whole height lies above the baseline, so the box stands on it with its bottom edge.
    Box.Ascent = Box.Height;
    return;
  }
  if (WrapsAround(style.WhiteSpace)) Box.Flags += {trfBreakBefore, trfBreakAfter};
  // Boxes with lines of their own take the first line's baseline when laid out.
  if (IsReplacedElement() || style.Display() == dsInlineTable || Count() == 0)
    Box.Ascent = Box.Height - TopBorder() - style.Margin[bsTop].GetPixels();
}

// Runs while the container is still visiting its children, before its own CalcContentMinMax, which
// keeps the raised value by taking maxima. A fixed inner width of 150 with extras of 20 lifts a
// container minimum of 120 to at least 170.
void TElement::RaiseBlockContainerMinWidth(int32_t HorizontalExtras) {
  TElement* container = AsElement(BlockContainer());
  if (!container || container == this) return;
  float least = MinContentContribution(*this) + HorizontalExtras;
  if (SizeFlags.Contains(sfFixedWidth)) least = std::max(least, InnerWidth + HorizontalExtras);
  container->MinContentWidth = std::max(container->MinContentWidth, least);
}

void TElement::CalcContentMinMax() {
  const TDisplayStyle display = Style()->Display();
  // Tables and rows leave here with the widths they have; nothing below applies to them.
  if (display == dsTable || display == dsTableRow || display == dsInlineTable) return;
  if (SelfFlow) SelfFlow->UpdateMinMax();
  if (SelfFlow && IsFlexContainer(display)) SetFlexContentWidths(*this, *SelfFlow);
  if (SizeFlags.Contains(sfFixedWidth) && display != dsTableCell) {
    MinContentWidth = std::max(MinContentWidth, InnerWidth);
    // A width of its own is all the box asks of its container, however wide its content would lie.
    if (HasOwnWidth(*this))
      MaxContentWidth = MinContentWidth;
    else if (SelfFlow)
      MaxContentWidth = std::max(SelfFlow->MaxContentWidth, MinContentWidth);
  } else if (SelfFlow) {
    MinContentWidth = std::max({MinContentWidth, SelfFlow->MinWidth, MinWidth()});
    MaxContentWidth = std::max(SelfFlow->MaxContentWidth, MinContentWidth);
  }
  if (IsReplacedElement()) MaxContentWidth = std::max(MaxContentWidth, MinContentWidth);
  // The limit comes last so that no earlier maximum can exceed it: content 300 wide under a
  // maximum width of 250 reports 250.
  MaxContentWidth = std::min(MaxContentWidth, MaxWidth());
}

void TElement::CalcInlineBoxes(TFlow* Flow) {
  if (IsReplacedElement())
    CalcReplacedInlineBox(Flow);
  else
    CalcInlineStartEndBoxes(Flow);
}

// The intrinsic size comes first, then the declared sizes replace it, then a lone declared side
// sets the other by the ratio. An image of 200 by 100 has ratio 2: a width of 50 alone gives
// height 25, a height of 50 alone gives width 100, limits aside.
void TElement::CalcReplacedInlineBox(TFlow* Flow) {
  CalcMinMax();
  const TElementStyle& style = *Style();
  float w = 0, h = 0, ratio = 1;
  bool proportional = false;
  if (HasIntrinsicSize(w, h, proportional)) {
    const float zoom = style.Zoom * ContentZoom();
    InnerWidth = LimitWidth(w * zoom);
    InnerHeight = LimitHeight(h * zoom);
    // A height near zero keeps the ratio at 1 rather than dividing by it.
    if (h > 0.01f) ratio = w / h;
  } else {
    InnerWidth = InnerHeight = 0;
  }
  const bool widthSet = !style.Width.GetAuto(), heightSet = !style.Height.GetAuto();
  const bool widthDefinite = SizeFlags.Contains(sfDefiniteWidth);
  const bool heightDefinite = SizeFlags.Contains(sfDefiniteHeight);
  if (widthSet && widthDefinite) InnerWidth = LimitWidth(style.Width.GetPixels());
  if (heightSet && heightDefinite)
    InnerHeight = widthSet ? LimitHeight(style.Height.GetPixels()) : style.Height.GetPixels();
  if (heightSet && !widthSet && proportional) InnerWidth = InnerHeight * ratio;
  if (widthSet && !heightSet && proportional && ratio != 0) InnerHeight = LimitHeight(InnerWidth / ratio);
  ContentWidth = InnerWidth;
  ContentHeight = InnerHeight;

  THtLineBlock& box = ReusedBox(0);
  box.Width = InnerWidth + InnerDeltaX() + OuterDeltaX();
  box.Height = box.Ascent = InnerHeight + InnerDeltaY() + OuterDeltaY();
  box.VAlign = style.VAlign;
  box.Bidi = bdNeutral;
  AddTo(Flow, box);
}

// An inline element has no single box: a start and an end box enclose its content in the same
// flow, so that the content can be spread over several lines.
void TElement::CalcInlineStartEndBoxes(TFlow* Flow) {
  const TElementStyle& style = *Style();
  THtLineBlock& start = ReusedBox(0);
  start.Bidi = bdNeutral;
  start.VAlign = style.VAlign;
  // The start box always holds the left margin, border and padding, even without content.
  start.Width = SideExtras(style, bsLeft);
  start.Height = start.Ascent = 0;
  // A text child shows this element's style, so its font is this style's font. The box spans the
  // content area with the borders around it, which paint and hit testing read; an empty inline has
  // that content area too.
  if (const THtFont* font = Style()->GetFont()) {
    start.Ascent = static_cast<float>(TopBorder()) + font->ContentAbove();
    start.Height = start.Ascent + font->ContentBelow() + static_cast<float>(BottomBorder());
  }
  if (Count() > 0 && SizeFlags.Contains(sfFixedHeight) && !style.Height.GetAuto())
    start.Ascent = style.Height.GetPixels();
  start.Flags += {trfProhibitRightBreak, trfInlineStart};
  AddTo(Flow, start);

  // Has to stand between the two AddTo calls, as the position in the flow is what places the
  // content inside the element.
  CalcLaidOutChildBoxes(Flow);

  THtLineBlock& end = ReusedBox(1);
  end.Width = SideExtras(style, bsRight);
  end.Height = start.Height;
  end.Ascent = start.Ascent;
  end.VAlign = style.VAlign;
  end.Flags.Include(trfInlineEnd);
  end.Bidi = bdNeutral;
  AddTo(Flow, end);
}

// Clears the marks of an earlier layout through the whole subtree, down to the depth limit.
void TElement::BeforeCalcLayout() {
  const TLayoutDepthGuard depth;
  if (depth.Exceeded()) return;
  StartPage = -1;
  Flags -= {efPBBeforeProcessed, efPBAfterProcessed};
  if (SelfFlow) {
    TFlow& flow = *SelfFlow;
    // Only hidden blocks at the end of the flow go; one followed by a shown block stays. The first
    // block is read after this, because the removal may have taken it.
    while (flow.LastBlock && flow.LastBlock->Flags.Contains(trfHidden))
      flow.LastBlock->RemoveFromFlow();
    flow.FirstNonPrintedBlock = flow.FirstBlock;
  }
  if (LineBlocks.Count() > 0) LineBlocks.GetBlock(0)->Flags.Exclude(trfProcessed);
  ForEachLaidOutChild(*this, [](TElement& child) { child.BeforeCalcLayout(); });
}

}  // namespace vexo
