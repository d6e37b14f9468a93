// The edge blur of box shadows.
#pragma once

#include <cstdint>

#include "vexo/gfx/bitmap32.h"
#include "vexo/rtl/types.h"
#include "vexo/view/export.h"

namespace vexo {

// Softens the edges of the solid shape of Color (straight ARGB) that the caller filled into R: the
// four corner squares are blurred in two passes and the edge bands between them written from one
// blurred edge profile. MaxBorderRadius is the largest corner radius in whole pixels; with
// OneBorderRadius (all corners alike) one corner is blurred and mirrored into the others. A shape
// too small for bands, or MaxBorderRadius 10000, blurs R grown by the blur's reach as a whole.
// Nothing when Radius is below 0.1 (or NaN); rtl::Exception "Blur only works for 32-bit bitmaps" on
// a bitmap that is not pf32bit. The work is bounded by the bitmap, whatever the radii.
VEXO_VIEW_API void BlurRect(gfx::TBitmap32& Bitmap, const rtl::TRect& R, float Radius, uint32_t Color,
                            int32_t MaxBorderRadius, bool OneBorderRadius);

}  // namespace vexo
