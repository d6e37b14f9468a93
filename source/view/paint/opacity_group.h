// Opacity groups: a box with an opacity of its own paints itself and every layer inside it into one
// transparent layer of the canvas, laid onto what lies below at its opacity once, so that its
// overlapping parts do not show through each other.
#pragma once

#include <cstdint>

#include "vexo/view/element/forward.h"
#include "vexo/view/layout/forward.h"

namespace vexo {

// Paints E's group when the pass on ZIndex reaches E on its own layer, and passes over E on the
// group's other layers: true when the pass has nothing more to draw of E. False where E opens no
// group: paged, on a canvas that cannot group, or without an opacity of its own between 0 and 1.
bool DrawOpacityGroup(TElement& E, TFlow* Flow, int32_t ZIndex);

}  // namespace vexo
