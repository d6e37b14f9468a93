// What of a box reaches the canvas. Back-ends hold coordinates only within a few million pixels,
// so a box far larger than any canvas is cut to the part that can show before it is drawn.
#pragma once

#include <optional>

#include "vexo/rtl/types.h"
#include "vexo/view/element/forward.h"

namespace vexo {

// The part of the surface that shows, in the coordinates E paints in: the clip rectangle made
// document-relative as the surface's own test makes it, then through the inverse of the nearest
// transform, the element's or an ancestor's, else the scene's root matrix (its scale and scroll).
// Empty optional: everything shows.
std::optional<rtl::TRectF> VisibleRect(const TElement& E);

// R itself while it lies within every back-end's reach; else R cut to the visible part of E's
// canvas grown by Margin on each side (to the reach when nothing is known of the canvas). What is
// cut away lies Margin or more outside the canvas: with Margin past the corners and lines drawn
// along R's edges, what shows is drawn exactly. A box wholly outside keeps no area.
rtl::TRectF ClipToCanvas(const TElement& E, const rtl::TRectF& R, float Margin);

// How far inwards from its box's edges E's rounded corners and border sides reach, and a pixel of
// smoothing: the margin that keeps them whole when E's box is cut to the canvas.
float EdgeReach(const TElement& E);

}  // namespace vexo
