// Flex items found and measured: their order, their base sizes from flex-basis, width or height or
// their content, the automatic minimum that keeps their content whole, their extras and auto
// margins on each axis, and their baselines.
#include "view/layout/flex_items.h"

#include <algorithm>

#include "style/node/box_values.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/view/element/element.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/layout/flow.h"
#include "vexo/view/layout/line_block.h"
#include "view/layout/flex_text_items.h"
#include "view/layout/layout_elements.h"

namespace vexo {

namespace {

// The physical sides of an axis, start first.
struct TAxisSides {
  TBoxSide Start;
  TBoxSide End;
};

TAxisSides SidesOf(bool Horizontal, bool Reverse) {
  const TAxisSides sides = Horizontal ? TAxisSides{bsLeft, bsRight} : TAxisSides{bsTop, bsBottom};
  return Reverse ? TAxisSides{sides.End, sides.Start} : sides;
}

float BorderAndPadding(const TBaseElementStyle& Style, TAxisSides Sides) {
  return static_cast<float>(
      rtl::SaturatedSum({Style.GetBorder(Sides.Start).W(), Style.GetBorder(Sides.End).W(),
                         Style.Padding[Sides.Start].GetPixels(), Style.Padding[Sides.End].GetPixels()}));
}

// Margins that are not auto, borders and paddings of both sides.
float AxisExtras(const TBaseElementStyle& Style, TAxisSides Sides) {
  return static_cast<float>(
      rtl::SaturatedSum({SideExtras(Style, Sides.Start), SideExtras(Style, Sides.End)}));
}

// The content-box size a width or height measure declares, against a container size Base
// (negative when indefinite); nothing for auto or a percentage of an indefinite size.
std::optional<float> DeclaredSize(const TBaseElementStyle& Style, const TMeasure& M, float Base,
                                  TAxisSides Sides) {
  if (M.GetAuto() || (M.MUnit() == muPercent && Base < 0)) return std::nullopt;
  const float pixels = M.MUnit() == muPercent ? M.Value() * Base / 100 : M.GetFPixels();
  const float inset = Style.BoxSizing == bsBorderbox ? BorderAndPadding(Style, Sides) : 0;
  return std::max(pixels - inset, 0.0f);
}

// The size flex-basis names, against the container's main size; nothing for auto and content.
std::optional<float> BasisSize(const TBaseElementStyle& Style, float Main, TAxisSides Sides) {
  if (Style.FlexBasisContent) return std::nullopt;
  return DeclaredSize(Style, Style.FlexBasis, Main == kFlexUnbounded ? -1 : Main, Sides);
}

// flex-basis sizes the item by its content: content, or a percentage of a main size that is not
// definite (auto instead takes the item's width or height).
bool BasisFromContent(const TBaseElementStyle& Style, float Main) {
  const TMeasure& basis = Style.FlexBasis;
  return Style.FlexBasisContent || (!basis.GetAuto() && basis.MUnit() == muPercent && Main == kFlexUnbounded);
}

// A column item's width before its height is known: the container's when it stretches in the one
// line, else what its content needs within the room (lines that wrap take their widths from their
// items before they stretch).
float ColumnItemWidth(TElement& Item, const TFlexItem& Measured, const TFlexAxes& Axes) {
  const float room = Axes.Cross >= 0 ? Axes.Cross - Measured.CrossExtras : Item.MaxContentWidth;
  const bool stretches = Measured.Align == faStretch && !Measured.AutoMarginCrossStart &&
                         !Measured.AutoMarginCrossEnd && !Axes.Wrap;
  const float width = stretches ? room : std::min(Item.MaxContentWidth, std::max(Item.MinContentWidth, room));
  return ClampFlexSize(width, Measured.MinCross, Measured.MaxCross);
}

// The least width the item's content needs, whatever width the item declares.
float ContentMinWidth(TElement& Item) {
  if (Item.IsReplacedElement()) return Item.MinContentWidth;
  return Item.SelfFlow ? Item.SelfFlow->MinWidth : 0;
}

// Whether an element of Style writes the cross axis from its right or bottom end.
bool CrossRunsReversed(const TBaseElementStyle& Style, const TFlexAxes& Axes) {
  const bool horizontalWriting = Style.WritingMode == wmHorizontalTb;
  // Across a row the cross axis is vertical: the block axis of horizontal writing, which runs
  // down, else the inline axis. Across a column it is the horizontal axis.
  if (Axes.Row) return !horizontalWriting && Style.Direction == cdRTL;
  return horizontalWriting ? Style.Direction == cdRTL : Style.WritingMode == wmVerticalRl;
}

}  // namespace

TFlexAxes FlexAxesOf(TElement& Container) {
  const TBaseElementStyle& style = StyleOf(Container);
  TFlexAxes axes;
  // A row runs along the lines of text: down them in the vertical writing modes.
  const bool row = style.FlexDirection == fdRow || style.FlexDirection == fdRowReverse;
  axes.Vertical = style.WritingMode != wmHorizontalTb;
  axes.Row = row != axes.Vertical;
  axes.DirectionReverse = style.FlexDirection == fdRowReverse || style.FlexDirection == fdColumnReverse;
  // Text runs from the right (the bottom) when right to left; vertical-rl stacks lines leftwards.
  const bool inlineReverse = style.Direction == cdRTL;
  const bool blockReverse = style.WritingMode == wmVerticalRl;
  axes.MainReverse = axes.DirectionReverse != (row ? inlineReverse : blockReverse);
  axes.Wrap = style.FlexWrap != fwNowrap;
  axes.CrossStartReverse = row ? blockReverse : inlineReverse;
  axes.CrossReverse = (style.FlexWrap == fwWrapReverse) != axes.CrossStartReverse;
  const bool heightDefinite = Container.SizeFlags.Contains(sfDefiniteHeight);
  const float height = heightDefinite ? Container.InnerHeight : -1;
  // A vertical container's width is its block size: without a declared one its lines make it.
  const float width = axes.Vertical && style.Width.GetAuto() ? -1 : Container.InnerWidth;
  axes.Main = axes.Row ? Container.InnerWidth : (heightDefinite ? height : kFlexUnbounded);
  axes.Cross = axes.Row ? height : width;
  return axes;
}

TFlexAlign ResolveAlignSelf(TFlexAlign AlignSelf, TFlexAlign AlignItems, const TFlexAxes& Axes,
                            bool ItemCrossReverse) {
  const TFlexAlign align = AlignSelf == faAuto ? AlignItems : AlignSelf;
  // start and end follow the container's writing, self-start and self-end the item's, which
  // flex-start meets only where the line runs the same way.
  const auto startOf = [&Axes](bool Reverse) {
    return Reverse == Axes.CrossReverse ? faFlexStart : faFlexEnd;
  };
  const auto endOf = [&Axes](bool Reverse) { return Reverse == Axes.CrossReverse ? faFlexEnd : faFlexStart; };
  switch (align) {
    case faNormal:
      return faStretch;
    case faStart:
      return startOf(Axes.CrossStartReverse);
    case faSelfStart:
      return startOf(ItemCrossReverse);
    case faLeft:
      return faFlexStart;
    case faEnd:
      return endOf(Axes.CrossStartReverse);
    case faSelfEnd:
      return endOf(ItemCrossReverse);
    case faRight:
      return faFlexEnd;
    default:
      return align;
  }
}

std::vector<TFlexSource> CollectFlexItems(TElement& Container) {
  std::vector<TFlexSource> items;
  THtLineBlock* previous = nullptr;
  for (THtLineBlock* b = Container.SelfFlow ? Container.SelfFlow->FirstBlock : nullptr; b;
       b = b->NextBlock()) {
    if (b->Flags.Contains(trfBlock) && b->InFlow() && (items.empty() || items.back().Element != b->E)) {
      items.push_back({b->E});
    } else if (b->IsText() && !b->Flags.Contains(trfHidden)) {
      // Text right after text goes on with its run.
      if (previous && previous->IsText() && !items.empty() && !items.back().Element)
        items.back().LastText = b;
      else
        items.push_back({nullptr, b, b});
    }
    if (b->InFlow()) previous = b;
  }
  const auto order = [](const TFlexSource& S) { return S.Element ? StyleOf(*S.Element).Order : 0; };
  std::stable_sort(items.begin(), items.end(),
                   [&order](const TFlexSource& A, const TFlexSource& B) { return order(A) < order(B); });
  return items;
}

TFlexItem MeasureFlexItem(TElement& Container, TElement& Item, const TFlexAxes& Axes) {
  const TBaseElementStyle& style = StyleOf(Item);
  const TAxisSides main = SidesOf(Axes.Row, Axes.MainReverse);
  const TAxisSides cross = SidesOf(!Axes.Row, Axes.CrossReverse);
  const float containerWidth = Container.InnerWidth;
  const float containerHeight = ResolvesPercentHeights(Container) ? Container.InnerHeight : -1;
  const float mainBase = Axes.Row ? containerWidth : containerHeight;
  const float crossBase = Axes.Row ? containerHeight : containerWidth;
  const TMeasure& mainSize = Axes.Row ? style.Width : style.Height;
  const TMeasure& crossSize = Axes.Row ? style.Height : style.Width;

  TFlexItem item;
  item.Grow = style.FlexGrow;
  item.Shrink = style.FlexShrink;
  item.MainExtras = AxisExtras(style, main);
  item.CrossExtras = AxisExtras(style, cross);
  item.AutoMarginMainStart = style.Margin[main.Start].GetAuto();
  item.AutoMarginMainEnd = style.Margin[main.End].GetAuto();
  item.AutoMarginCrossStart = style.Margin[cross.Start].GetAuto();
  item.AutoMarginCrossEnd = style.Margin[cross.End].GetAuto();
  item.Align =
      ResolveAlignSelf(style.AlignSelf, StyleOf(Container).AlignItems, Axes, CrossRunsReversed(style, Axes));
  // Only a horizontal line has baselines across it. Across a column of horizontal text the items
  // that align by their first baseline line up the left edges of their border boxes, as one group
  // at the cross start.
  if (item.AlignsByBaseline() && !Axes.Row && (Axes.Vertical || item.Align == faLastBaseline))
    item.Align = faFlexStart;
  if (item.Align == faBaseline && !Axes.Row)
    item.Baseline = static_cast<float>(style.Margin[bsLeft].GetPixels());

  const TMeasure& minMain = Axes.Row ? style.MinWidth : style.MinHeight;
  const TMeasure& maxMain = Axes.Row ? style.MaxWidth : style.MaxHeight;
  const TMeasure& minCross = Axes.Row ? style.MinHeight : style.MinWidth;
  const TMeasure& maxCross = Axes.Row ? style.MaxHeight : style.MaxWidth;
  item.MaxMain = DeclaredSize(style, maxMain, mainBase, main).value_or(kFlexUnbounded);
  item.MinCross = DeclaredSize(style, minCross, crossBase, cross).value_or(0);
  item.MaxCross = DeclaredSize(style, maxCross, crossBase, cross).value_or(kFlexUnbounded);
  const std::optional<float> declaredCross = DeclaredSize(style, crossSize, crossBase, cross);
  item.CrossSizeAuto = !declaredCross;
  if (declaredCross) item.CrossSize = ClampFlexSize(*declaredCross, item.MinCross, item.MaxCross);

  // The content's size along the main axis and the least it can take.
  float content = Item.MaxContentWidth, least = ContentMinWidth(Item);
  if (!Axes.Row) {
    if (item.CrossSizeAuto) item.CrossSize = ColumnItemWidth(Item, item, Axes);
    LayOutFlexItem(Item, item.CrossSize, std::nullopt);
    content = least = std::max(Item.ContentHeight, 0.0f);
  }
  // A preferred aspect ratio carries a definite cross size over to the main axis.
  if (style.AspectRatio > 0 && declaredCross)
    content = least = Axes.Row ? *declaredCross * style.AspectRatio : *declaredCross / style.AspectRatio;
  const std::optional<float> declaredMain = DeclaredSize(style, mainSize, mainBase, main);
  item.BaseSize =
      BasisSize(style, Axes.Main, main)
          .value_or(declaredMain && !BasisFromContent(style, Axes.Main) ? *declaredMain : content);
  if (const std::optional<float> min = DeclaredSize(style, minMain, mainBase, main)) {
    item.MinMain = *min;
    // A table never gets narrower than its columns need, whatever its min-width says.
    if (Axes.Row && style.Display() == dsTable) item.MinMain = std::max(item.MinMain, Item.MinContentWidth);
  } else if (style.OverflowX == eoVisible && style.OverflowY == eoVisible) {
    // The automatic minimum: the content's least size, or the declared size when that is smaller.
    item.MinMain = std::min(declaredMain.value_or(least), least);
    item.MinMain = std::min(item.MinMain, item.MaxMain);
  }
  return item;
}

bool FlexMainSizeDefinite(TElement& Item, const TFlexItem& Measured, const TFlexAxes& Axes) {
  if (Axes.Main != kFlexUnbounded) return true;
  // An item that neither grows nor shrinks keeps a fixed basis, which is definite on its own.
  const TBaseElementStyle& style = StyleOf(Item);
  return Measured.Grow == 0 && Measured.Shrink == 0 && BasisSize(style, Axes.Main, {bsTop, bsBottom});
}

void LayOutFlexItem(TElement& Item, const std::optional<float>& Width, const std::optional<float>& Height,
                    float Left, float Top) {
  Item.FlexInnerWidth = Width;
  Item.FlexInnerHeight = Height;
  if (THtLineBlock* box = Item.LineBlocks.Count() > 0 ? Item.LineBlocks.GetBlock(0) : nullptr) {
    box->Left = Left;
    box->Top = Top;
  }
  Item.CalcLayout();
}

float FlexItemBaseline(TElement& Item, bool Last) {
  const auto borderBottom = [](TElement& E) {
    return E.CalcHeight() - static_cast<float>(StyleOf(E).Margin[bsBottom].GetPixels());
  };
  // Contained layout keeps the content's baselines inside, and lines that run down the page have
  // none across a row: the border box stands in.
  const TBaseElementStyle& style = StyleOf(Item);
  if (style.ContainLayout || style.WritingMode != wmHorizontalTb) return borderBottom(Item);
  // Down through the first (last) lines that hold a block, to a line of text.
  float offset = 0;
  for (TElement* e = &Item;;) {
    TFlow* flow = e->SelfFlow.get();
    if (!flow || !flow->FirstBlock) return offset + borderBottom(*e);
    const TLineInfo& line = *flow->GetLine(Last ? std::min(flow->Line, flow->LineCount() - 1) : 0);
    if (!line.Block) return offset + e->TopDelta + line.Y + line.Ascent;
    offset += e->TopDelta + line.Block->OuterRect.Top;
    e = line.Block;
  }
}

void SetFlexContentWidths(TElement& Container, TFlow& Flow) {
  const TFlexAxes axes = FlexAxesOf(Container);
  float least = 0, most = 0;
  for (const TFlexSource& source : CollectFlexItems(Container)) {
    float itemLeast = 0, itemMost = 0;
    if (TElement* item = source.Element) {
      const auto extras = static_cast<float>(item->InnerDeltaX() + item->OuterDeltaX());
      itemLeast = item->MinContentWidth + extras;
      itemMost = item->MaxContentWidth + extras;
    } else {
      FlexTextWidths(source, itemLeast, itemMost);
    }
    least = axes.Row && !axes.Wrap ? least + itemLeast : std::max(least, itemLeast);
    most = axes.Row ? most + itemMost : std::max(most, itemMost);
  }
  Flow.MinWidth = least;
  Flow.MaxContentWidth = most;
}

}  // namespace vexo
