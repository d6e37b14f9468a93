// Outlines in double precision: figures of lines and cubic Béziers, and their flattening.
#pragma once

#include <cstdint>
#include <vector>

#include "vexo/gdi/dc.h"
#include "vexo/gdi/path.h"

namespace vexo::gdi {

struct TPointD {
  double X = 0;
  double Y = 0;
};

struct TRectD {
  double Left = 0;
  double Top = 0;
  double Right = 0;
  double Bottom = 0;
};

// A closed polygon of a flattened figure.
using TPolygon = std::vector<TPointD>;

// Points with the path types of path.h.
struct TShape {
  std::vector<TPointD> Points;
  std::vector<uint8_t> Types;

  bool Empty() const { return Points.empty(); }
  void MoveTo(TPointD p);
  void LineTo(TPointD p);
  void BezierTo(TPointD c1, TPointD c2, TPointD p);
  // Closes the last figure; nothing without one.
  void Close();
  // The Bézier list of gfx::ArcToBeziers: its start joined by a line (or a move), then its curves.
  void AddBeziers(const std::vector<rtl::TPointF>& beziers, bool startWithMove);
  void Append(const TShape& other);
  TRectD Bounds() const;
};

// Whether the types form figures: a move first, Béziers in threes.
bool WellFormed(std::span<const uint8_t> types);

// The world transform as a point map.
struct TTransform {
  TXForm Form;
  TPointD Apply(TPointD p) const {
    return {p.X * Form.eM11 + p.Y * Form.eM21 + Form.eDx, p.X * Form.eM12 + p.Y * Form.eM22 + Form.eDy};
  }
  // Whether it maps areas to areas: finite and not singular.
  bool Regular() const;
  // How much it scales lengths: the square root of the determinant's magnitude.
  double Scale() const;
  bool AxisAligned() const { return Form.eM12 == 0 && Form.eM21 == 0; }
};

TShape Transformed(const TShape& shape, const TTransform& transform);
TShape Translated(const TShape& shape, double dx, double dy);

// Each figure as a closed polygon, curves flattened to a tenth of a pixel where their hull meets
// `area` and to chords elsewhere, so the work is bounded by the area, not by the coordinates.
std::vector<TPolygon> Flatten(const TShape& shape, const TRectD& area);
// Open figures stay open: each figure's polyline, flattened the same way.
std::vector<TPolygon> FlattenOpen(const TShape& shape, const TRectD& area, std::vector<bool>& closed);

}  // namespace vexo::gdi
