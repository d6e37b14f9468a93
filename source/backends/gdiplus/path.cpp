/*
 * Builds a GDI+ path and keeps a current point beside it for LineTo. Calls that change the
 * geometry go through Changing, which drops the region cached for hit tests; Contains builds it
 * again when asked. MoveTo only remembers its point, which enters the path with the next line.
 */
#include "vexo/backends/gdiplus/path.h"

#include "vexo/backends/gdiplus/matrix.h"

namespace vexo {

VEXO_IMPLEMENT_CLASS_OF(THtPathGP, THtPath, THtPathClass)

gdip::TGraphicsPath& THtPathGP::Changing() {
  fVisRegion.reset();
  return fPath;
}

void THtPathGP::NoteLastPoint() {
  fMoved = false;
  // An empty path keeps the former current point.
  if (!fPath.Points().empty()) fCurrent = fPath.Points().back();
}

void THtPathGP::SetFillModeWinding(bool Value) {
  THtPath::SetFillModeWinding(Value);
  Changing().SetFillMode(Value ? gdip::TFillMode::Winding : gdip::TFillMode::Alternate);
}

void THtPathGP::Clear() {
  Changing().Reset();
  // Reset also puts the fill mode back to alternate, so the chosen mode is set again.
  fPath.SetFillMode(fFillModeWindings ? gdip::TFillMode::Winding : gdip::TFillMode::Alternate);
  fMoved = false;
  fCurrent = {};
}

THtPath* THtPathGP::Clone() const {
  // The hit-test region is not copied; the clone builds its own on first use.
  auto* copy = static_cast<THtPathGP*>(StaticClass().Create(fForClip));
  copy->fFillModeWindings = fFillModeWindings;
  copy->fPath = fPath;
  copy->fMoved = fMoved;
  copy->fCurrent = fCurrent;
  copy->LastMoveTo = LastMoveTo;
  return copy;
}

void THtPathGP::StartFigure() {
  fPath.StartFigure();
  fMoved = false;
}

void THtPathGP::CloseFigure() {
  Changing().CloseFigure();
  fMoved = false;
}

void THtPathGP::AddLine(float x1, float y1, float x2, float y2) {
  Changing().AddLine(x1, y1, x2, y2);
  NoteLastPoint();
}

void THtPathGP::AddArc(float x, float y, float w, float h, float StartAngle, float SweepAngle, float) {
  Changing().AddArc(x, y, w, h, StartAngle, SweepAngle);
  NoteLastPoint();
}

void THtPathGP::AddRectangle(float x, float y, float w, float h) {
  // Moved half a pixel up and left with the size kept: x = 10, w = 20 gives edges 9.5 and 29.5.
  Changing().AddRectangle({x - 0.5f, y - 0.5f, x - 0.5f + w, y - 0.5f + h});
  NoteLastPoint();
}

void THtPathGP::AddRoundRect(float x, float y, float w, float h, float RadiusX, float RadiusY) {
  THtPath::AddRoundRect(x, y, w, h, RadiusX, RadiusY);
  CloseFigure();
}

void THtPathGP::AddBeziers(const TPointFArray& Points) {
  Changing().AddBeziers(Points);
  NoteLastPoint();
}

void THtPathGP::AddPath(const THtPath& APath) {
  if (const auto* other = dynamic_cast<const THtPathGP*>(&APath)) {
    // False starts the added path as a figure of its own, with no line joining it to the last one.
    // A path of another class is ignored.
    Changing().AddPath(other->fPath, false);
    NoteLastPoint();
  }
}

void THtPathGP::GetBounds(rtl::TRectF& R, const THtMatrix* M) const {
  if (M) {
    const gdip::TMatrix matrix = GPMatrixOf(*M);
    R = fPath.GetBounds(&matrix);
  } else {
    R = fPath.GetBounds();
  }
}

void THtPathGP::Transform(const THtMatrix& M) {
  const gdip::TMatrix matrix = GPMatrixOf(M);
  Changing().Transform(matrix);
  // The remembered points lie outside fPath, so they must be transformed too, or the next LineTo
  // would start from the old place.
  fCurrent = matrix.TransformPoint(fCurrent);
  LastMoveTo = matrix.TransformPoint(LastMoveTo);
}

void THtPathGP::MoveTo(float cx, float cy) {
  // No point is added here, so the cached region stays valid.
  fPath.StartFigure();
  LastMoveTo = {cx, cy};
  fCurrent = LastMoveTo;
  fMoved = true;
}

void THtPathGP::LineTo(float x, float y) {
  const rtl::TPointF from = fMoved ? LastMoveTo : fCurrent;
  AddLine(from.X, from.Y, x, y);
}

bool THtPathGP::Contains(float x, float y) const {
  if (!fVisRegion) fVisRegion = std::make_unique<gdip::TRegion>(fPath);
  return fVisRegion->IsVisible(x, y);
}

}  // namespace vexo
