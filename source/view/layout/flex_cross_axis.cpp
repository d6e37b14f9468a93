// The cross axis of a flex container: lines as tall as their tallest item (baseline-aligned items
// counted by ascent and descent), spread by align-content, and items placed in their lines by
// their own alignment or their auto margins.
#include "view/layout/flex_cross_axis.h"

#include <algorithm>

#include "view/layout/flex_main_axis.h"

namespace vexo {

namespace {

// The offset of an item's margin box from its line's cross start, which wrap-reverse puts at the
// line's far side: baseline-aligned items keep their baselines lined up and go to the cross start
// as one group.
float ItemOffset(const TFlexItem& Item, const TFlexLine& Line, bool Reverse) {
  const float free = Line.CrossSize - Item.OuterCross();
  if (Item.AutoMarginCrossStart || Item.AutoMarginCrossEnd) {
    const float room = free > 0 ? free : 0;
    if (Item.AutoMarginCrossStart && Item.AutoMarginCrossEnd) return room / 2;
    return Item.AutoMarginCrossStart ? room : 0;
  }
  switch (Item.Align) {
    case faFlexEnd:
      return free;
    case faCenter:
      return free / 2;
    case faBaseline:
      return (Reverse ? Line.CrossSize - Line.Baseline - Line.Descent : 0) + Line.Baseline - Item.Baseline;
    case faLastBaseline:
      return free - (Line.LastDescent - (Item.OuterCross() - Item.Baseline));
    default:
      return 0;
  }
}

}  // namespace

void SizeFlexLines(const TFlexItems& Items, TFlexLines& Lines, float ContainerCross) {
  for (TFlexLine& line : Lines) {
    // The tallest item, and the extents around the first and the last baselines.
    float outer = 0, ascent = 0, descent = 0, lastAscent = 0, lastDescent = 0;
    for (size_t i = line.First; i < line.First + line.Count; ++i) {
      const TFlexItem& item = Items[i];
      const float below = item.OuterCross() - item.Baseline;
      if (!item.AlignsByBaseline() || item.AutoMarginCrossStart || item.AutoMarginCrossEnd) {
        outer = std::max(outer, item.OuterCross());
      } else if (item.Align == faBaseline) {
        ascent = std::max(ascent, item.Baseline);
        descent = std::max(descent, below);
      } else {
        lastAscent = std::max(lastAscent, item.Baseline);
        lastDescent = std::max(lastDescent, below);
      }
    }
    line.Baseline = ascent;
    line.Descent = descent;
    line.LastDescent = lastDescent;
    line.CrossSize = std::max({outer, ascent + descent, lastAscent + lastDescent});
  }
  if (Lines.size() == 1 && ContainerCross >= 0) Lines[0].CrossSize = ContainerCross;
}

void AlignFlexContent(TFlexLines& Lines, float ContainerCross, TFlexAlign AlignContent, bool Reverse) {
  if (Lines.empty()) return;
  float used = 0;
  for (const TFlexLine& line : Lines)
    used += line.CrossSize;
  float free = ContainerCross - used;
  if (AlignContent == faStretch && free > 0) {
    for (TFlexLine& line : Lines)
      line.CrossSize += free / static_cast<float>(Lines.size());
    free = 0;
  }
  const TFlexSpread spread = SpreadFlexSpace(AlignContent, free, Lines.size());
  float pos = spread.Start;
  for (TFlexLine& line : Lines) {
    line.CrossPos = Reverse ? ContainerCross - pos - line.CrossSize : pos;
    pos += line.CrossSize + spread.Gap;
  }
}

void AlignFlexItems(TFlexItems& Items, const TFlexLines& Lines, bool Reverse) {
  for (const TFlexLine& line : Lines) {
    for (size_t i = line.First; i < line.First + line.Count; ++i) {
      TFlexItem& item = Items[i];
      const bool stretches = item.Align == faStretch && item.CrossSizeAuto && !item.AutoMarginCrossStart &&
                             !item.AutoMarginCrossEnd;
      if (stretches)
        item.CrossSize = ClampFlexSize(line.CrossSize - item.CrossExtras, item.MinCross, item.MaxCross);
      float offset = ItemOffset(item, line, Reverse);
      if (Reverse && !item.AlignsByBaseline()) offset = line.CrossSize - offset - item.OuterCross();
      item.CrossPos = line.CrossPos + offset;
    }
  }
}

}  // namespace vexo
