// A path of figures made of lines and cubic Bézier curves, kept as points and point types.
#pragma once

#include <cstdint>
#include <vector>

#include "vexo/gdiplus/export.h"
#include "vexo/gdiplus/matrix.h"
#include "vexo/rtl/types.h"

namespace vexo::gdip {

enum class TFillMode { Alternate, Winding };

// The low bits hold the kind of a point; PathPointClose marks the last point of a closed figure.
enum TPathPointType : uint8_t {
  PathPointStart = 0,
  PathPointLine = 1,
  PathPointBezier = 3,
  PathPointTypeMask = 0x07,
  PathPointClose = 0x80,
};

// One figure flattened to a polygon.
struct TPolygon {
  std::vector<rtl::TPointF> Points;
  bool Closed = false;
};

class VEXO_GDIPLUS_API TGraphicsPath {
 public:
  explicit TGraphicsPath(TFillMode fillMode = TFillMode::Alternate) : fFillMode(fillMode) {}

  TFillMode FillMode() const { return fFillMode; }
  void SetFillMode(TFillMode mode) { fFillMode = mode; }

  // Lines, arcs and Bézier runs continue the open figure, joined to its last point by a line.
  void AddLine(float x1, float y1, float x2, float y2);
  // An arc of the ellipse inside (x, y, width, height); angles in degrees, clockwise from +x.
  // A sweep beyond a whole turn draws the whole ellipse once.
  void AddArc(float x, float y, float width, float height, float startAngle, float sweepAngle);
  // A Bézier list: the start point, then (control 1, control 2, end) per curve.
  void AddBeziers(const std::vector<rtl::TPointF>& points);
  // Closed figures of their own.
  void AddEllipse(float x, float y, float width, float height);
  void AddRectangle(const rtl::TRectF& rect);
  // With `connect`, the other path's first figure continues this path's open figure.
  void AddPath(const TGraphicsPath& other, bool connect);

  // The next point starts a new figure; the current one stays open.
  void StartFigure() { fStartNewFigure = true; }
  void CloseFigure();
  void Reset();
  TGraphicsPath Clone() const { return *this; }

  void Transform(const TMatrix& matrix);
  // Bounds of the outline (curves by their flattened points), transformed when a matrix is given.
  rtl::TRectF GetBounds(const TMatrix* matrix = nullptr) const;
  // Every figure as a polygon, curves flattened to within `tolerance`.
  std::vector<TPolygon> Flatten(float tolerance = 0.1f) const;

  size_t PointCount() const { return fPoints.size(); }
  const std::vector<rtl::TPointF>& Points() const { return fPoints; }
  const std::vector<uint8_t>& Types() const { return fTypes; }

 private:
  // Starts a figure at `p`, or joins the open figure to `p` with a line.
  void MoveOrConnect(rtl::TPointF p);
  void Append(rtl::TPointF p, uint8_t type);

  std::vector<rtl::TPointF> fPoints;
  std::vector<uint8_t> fTypes;
  TFillMode fFillMode;
  bool fStartNewFigure = true;
};

}  // namespace vexo::gdip
