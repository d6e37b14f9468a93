// The transforms and clips the paint walk puts on the canvas on its way down to a box, for a box
// drawn on its own, away from the walk.
#pragma once

#include "vexo/core/base/geometry.h"
#include "vexo/style/draw/forward.h"
#include "vexo/view/element/forward.h"

namespace vexo {

// Puts them on Canvas for Box drawn Dy lower than its layout has it, as the boxes around it stand
// now; the caller saves and restores the canvas's state around it. False when one of them shows
// nothing, so that Box is not drawn either.
bool ApplyAncestorCanvas(TElement& Box, THtCanvas& Canvas, float Dy);

// Whether the walk puts E's own transform on the canvas around E: every box but plain inline
// content.
bool DrawsUnderOwnTransform(TElement& E);

// Whether the walk clips E's flow to E's overflow clip: a block box (neither inline content, a
// table nor undisplayed) whose box clips its content.
bool DrawsUnderOverflowClip(TElement& E);

// The clip the walk puts on for E's overflow: E's padding box on the surface, open on an axis E
// lets overflow.
rtl::TRectF OverflowClip(TElement& E);

}  // namespace vexo
