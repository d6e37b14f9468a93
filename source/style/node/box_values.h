// What the box geometry of styled nodes reads: a style that is always there.
#pragma once

#include <cstdint>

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

}  // namespace vexo
