// The back-end-independent path: each primitive kept as a record that it can draw with plain
// canvas operations, measure, transform and write back as SVG path data.
#pragma once

#include <cstdint>
#include <vector>

#include "vexo/core/export.h"
#include "vexo/rtl/types.h"
#include "vexo/style/draw/forward.h"
#include "vexo/style/draw/path.h"

namespace vexo {

enum THtPathRecKind : uint8_t {
  prMoveTo,
  prLineTo,
  prCurveTo,
  prArc,
  prStartFigure,
  prCloseFigure,
  prEllipse
};

// Points by kind: one for a move or a line; the Bezier list as given (start point first) for a
// curve; (x, y), (w, h), (StartAngle, SweepAngle) for an arc; (x, y), (w, h) for an ellipse; none
// for the figure marks.
struct VEXO_CORE_API THtPathRec {
  THtPathRecKind Kind = prMoveTo;
  TPointFArray Points;
};

using PHtPathRec = THtPathRec*;

class VEXO_CORE_API THtCustomPath : public THtPath {
  VEXO_CLASS_META(THtCustomPath, THtPathClass)

 public:
  explicit THtCustomPath(bool AForClip) : THtPath(AForClip) {}

  void Clear() override { Recs.clear(); }
  // A path of the same class, not for clipping, with a copy of the records.
  THtPath* Clone() const override;
  void StartFigure() override;
  void CloseFigure() override;
  // Width is not stored.
  void AddArc(float x, float y, float w, float h, float StartAngle, float SweepAngle, float Width) override;
  void AddBeziers(const TPointFArray& Points) override;
  // Copies of the records of a custom path, or of another path's CustomPath (nothing when it has
  // none).
  void AddPath(const THtPath& APath) override;
  // The box of every recorded point, arc box and ellipse box (curves by their control points);
  // M is not applied. An empty path leaves (2147483648, 2147483648, -2147483648, -2147483648).
  void GetBounds(rtl::TRectF& R, const THtMatrix* M) const override;
  // Maps every point through M; arcs and ellipses become cubic curves over the same outline (a
  // line to the arc's start, then the curve; an ellipse as a move, a full turn and a close).
  void Transform(const THtMatrix& M) override;
  void MoveTo(float cx, float cy) override;
  void LineTo(float x, float y) override;
  void AddEllipse(float x, float y, float w, float h) override;
  // SVG path data (M, L, C, A, z), always valid: the first point writes "M", an arc of a whole
  // turn or more is written as two half arcs and the rest; ellipses and figure starts write
  // nothing. Empty when there are no records.
  String AsString() const override;

  // Appends an empty record; the pointer holds until the next append.
  PHtPathRec Add();
  // Lines, arcs and ellipses with the canvas's own operations; curves and figure marks are not
  // drawn.
  void DrawPath(THtCanvas& Canvas, const THtPen& Pen) const;

  std::vector<THtPathRec> Recs;

 private:
  void AddRec(THtPathRecKind Kind, TPointFArray Points);
};

}  // namespace vexo
