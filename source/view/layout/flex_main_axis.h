// The main axis of a flex line: the items' sizes out of the room the line has, then their places.
#pragma once

#include "view/layout/flex_model.h"

namespace vexo {

// MainSize of each item of Line: its hypothetical size grown or shrunk by its flex factors so that
// the line's margin boxes fill Available, within each item's min and max.
void ResolveFlexibleLengths(TFlexItems& Items, const TFlexLine& Line, float Available);

// Where Align puts the first of Count boxes in the room Free left over, and the gap between them:
// flex-end, center and the space-* keywords; anything else starts at 0 without gaps.
struct TFlexSpread {
  float Start = 0;
  float Gap = 0;
};
TFlexSpread SpreadFlexSpace(TFlexAlign Align, float Free, size_t Count);

// MainPos of each item of Line: the room left over goes to the auto margins, else Justify spreads
// it; Justify is resolved (flex-start, flex-end, center or a space-* keyword).
void JustifyFlexLine(TFlexItems& Items, const TFlexLine& Line, float Available, TFlexAlign Justify);

}  // namespace vexo
