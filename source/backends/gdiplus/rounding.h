// Drawing rectangles to whole pixels.
#pragma once

#include "vexo/rtl/sysutils.h"
#include "vexo/rtl/types.h"

namespace vexo::gpcanvas {

// Each edge rounded half to even, saturating far outside the pixel range.
inline rtl::TRect RoundedRect(const rtl::TRectF& R) {
  return {rtl::SaturatedRound(R.Left), rtl::SaturatedRound(R.Top), rtl::SaturatedRound(R.Right),
          rtl::SaturatedRound(R.Bottom)};
}

}  // namespace vexo::gpcanvas
