// The path interface every back-end's path implements, with the composite shapes built on its
// primitives.
#pragma once

#include <memory>
#include <vector>

#include "vexo/core/export.h"
#include "vexo/rtl/object.h"
#include "vexo/rtl/types.h"
#include "vexo/style/draw/draw_class.h"
#include "vexo/style/draw/forward.h"

namespace vexo {

// The first point starts the list; then one (control 1, control 2, end) triple per segment.
using TPointFArray = std::vector<rtl::TPointF>;

// An SVG arc in centre form: the centre, the radii after any enlargement that lets the arc reach
// its end point, and the start and sweep angles in degrees (polar angles of the ellipse).
struct THtArcCenter {
  double cx = 0;
  double cy = 0;
  double rx = 0;
  double ry = 0;
  double StartAngle = 0;
  double SweepAngle = 0;
};

// The virtual constructor Create(AForClip) and the arc geometry of a path class. Angles of
// XEllipse and XCircle are radians in [0, 2pi]; a NaN comes back as it is.
class VEXO_CORE_API THtPathClass : public THtClassOf<THtPath, bool> {
 public:
  using THtClassOf::THtClassOf;

  // The polar angle of the point of the ellipse (rx, ry) at the parametric angle `angle`.
  virtual double XEllipse(double angle, double rx, double ry) const;
  // The parametric angle of the point of the ellipse (rx, ry) at the polar angle `angle`.
  static double XCircle(double angle, double rx, double ry);
  // SVG's end-point to centre conversion of the arc from (x1, y1) to (x2, y2) with the radii, the
  // x-axis rotation in degrees and the two flags; start and end go through this class's XEllipse.
  THtArcCenter CalcArc(double x1, double y1, double x2, double y2, double rx, double ry, double angle,
                       bool LargeArc, bool Sweep) const;
};

class VEXO_CORE_API THtPath : public rtl::TObject {
  VEXO_CLASS_META(THtPath, THtPathClass)

 public:
  explicit THtPath(bool AForClip);
  ~THtPath() override;
  THtPath(const THtPath&) = delete;
  THtPath& operator=(const THtPath&) = delete;

  virtual void AfterConstruction() {}

  // Nonzero winding when true, alternate when false.
  virtual bool GetFillModeWinding() const { return fFillModeWindings; }
  virtual void SetFillModeWinding(bool Value) { fFillModeWindings = Value; }
  virtual void BeginPath() {}
  virtual void EndPath() {}
  virtual void Clear() = 0;
  virtual THtPath* Clone() const = 0;
  virtual void StartFigure() {}
  virtual void CloseFigure() {}
  virtual void AddLine(float x1, float y1, float x2, float y2);
  // Angles in degrees from +x towards +y; Width is a pen width hint (callers pass 1).
  virtual void AddArc(float x, float y, float w, float h, float StartAngle, float SweepAngle,
                      float Width) = 0;
  // Four sides, the figure left open.
  virtual void AddRectangle(float x, float y, float w, float h);
  // Four lines and four quarter arcs on half-pixel coordinates.
  virtual void AddRoundRect(float x, float y, float w, float h, float RadiusX, float RadiusY);
  virtual void AddBeziers(const TPointFArray& /*Points*/) {}
  // A start point, then (control, end) pairs, raised to cubic curves for AddBeziers; fewer than 3
  // points add nothing.
  virtual void AddQBeziers(const TPointFArray& Points);
  virtual void AddPath(const THtPath& APath) = 0;
  // The box of the path; M is the back-end's to use.
  virtual void GetBounds(rtl::TRectF& R, const THtMatrix* M) const = 0;
  virtual void Transform(const THtMatrix& M) = 0;
  virtual void MoveTo(float cx, float cy) = 0;
  virtual void LineTo(float x, float y) = 0;
  // Sweeps 359.9 degrees, not 360.
  virtual void AddEllipse(float x, float y, float w, float h);
  // Appends the figures of SVG path data through this path's own operations; MatrixClass makes
  // the matrix of rotated arcs (THtCustomMatrix when null). Malformed data ends the reading and
  // keeps what was read before it: nothing is raised.
  virtual void Parse(const String& s, const THtMatrixClass* MatrixClass);
  virtual bool Empty() const { return false; }
  virtual String AsString() const { return {}; }

  void AddRectangle(const rtl::TRectF& R);
  void AddRoundRect(const rtl::TRectF& R, float RadiusX, float RadiusY);

  const THtPathClass& Meta() const { return *ClassTypeAs<THtPathClass>(); }
  bool FillModeWinding() const { return GetFillModeWinding(); }
  bool ForClip() const { return fForClip; }
  // A THtCustomPath when a back-end keeps one, else null.
  THtCustomPath* CustomPath() const { return fCustomPath.get(); }

 protected:
  bool fForClip;
  bool fFillModeWindings = false;
  // The back-end-independent copy a back-end may keep beside its device path.
  std::unique_ptr<THtCustomPath> fCustomPath;
};

}  // namespace vexo
