// The flex container's layout: its items measured, broken into lines, flexed along the main axis,
// sized and aligned across it, then laid out at their sizes and placed; its out-of-flow children
// at the start of its content box.
#include "view/layout/flex_layout.h"

#include <algorithm>
#include <cmath>

#include "vexo/rtl/sysutils.h"
#include "vexo/view/element/element.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/layout/flow.h"
#include "vexo/view/layout/line_block.h"
#include "view/layout/flex_cross_axis.h"
#include "view/layout/flex_items.h"
#include "view/layout/flex_lines.h"
#include "view/layout/flex_main_axis.h"
#include "view/layout/flex_text_items.h"
#include "view/layout/layout_elements.h"

namespace vexo {

namespace {

// justify-content as the main axis reads it: start and end follow the writing direction, which
// the reversed directions run against; left and right are the line's sides (the top and bottom of
// a vertical line) in a row and mean start in a column.
TFlexAlign ResolvedJustify(TFlexAlign Justify, const TFlexAxes& Axes) {
  const TFlexAlign start = Axes.DirectionReverse ? faFlexEnd : faFlexStart;
  const TFlexAlign end = Axes.DirectionReverse ? faFlexStart : faFlexEnd;
  switch (Justify) {
    case faStart:
      return start;
    case faEnd:
      return end;
    case faLeft:
      return !Axes.MainIsInline() ? start : Axes.MainReverse ? faFlexEnd : faFlexStart;
    case faRight:
      return !Axes.MainIsInline() ? start : Axes.MainReverse ? faFlexStart : faFlexEnd;
    case faStretch:
    case faNormal:
      return faFlexStart;
    default:
      return Justify;
  }
}

TFlexAlign ResolvedAlignContent(TFlexAlign Align) {
  switch (Align) {
    case faNormal:
      return faStretch;
    case faStart:
      return faFlexStart;
    case faEnd:
      return faFlexEnd;
    default:
      return Align;
  }
}

// The container's inner main size: the definite one, else what its lines need within its limits.
float ContainerMain(TElement& Container, const TFlexAxes& Axes, const TFlexItems& Items,
                    const TFlexLines& Lines) {
  if (Axes.Main != kFlexUnbounded) return Axes.Main;
  float most = 0;
  for (const TFlexLine& line : Lines) {
    float sum = 0;
    for (size_t i = line.First; i < line.First + line.Count; ++i)
      sum += Items[i].OuterHypotheticalMain();
    most = std::max(most, sum);
  }
  return Container.LimitHeight(most);
}

// The container's inner cross size: the definite one, else its lines' within its limits.
float ContainerCross(TElement& Container, const TFlexAxes& Axes, const TFlexLines& Lines) {
  if (Axes.Cross >= 0) return Axes.Cross;
  float sum = 0;
  for (const TFlexLine& line : Lines)
    sum += line.CrossSize;
  return Axes.Row ? Container.LimitHeight(sum) : Container.LimitWidth(sum);
}

// The margin box's offset from the content box's left and top.
struct TItemPlace {
  float Left;
  float Top;
};

TItemPlace PlaceOf(const TFlexItem& Item, const TFlexAxes& Axes, float Main) {
  const float main = Axes.MainReverse ? Main - Item.MainPos - Item.OuterMain() : Item.MainPos;
  return Axes.Row ? TItemPlace{main, Item.CrossPos} : TItemPlace{Item.CrossPos, main};
}

// The flow stands for the flex content as one line whose baseline is the container's.
void DescribeFlexLine(TFlow& Flow, float Height, float Baseline) {
  TLineInfo& line = *Flow.GetLine(0);
  line = TLineInfo{};
  line.Height = Height;
  line.Ascent = Baseline;
  line.Descent = Height - Baseline;
  line.Leading = line.Ascent;
  line.Trailing = line.Descent;
}

// The first line's baseline: its first baseline-aligned item's, else its first item's. Items
// across a column align by their edges, so there the first item gives its text's baseline.
float ContainerBaseline(const TFlexItems& Items, const TFlexLines& Lines,
                        const std::vector<TFlexSource>& Sources, const TFlexAxes& Axes, float Main) {
  if (Lines.empty()) return 0;
  size_t chosen = Lines[0].First;
  for (size_t i = Lines[0].First; Axes.Row && i < Lines[0].First + Lines[0].Count; ++i)
    if (Items[i].Align == faBaseline) {
      chosen = i;
      break;
    }
  TElement* element = Sources[chosen].Element;
  const float baseline = !Axes.Row && element ? FlexItemBaseline(*element, false) : Items[chosen].Baseline;
  return PlaceOf(Items[chosen], Axes, Main).Top + baseline;
}

// A container whose lines stack across its width, which nothing declared, is as wide as they are.
void TakeLinesWidth(TElement& Container, float Width) {
  const auto extras =
      static_cast<float>(rtl::SaturatedSum({Container.InnerDeltaX(), Container.OuterDeltaX()}));
  Container.InnerWidth = Width;
  Container.OuterRect.Right = Container.OuterRect.Left + Width + extras;
  if (THtLineBlock* box = Container.LineBlocks.Count() > 0 ? Container.LineBlocks.GetBlock(0) : nullptr)
    box->Width = Width + extras;
}

void PlaceOutOfFlowChildren(TElement& Container) {
  TFlow& flow = *Container.SelfFlow;
  for (THtLineBlock* b = flow.FirstBlock; b; b = b->NextBlock()) {
    if (b->InFlow() || b != b->E->LineBlocks.GetBlock(0)) continue;
    // The static place is the start corner: top right when the container runs right to left.
    b->Left = StyleOf(Container).Direction == cdRTL ? Container.InnerWidth : 0;
    b->Top = 0;
    b->E->CalcLayout();
    b->Flags.Include(trfProcessed);
    b->E->CalcPosition(&flow);
  }
}

}  // namespace

bool LayOutFlexItems(TElement& Container) {
  TFlow& flow = *Container.SelfFlow;
  const TBaseElementStyle& style = StyleOf(Container);
  const TFlexAxes axes = FlexAxesOf(Container);
  const std::vector<TFlexSource> sources = CollectFlexItems(Container);

  TFlexItems items;
  items.reserve(sources.size());
  const TFlexAlign textAlign = ResolveAlignSelf(faAuto, style.AlignItems, axes, axes.CrossStartReverse);
  for (const TFlexSource& source : sources)
    items.push_back(source.Element ? MeasureFlexItem(Container, *source.Element, axes)
                                   : MeasureFlexText(source, axes, textAlign));
  TFlexLines lines = BreakFlexLines(items, axes.Main, axes.Wrap);
  const float main = ContainerMain(Container, axes, items, lines);
  for (const TFlexLine& line : lines)
    ResolveFlexibleLengths(items, line, main);

  // Each item laid out at its main size finds its cross size and baseline.
  for (size_t i = 0; i < items.size(); ++i) {
    TFlexItem& item = items[i];
    TElement* e = sources[i].Element;
    if (!e) continue;
    if (axes.Row) {
      LayOutFlexItem(*e, item.MainSize, std::nullopt);
      item.CrossSize = e->InnerHeight;
    } else {
      LayOutFlexItem(*e, item.CrossSize, item.MainSize);
    }
    if (axes.Row) item.Baseline = FlexItemBaseline(*e, item.Align == faLastBaseline);
  }
  // Only a container that does not wrap makes its one line as tall as itself.
  SizeFlexLines(items, lines, axes.Wrap ? -1 : axes.Cross);
  const float cross = ContainerCross(Container, axes, lines);
  if (lines.size() == 1 && !axes.Wrap) lines[0].CrossSize = cross;
  AlignFlexContent(lines, cross, ResolvedAlignContent(style.AlignContent), axes.CrossReverse);
  AlignFlexItems(items, lines, axes.CrossReverse);
  const TFlexAlign justify = ResolvedJustify(style.JustifyContent, axes);
  for (const TFlexLine& line : lines)
    JustifyFlexLine(items, line, main, justify);

  flow.ContentRect = {};
  for (size_t i = 0; i < items.size(); ++i) {
    const TFlexItem& item = items[i];
    const TItemPlace place = PlaceOf(item, axes, main);
    TElement* e = sources[i].Element;
    if (!e) {
      PlaceFlexText(sources[i], flow, place.Left, place.Top);
      continue;
    }
    if (axes.Row) {
      LayOutFlexItem(*e, item.MainSize, item.CrossSize, place.Left, place.Top);
    } else {
      e->FlexHeightIndefinite = !FlexMainSizeDefinite(*e, item, axes);
      LayOutFlexItem(*e, item.CrossSize, item.MainSize, place.Left, place.Top);
    }
    e->CalcPosition(&flow);
    flow.UpdateContentRect(e->OuterRect);
  }
  PlaceOutOfFlowChildren(Container);

  const float height = axes.Row ? cross : main;
  Container.ContentHeight = height;
  if (!axes.Row && axes.Cross < 0) TakeLinesWidth(Container, cross);
  flow.ContentWidth = static_cast<int32_t>(std::ceil(flow.ContentRect.Right));
  DescribeFlexLine(flow, height, ContainerBaseline(items, lines, sources, axes, main));
  flow.FirstBlocktoPrint = flow.FirstBlock;
  flow.LastBlocktoPrint = nullptr;
  return true;
}

}  // namespace vexo
