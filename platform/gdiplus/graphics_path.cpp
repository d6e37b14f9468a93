/*
 * Stores a path as a list of points with a parallel list of type bytes, and flattens it to
 * polygons on demand. Shapes enter through MoveOrConnect, which starts a figure or links to the
 * open one, depending on fStartNewFigure. Curves stay cubic until Flatten, which GetBounds uses to
 * measure the outline instead of the control points. Both lists must keep the same length, and a
 * curve must keep its three points together after the point it starts from.
 */
#include "vexo/gdiplus/graphics_path.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "vexo/gfx/arc_bezier.h"

namespace vexo::gdip {

namespace {

double DegreesToRadians(double degrees) {
  return degrees * std::numbers::pi / 180;
}

rtl::TPointF Lerp(rtl::TPointF a, rtl::TPointF b, float t) {
  return {a.X + (b.X - a.X) * t, a.Y + (b.Y - a.Y) * t};
}

// Flattens one cubic into `out` (without its start point) with as many chords as its control
// polygon needs to stay within `tolerance`.
void FlattenCubic(const rtl::TPointF* c, float tolerance, std::vector<rtl::TPointF>& out) {
  const auto dd = [](rtl::TPointF a, rtl::TPointF b, rtl::TPointF m) {
    return std::hypot(a.X - 2 * m.X + b.X, a.Y - 2 * m.Y + b.Y);
  };
  // The chord error of n equal steps is at most 3/4 * max second difference / n^2.
  const float spread = std::max(dd(c[0], c[2], c[1]), dd(c[1], c[3], c[2]));
  // With a spread of 100 and a tolerance of 0.25 this is the root of 300, rounded up to 18 chords.
  // The lower limit gives a straight cubic its one chord; at the upper limit of 1000 the tolerance
  // may no longer hold.
  const int steps = std::clamp(static_cast<int>(std::ceil(std::sqrt(0.75f * spread / tolerance))), 1, 1000);
  for (int i = 1; i <= steps; ++i) {
    const float t = static_cast<float>(i) / steps;
    const rtl::TPointF ab = Lerp(c[0], c[1], t), bc = Lerp(c[1], c[2], t), cd = Lerp(c[2], c[3], t);
    out.push_back(Lerp(Lerp(ab, bc, t), Lerp(bc, cd, t), t));
  }
}

}  // namespace

void TGraphicsPath::Append(rtl::TPointF p, uint8_t type) {
  fPoints.push_back(p);
  fTypes.push_back(type);
}

// A point equal to the last one is not stored again, so lines (0,0)-(10,0) and (10,0)-(10,5) make
// one figure of three points.
void TGraphicsPath::MoveOrConnect(rtl::TPointF p) {
  if (fStartNewFigure || fPoints.empty()) {
    Append(p, PathPointStart);
    fStartNewFigure = false;
  } else if (!(fPoints.back() == p)) {
    Append(p, PathPointLine);
  }
}

void TGraphicsPath::AddLine(float x1, float y1, float x2, float y2) {
  MoveOrConnect({x1, y1});
  Append({x2, y2}, PathPointLine);
}

void TGraphicsPath::AddArc(float x, float y, float width, float height, float startAngle, float sweepAngle) {
  const double rx = width / 2.0, ry = height / 2.0;
  const double sweep = std::clamp<double>(sweepAngle, -360, 360);
  const double start = gfx::EllipseRayToParameter(DegreesToRadians(startAngle), rx, ry);
  // Both ends are converted on their own, because with unequal radii the same angle covers
  // different parameter steps around the ellipse.
  const double end = gfx::EllipseRayToParameter(DegreesToRadians(startAngle + sweep), rx, ry);
  AddBeziers(gfx::ArcToBeziers({x + rx, y + ry, rx, ry, start, end - start}));
}

// Expects a start point and then groups of three: 7 points make two curves. Points left over after
// the last full group are ignored.
void TGraphicsPath::AddBeziers(const std::vector<rtl::TPointF>& points) {
  if (points.empty()) return;
  MoveOrConnect(points.front());
  for (size_t i = 1; i + 2 < points.size(); i += 3) {
    for (size_t j = i; j < i + 3; ++j)
      Append(points[j], PathPointBezier);
  }
}

void TGraphicsPath::AddEllipse(float x, float y, float width, float height) {
  // Without this the first point would be joined by a line to a figure that is still open.
  StartFigure();
  const double rx = width / 2.0, ry = height / 2.0;
  AddBeziers(gfx::ArcToBeziers({x + rx, y + ry, rx, ry, 0, 2 * std::numbers::pi}));
  CloseFigure();
}

void TGraphicsPath::AddRectangle(const rtl::TRectF& r) {
  StartFigure();
  MoveOrConnect({r.Left, r.Top});
  Append({r.Right, r.Top}, PathPointLine);
  Append({r.Right, r.Bottom}, PathPointLine);
  Append({r.Left, r.Bottom}, PathPointLine);
  CloseFigure();
}

void TGraphicsPath::AddPath(const TGraphicsPath& other, bool connect) {
  if (other.fPoints.empty()) return;
  const size_t first = fPoints.size();
  const bool joins = connect && !fStartNewFigure && !fPoints.empty();
  fPoints.insert(fPoints.end(), other.fPoints.begin(), other.fPoints.end());
  fTypes.insert(fTypes.end(), other.fTypes.begin(), other.fTypes.end());
  // The appended path begins with a start point; retyping it as a line merges its first figure
  // into the open one.
  if (joins) fTypes[first] = PathPointLine;
  fStartNewFigure = (fTypes.back() & PathPointClose) != 0 || other.fStartNewFigure;
}

void TGraphicsPath::CloseFigure() {
  // The flag is added to the last point's type, so the end of a curve still reads as a curve
  // point.
  if (!fTypes.empty() && !fStartNewFigure) fTypes.back() |= PathPointClose;
  fStartNewFigure = true;
}

void TGraphicsPath::Reset() {
  fPoints.clear();
  fTypes.clear();
  fFillMode = TFillMode::Alternate;
  fStartNewFigure = true;
}

void TGraphicsPath::Transform(const TMatrix& matrix) {
  // Moving the control points is enough, since an affine map carries a Bézier curve along with
  // them.
  matrix.TransformPoints(fPoints.data(), fPoints.size());
}

std::vector<TPolygon> TGraphicsPath::Flatten(float tolerance) const {
  std::vector<TPolygon> figures;
  for (size_t i = 0; i < fPoints.size(); ++i) {
    const uint8_t kind = fTypes[i] & PathPointTypeMask;
    // The first point opens a figure whatever its type, so the curve case below has a point at i -
    // 1 to start from.
    if (kind == PathPointStart || figures.empty()) {
      figures.emplace_back();
      figures.back().Points.push_back(fPoints[i]);
    } else if (kind == PathPointBezier && i + 2 < fPoints.size()) {
      FlattenCubic(&fPoints[i - 1], tolerance, figures.back().Points);
      // Skips to the end point of the curve, which is the one whose close flag is tested below.
      i += 2;
    } else {
      figures.back().Points.push_back(fPoints[i]);
    }
    if (fTypes[i] & PathPointClose) figures.back().Closed = true;
  }
  return figures;
}

// Flattens before transforming, so the 0.01 tolerance is in path units: under a matrix that scales
// by 100 the bounds can be off by about 1. An empty path gives an empty rectangle.
rtl::TRectF TGraphicsPath::GetBounds(const TMatrix* matrix) const {
  if (fPoints.empty()) return {};
  float left = std::numeric_limits<float>::max(), top = left;
  float right = std::numeric_limits<float>::lowest(), bottom = right;
  for (const TPolygon& figure : Flatten(0.01f)) {
    for (rtl::TPointF p : figure.Points) {
      if (matrix) p = matrix->TransformPoint(p);
      left = std::min(left, p.X);
      top = std::min(top, p.Y);
      right = std::max(right, p.X);
      bottom = std::max(bottom, p.Y);
    }
  }
  return {left, top, right, bottom};
}

}  // namespace vexo::gdip
