/*
 * Holds shapes as lists of figures made of lines and Bézier curves, and answers questions about
 * them by replaying them into a Cairo context that has no pixels. A rounded rectangle builds its
 * one figure in its constructor. A path geometry is filled through the sink from Open: the fill
 * mode and each BeginFigure come between figures, segments and EndFigure inside one, and Close
 * ends it. The sink does not report a call out of order at once; it ignores the call, remembers it
 * and lets Close return the error.
 */
#include "vexo/d2d/geometry.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "geometry_path.h"
#include "vexo/d2d/helpers.h"
#include "vexo/gfx/arc_bezier.h"

namespace vexo::d2d {
namespace {

// A context without pixels, for asking Cairo about a path.
struct TScratchContext {
  TScratchContext()
      : Surface(cairo_image_surface_create(CAIRO_FORMAT_A8, 0, 0)), Context(cairo_create(Surface)) {
    // Finer than Cairo's default of 0.1, so flattened curves stay closer to the true outline in
    // hit tests.
    cairo_set_tolerance(Context, 0.02);
  }
  ~TScratchContext() {
    cairo_destroy(Context);
    cairo_surface_destroy(Surface);
  }
  // Declared before Context because members are initialised in this order and the context is
  // created from the surface.
  cairo_surface_t* Surface;
  cairo_t* Context;
};

cairo_fill_rule_t FillRule(D2D1_FILL_MODE mode) {
  return mode == D2D1_FILL_MODE::WINDING ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD;
}

}  // namespace

HRESULT TGeometry::GetBounds(const TD2D_MATRIX_3X2_F* worldTransform, TD2D_RECT_F& bounds) const {
  bounds = {};
  if (!Ready()) return D2DERR_WRONG_STATE;
  TScratchContext scratch;
  // Hollow figures count towards the bounds, though FillContainsPoint leaves them out. The points
  // are transformed before measuring, so the box fits the turned shape rather than being a turned
  // box.
  AppendFigures(scratch.Context, fFigures, worldTransform, true);
  double x1, y1, x2, y2;
  cairo_path_extents(scratch.Context, &x1, &y1, &x2, &y2);
  bounds = {float(x1), float(y1), float(x2), float(y2)};
  return S_OK;
}

HRESULT TGeometry::FillContainsPoint(TD2D_POINT_2F point, const TD2D_MATRIX_3X2_F* worldTransform,
                                     float tolerance, bool& contains) const {
  contains = false;
  if (!Ready()) return D2DERR_WRONG_STATE;
  TScratchContext scratch;
  AppendFigures(scratch.Context, fFigures, worldTransform, false);
  cairo_set_fill_rule(scratch.Context, FillRule(fFillMode));
  // A stroke reaches half its width to either side of the outline, so twice the tolerance accepts
  // points up to `tolerance` away: 0.25 gives a stroke 0.5 wide. The path is already transformed,
  // so the tolerance is measured in the transformed space.
  cairo_set_line_width(scratch.Context, 2 * std::max(0.0f, tolerance));
  contains = cairo_in_fill(scratch.Context, point.x, point.y) ||
             (tolerance > 0 && cairo_in_stroke(scratch.Context, point.x, point.y));
  return S_OK;
}

HRESULT TGeometry::Stream(TGeometrySink& sink, const TD2D_MATRIX_3X2_F* matrix) const {
  if (!Ready()) return D2DERR_WRONG_STATE;
  auto through = [matrix](TD2D_POINT_2F p) { return matrix ? Matrix3X2F_TransformPoint(*matrix, p) : p; };
  sink.SetFillMode(fFillMode);
  for (const TGeometryFigure& figure : fFigures) {
    sink.BeginFigure(through(figure.Start),
                     figure.Filled ? D2D1_FIGURE_BEGIN::FILLED : D2D1_FIGURE_BEGIN::HOLLOW);
    for (const TGeometryFigure::TSegment& segment : figure.Segments) {
      if (segment.Bezier)
        sink.AddBezier({through(segment.Points[0]), through(segment.Points[1]), through(segment.Points[2])});
      else
        sink.AddLine(through(segment.Points[0]));
    }
    sink.EndFigure(figure.Closed ? D2D1_FIGURE_END::CLOSED : D2D1_FIGURE_END::OPEN);
  }
  // Stream closes the sink itself and passes on its result, so the caller must not close it again.
  return sink.Close();
}

TRoundedRectangleGeometry::TRoundedRectangleGeometry(const D2D1_ROUNDED_RECT& rounded) : fRect(rounded) {
  const TD2D_RECT_F& r = rounded.rect;
  // Radii are held to half a side so that opposite corners can't overlap: radii of 30 on a 100 by
  // 40 rectangle become 30 and 20. The absolute value keeps the upper limit from going negative
  // when the edges are swapped.
  const float rx = std::clamp(rounded.radiusX, 0.0f, std::fabs(r.right - r.left) / 2);
  const float ry = std::clamp(rounded.radiusY, 0.0f, std::fabs(r.bottom - r.top) / 2);
  TGeometryFigure figure;
  figure.Closed = true;
  figure.Start = {r.left + rx, r.top};
  auto line = [&](float x, float y) { figure.Segments.push_back({false, {{x, y}, {}, {}}}); };
  // A quarter turn around (cx, cy), starting `quarter` quarter turns clockwise from +x; nothing
  // for a square corner, which the lines already reach.
  auto corner = [&](float cx, float cy, int quarter) {
    if (rx == 0 || ry == 0) return;
    const double start = quarter * std::numbers::pi / 2;
    const std::vector<rtl::TPointF> p = gfx::ArcToBeziers({cx, cy, rx, ry, start, std::numbers::pi / 2});
    // The first point is the arc's start, which the preceding line has already reached; after it
    // come groups of three, two control points and an end. One curve means 4 points and a single
    // pass with i = 1.
    for (size_t i = 1; i + 2 < p.size(); i += 3)
      figure.Segments.push_back(
          {true, {{p[i].X, p[i].Y}, {p[i + 1].X, p[i + 1].Y}, {p[i + 2].X, p[i + 2].Y}}});
  };
  // Runs clockwise from the top edge, each line ending where the next corner begins. With y
  // pointing down, quarter 3 starts at the top of its ellipse (270 degrees) and ends at its right.
  line(r.right - rx, r.top);
  corner(r.right - rx, r.top + ry, 3);
  line(r.right, r.bottom - ry);
  corner(r.right - rx, r.bottom - ry, 0);
  line(r.left + rx, r.bottom);
  corner(r.left + rx, r.bottom - ry, 1);
  line(r.left, r.top + ry);
  corner(r.left + rx, r.top + ry, 2);
  fFigures.push_back(std::move(figure));
}

// Builds its geometry's figures; once closed it takes nothing more.
class TPathGeometry::TSink : public rtl::TInterfacedObject, public TGeometrySink {
 public:
  explicit TSink(TPathGeometry& geometry) : fGeometry(&geometry) {}

