// THtPathGP: the drawing model's path on a facade path, with the hit-test region it keeps.
#pragma once

#include <memory>

#include "vexo/gdiplus/graphics_path.h"
#include "vexo/gdiplus/region.h"
#include "vexo/style/draw/path.h"
#include "vexo/view/export.h"

namespace vexo {

class VEXO_VIEW_API THtPathGP : public THtPath {
  VEXO_CLASS_META(THtPathGP, THtPathClass)

 public:
  using THtPath::AddRectangle;
  using THtPath::AddRoundRect;

  explicit THtPathGP(bool AForClip) : THtPath(AForClip) {}

  void SetFillModeWinding(bool Value) override;
  void Clear() override;
  THtPath* Clone() const override;
  void StartFigure() override;
  void CloseFigure() override;
  // Joins the open figure, as every primitive below does.
  void AddLine(float x1, float y1, float x2, float y2) override;
  // Width is not used.
  void AddArc(float x, float y, float w, float h, float StartAngle, float SweepAngle, float Width) override;
  // A closed rectangle at (x - 0.5, y - 0.5), so that one-pixel lines fall on pixel centres.
  void AddRectangle(float x, float y, float w, float h) override;
  // Closed.
  void AddRoundRect(float x, float y, float w, float h, float RadiusX, float RadiusY) override;
  void AddBeziers(const TPointFArray& Points) override;
  void AddPath(const THtPath& APath) override;
  void GetBounds(rtl::TRectF& R, const THtMatrix* M) const override;
  void Transform(const THtMatrix& M) override;
  // Only remembers the point (a new figure when one is open): a MoveTo alone adds nothing.
  void MoveTo(float cx, float cy) override;
  // From the point of a MoveTo right before, else from the current point.
  void LineTo(float x, float y) override;
  bool Empty() const override { return fPath.PointCount() == 0; }

  // Hit test through a region made once per shape of the path.
  bool Contains(float x, float y) const;
  const gdip::TGraphicsPath& GPPath() const { return fPath; }

  rtl::TPointF LastMoveTo;

 private:
  // Every change of the shape or fill mode passes here.
  gdip::TGraphicsPath& Changing();
  void NoteLastPoint();

  gdip::TGraphicsPath fPath;
  bool fMoved = false;
  rtl::TPointF fCurrent;
  mutable std::unique_ptr<gdip::TRegion> fVisRegion;
};

}  // namespace vexo
