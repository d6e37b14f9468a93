/*
 * Approximates an arc of an axis-aligned ellipse by cubic Bezier curves of at most about a quarter
 * turn each, and converts ray angles to the ellipse's own parameter. Angles are in radians.
 */
#include "vexo/gfx/arc_bezier.h"

#include <cmath>
#include <numbers>

namespace vexo::gfx {

namespace {

constexpr double kQuarterTurn = std::numbers::pi / 2;

rtl::TPointF ArcPoint(const TEllipseArc& arc, double angle) {
  return {static_cast<float>(arc.CenterX + arc.RadiusX * std::cos(angle)),
          static_cast<float>(arc.CenterY + arc.RadiusY * std::sin(angle))};
}

}  // namespace

std::vector<rtl::TPointF> ArcToBeziers(const TEllipseArc& arc) {
  // The list is the start point, then two control points and an end point per curve; a zero sweep
  // leaves the start point alone.
  std::vector<rtl::TPointF> points{ArcPoint(arc, arc.StartAngle)};
  if (arc.SweepAngle == 0 || !std::isfinite(arc.SweepAngle)) return points;
  // The small subtraction keeps rounding from adding a curve: a half turn gives 2 curves and 7
  // points, 100 degrees also 2.
  const int segments = static_cast<int>(std::ceil(std::abs(arc.SweepAngle) / kQuarterTurn - 1e-9));
  const double step = arc.SweepAngle / segments;
  // Tangent length of a cubic that meets the circle at both ends and in the middle.
  const double k = 4.0 / 3.0 * std::tan(step / 4);
  points.reserve(1 + 3 * segments);
  for (int i = 0; i < segments; ++i) {
    const double a0 = arc.StartAngle + step * i;
    // The last end is taken from the whole sweep, so rounding in the steps does not shift it.
    const double a1 = i + 1 == segments ? arc.StartAngle + arc.SweepAngle : a0 + step;
    const double c0 = std::cos(a0), s0 = std::sin(a0), c1 = std::cos(a1), s1 = std::sin(a1);
    points.push_back({static_cast<float>(arc.CenterX + arc.RadiusX * (c0 - k * s0)),
                      static_cast<float>(arc.CenterY + arc.RadiusY * (s0 + k * c0))});
    points.push_back({static_cast<float>(arc.CenterX + arc.RadiusX * (c1 + k * s1)),
                      static_cast<float>(arc.CenterY + arc.RadiusY * (s1 - k * c1))});
    points.push_back(ArcPoint(arc, a1));
  }
  return points;
}

double EllipseRayToParameter(double rayAngle, double radiusX, double radiusY) {
  const double parameter = std::atan2(radiusX * std::sin(rayAngle), radiusY * std::cos(rayAngle));
  const double turn = 2 * std::numbers::pi;
  // atan2 forgets whole turns; they are put back here. On a circle, 450 degrees come out as 90 and
  // gain 360 again.
  return parameter + turn * std::round((rayAngle - parameter) / turn);
}

}  // namespace vexo::gfx
