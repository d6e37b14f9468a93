// Geometries as Cairo paths, and SVG's end-point arcs as Bézier curves.
#pragma once

#include <vector>

#include "vexo/d2d/geometry.h"

struct _cairo;

namespace vexo::d2d {

// Appends the figures, each point taken through `matrix` (none: identity), to the current path of
// `cr`; hollow figures only when `withHollow`.
void AppendFigures(_cairo* cr, const std::vector<TGeometryFigure>& figures, const TD2D_MATRIX_3X2_F* matrix,
                   bool withHollow);

// The arc from `from` as Bézier segments: empty when it ends where it starts, one line when a
// radius is 0; radii too small to reach the end are enlarged.
std::vector<TGeometryFigure::TSegment> ArcSegments(TD2D_POINT_2F from, const D2D1_ARC_SEGMENT& arc);

}  // namespace vexo::d2d
