// The shadows, backgrounds and borders of the in-flow blocks of a block container, painted ahead of
// the container's inline content as browsers paint them: text that spills out of a block shows over
// the backgrounds of the blocks after it.
#pragma once

#include "vexo/view/element/forward.h"
#include "vexo/view/layout/forward.h"

namespace vexo {

// Whether the container of Flow, the flow that holds Box, painted Box's shadow, background and
// border ahead of its content: Box is one of its in-flow blocks on its layer, starting no painting
// order of its own.
bool PaintedAhead(TElement& Box, const TFlow* Flow);

// Paints ahead, in tree order, the shadows, backgrounds and borders of the blocks that Container's
// flow holds painted ahead, and of theirs in turn, under the overflow clips the blocks put on.
void PaintBlockBackgroundsAhead(TElement& Container);

// The box shadow and background under Box's content (none for rows, cells and a box whose clip
// shows nothing) and its border, on Box's own layer.
void PaintBoxUnderlay(TElement& Box, bool Collapsed);

// Whether Box clips its content to nothing: unpaged, its box clips and has no height.
bool ClipsToNothing(TElement& Box);

}  // namespace vexo
