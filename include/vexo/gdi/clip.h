// The clip: the device pixels drawing, blits and text may change.
#pragma once

#include <cstdint>
#include <memory>

#include "vexo/gdi/dc.h"
#include "vexo/gdi/export.h"
#include "vexo/gdi/region.h"
#include "vexo/rtl/types.h"

namespace vexo::gdi {

// A logical rectangle: under scale and translation its corners map and round to device units;
// under rotation or shear it clips as the polygon it maps to. Answers the new clip's kind.
VEXO_GDI_API TRegionKind IntersectClipRect(TDC& dc, int32_t left, int32_t top, int32_t right, int32_t bottom);
// A copy of the device region; null removes the clip.
VEXO_GDI_API TRegionKind SelectClipRgn(TDC& dc, const TRegion* region);
// The clip (the whole device without one) combined with the region; null only with Copy.
VEXO_GDI_API TRegionKind ExtSelectClipRgn(TDC& dc, const TRegion* region, TRegionMode mode);
// A copy of the clip into `region`: 1 with a clip, 0 without one (the region is left as it was).
VEXO_GDI_API int32_t GetClipRgn(const TDC& dc, TRegion& region);
// The clip itself, null without one. A clip never changes once made (selecting a clip makes a new
// one), so holding it and comparing pointers tells whether the clip changed since.
VEXO_GDI_API std::shared_ptr<const TRegion> SharedClip(const TDC& dc);
// The logical bounding box of the clip, or of the device without one, and the clip's kind.
VEXO_GDI_API TRegionKind GetClipBox(const TDC& dc, rtl::TRect& box);

}  // namespace vexo::gdi
