// The main axis of a flex line. Flexible lengths are resolved in rounds: each round shares the
// free space among the items not yet frozen by their factors, clamps them to their limits and
// freezes the items that the clamping moved the way the total moved, until none is left.
#include "view/layout/flex_main_axis.h"

#include <algorithm>
#include <cmath>

namespace vexo {

namespace {

struct TItemRange {
  TFlexItem* Begin;
  TFlexItem* End;
  TFlexItem* begin() const { return Begin; }
  TFlexItem* end() const { return End; }
};

TItemRange ItemsOf(TFlexItems& Items, const TFlexLine& Line) {
  TFlexItem* first = Items.data() + Line.First;
  return {first, first + Line.Count};
}

// The factor of the way the line flexes; shrinking weighs it by the base size.
float ScaledFactor(const TFlexItem& Item, bool Growing) {
  return Growing ? Item.Grow : Item.Shrink * Item.BaseSize;
}

// Free space of the line with the frozen items at their sizes and the others at their base sizes.
float FreeSpace(const TItemRange& Items, const std::vector<bool>& Frozen, float Available) {
  float used = 0;
  size_t i = 0;
  for (const TFlexItem& item : Items)
    used += Frozen[i++] ? item.OuterMain() : item.BaseSize + item.MainExtras;
  return Available - used;
}

}  // namespace

TFlexSpread SpreadFlexSpace(TFlexAlign Align, float Free, size_t Count) {
  const auto n = static_cast<float>(Count);
  switch (Align) {
    case faFlexEnd:
      return {Free, 0};
    case faCenter:
      return {Free / 2, 0};
    case faSpaceBetween:
      return {0, Free > 0 && Count > 1 ? Free / (n - 1) : 0};
    // Without room the space-* keywords fall back to the start, so nothing overflows the start
    // side where it could not be scrolled to.
    case faSpaceAround:
      return Free > 0 ? TFlexSpread{Free / n / 2, Free / n} : TFlexSpread{};
    case faSpaceEvenly:
      return Free > 0 ? TFlexSpread{Free / (n + 1), Free / (n + 1)} : TFlexSpread{};
    default:
      return {};
  }
}

void ResolveFlexibleLengths(TFlexItems& Items, const TFlexLine& Line, float Available) {
  const TItemRange items = ItemsOf(Items, Line);
  float hypothetical = 0;
  for (const TFlexItem& item : items)
    hypothetical += item.OuterHypotheticalMain();
  const bool growing = hypothetical < Available;

  // Items without the factor, or whose limits already push them the other way, keep their size.
  std::vector<bool> frozen(Line.Count, false);
  size_t i = 0;
  for (TFlexItem& item : items) {
    item.MainSize = item.HypotheticalMain();
    const float factor = growing ? item.Grow : item.Shrink;
    frozen[i++] = factor == 0 || (growing ? item.BaseSize > item.MainSize : item.BaseSize < item.MainSize);
  }
  const float initialFree = FreeSpace(items, frozen, Available);

  // Each round freezes at least one item, or ends.
  while (std::find(frozen.begin(), frozen.end(), false) != frozen.end()) {
    float factors = 0, scaled = 0;
    i = 0;
    for (const TFlexItem& item : items) {
      if (frozen[i++]) continue;
      factors += growing ? item.Grow : item.Shrink;
      scaled += ScaledFactor(item, growing);
    }
    float free = FreeSpace(items, frozen, Available);
    // Factors that sum below 1 take only that share of the space.
    if (factors < 1 && std::fabs(initialFree * factors) < std::fabs(free)) free = initialFree * factors;

    float violation = 0;
    std::vector<float> clampedBy(Line.Count, 0);
    i = 0;
    for (TFlexItem& item : items) {
      const size_t k = i++;
      if (frozen[k]) continue;
      float size = item.BaseSize;
      if (scaled > 0) size += free * ScaledFactor(item, growing) / scaled;
      const float clamped = ClampFlexSize(size, item.MinMain, item.MaxMain);
      clampedBy[k] = clamped - size;
      violation += clampedBy[k];
      item.MainSize = clamped;
    }
    for (size_t k = 0; k < Line.Count; ++k)
      if (violation == 0 || (violation > 0 ? clampedBy[k] > 0 : clampedBy[k] < 0)) frozen[k] = true;
  }
}

void JustifyFlexLine(TFlexItems& Items, const TFlexLine& Line, float Available, TFlexAlign Justify) {
  const TItemRange items = ItemsOf(Items, Line);
  float used = 0;
  size_t autoMargins = 0;
  for (const TFlexItem& item : items) {
    used += item.OuterMain();
    autoMargins +=
        static_cast<size_t>(item.AutoMarginMainStart) + static_cast<size_t>(item.AutoMarginMainEnd);
  }
  const float free = Available - used;
  if (free > 0 && autoMargins > 0) {
    const float share = free / static_cast<float>(autoMargins);
    float pos = 0;
    for (TFlexItem& item : items) {
      if (item.AutoMarginMainStart) pos += share;
      item.MainPos = pos;
      pos += item.OuterMain();
      if (item.AutoMarginMainEnd) pos += share;
    }
    return;
  }
  const TFlexSpread spread = SpreadFlexSpace(Justify, free, Line.Count);
  float pos = spread.Start;
  for (TFlexItem& item : items) {
    item.MainPos = pos;
    pos += item.OuterMain() + spread.Gap;
  }
}

}  // namespace vexo
