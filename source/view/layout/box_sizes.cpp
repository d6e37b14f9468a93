// The element's inner sizes before its content is laid out: what its own declarations, its
// container and its intrinsic size decide, within its min and max limits.
#include <algorithm>

#include "style/node/box_values.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/layout/layout_limits.h"
#include "vexo/view/layout/line_block.h"
#include "view/layout/layout_elements.h"
#include "view/layout/whole_pixels.h"

namespace vexo {

namespace {

// A side's offset in whole pixels; auto counts 0.
int32_t OffsetPixels(const TMeasure& M) {
  return M.GetAuto() ? 0 : M.GetPixels();
}

bool IsPercent(const TMeasure& M) {
  return !M.GetAuto() && M.MUnit() == muPercent;
}

// A percentage of the height of a body without a height of its own is one of the page's.
bool IsPageHeightPercent(const TElement& E) {
  return E.Document && E.Container && E.Container->Tag() == u"body";
}

bool IsShrinkToFit(const TElement& E, TDisplayStyle Display) {
  return Display == dsInlineBlock || Display == dsInlineFlex || Display == dsInlineTable || E.OutofFlow();
}

// The shrink-to-fit width of an element with the content widths Min and Max out of the room D:
// a definite container's room may squeeze the maximum, an indefinite one's never.
float ShrinkToFit(float D, float Min, float Max, bool DefiniteContainer) {
  return DefiniteContainer ? std::max(std::min(D, Max), Min) : std::min(std::max(D, Min), Max);
}

// Borders and paddings of two sides in whole pixels, the borders only with Borders.
int32_t SidesInset(const TElementStyle& Style, TBoxSide First, TBoxSide Second, bool Borders) {
  const int32_t paddings =
      rtl::SaturatedSum({Style.Padding[First].GetPixels(), Style.Padding[Second].GetPixels()});
  if (!Borders) return paddings;
  return rtl::SaturatedSum({paddings, Style.GetBorder(First).W(), Style.GetBorder(Second).W()});
}

// What box-sizing leaves out of a declared or limited width (height) to give the content box.
int32_t BoxSizingInset(const TElementStyle& Style, TBoxSide First, TBoxSide Second) {
  switch (Style.BoxSizing) {
    case bsBorderbox:
      return SidesInset(Style, First, Second, true);
    case bsPaddingbox:
      return SidesInset(Style, First, Second, false);
    default:
      return 0;
  }
}

// The element's own extras on two sides taken from the room before an auto size: what the size
// does not include of the margin box. OuterDelta is the content box's: margins, borders and
// paddings. A padding box adds borders and margins; its paddings go with BoxSizingInset.
int32_t AutoSizeExtras(const TElementStyle& Style, TBoxSide First, TBoxSide Second, int32_t OuterDelta) {
  const int32_t margins =
      rtl::SaturatedSum({Style.Margin[First].GetPixels(), Style.Margin[Second].GetPixels()});
  switch (Style.BoxSizing) {
    case bsContentbox:
      return OuterDelta;
    case bsBorderbox:
      return margins;
    case bsPaddingbox:
      return rtl::SaturatedSum({margins, Style.GetBorder(First).W(), Style.GetBorder(Second).W()});
    default:
      return 0;
  }
}

// The room an element's sizes measure from across (or down): its container's content box, but the
// padding box for an absolutely positioned element (the box an inline forms from its line boxes)
// and the viewport for a fixed one, whatever holds it, and for one only the root holds.
float ContainingExtent(const TElement& E, bool Across) {
  const TStyledHTMLNode& container =
      E.IsOwnContainer() ? static_cast<const TStyledHTMLNode&>(E) : *E.Container;
  const float content = Across ? container.InnerWidth : container.InnerHeight;
  if (E.IsOwnContainer() || !IsAbsolutelyPositioned(*E.Style())) return content;
  if (E.Document && (E.Style()->Position() == epFixed || HeldByTheRootAlone(E)))
    return static_cast<float>(Across ? E.Document->ScaledClientWidth : E.Document->ScaledClientHeight);
  if (HeldByInline(E)) {
    const rtl::TRectF block = InlineContainingBlock(*ContainerOf(E));
    return Across ? block.Right - block.Left : block.Bottom - block.Top;
  }
  const TBaseElementStyle* style = container.BaseStyle();
  if (!style) return content;
  const TBoxSide first = Across ? bsLeft : bsTop, second = Across ? bsRight : bsBottom;
  return content + static_cast<float>(rtl::SaturatedSum(
                       {style->Padding[first].GetPixels(), style->Padding[second].GetPixels()}));
}

// How far into its containing block an absolute box without horizontal offsets stands: its static
// place on its line, where its flow lays out the containing block too (left to right); 0 elsewhere.
float StaticInset(const TElement& E) {
  // A box declared block-level stands at the start edge.
  const TElementStyle& style = *E.Style();
  if (E.IsOwnContainer() || style.Position() != epAbsolute || !style.DeclaredInlineLevel ||
      E.LineBlocks.Count() == 0)
    return 0;
  const THtLineBlock& box = *E.LineBlocks.GetBlock(0);
  const TFlow* flow = box.Flow();
  if (!flow || StyleOf(*flow->Owner).Direction == cdRTL) return 0;
  TElement& container = *ContainerOf(E);
  if (&container == flow->Owner) return box.Left + container.Style()->Padding[bsLeft].GetFPixels();
  if (HeldByInline(E) && ContainerOf(container) == flow->Owner)
    return box.Left - InlineContainingBlock(container).Left;
  return 0;
}

// Whether an auto height is the room between the box's top and bottom offsets.
bool StandsBetweenVerticalOffsets(const TElementStyle& Style) {
  return IsAbsolutelyPositioned(Style) && !Style.Top.GetAuto() && !Style.Bottom.GetAuto();
}

// The height the margin box of E leaves between its top and bottom offsets: its own extras stand
// there too, as beside an auto width.
float HeightBetweenOffsets(TElement& E) {
  const TElementStyle& style = *E.Style();
  return ContainingExtent(E, false) - static_cast<float>(style.Top.GetPixels()) -
         static_cast<float>(style.Bottom.GetPixels()) -
         static_cast<float>(
             AutoSizeExtras(style, bsTop, bsBottom, rtl::SaturatedSum({E.InnerDeltaY(), E.OuterDeltaY()})));
}

// A declared size: a width in whole pixels, a height to the 64th of a pixel that boxes stacked on
// it keep; an absolutely positioned element's percentage is of its padding box room.
float DeclaredSize(const TElement& E, const TMeasure& Size, bool Across) {
  if (!IsPercent(Size) || !IsAbsolutelyPositioned(*E.Style()))
    return Across ? static_cast<float>(Size.GetPixels()) : FloorToSubpixel(Size.GetFPixels());
  return Size.Value() * ContainingExtent(E, Across) / 100;
}

}  // namespace

float TElement::MinWidth() const {
  return SizeFlags.Contains(sfDefiniteMinWidth) ? Style()->MinWidth.GetPixels() : 0;
}

float TElement::MaxWidth() const {
  return SizeFlags.Contains(sfDefiniteMaxWidth) ? Style()->MaxWidth.GetPixels() : HtUnlimitedWidth;
}

float TElement::MinHeight() const {
  return SizeFlags.Contains(sfDefiniteMinHeight) ? Style()->MinHeight.GetPixels() : 0;
}

float TElement::MaxHeight() const {
  return SizeFlags.Contains(sfDefiniteMaxHeight) ? Style()->MaxHeight.GetPixels() : HtUnlimitedHeight;
}

float TElement::LimitWidth(float Width) const {
  return std::max(std::min(Width, MaxWidth()), MinWidth());
}

float TElement::LimitHeight(float Height) const {
  return std::max(std::min(Height, MaxHeight()), MinHeight());
}

bool TElement::IsOwnContainer() const {
  return Container == nullptr || Container == this;
}

bool TElement::CalcInnerWidth(int32_t OuterDelta) {
  if (FUserWidth != 0) {
    InnerWidth = FUserWidth;
    return true;
  }
  if (FlexInnerWidth) {
    InnerWidth = *FlexInnerWidth;
    return true;
  }
  const TElementStyle& style = *Style();
  const TStyledHTMLNode& container = IsOwnContainer() ? *this : *Container;
  const bool running = style.Position() == epRunning;
  const float available = running ? DocumentPageWidth() : ContainingExtent(*this, true);
  // An inline's box is laid out before the boxes it holds are sized again (UpdateOutOfFlowPosition).
  const bool definite = container.SizeFlags.Contains(sfDefiniteWidth) || HeldByInline(*this);
  const int32_t left = OffsetPixels(style.Left), right = OffsetPixels(style.Right);

  float width = InnerWidth;
  bool determined = true;
  if (!style.Width.GetAuto() && (definite || !IsPercent(style.Width))) {
    width = DeclaredSize(*this, style.Width, true) - VScrollBarWidth();
  } else if (definite && IsAbsolutelyPositioned(style) && !style.Left.GetAuto() && !style.Right.GetAuto()) {
    // Between the two offsets stand the element's own extras too, as beside an auto width.
    width = available - left - right - AutoSizeExtras(style, bsLeft, bsRight, OuterDelta) - VScrollBarWidth();
  } else {
    determined = false;
    const TDisplayStyle display = style.Display();
    float d = available - AutoSizeExtras(style, bsLeft, bsRight, OuterDelta);
    if (display == dsTable && definite) {
      width = d - container.VScrollBarWidth();
    } else if (running && display == dsBlock) {
      width = d - left - right;
    } else if (IsShrinkToFit(*this, display)) {
      // Positioned with one offset, the element starts that far into its containing block.
      if (IsAbsolutelyPositioned(style) && !style.Left.GetAuto())
        d -= left;
      else if (IsAbsolutelyPositioned(style))
        d -= style.Right.GetAuto() ? StaticInset(*this) : right;
      width = ShrinkToFit(d, MinContentWidth, MaxContentWidth, definite);
    } else if (!IsOwnContainer()) {
      width = d;
    }
  }
  width = LimitWidth(width);
  if (!IsOwnContainer()) width -= BoxSizingInset(style, bsLeft, bsRight);
  InnerWidth = std::max(width, 0.0f);
  return determined;
}

bool TElement::CalcInnerHeight() {
  if (IsOwnContainer()) return true;
  if (FUserHeight != 0) {
    InnerHeight = FUserHeight;
    return true;
  }
  if (FlexInnerHeight) {
    InnerHeight = *FlexInnerHeight;
    return true;
  }
  const TElementStyle& style = *Style();
  const bool definite = Container->SizeFlags.Contains(sfDefiniteHeight);
  const bool percentBase = ResolvesPercentHeights(*ContainerOf(*this));
  float height = 0;
  bool determined = true;
  if (IsPercent(style.Height) && !percentBase && IsPageHeightPercent(*this)) {
    height = style.Height.Value() * static_cast<float>(Document->ClientHeight) / 100;
  } else if (style.Height.GetAuto() || (IsPercent(style.Height) && !percentBase)) {
    determined = definite && StandsBetweenVerticalOffsets(style);
    if (determined) height = HeightBetweenOffsets(*this);
  } else {
    height = DeclaredSize(*this, style.Height, false);
  }
  height = LimitHeight(height) - BoxSizingInset(style, bsTop, bsBottom);
  InnerHeight = std::max(height, 0.0f);
  return determined;
}

bool TakeHeightFromLaidOutContainer(TElement& E) {
  const TElementStyle& style = *E.Style();
  if (E.IsOwnContainer() || E.Container->SizeFlags.Contains(sfDefiniteHeight) ||
      !IsAbsolutelyPositioned(style))
    return false;
  float height = 0;
  if (style.Height.GetAuto() && StandsBetweenVerticalOffsets(style))
    height = HeightBetweenOffsets(E);
  else if (IsPercent(style.Height) && !IsPageHeightPercent(E))
    height = DeclaredSize(E, style.Height, false);
  else
    return false;
  height = std::max(E.LimitHeight(height) - BoxSizingInset(style, bsTop, bsBottom), 0.0f);
  if (E.FlexInnerHeight == height && E.InnerHeight == height) return false;
  E.FlexInnerHeight = height;
  return true;
}

void TElement::CalcBlockSizes(int32_t OuterDelta) {
  const bool widthDetermined = CalcInnerWidth(OuterDelta);
  const bool heightDetermined = CalcInnerHeight();
  float w = 0, h = 0;
  bool proportional = false;
  if (HasIntrinsicSize(w, h, proportional))
    ApplyIntrinsicBlockSize({w, h, proportional}, widthDetermined, heightDetermined);
  OuterRect.Right = OuterRect.Left + InnerWidth + OuterDelta;
  OuterRect.Bottom = OuterRect.Top + InnerHeight + InnerDeltaY() + OuterDeltaY();
}

void TElement::ApplyIntrinsicBlockSize(const TIntrinsicSize& Natural, bool WidthDetermined,
                                       bool HeightDetermined) {
  const TElementStyle& style = *Style();
  const float zoom = style.Zoom * ContentZoom();
  SizeFlags += {sfDefiniteWidth, sfDefiniteHeight};
  float width = InnerWidth, height = InnerHeight;
  if (!WidthDetermined) {
    width = Natural.Width * zoom;
    if (style.Width.GetAuto()) SizeFlags.Include(sfFixedWidth);
  }
  if (!HeightDetermined) {
    height = Natural.Height * zoom;
    if (style.Height.GetAuto()) SizeFlags.Include(sfFixedHeight);
  }
  // The side left open follows the other by the natural ratio; a zero side gives no ratio.
  const bool heightFollows = Natural.Proportional && !HeightDetermined && Natural.Width != 0;
  const bool widthFollows = Natural.Proportional && !WidthDetermined && Natural.Height != 0;
  if (WidthDetermined && heightFollows) height = Natural.Height / Natural.Width * width;
  if (HeightDetermined && widthFollows) width = Natural.Width / Natural.Height * height;
  if (width > MaxWidth()) {
    width = MaxWidth();
    if (heightFollows) height = Natural.Height / Natural.Width * width;
  }
  if (height > MaxHeight()) {
    height = MaxHeight();
    if (widthFollows) width = Natural.Width / Natural.Height * height;
  }
  FitIntrinsicSize(width, height);
  InnerWidth = ContentWidth = std::max(width, MinWidth());
  InnerHeight = ContentHeight = std::max(height, MinHeight());
  if (SizeFlags.Contains(sfFixedWidth) || !IsPercent(style.Width))
    MinContentWidth = MaxContentWidth = InnerWidth;
}

void TElement::CalcElementHeight() {
  CalcInnerHeight();
}

}  // namespace vexo
