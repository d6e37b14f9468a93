// The canvas's background: the root's, or the body's when the root has none.
#pragma once

#include "vexo/rtl/types.h"
#include "vexo/view/document/forward.h"

namespace vexo {

// Paints the canvas's background ahead of the layers, so that the root's border and boxes of
// negative z-index lie over it; the root and the body then leave it out until the paint ends.
void DrawCanvasBackground(THtDocument& Doc);

// Whether DrawCanvasBackground, in the scene about to be painted, covers Area (target pixels) with
// one opaque colour, so that nothing the target held there before shows.
bool CanvasBackgroundCovers(THtDocument& Doc, const rtl::TRect& Area);

}  // namespace vexo
