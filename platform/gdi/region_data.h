// What a TRegion holds: its pixels, and for a path's region the outline they were made from.
#pragma once

#include <pixman.h>

#include <memory>
#include <vector>

#include "raster.h"
#include "shape.h"
#include "vexo/gdi/region.h"

namespace vexo::gdi {

class TRegionData {
 public:
  TRegionData() { pixman_region32_init(&Pixels); }
  TRegionData(const TRegionData& other) : Outline(other.Outline), Index(other.Index), Rule(other.Rule) {
    pixman_region32_init(&Pixels);
    pixman_region32_copy(&Pixels, &other.Pixels);
  }
  TRegionData& operator=(const TRegionData&) = delete;
  ~TRegionData() { pixman_region32_fini(&Pixels); }

  // The pixels, kept within the device a path's region was made on.
  pixman_region32_t Pixels;
  // A path's polygons in device units; empty once combined with another region.
  std::vector<TPolygon> Outline;
  // The outline filed for hit tests; set with it.
  std::shared_ptr<const TOutlineIndex> Index;
  TPolyFillMode Rule = TPolyFillMode::Alternate;
};

// Sets the outline and its index.
void SetOutline(TRegionData& data, std::vector<TPolygon> outline, TPolyFillMode rule);
// The region of a path's polygons, rasterised inside `device`.
TRegion RegionOfPolygons(std::vector<TPolygon> polygons, TPolyFillMode rule, const rtl::TRect& device);
TRegionKind KindOf(const pixman_region32_t* pixels);

}  // namespace vexo::gdi
