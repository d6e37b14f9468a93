// THtPathDX: the drawing model's path as a Direct2D path geometry, mirrored in the model's own
// path records (CustomPath) for printing and the other back-ends.
#pragma once

#include "vexo/d2d/geometry.h"
#include "vexo/rtl/refcount.h"
#include "vexo/style/draw/path.h"
#include "vexo/view/export.h"

namespace vexo {

// Figures are added through the geometry's open sink. Drawing, clipping, bounds and hit tests end
// the path (the open figure ends open and the sink closes); nothing reaches the geometry after
// that, after AddRectangle or after Transform. Figures always begin filled.
class VEXO_VIEW_API THtPathDX : public THtPath {
  VEXO_CLASS_META(THtPathDX, THtPathClass)

 public:
  using THtPath::AddRectangle;
  using THtPath::AddRoundRect;

  // Without a device layer the path keeps its mirror only: no geometry, empty bounds, nothing
  // drawn. A failure to open the sink raises rtl::EOSError.
  explicit THtPathDX(bool AForClip);

  void SetFillModeWinding(bool Value) override;
  void EndPath() override { End(); }
  // Starts a new geometry (unless the path is empty and open) and clears the mirror too.
  void Clear() override;
  // Ends this path; the clone shares its geometry and copies the mirror's records.
  THtPath* Clone() const override;
  void CloseFigure() override;
  // From the current point when the path is not empty (the first point is then not used).
  void AddLine(float x1, float y1, float x2, float y2) override;
  // A line to the arc's start, then the arc; w or h not above 0: LineTo(x, y). Width is not used.
  void AddArc(float x, float y, float w, float h, float StartAngle, float SweepAngle, float Width) override;
  // Closes the figure and the sink: later figures reach the mirror only.
  void AddRectangle(float x, float y, float w, float h) override;
  // The geometry becomes this rounded rectangle alone.
  void AddRoundRect(float x, float y, float w, float h, float RadiusX, float RadiusY) override;
  void AddBeziers(const TPointFArray& Points) override;
  // Another THtPathDX's figures, the first joined to an open figure and the last left open for
  // what follows; other paths reach the mirror only.
  void AddPath(const THtPath& APath) override;
  // (0, 0, 0, 0) when empty (the path is not ended then); else ends the path and answers the
  // geometry's bounds under M (identity when null).
  void GetBounds(rtl::TRectF& R, const THtMatrix* M) const override;
  // The geometry so far mapped through M and closed: a transformed path takes no more figures.
  void Transform(const THtMatrix& M) override;
  void MoveTo(float cx, float cy) override;
  void LineTo(float x, float y) override;
  bool Empty() const override { return fEmpty; }

  // Ends the path; rtl::EOSError when the sink does not close.
  void End() const;
  // The ended geometry to draw or clip with; null without a device layer.
  const d2d::TGeometry* EndedGeometry() const;

  mutable rtl::TRefPtr<d2d::TGeometry> Geometry;
  mutable rtl::TRefPtr<d2d::TGeometrySink> Sink;

 private:
  // A new path geometry with its sink open; nothing without a device layer.
  void OpenGeometry();
  // The sink while figures may still be added, else null.
  d2d::TGeometrySink* OpenSink() const;
  // A closed geometry keeps the fill mode it was closed with: its figures go into a new one.
  void RefillClosedGeometry(d2d::D2D1_FILL_MODE Mode);
  void Begin(float x, float y);
  // An open figure for segments: a path whose figure ended goes on from its current point.
  void EnsureFigure();
  void LineOrBegin(float x, float y);
  // Ends an open figure closed; the mirror is not told.
  void EndFigureClosed();

  mutable bool fEmpty = true;
  mutable bool fClosed = false;
  mutable bool fEnded = true;
  rtl::TPointF fCurrent;
  rtl::TPointF fFigureStart;
};

}  // namespace vexo
