/*
 * Builds a Direct2D path geometry figure by figure through a geometry sink and repeats the shape
 * calls on fCustomPath. A sink takes figures only until it is closed, and reading the geometry
 * closes it: the bounds of a non-empty path, cloning, transforming and being added to another path
 * go through End. From then on OpenSink answers null, and further points move only the state
 * fields and fCustomPath, until Clear opens a fresh geometry. The state fields remember whether a
 * figure is open and where it stands. Without a factory, Geometry and Sink stay null and the same
 * calls still run.
 */
#include "vexo/backends/d2d/path.h"

#include <cmath>
#include <numbers>

#include "backends/d2d/figure_relay.h"
#include "vexo/backends/d2d/device_layer.h"
#include "vexo/backends/d2d/matrix.h"
#include "vexo/d2d/factory.h"
#include "vexo/style/draw/custom_path.h"

namespace vexo {

VEXO_IMPLEMENT_CLASS_OF(THtPathDX, THtPath, THtPathClass)

namespace {

using d2d::TD2D_POINT_2F;

TD2D_POINT_2F Point(float x, float y) {
  return {x, y};
}

// Where the ray from the centre at `degrees` meets the ellipse of radii (rx, ry).
TD2D_POINT_2F PointOnEllipse(double cx, double cy, double rx, double ry, double degrees) {
  // The angle is that of the ray, not the ellipse's parameter, so the tangent is scaled by rx / ry
  // first. With radii 10 and 5 at 45 degrees, d is 2 and root about 2.236, giving x = y = 4.47, a
  // point on the 45 degree ray. The square root loses the quadrant; copysign takes it back from
  // cos and sin.
  const double t = degrees * std::numbers::pi / 180;
  const double d = std::tan(t) * rx / ry;
  const double root = std::sqrt(d * d + 1);
  const double x = std::copysign(std::abs(rx / root), std::cos(t));
  const double y = std::copysign(std::abs(ry * d / root), std::sin(t));
  return {float(cx + x), float(cy + y)};
}

// The device layer's factory; null when the machine offers none.
d2d::TFactory* DeviceFactory() {
  try {
    return D2DHelper().Factory().Get();
  } catch (const rtl::Exception&) {
    return nullptr;
  }
}

// Passes figures on to another sink under a fill mode of its own.
class TFillModeSink : public rtl::TInterfacedObject, public d2d::TGeometrySink {
 public:
  TFillModeSink(d2d::TGeometrySink& Target, d2d::D2D1_FILL_MODE Mode) : fTarget(&Target), fMode(Mode) {}
  // The mode streamed in by the source geometry is dropped for fMode; the figures pass unchanged.
  void SetFillMode(d2d::D2D1_FILL_MODE) override { fTarget->SetFillMode(fMode); }
  void BeginFigure(d2d::TD2D_POINT_2F Start, d2d::D2D1_FIGURE_BEGIN Begin) override {
    fTarget->BeginFigure(Start, Begin);
  }
  void AddLine(d2d::TD2D_POINT_2F Point) override { fTarget->AddLine(Point); }
  void AddBezier(const d2d::D2D1_BEZIER_SEGMENT& Bezier) override { fTarget->AddBezier(Bezier); }
  void AddArc(const d2d::D2D1_ARC_SEGMENT& Arc) override { fTarget->AddArc(Arc); }
  void EndFigure(d2d::D2D1_FIGURE_END End) override { fTarget->EndFigure(End); }
  d2d::HRESULT Close() override { return fTarget->Close(); }

