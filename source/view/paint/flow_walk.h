// Steps of a paint walk through a container's flow, shared by the walk from the document's root and
// the walk that starts at a layer's own root.
#pragma once

#include <cstdint>

#include "vexo/view/element/forward.h"
#include "vexo/view/layout/forward.h"

namespace vexo {

// Whether E's flow lies out of view, with no box placed out of flow that could reach into view.
bool FlowOutOfView(TElement& E, const TFlow& Flow);
// Readies the walk of Flow, E's own: spell-checks E and sets the flow's pen to the top left of E's
// content, as scrolled. False, doing nothing, when the flow lies out of view with no box placed out
// of flow that could reach into view.
bool EnterFlow(TElement& E, TFlow& Flow);
// Paints the box of B, a block that is not text, on layer ZIndex; false when another box paints
// it or it would paint nothing.
bool DrawBoxBlock(TFlow& Flow, THtLineBlock& B, int32_t ZIndex);

}  // namespace vexo
