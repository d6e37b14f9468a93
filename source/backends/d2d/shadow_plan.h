// The sizes and the road of a Direct2D box shadow, worked out before any pixel is made.
#pragma once

#include "vexo/rtl/types.h"
#include "vexo/style/draw/canvas.h"

namespace vexo {

enum class TDXShadowRoad {
  None,       // nothing to draw: hostile props, nothing visible, or too large a bitmap
  Direct,     // the whole shape drawn and blurred in the shadow bitmap
  NinePatch,  // an outset shadow of one radius assembled from a small blurred tile
};

// In device-independent pixels of the current transform, whole numbers but for the rectangles.
struct TDXShadowPlan {
  double P = 0;  // side of the tile's rounded square
  double N = 0;  // side of the tile
  double S = 0;  // side of a corner piece
  double m = 0;  // margin of the blur around the box in the shadow bitmap
  double W = 0;  // the shadow bitmap's size
  double H = 0;
  double ox = 0;  // how far the bitmap is cut off at its left and top
  double oy = 0;
  TDXShadowRoad Road = TDXShadowRoad::None;
};

// V is the visible area, grown by the blur's reach. An outset shadow's bitmap covers the box moved
// by the offsets, an inset one's the box itself (its offsets move only the punched shape).
TDXShadowPlan PlanShadow(const THtShadowProps& Props, const rtl::TRectF& V);

}  // namespace vexo
