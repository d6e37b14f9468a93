/*
 * Turns stored figures into Cairo path commands, and end-point arcs into Bézier segments that can
 * be stored in a figure. AppendFigures transforms the points itself, so its output is also subject
 * to whatever matrix the context has. ArcSegments finds the ellipse's centre and sweep in the
 * ellipse's own axes, has gfx build the curves around the origin, then turns and shifts them into
 * place.
 */
#include "geometry_path.h"

#include <cairo.h>

#include <cmath>
#include <numbers>

#include "vexo/d2d/helpers.h"
#include "vexo/gfx/arc_bezier.h"

namespace vexo::d2d {
namespace {

TD2D_POINT_2F Through(const TD2D_MATRIX_3X2_F* matrix, TD2D_POINT_2F p) {
  return matrix ? Matrix3X2F_TransformPoint(*matrix, p) : p;
}

// Signed angle from u to v, between -pi and pi, from their cross and dot products. From (1, 0) to
// (0, 1) it is +pi/2, which is clockwise when y points down.
double AngleBetween(double ux, double uy, double vx, double vy) {
  return std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
}

}  // namespace

void AppendFigures(cairo_t* cr, const std::vector<TGeometryFigure>& figures, const TD2D_MATRIX_3X2_F* matrix,
                   bool withHollow) {
  for (const TGeometryFigure& figure : figures) {
    if (!figure.Filled && !withHollow) continue;
    const TD2D_POINT_2F start = Through(matrix, figure.Start);
    cairo_move_to(cr, start.x, start.y);
    for (const TGeometryFigure::TSegment& segment : figure.Segments) {
      if (!segment.Bezier) {
        const TD2D_POINT_2F p = Through(matrix, segment.Points[0]);
        cairo_line_to(cr, p.x, p.y);
        continue;
      }
      const TD2D_POINT_2F a = Through(matrix, segment.Points[0]);
      const TD2D_POINT_2F b = Through(matrix, segment.Points[1]);
      const TD2D_POINT_2F c = Through(matrix, segment.Points[2]);
      cairo_curve_to(cr, a.x, a.y, b.x, b.y, c.x, c.y);
    }
    if (figure.Closed) cairo_close_path(cr);
  }
}

// The end-point parameterisation of SVG's arcs, turned into the centre one.
std::vector<TGeometryFigure::TSegment> ArcSegments(TD2D_POINT_2F from, const D2D1_ARC_SEGMENT& arc) {
  const TD2D_POINT_2F to = arc.point;
  if (from == to) return {};
  double rx = std::fabs(arc.size.width);
  double ry = std::fabs(arc.size.height);
  if (rx == 0 || ry == 0 || !std::isfinite(rx) || !std::isfinite(ry)) return {{false, {to, {}, {}}}};
  const double phi = arc.rotationAngle * std::numbers::pi / 180;
  const double cosPhi = std::cos(phi), sinPhi = std::sin(phi);
  const double hx = (from.x - to.x) / 2.0, hy = (from.y - to.y) / 2.0;
  // Half the chord, turned into the ellipse's own axes, where the start is (x1, y1) and the end is
  // its opposite, (-x1, -y1).
  const double x1 = cosPhi * hx + sinPhi * hy;
  const double y1 = -sinPhi * hx + cosPhi * hy;
  const double lambda = (x1 * x1) / (rx * rx) + (y1 * y1) / (ry * ry);
  // Above 1 the ellipse can't span both ends, so it grows until it just does. For a chord of 20
  // with radii of 5, lambda is 100 / 25 = 4 and both radii double to 10.
  if (lambda > 1) {
    rx *= std::sqrt(lambda);
    ry *= std::sqrt(lambda);
  }
  const bool clockwise = arc.sweepDirection == D2D1_SWEEP_DIRECTION::CLOCKWISE;
  const bool large = arc.arcSize == D2D1_ARC_SIZE::LARGE;
  const double numerator = rx * rx * ry * ry - rx * rx * y1 * y1 - ry * ry * x1 * x1;
  const double denominator = rx * rx * y1 * y1 + ry * ry * x1 * x1;
  // After enlarging, the numerator should be 0 but rounding may make it slightly negative; the
  // clamp keeps the root from giving NaN.
  double factor = std::sqrt(std::max(0.0, numerator / denominator));
  // Two centres fit, one on each side of the chord, and the sign picks one. From (0, 0) to (10, 0)
  // with radii of 10, a small clockwise arc keeps the factor at +1.73, which puts the centre at
  // (5, 8.66).
  if (large == clockwise) factor = -factor;
  const double cx1 = factor * rx * y1 / ry;
  const double cy1 = -factor * ry * x1 / rx;
  const double startAngle = AngleBetween(1, 0, (x1 - cx1) / rx, (y1 - cy1) / ry);
  double sweep = AngleBetween((x1 - cx1) / rx, (y1 - cy1) / ry, (-x1 - cx1) / rx, (-y1 - cy1) / ry);
  // The angle found is the shorter way round; a full turn is added or taken off when that runs
  // against the wanted direction, so -90 degrees becomes 270 for a clockwise arc.
  if (clockwise && sweep < 0) sweep += 2 * std::numbers::pi;
  if (!clockwise && sweep > 0) sweep -= 2 * std::numbers::pi;

  const double cx = cosPhi * cx1 - sinPhi * cy1 + (from.x + to.x) / 2.0;
  const double cy = sinPhi * cx1 + cosPhi * cy1 + (from.y + to.y) / 2.0;
  const std::vector<rtl::TPointF> points = gfx::ArcToBeziers({0, 0, rx, ry, startAngle, sweep});
  auto place = [&](const rtl::TPointF& p) {
    return TD2D_POINT_2F{float(cosPhi * p.X - sinPhi * p.Y + cx), float(sinPhi * p.X + cosPhi * p.Y + cy)};
  };
  std::vector<TGeometryFigure::TSegment> segments;
  for (size_t i = 1; i + 2 < points.size(); i += 3)
    segments.push_back({true, {place(points[i]), place(points[i + 1]), place(points[i + 2])}});
  // The last end lands exactly on the point asked for, whatever the rounding.
  if (!segments.empty()) segments.back().Points[2] = to;
  return segments;
}

}  // namespace vexo::d2d
