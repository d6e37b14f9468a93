// The slide of reordered items: after a drop and a new layout, every item that moved starts from
// its old place (its Old style's left and top) and the next style pass brings it to its new place
// through the transitions declared on left and top.
#pragma once

#include "vexo/rtl/types.h"
#include "vexo/view/element/forward.h"

namespace vexo {

// The children of Container tagged ItemTag whose Old style holds their place before the drop:
// each one that moved is offset back to that place with the declaration that brings it to 0; one
// that stayed keeps its place, its Old place cleared.
void SettleSlidePlaces(TElement& Container, const String& ItemTag);

}  // namespace vexo
