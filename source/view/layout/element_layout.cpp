// An element's own block layout once its boxes are built: its width settled, its flow broken into
// lines, its height from the content, the baseline of its box in the flow that places it, and the
// flow's content rectangle. Table cells centre or lower their content here too.
#include <algorithm>
#include <cmath>

#include "style/node/box_values.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/style/draw/font.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element_depth.h"
#include "vexo/view/layout/flow.h"
#include "vexo/view/layout/line_block.h"
#include "view/layout/flex_layout.h"
#include "view/layout/layout_elements.h"

namespace vexo {

namespace {

// Displays whose size the table layout decides.
bool IsTablePart(TDisplayStyle Display) {
  return Display == dsTable || Display == dsTableRow || Display == dsTableRowGroup ||
         Display == dsTableCell || Display == dsInlineTable;
}

// Displays whose flow the table layout breaks.
bool HasTableFlow(TDisplayStyle Display) {
  return Display == dsTable || Display == dsTableRow || Display == dsTableRowGroup ||
         Display == dsInlineTable;
}

// Displays that widen to their flow's minimum width when their own is auto. A block-level flex
// container keeps its container's width and lets its items overflow, as a browser does.
bool WidensToFlowMinimum(TDisplayStyle Display) {
  return Display == dsInlineBlock || Display == dsListItem || Display == dsInlineFlex;
}

// E's flow broken into lines, or for a flex container its items laid out; the answer of that.
bool BreakOwnFlow(TElement& E) {
  return IsFlexContainer(StyleOf(E).Display()) ? LayOutFlexItems(E) : E.SelfFlow->CalcLines();
}

}  // namespace

bool TElement::CalcLayout() {
  const TLayoutDepthGuard depth;
  if (depth.Exceeded()) return true;
  const TBaseElementStyle& style = StyleOf(*this);
  const TDisplayStyle display = style.Display();
  if (display == dsInline || display == dsNone) return true;
  CalcLayoutSizeFlags(*this);
  LeftDelta = GetLeftDelta();
  TopDelta = GetTopDelta();
  VDelta = 0;
  if (Document && Document->Paged) ResetPageMarks();
  ShrinkToFitOutOfFlow();
  THtLineBlock* box = LineBlocks.Count() > 0 ? LineBlocks.GetBlock(0) : nullptr;
  const int32_t horizontalExtras = rtl::SaturatedSum({InnerDeltaX(), OuterDeltaX()});
  if (!IsTablePart(display)) {
    MoveToBox(box);
    CalcBlockSizes(horizontalExtras);
  } else if (display == dsTableCell) {
    InnerHeight = std::max(InnerHeight, static_cast<float>(style.Height.GetPixels()));
  }
  if (box) {
    box->Width = CalcWidth();
    box->Height = CalcHeight();
  }
  // Up to its max-width only: beyond it the content overflows.
  const float flowMinimum = SelfFlow ? std::min(SelfFlow->MinWidth, MaxWidth()) : 0;
  if (SelfFlow && WidensToFlowMinimum(display) && InFlow() && style.OverflowX == eoVisible &&
      style.Width.GetAuto() && !FlexInnerWidth && InnerWidth < flowMinimum) {
    InnerWidth = flowMinimum;
    OuterRect.Right = OuterRect.Left + InnerWidth + horizontalExtras;
  }
  if (IsBlock() && !IsBlockContainer()) {
    MoveToBox(box);
    CalcRects();
  }
  const bool result = SelfFlow && !HasTableFlow(display) ? LayOutFlow() : true;
  OuterRect.Bottom = OuterRect.Top + InnerHeight + InnerDeltaY() + OuterDeltaY();
  CalcRects();
  if (box) SetLaidOutBaseline(*box);
  if (display == dsTableCell) UpdateVAlign();
  const bool rebroken = CalcOverflowAndRebreak();
  if (SelfFlow) GrowContentRect();
  return result || rebroken;
}

void TElement::ResetPageMarks() {
  if (!SelfFlow || !SelfFlow->FirstBlock) return;
  SelfFlow->ForgetPlacedBoxes();
  if (!IsOwnContainer() && !IsFirstPage()) TopDelta = 0;
}

void TElement::ShrinkToFitOutOfFlow() {
  const TBaseElementStyle& style = StyleOf(*this);
  const bool positioned = IsAbsolutelyPositioned(style);
  if (SizeFlags.Contains(sfDefiniteWidth) || !style.Width.GetAuto() || IsOwnContainer()) return;
  if (!(style.Left.GetAuto() || style.Right.GetAuto()) || !(positioned || style.Float != fNone)) return;
  float width = Container->InnerWidth - static_cast<float>(rtl::SaturatedSum({InnerDeltaX(), OuterDeltaX()}));
  // A positioned element starts as far in as its one offset says.
  if (positioned && !style.Left.GetAuto())
    width -= static_cast<float>(style.Left.GetPixels());
  else if (positioned && !style.Right.GetAuto())
    width -= static_cast<float>(style.Right.GetPixels());
  InnerWidth = std::max(std::min({width, MaxContentWidth, MaxWidth()}), MinWidth());
  SizeFlags += {sfFixedWidth, sfDefiniteWidth};
}

void TElement::MoveToBox(const THtLineBlock* Box) {
  if (Box) OffsetRects(Box->Left - OuterRect.Left, Box->Top - OuterRect.Top);
}

bool TElement::LayOutFlow() {
  TFlow& flow = *SelfFlow;
  const TBaseElementStyle& style = StyleOf(*this);
  ContentHeight = 0;
  if (TBlockFloats* floats = FloatMapOrNull()) floats->Clear();
  if (!IsBlockContainer() && Container && Container->FloatMapOrNull()) GetFloatMap().AddContainerFloats();
  bool result = true;
  if (IsReplacedElement()) {
    flow.FirstBlocktoPrint = flow.FirstBlock;
    flow.LastBlocktoPrint = flow.LastBlock;
  } else {
    result = BreakOwnFlow(*this);
  }
  ContentHeight = std::max(ContentHeight, flow.ContentHeight());
  if (style.OverflowX != eoHidden)
    ContentWidth = std::max(ContentWidth, static_cast<float>(flow.ContentWidth));
  if (!SizeFlags.Contains(sfDefiniteHeight))
    InnerHeight = ContentHeight;
  else if (style.Display() == dsTableCell)
    InnerHeight = std::max(static_cast<float>(style.Height.GetPixels()), ContentHeight);
  InnerHeight = LimitHeight(InnerHeight);
  if (InnerHeight != flow.ContentHeight()) flow.DropMarginBelow();
  return result;
}

void TElement::SetLaidOutBaseline(THtLineBlock& Box) {
  const TBaseElementStyle& style = StyleOf(*this);
  const TDisplayStyle display = style.Display();
  if (!IsInlineLevelBox(display)) {
    if (display == dsTableRowGroup) return;
    Box.Height = CalcHeight();
    if (Box.Flags.Contains(trfBlock)) Box.Ascent = Box.Height;
    return;
  }
  Box.Height = CalcHeight();
  const float topExtras = static_cast<float>(SideExtras(style, bsTop));
  const bool clipsContent = style.OverflowX != eoVisible || style.OverflowY != eoVisible;
  if (display == dsInlineBlock && clipsContent) {
    // Content it may clip gives it no baseline: it sits on its bottom margin edge.
    Box.Ascent = Box.Height;
  } else if (SelfFlow && SelfFlow->FirstBlock) {
    // On a whole pixel, as the lines' own baselines fall: an inline table by its first line, an
    // inline block by its last.
    if (display == dsInlineTable) {
      const TLineInfo& first = *SelfFlow->GetLine(0);
      Box.Ascent = std::round(topExtras + first.Y + first.Height - first.Descent);
    } else {
      const float descent = SelfFlow->GetLine(SelfFlow->LineCount() - 1)->Descent;
      Box.Ascent = std::round(Box.Height - descent - static_cast<float>(SideExtras(style, bsBottom)));
    }
  } else if (IsReplacedElement()) {
    Box.Ascent = Box.Height - static_cast<float>(TopBorder() + style.Margin[bsTop].GetPixels());
  } else if (display == dsInlineBlock) {
    // Without a line of its own an inline block sits on the baseline by its bottom margin edge.
    Box.Ascent = Box.Height;
  } else {
    float ascent = Box.Height - topExtras;
    if (Count() > 0)
      if (const THtFont* font = Style() ? Style()->GetFont() : nullptr)
        ascent -= font->LineHeight - font->BoxAscent();
    Box.Ascent = std::min(ascent, Box.Height);
  }
}

bool TElement::CalcOverflowAndRebreak() {
  const float scrollBarWidth = VScrollBarWidth();
  CalcOverflow();
  if (VScrollBarWidth() == scrollBarWidth) return false;
  CalcRects();
  return SelfFlow && BreakOwnFlow(*this);
}

void TElement::GrowContentRect() {
  rtl::TRectF& r = SelfFlow->ContentRect;
  const TBaseElementStyle& style = StyleOf(*this);
  r.Left = std::min(r.Left, 0.0f) + LeftDelta;
  r.Top = std::min(r.Top, 0.0f) + TopDelta;
  r.Right = std::max({r.Right, static_cast<float>(RightDelta()) + r.Right, CalcWidth()});
  const float bottomExtras = static_cast<float>(SideExtras(style, bsBottom));
  r.Bottom = std::max({r.Bottom, bottomExtras + r.Bottom, CalcHeight()});
}

void TElement::UpdateVAlign() {
  CalcRects();
  const float room = InnerHeight - ContentHeight;
  switch (StyleOf(*this).VAlign) {
    case vaBaseLine:
    case vaMiddle:
      // A baseline cell is centred like a middle one.
      VDelta = room / 2;
      break;
    case vaBottom:
      VDelta = room;
      break;
    default:
      VDelta = 0;
  }
  if (Document && Document->Paged && !(Document->PageBottom() > InnerHeight)) VDelta = 0;
}

}  // namespace vexo
