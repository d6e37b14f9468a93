/*
 * Builds outlines as two parallel arrays, one type byte per point, then checks, maps and flattens
 * them. Flattening walks both arrays with one counter, so code that fills them directly has to
 * keep them equally long. Each segment starts at the last point emitted for its figure, and a
 * curve is halved until it is nearly straight or its control box misses the area.
 */
#include "shape.h"

#include <algorithm>
#include <cmath>

namespace vexo::gdi {

void TShape::MoveTo(TPointD p) {
  Points.push_back(p);
  Types.push_back(PT_MOVETO);
}

void TShape::LineTo(TPointD p) {
  Points.push_back(p);
  Types.push_back(PT_LINETO);
}

void TShape::BezierTo(TPointD c1, TPointD c2, TPointD p) {
  Points.insert(Points.end(), {c1, c2, p});
  Types.insert(Types.end(), {PT_BEZIERTO, PT_BEZIERTO, PT_BEZIERTO});
}

// The flag is added to the last point's type, so the point keeps its line or Bézier kind. A lone
// move is left as it is, since WellFormed rejects a move that carries the flag.
void TShape::Close() {
  if (Types.empty() || Types.back() == PT_MOVETO) return;
  Types.back() |= PT_CLOSEFIGURE;
}

void TShape::AddBeziers(const std::vector<rtl::TPointF>& beziers, bool startWithMove) {
  if (beziers.empty()) return;
  const TPointD start{beziers[0].X, beziers[0].Y};
  if (startWithMove)
    MoveTo(start);
  else
    LineTo(start);
  // The list holds the start and then three points per curve: seven points make two curves. Points
  // left over after the last full triple are ignored.
  for (size_t i = 1; i + 2 < beziers.size(); i += 3)
    BezierTo({beziers[i].X, beziers[i].Y}, {beziers[i + 1].X, beziers[i + 1].Y},
             {beziers[i + 2].X, beziers[i + 2].Y});
}

void TShape::Append(const TShape& other) {
  Points.insert(Points.end(), other.Points.begin(), other.Points.end());
  Types.insert(Types.end(), other.Types.begin(), other.Types.end());
}

// The box spans control points too, so it contains the curves but may be larger than they are.
TRectD TShape::Bounds() const {
  if (Points.empty()) return {};
  TRectD r{Points[0].X, Points[0].Y, Points[0].X, Points[0].Y};
  for (const TPointD& p : Points) {
    r.Left = std::min(r.Left, p.X);
    r.Top = std::min(r.Top, p.Y);
    r.Right = std::max(r.Right, p.X);
    r.Bottom = std::max(r.Bottom, p.Y);
  }
  return r;
}

bool WellFormed(std::span<const uint8_t> types) {
  for (size_t i = 0; i < types.size();) {
    const uint8_t kind = types[i] & ~PT_CLOSEFIGURE;
    if (i == 0 && kind != PT_MOVETO) return false;
    if (kind == PT_MOVETO) {
      if (types[i] != PT_MOVETO) return false;
      ++i;
    } else if (kind == PT_LINETO) {
      ++i;
    } else if (kind == PT_BEZIERTO) {
      // A curve needs all three of its entries, and only the third may carry the close flag. A
      // move followed by two Bézier types fails here, as 1 + 3 > 3.
      if (i + 3 > types.size()) return false;
      if (types[i] != PT_BEZIERTO || types[i + 1] != PT_BEZIERTO ||
          (types[i + 2] & ~PT_CLOSEFIGURE) != PT_BEZIERTO)
        return false;
      i += 3;
    } else {
      return false;
    }
  }
  return true;
}

bool TTransform::Regular() const {
  const float values[] = {Form.eM11, Form.eM12, Form.eM21, Form.eM22, Form.eDx, Form.eDy};
  if (!std::all_of(std::begin(values), std::end(values), [](float v) { return std::isfinite(v); }))
    return false;
  const double det = double(Form.eM11) * Form.eM22 - double(Form.eM12) * Form.eM21;
  return det != 0 && std::isfinite(det);
}

double TTransform::Scale() const {
  return std::sqrt(std::fabs(double(Form.eM11) * Form.eM22 - double(Form.eM12) * Form.eM21));
}

TShape Transformed(const TShape& shape, const TTransform& transform) {
  TShape result = shape;
  // Mapping the control points is enough: an affine map of a Bézier is the Bézier of the mapped
  // points. The types stay as they were.
  for (TPointD& p : result.Points)
    p = transform.Apply(p);
  return result;
}

TShape Translated(const TShape& shape, double dx, double dy) {
  TShape result = shape;
  for (TPointD& p : result.Points)
    p = {p.X + dx, p.Y + dy};
  return result;
}

namespace {

constexpr double kFlatness = 0.1;
constexpr int kMaxDepth = 40;

// A Bézier stays within the hull of its control points, so if their box misses the area, the curve
// does too. Touching edges count as meeting.
bool HullMeets(const TPointD (&c)[4], const TRectD& area) {
  const double left = std::min({c[0].X, c[1].X, c[2].X, c[3].X});
  const double right = std::max({c[0].X, c[1].X, c[2].X, c[3].X});
  const double top = std::min({c[0].Y, c[1].Y, c[2].Y, c[3].Y});
  const double bottom = std::max({c[0].Y, c[1].Y, c[2].Y, c[3].Y});
  return right >= area.Left && left <= area.Right && bottom >= area.Top && top <= area.Bottom;
}

// How far the control points stray from the chord.
bool Flat(const TPointD (&c)[4]) {
  const auto deviation = [&](const TPointD& p) {
    const double dx = c[3].X - c[0].X;
    const double dy = c[3].Y - c[0].Y;
    const double length = std::hypot(dx, dy);
    // When both ends coincide there is no chord to measure from and the division below would be by
    // zero, so the distance to that point is used.
    if (length == 0) return std::hypot(p.X - c[0].X, p.Y - c[0].Y);
    return std::fabs((p.X - c[0].X) * dy - (p.Y - c[0].Y) * dx) / length;
  };
  return deviation(c[1]) <= kFlatness && deviation(c[2]) <= kFlatness;
}

TPointD Mid(TPointD a, TPointD b) {
  return {(a.X + b.X) / 2, (a.Y + b.Y) / 2};
}

void FlattenBezier(const TPointD (&c)[4], const TRectD& area, int depth, TPolygon& out) {
  // Only the end point is written, because the start is already the last point in `out`. That also
  // keeps the point shared by two halves from appearing twice.
  if (depth >= kMaxDepth || !HullMeets(c, area) || Flat(c)) {
    out.push_back(c[3]);
    return;
  }
  // Repeated midpoints split the curve at its middle: heights 0, 4, 4, 0 give 2, 4, 2, then 3, 3,
  // then 3, which ends one half and starts the other.
  const TPointD ab = Mid(c[0], c[1]), bc = Mid(c[1], c[2]), cd = Mid(c[2], c[3]);
  const TPointD abc = Mid(ab, bc), bcd = Mid(bc, cd), middle = Mid(abc, bcd);
  const TPointD first[4] = {c[0], ab, abc, middle};
  const TPointD second[4] = {middle, bcd, cd, c[3]};
  FlattenBezier(first, area, depth + 1, out);
  FlattenBezier(second, area, depth + 1, out);
}

}  // namespace

std::vector<TPolygon> FlattenOpen(const TShape& shape, const TRectD& area, std::vector<bool>& closed) {
  std::vector<TPolygon> figures;
  closed.clear();
  for (size_t i = 0; i < shape.Points.size();) {
    const uint8_t kind = shape.Types[i] & ~PT_CLOSEFIGURE;
    // The first point opens a figure whatever its type, so figures.back() below is valid.
    if (kind == PT_MOVETO || figures.empty()) {
      figures.push_back({shape.Points[i]});
      closed.push_back(false);
      ++i;
      continue;
    }
    TPolygon& figure = figures.back();
    if (kind == PT_BEZIERTO && i + 2 < shape.Points.size()) {
      const TPointD c[4] = {figure.back(), shape.Points[i], shape.Points[i + 1], shape.Points[i + 2]};
      FlattenBezier(c, area, 0, figure);
      // Step to the curve's last point, whose type is the one that may hold the close flag tested
      // below.
      i += 2;
    } else {
      figure.push_back(shape.Points[i]);
    }
    if (shape.Types[i] & PT_CLOSEFIGURE) closed.back() = true;
    ++i;
  }
  return figures;
}

std::vector<TPolygon> Flatten(const TShape& shape, const TRectD& area) {
  std::vector<bool> closed;
  return FlattenOpen(shape, area, closed);
}

}  // namespace vexo::gdi
