// What the box geometry of styled nodes reads: a style that is always there, and sums of whole
// pixels that saturate instead of wrapping.
#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>

#include "vexo/core/tree/node.h"
#include "vexo/style/computed/element_style.h"
#include "vexo/style/node/forward.h"

namespace vexo {

// The sides of a box as the style's margins, paddings and borders index them.
enum TBoxSide : int32_t { bsTop, bsRight, bsBottom, bsLeft };

// The style of a styled node. A node without one (or a node that is not styled) reads as a static
// block without margins, borders, paddings, background or transform, so no search reads through
// a missing style.
const TBaseElementStyle& StyleOrDefault(const THtNode* Node);
// The same without a type test, for a node known to be styled (the geometry's own this).
const TBaseElementStyle& StyleOrDefault(const TStyledHTMLNode* Node);

// Positions that take the element out of the normal flow.
inline bool IsOutOfFlowPosition(TElementPosition Position) {
  return Position == epAbsolute || Position == epFixed || Position == epRunning;
}

// Positions that ignore the document's scrolling.
inline bool IsFixedOrRunning(TElementPosition Position) {
  return Position == epFixed || Position == epRunning;
}

// The sum of whole pixel counts, saturating to the 32-bit range. Inline: the float map sums on
// every query.
inline int32_t WholeSum(std::initializer_list<int64_t> Parts) {
  int64_t sum = 0;  // each part is a 32-bit count, so a handful of them cannot wrap 64 bits
  for (const int64_t part : Parts)
    sum += part;
  return static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

}  // namespace vexo
