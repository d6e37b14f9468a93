// Elliptical arcs as cubic Bézier curves.
#pragma once

#include <vector>

#include "vexo/gfx/export.h"
#include "vexo/rtl/types.h"

namespace vexo::gfx {

// An arc of the axis-aligned ellipse around (CenterX, CenterY). Angles are parametric, in
// radians, and grow from +x towards +y (clockwise in a y-down space).
struct TEllipseArc {
  double CenterX = 0;
  double CenterY = 0;
  double RadiusX = 0;
  double RadiusY = 0;
  double StartAngle = 0;
  double SweepAngle = 0;
};

// The arc as a Bézier list: its start point, then one triple (control 1, control 2, end) per
// segment of at most 90 degrees. An arc without sweep is its start point alone.
VEXO_GFX_API std::vector<rtl::TPointF> ArcToBeziers(const TEllipseArc& arc);

// The parametric angle of the point where a ray from the centre at `rayAngle` (radians) meets
// the ellipse. It stays in the same turn as the ray, so a sweep of whole turns stays whole.
VEXO_GFX_API double EllipseRayToParameter(double rayAngle, double radiusX, double radiusY);

}  // namespace vexo::gfx