  void SetFillMode(D2D1_FILL_MODE mode) override {
    if (Usable(false)) fGeometry->fFillMode = mode;
  }
  void BeginFigure(TD2D_POINT_2F start, D2D1_FIGURE_BEGIN begin) override {
    if (!Usable(false)) return;
    fFigure = TGeometryFigure{};
    fFigure.Start = fCurrent = start;
    fFigure.Filled = begin == D2D1_FIGURE_BEGIN::FILLED;
    fInFigure = true;
  }
  void AddLine(TD2D_POINT_2F point) override {
    if (!Usable(true)) return;
    fFigure.Segments.push_back({false, {point, {}, {}}});
    fCurrent = point;
  }
  void AddBezier(const D2D1_BEZIER_SEGMENT& bezier) override {
    if (!Usable(true)) return;
    fFigure.Segments.push_back({true, {bezier.point1, bezier.point2, bezier.point3}});
    fCurrent = bezier.point3;
  }
  void AddArc(const D2D1_ARC_SEGMENT& arc) override {
    if (!Usable(true)) return;
    for (const TGeometryFigure::TSegment& segment : ArcSegments(fCurrent, arc))
      fFigure.Segments.push_back(segment);
    if (arc.point != fCurrent) fCurrent = arc.point;
  }
  void EndFigure(D2D1_FIGURE_END end) override {
    if (!Usable(true)) return;
    fFigure.Closed = end == D2D1_FIGURE_END::CLOSED;
    // Only here does a figure reach the geometry, so one that is never ended leaves nothing
    // behind.
    fGeometry->fFigures.push_back(std::move(fFigure));
    fInFigure = false;
  }
  HRESULT Close() override {
    if (!fGeometry) return D2DERR_WRONG_STATE;
    // A figure left open is a misuse too; it is dropped.
    if (fInFigure) fMisused = true;
    // The geometry becomes Closed even after misuse, keeping the figures that were completed; the
    // error shows only in the result. The state is written before the reference is dropped, as
    // that may be the last one. A second Close finds no geometry and fails.
    fGeometry->fState = TState::Closed;
    fGeometry = nullptr;
    return fMisused ? D2DERR_WRONG_STATE : S_OK;
  }

 private:
  // Whether a call may act: the sink is open and the call is inside (or outside) a figure as it
  // must be; a call that may not is remembered.
  bool Usable(bool insideFigure) {
    if (fGeometry && fInFigure == insideFigure) return true;
    fMisused = true;
    return false;
  }

  // Held until Close, so a sink outliving its caller's geometry stays sound.
  rtl::TRefPtr<TPathGeometry> fGeometry;
  TGeometryFigure fFigure;
  TD2D_POINT_2F fCurrent;
  bool fInFigure = false;
  bool fMisused = false;
};

HRESULT TPathGeometry::Open(rtl::TRefPtr<TGeometrySink>& out) {
  out = nullptr;
  // A path can be opened once only, and there is no way back to New after Close.
  if (fState != TState::New) return D2DERR_WRONG_STATE;
  fState = TState::Open;
  out = new TSink(*this);
  return S_OK;
}

}  // namespace vexo::d2d
