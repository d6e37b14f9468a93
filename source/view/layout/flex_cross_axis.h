// The cross axis of a flex container: the lines' cross sizes and places, then each item's cross
// size and place within its line.
#pragma once

#include "view/layout/flex_model.h"

namespace vexo {

// Each line's CrossSize from its items (baseline-aligned items by their baselines); a single line
// takes ContainerCross when that is definite (not negative).
void SizeFlexLines(const TFlexItems& Items, TFlexLines& Lines, float ContainerCross);

// Each line's CrossPos within ContainerCross by AlignContent (resolved; stretch grows the lines);
// Reverse stacks the lines from the cross end.
void AlignFlexContent(TFlexLines& Lines, float ContainerCross, TFlexAlign AlignContent, bool Reverse);

// The cross size of stretched items (the line's, within their limits) and every item's CrossPos;
// Reverse swaps the cross start and end.
void AlignFlexItems(TFlexItems& Items, const TFlexLines& Lines, bool Reverse);

}  // namespace vexo
