/*
 * Turns calls for boxes, polygons, lines, curves and arcs into outlines, which are recorded while
 * the context is recording and drawn otherwise. Apart from FillRect, which maps its corners to the
 * device itself, the figures are handed on in logical units. Calls that continue from the current
 * position read it as their start and then store their own end, whether or not anything gets
 * drawn. A transform that is not regular suppresses drawing but still counts as success.
 */
#include "vexo/gdi/shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "drawing.h"
#include "painter.h"
#include "vexo/gdi/errors.h"
#include "vexo/gfx/arc_bezier.h"

namespace vexo::gdi {
namespace {

TPointD PointOf(const rtl::TPoint& p) {
  return {double(p.X), double(p.Y)};
}

// Records an open-figure shape, or strokes it as lines.
bool Lines(TDeviceContext& dc, const TShape& logical, bool continues) {
  // Recording is tested first, so a figure reaches the path even under a singular transform.
  // `continues` is true for the calls that start at the current position.
  if (dc.Recording())
    Record(dc, logical, continues);
  else if (dc.Transform().Regular())
    DrawLines(dc, logical);
  return true;
}

TShape BeziersFrom(TPointD start, std::span<const rtl::TPoint> points) {
  TShape shape;
  shape.MoveTo(start);
  for (size_t i = 0; i + 2 < points.size(); i += 3)
    shape.BezierTo(PointOf(points[i]), PointOf(points[i + 1]), PointOf(points[i + 2]));
  return shape;
}

// The current position is held in integers, so the stored end can lie up to half a unit from the
// outline's real end. In the default rounding mode halves go to the even neighbour: 2.5 becomes 2
// and 3.5 becomes 4.
rtl::TPoint Rounded(TPointD p) {
  return {int32_t(std::nearbyint(p.X)), int32_t(std::nearbyint(p.Y))};
}

// The arc of Arc and ArcTo as a Bézier list.
std::vector<rtl::TPointF> ArcBeziers(const TDeviceContext& dc, int32_t left, int32_t top, int32_t right,
                                     int32_t bottom, int32_t xStart, int32_t yStart, int32_t xEnd,
                                     int32_t yEnd) {
  const bool advanced = dc.State.GraphicsMode == TGraphicsMode::Advanced;
  // Outside the advanced mode the right and bottom edges are left out of the box. With left 0 and
  // right 11 the centre is 5 and the radius 5; in the advanced mode both are 5.5.
  const double r = right - (advanced ? 0 : 1), b = bottom - (advanced ? 0 : 1);
  const double cx = (left + r) / 2, cy = (top + b) / 2;
  const double rx = std::fabs(r - left) / 2, ry = std::fabs(b - top) / 2;
  // The start and end points only give directions from the centre and need not lie on the ellipse.
  // The radii are passed along because a ray's angle and the ellipse's parameter differ when the
  // radii do.
  const double start = gfx::EllipseRayToParameter(std::atan2(yStart - cy, xStart - cx), rx, ry);
  const double end = gfx::EllipseRayToParameter(std::atan2(yEnd - cy, xEnd - cx), rx, ry);
  const double turn = 2 * std::numbers::pi;
  // Angles grow clockwise on screen; equal ends sweep the whole turn.
  double sweep = std::fmod(end - start, turn);
  // fmod leaves less than a full turn with either sign, so one correction is enough. From 0 to a
  // quarter turn, clockwise keeps +1/4 and the other direction becomes -3/4.
  if (dc.State.ArcDirection == TArcDirection::Clockwise) {
    if (sweep <= 0) sweep += turn;
  } else {
    if (sweep >= 0) sweep -= turn;
  }
  return gfx::ArcToBeziers({cx, cy, rx, ry, start, sweep});
}

}  // namespace

bool FillRect(TDC& dcRef, const rtl::TRect& rect, const TBrush& brush) {
  TDeviceContext& dc = Internals(dcRef);
  const TTransform transform = dc.Transform();
  if (!transform.Regular() || !dc.Surface()) return true;
  const TPointD corners[] = {{double(rect.Left), double(rect.Top)},
                             {double(rect.Right), double(rect.Top)},
                             {double(rect.Right), double(rect.Bottom)},
                             {double(rect.Left), double(rect.Bottom)}};
  // Without rotation or shear two opposite corners define the result. A mirroring transform swaps
  // them, hence min and max: a horizontal factor of -1 takes 10..30 to -10..-30, which is passed
  // on as -30..-10.
  if (transform.AxisAligned() && !dc.IsVector()) {
    const TPointD a = transform.Apply(corners[0]), b = transform.Apply(corners[2]);
    FillDeviceRect(dc, {std::min(a.X, b.X), std::min(a.Y, b.Y), std::max(a.X, b.X), std::max(a.Y, b.Y)},
                   brush);
    return true;
  }
  // A rotated or sheared rectangle, or one for a vector target, goes out as a polygon. Its corners
  // are already in device units here.
  TShape device;
  for (const TPointD& corner : corners)
    (device.Empty() ? device.MoveTo(transform.Apply(corner)) : device.LineTo(transform.Apply(corner)));
  device.Close();
  FillShape(dc, device, TPolyFillMode::Alternate, brush);
  return true;
}

bool Rectangle(TDC& dc, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  return DrawBox(Internals(dc), RectangleFigure, left, top, right, bottom, 0, 0);
}

bool RoundRect(TDC& dc, int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t width,
               int32_t height) {
  // The corner sizes are halved and their sign is dropped: a width of -10 gives 5 and a width of 5
  // gives 2.5.
  return DrawBox(Internals(dc), RoundRectFigure, left, top, right, bottom, std::abs(width) / 2.0,
                 std::abs(height) / 2.0);
}

bool Ellipse(TDC& dc, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  return DrawBox(Internals(dc), EllipseFigure, left, top, right, bottom, 0, 0);
}

bool Polygon(TDC& dcRef, std::span<const rtl::TPoint> points) {
  // Two points are enough and give a line closed back on itself.
  if (points.size() < 2) return InvalidParameter();
  TDeviceContext& dc = Internals(dcRef);
  TShape logical;
  logical.MoveTo(PointOf(points[0]));
  for (size_t i = 1; i < points.size(); ++i)
    logical.LineTo(PointOf(points[i]));
  logical.Close();
  if (dc.Recording())
    Record(dc, logical, false);
  else if (dc.Transform().Regular())
    DrawFilledLines(dc, logical, dc.State.PolyFillMode);
  return true;
}

bool LineTo(TDC& dcRef, int32_t x, int32_t y) {
  TDeviceContext& dc = Internals(dcRef);
  TShape logical;
  // The old position has to be read before it is overwritten below.
  logical.MoveTo(PointOf(dc.State.Position));
  logical.LineTo({double(x), double(y)});
  dc.State.Position = {x, y};
  return Lines(dc, logical, true);
}

bool Polyline(TDC& dcRef, std::span<const rtl::TPoint> points) {
  if (points.size() < 2) return InvalidParameter();
  TShape logical;
  logical.MoveTo(PointOf(points[0]));
  for (size_t i = 1; i < points.size(); ++i)
    logical.LineTo(PointOf(points[i]));
  return Lines(Internals(dcRef), logical, false);
}

bool PolyBezier(TDC& dc, std::span<const rtl::TPoint> points) {
  // Valid counts are 1, 4, 7 and so on; a single point yields just a move. The empty test must
  // come first, because size() - 1 would wrap to a multiple of three and pass.
  if (points.empty() || (points.size() - 1) % 3 != 0) return InvalidParameter();
  return Lines(Internals(dc), BeziersFrom(PointOf(points[0]), points.subspan(1)), false);
}

bool PolyBezierTo(TDC& dcRef, std::span<const rtl::TPoint> points) {
  // The current position serves as the first point, so the count is a plain multiple of three
  // here.
  if (points.empty() || points.size() % 3 != 0) return InvalidParameter();
  TDeviceContext& dc = Internals(dcRef);
  const TShape logical = BeziersFrom(PointOf(dc.State.Position), points);
  dc.State.Position = points.back();
  return Lines(dc, logical, true);
}

bool Arc(TDC& dcRef, int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t xStart, int32_t yStart,
         int32_t xEnd, int32_t yEnd) {
  TDeviceContext& dc = Internals(dcRef);
  TShape logical;
  logical.AddBeziers(ArcBeziers(dc, left, top, right, bottom, xStart, yStart, xEnd, yEnd), true);
  return Lines(dc, logical, false);
}

bool ArcTo(TDC& dcRef, int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t xStart,
           int32_t yStart, int32_t xEnd, int32_t yEnd) {
  TDeviceContext& dc = Internals(dcRef);
  TShape logical;
  logical.MoveTo(PointOf(dc.State.Position));
  // Passing false joins the current position to the arc's start with a line.
  logical.AddBeziers(ArcBeziers(dc, left, top, right, bottom, xStart, yStart, xEnd, yEnd), false);
  dc.State.Position = Rounded(logical.Points.back());
  return Lines(dc, logical, true);
}

bool AngleArc(TDC& dcRef, int32_t x, int32_t y, uint32_t radius, float startAngle, float sweepAngle) {
  // Refused input leaves the current position unchanged.
  if (!std::isfinite(startAngle) || !std::isfinite(sweepAngle) || radius > uint32_t(INT32_MAX))
    return InvalidParameter();
  TDeviceContext& dc = Internals(dcRef);
  const double toRadians = std::numbers::pi / 180;
  TShape logical;
  logical.MoveTo(PointOf(dc.State.Position));
  // Counter-clockwise on screen is towards -y: the parametric angles run the other way.
  logical.AddBeziers(gfx::ArcToBeziers({double(x), double(y), double(radius), double(radius),
                                        -startAngle * toRadians, -sweepAngle * toRadians}),
                     false);
  dc.State.Position = Rounded(logical.Points.back());
  return Lines(dc, logical, true);
}

}  // namespace vexo::gdi