 private:
  rtl::TRefPtr<d2d::TGeometrySink> fTarget;
  d2d::D2D1_FILL_MODE fMode;
};

}  // namespace

THtPathDX::THtPathDX(bool AForClip) : THtPath(AForClip) {
  fCustomPath = std::make_unique<THtCustomPath>(AForClip);
  OpenGeometry();
}

void THtPathDX::OpenGeometry() {
  Geometry = nullptr;
  Sink = nullptr;
  fClosed = false;
  d2d::TFactory* factory = DeviceFactory();
  if (!factory) return;
  rtl::TRefPtr<d2d::TPathGeometry> path;
  d2d::Check(factory->CreatePathGeometry(path));
  d2d::Check(path->Open(Sink));
  Geometry = path;
  // A new sink starts out in alternate mode, so only winding has to be set.
  if (fFillModeWindings) Sink->SetFillMode(d2d::D2D1_FILL_MODE::WINDING);
}

d2d::TGeometrySink* THtPathDX::OpenSink() const {
  return fClosed ? nullptr : Sink.Get();
}

void THtPathDX::Begin(float x, float y) {
  if (d2d::TGeometrySink* sink = OpenSink()) sink->BeginFigure(Point(x, y), d2d::D2D1_FIGURE_BEGIN::FILLED);
  // The state moves on even when no sink is open, so the flags and fCurrent hold for a path
  // without a factory too.
  fEmpty = fEnded = false;
  fCurrent = fFigureStart = {x, y};
}

// Direct2D takes segments only between BeginFigure and EndFigure, so a segment after an ended
// figure needs a new one, begun at fCurrent. An empty path has no such point and is left to the
// caller.
void THtPathDX::EnsureFigure() {
  if (!fEmpty && fEnded) Begin(fCurrent.X, fCurrent.Y);
}

void THtPathDX::LineOrBegin(float x, float y) {
  // On an empty path the point becomes the start of the first figure and no line is drawn.
  if (fEmpty) {
    Begin(x, y);
    return;
  }
  EnsureFigure();
  if (d2d::TGeometrySink* sink = OpenSink()) sink->AddLine(Point(x, y));
  fCurrent = {x, y};
}

// Const readers call this, so it may run many times: after the first, OpenSink answers null and
// the sink is not closed again. An open figure is ended first, as Direct2D refuses to close a sink
// inside a figure.
void THtPathDX::End() const {
  if (d2d::TGeometrySink* sink = OpenSink()) {
    if (!fEnded) sink->EndFigure(d2d::D2D1_FIGURE_END::OPEN);
    // Set before Close, so a Close that raises is not tried a second time.
    fClosed = true;
    d2d::Check(sink->Close());
  }
  fEnded = true;
}

const d2d::TGeometry* THtPathDX::EndedGeometry() const {
  End();
  return Geometry.Get();
}

void THtPathDX::SetFillModeWinding(bool Value) {
  if (Value == fFillModeWindings) return;
  THtPath::SetFillModeWinding(Value);
  const d2d::D2D1_FILL_MODE mode = Value ? d2d::D2D1_FILL_MODE::WINDING : d2d::D2D1_FILL_MODE::ALTERNATE;
  // An open sink takes the new mode directly; a closed geometry cannot change and is streamed into
  // a new one instead.
  if (d2d::TGeometrySink* sink = OpenSink())
    sink->SetFillMode(mode);
  else if (fClosed)
    RefillClosedGeometry(mode);
  fCustomPath->SetFillModeWinding(Value);
}

void THtPathDX::RefillClosedGeometry(d2d::D2D1_FILL_MODE Mode) {
  d2d::TFactory* factory = DeviceFactory();
  if (!factory || !Geometry) return;
  rtl::TRefPtr<d2d::TPathGeometry> path;
  d2d::Check(factory->CreatePathGeometry(path));
  rtl::TRefPtr<d2d::TGeometrySink> sink;
  d2d::Check(path->Open(sink));
  rtl::TRefPtr<TFillModeSink> refill(new TFillModeSink(*sink, Mode));
  d2d::Check(Geometry->Stream(*refill, nullptr));
  // Replaced only once the stream has succeeded, so a raise above keeps the old geometry. Clones
  // that share the old one are not touched.
  Geometry = path;
}

void THtPathDX::Clear() {
  fCustomPath->Clear();
  // A path both empty and open is as good as new. An empty one that Clone has closed still needs a
  // new sink.
  if (fEmpty && !fClosed) return;
  End();
  OpenGeometry();
  fEmpty = true;
  fEnded = true;
}

THtPath* THtPathDX::Clone() const {
  // A closed geometry no longer changes, so both paths can share it. The source pays for that: it
  // takes no more segments either until it is cleared.
  End();
  auto* copy = static_cast<THtPathDX*>(StaticClass().Create(fForClip));
  copy->fFillModeWindings = fFillModeWindings;
  copy->Geometry = Geometry;
  copy->Sink = Sink;
  copy->fEmpty = fEmpty;
  copy->fClosed = fClosed;
  copy->fCurrent = fCurrent;
  copy->fFigureStart = fFigureStart;
  copy->fCustomPath->Recs = fCustomPath->Recs;
  copy->fCustomPath->SetFillModeWinding(fFillModeWindings);
  return copy;
}

void THtPathDX::EndFigureClosed() {
  if (fEnded) return;
  if (d2d::TGeometrySink* sink = OpenSink()) sink->EndFigure(d2d::D2D1_FIGURE_END::CLOSED);
  fEnded = true;
  // A closed figure ends where it began, so the next segment starts there through EnsureFigure.
  fCurrent = fFigureStart;
}

void THtPathDX::CloseFigure() {
  EndFigureClosed();
  THtPath::CloseFigure();
  fCustomPath->CloseFigure();
}

void THtPathDX::MoveTo(float cx, float cy) {
  if (!fEnded)
    if (d2d::TGeometrySink* sink = OpenSink()) sink->EndFigure(d2d::D2D1_FIGURE_END::OPEN);
  Begin(cx, cy);
  fCustomPath->MoveTo(cx, cy);
}

void THtPathDX::LineTo(float x, float y) {
  LineOrBegin(x, y);
  fCustomPath->LineTo(x, y);
}

void THtPathDX::AddLine(float x1, float y1, float x2, float y2) {
  // The first point counts only on an empty path; otherwise the line runs from fCurrent to the
  // second point.
  if (fEmpty) Begin(x1, y1);
  LineOrBegin(x2, y2);
  fCustomPath->AddLine(x1, y1, x2, y2);
}

void THtPathDX::AddArc(float x, float y, float w, float h, float StartAngle, float SweepAngle,
                       float /*Width*/) {
  // Written as a negation so that NaN sizes land here too. LineTo records the point on fCustomPath
  // itself.
  if (!(w > 0) || !(h > 0)) {
    LineTo(x, y);
    return;
  }
  // For a box (0, 0, 20, 10), start 0 and sweep 90, the centre is (10, 5), the arc starts at (20,
  // 5) and ends at (10, 10), clockwise and small. The start point is joined to an existing path by
  // a line.
  const double rx = w / 2.0, ry = h / 2.0, cx = x + rx, cy = y + ry;
  const TD2D_POINT_2F start = PointOnEllipse(cx, cy, rx, ry, StartAngle);
  const TD2D_POINT_2F end = PointOnEllipse(cx, cy, rx, ry, double(StartAngle) + SweepAngle);
  LineOrBegin(start.x, start.y);
  if (d2d::TGeometrySink* sink = OpenSink())
    sink->AddArc(
        {end,
         {float(rx), float(ry)},
         0,
         SweepAngle > 0 ? d2d::D2D1_SWEEP_DIRECTION::CLOCKWISE : d2d::D2D1_SWEEP_DIRECTION::COUNTER_CLOCKWISE,
         std::abs(SweepAngle) >= 180 ? d2d::D2D1_ARC_SIZE::LARGE : d2d::D2D1_ARC_SIZE::SMALL});
  fCurrent = {end.x, end.y};
  fCustomPath->AddArc(x, y, w, h, StartAngle, SweepAngle, 1);
}

void THtPathDX::AddRectangle(float x, float y, float w, float h) {
  if (d2d::TGeometrySink* sink = OpenSink()) sink->SetFillMode(d2d::D2D1_FILL_MODE::WINDING);
  if (fEmpty) Begin(x, y);
  for (const rtl::TPointF corner : {rtl::TPointF{x + w, y}, {x + w, y + h}, {x, y + h}, {x, y}})
    LineOrBegin(corner.X, corner.Y);
  EndFigureClosed();
  // Closes the sink, so the geometry takes no more figures after a rectangle until Clear.
  End();
  fCustomPath->AddRectangle(x, y, w, h);
}

void THtPathDX::AddRoundRect(float x, float y, float w, float h, float RadiusX, float RadiusY) {
  // Closed first, because the ready-made rounded rectangle below takes the place of the whole
  // geometry and has no sink to add to.
  End();
  if (d2d::TFactory* factory = Geometry ? DeviceFactory() : nullptr) {
    rtl::TRefPtr<d2d::TRoundedRectangleGeometry> rounded;
    d2d::Check(factory->CreateRoundedRectangleGeometry({{x, y, x + w, y + h}, RadiusX, RadiusY}, rounded));
    Geometry = rounded;
  }
  fEmpty = false;
  fCustomPath->AddRoundRect(x, y, w, h, RadiusX, RadiusY);
}

void THtPathDX::AddBeziers(const TPointFArray& Points) {
  if (Points.empty()) return;
  if (fEmpty) Begin(Points[0].X, Points[0].Y);
  EnsureFigure();
  d2d::TGeometrySink* sink = OpenSink();
  // Each curve takes three points and starts at the current one; Points[0] is used only to begin
  // an empty path. Seven points give two curves, six give one and the last two are dropped.
  for (size_t i = 1; i + 2 < Points.size(); i += 3) {
    if (sink)
      sink->AddBezier({Point(Points[i].X, Points[i].Y), Point(Points[i + 1].X, Points[i + 1].Y),
                       Point(Points[i + 2].X, Points[i + 2].Y)});
    fCurrent = Points[i + 2];
  }
  fCustomPath->AddBeziers(Points);
}

void THtPathDX::AddPath(const THtPath& APath) {
  fCustomPath->AddPath(APath);
  const auto* other = dynamic_cast<const THtPathDX*>(&APath);
  // A path added to itself stops here: EndedGeometry would close the very sink that is to be
  // written to.
  if (!other || other == this) return;
  const d2d::TGeometry* geometry = other->EndedGeometry();
  d2d::TGeometrySink* sink = OpenSink();
  if (!geometry || !sink || other->fEmpty) return;
  rtl::TRefPtr<d2dcanvas::TFigureRelay> relay = new d2dcanvas::TFigureRelay(*sink, !fEmpty && !fEnded);
  d2d::Check(geometry->Stream(*relay, nullptr));
  if (!relay->AnyFigure()) return;
  // The relay's last position and figure state are taken over, so segments added next go on from
  // the streamed figures.
  fEnded = relay->Finish();
  fEmpty = false;
  fCurrent = {relay->Current().x, relay->Current().y};
  fFigureStart = {relay->FigureStart().x, relay->FigureStart().y};
}

void THtPathDX::GetBounds(rtl::TRectF& R, const THtMatrix* M) const {
  R = {};
  // An empty path answers without ending, so it can still be built.
  if (fEmpty) return;
  const d2d::TGeometry* geometry = EndedGeometry();
  if (!geometry) return;
  const d2d::TD2D_MATRIX_3X2_F matrix = M ? DXMatrixOf(*M) : d2d::TD2D_MATRIX_3X2_F{};
  d2d::TD2D_RECT_F bounds;
  d2d::Check(geometry->GetBounds(&matrix, bounds));
  R = {bounds.left, bounds.top, bounds.right, bounds.bottom};
}

void THtPathDX::Transform(const THtMatrix& M) {
  fCustomPath->Transform(M);
  // Ends the path, then streams it through the matrix into a new geometry, so clones sharing the
  // old one keep theirs unmapped.
  const d2d::TGeometry* geometry = EndedGeometry();
  d2d::TFactory* factory = geometry ? DeviceFactory() : nullptr;
  if (!factory) return;
  rtl::TRefPtr<d2d::TPathGeometry> mapped;
  rtl::TRefPtr<d2d::TGeometrySink> sink;
  d2d::Check(factory->CreatePathGeometry(mapped));
  d2d::Check(mapped->Open(sink));
  const d2d::TD2D_MATRIX_3X2_F matrix = DXMatrixOf(M);
  d2d::Check(geometry->Stream(*sink, &matrix));
  Geometry = mapped;
  Sink = sink;
  fClosed = true;
  const rtl::TPointF current = M.TransformPoint(fCurrent);
  fCurrent = current;
}

}  // namespace vexo
