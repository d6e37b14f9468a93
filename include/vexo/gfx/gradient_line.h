// The line a linear gradient runs along across a rectangle.
#pragma once

#include "vexo/gfx/export.h"
#include "vexo/rtl/types.h"

namespace vexo::gfx {

struct TGradientLine {
  rtl::TPointF Start, End;
};

// Through the rectangle's centre at `angle` degrees (clockwise from +x), between the
// perpendiculars through the two far corners, so that those corners show the end colours.
VEXO_GFX_API TGradientLine GradientLineAcross(const rtl::TRectF& rect, double angle);

}  // namespace vexo::gfx
