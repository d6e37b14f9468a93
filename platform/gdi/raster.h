// Polygons to pixels: a pixel belongs to an area when its centre lies inside by the fill rule.
#pragma once

#include <pixman.h>

#include <vector>

#include "shape.h"

namespace vexo::gdi {

// The pixels of `area` (device pixels) inside the polygons, into `out` (initialised by the caller).
// The work grows with the rows of the area and the edges, never with the coordinates.
void RasterizePolygons(const std::vector<TPolygon>& polygons, TPolyFillMode rule, const rtl::TRect& area,
                       pixman_region32_t* out);

// Polygons ready for many hit tests: their edges filed in horizontal bands, so a test reads only
// the edges of its band.
class TOutlineIndex {
 public:
  explicit TOutlineIndex(const std::vector<TPolygon>& polygons);
  // Whether the centre of pixel (x, y) is inside, by the same rule as RasterizePolygons.
  bool CentreInside(TPolyFillMode rule, int32_t x, int32_t y) const;

 private:
  struct TSegment {
    TPointD A, B;
  };
  double fTop = 0;
  double fBandHeight = 1;
  std::vector<std::vector<TSegment>> fBands;
};

}  // namespace vexo::gdi
