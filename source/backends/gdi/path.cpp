/*
 * Keeps its figures twice: in fGPath with float coordinates for GDI+, and as integer points
 * recorded in a GDI path bracket on a private DC. Methods that add figures fetch that DC through
 * Changing(), which drops cached results and, if the bracket was closed, opens it again on the
 * recorded points. Readers go through ReadRecord(), which closes the bracket and keeps the points
 * in fRecord until the next change. Rectangles and round rectangles can also be marked, so that
 * ReplayInto repeats them as one GDI call instead of as points.
 */
#include "vexo/backends/gdi/path.h"

#include <algorithm>
#include <cmath>

#include "backends/gdi/support.h"
#include "vexo/core/base/string_utils.h"
#include "vexo/gdi/errors.h"
#include "vexo/gdi/path.h"
#include "vexo/gdi/shapes.h"
#include "vexo/rtl/exceptions.h"
#include "vexo/rtl/formatfloat.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/style/draw/matrix.h"

namespace vexo {

VEXO_IMPLEMENT_CLASS_OF(THtPathGDI, THtPath, THtPathClass)

using gdicanvas::Check;
using gdicanvas::PointAt;
using gdicanvas::Round;

namespace {

// A line from the facade path's last point, which continues its figure.
void LineOn(gdip::TGraphicsPath& Path, float x, float y) {
  // An empty path has no last point, so the line then starts and ends at x, y.
  const rtl::TPointF from = Path.Points().empty() ? rtl::TPointF{x, y} : Path.Points().back();
  Path.AddLine(from.X, from.Y, x, y);
}

// Four lines and four quarter arcs of ew x eh on half-pixel coordinates, closed.
void AddRoundRectFigure(gdip::TGraphicsPath& Path, float x, float y, float w, float h, float RadiusX,
                        float RadiusY, float ew, float eh) {
  // With x 10 and w 100 the sides lie at 9.5 and 109.5.
  const float l = x - 0.5f, t = y - 0.5f, r = x + w - 0.5f, b = y + h - 0.5f;
  Path.StartFigure();
  Path.AddLine(l + RadiusX, t, r - RadiusX, t);
  // Angles run clockwise from +x, so 270 is the top: this arc turns the top right corner, and the
  // next ones follow clockwise.
  Path.AddArc(r - ew, t, ew, eh, 270, 90);
  LineOn(Path, r, b - RadiusY);
  Path.AddArc(r - ew, b - eh, ew, eh, 360, 90);
  LineOn(Path, l + RadiusX, b);
  Path.AddArc(l, b - eh, ew, eh, 90, 90);
  LineOn(Path, l, b - RadiusY);
  Path.AddArc(l, t, ew, eh, 180, 90);
  Path.CloseFigure();
}

// The bracket of DC started again on Data's points, the current position put at Position.
void Rerecord(gdi::TDC& DC, const gdi::TPathData& Data, const rtl::TPoint& Position) {
  Check(gdi::BeginPath(DC));
  if (!Data.Points.empty()) Check(gdi::PolyDraw(DC, Data.Points, Data.Types));
  // Comes last because PolyDraw moves the current position itself.
  DC.MoveToEx(Position.X, Position.Y);
}

// The point is a row vector times the matrix, with m31 and m32 as the translation. X 3 with m11 2,
// m21 0 and m31 0.5 gives 6.5, which rounds to the even 6.
rtl::TPoint Mapped(const THtMatrixData& M, const rtl::TPoint& P) {
  return {Round(P.X * double{M.m11} + P.Y * double{M.m21} + M.m31),
          Round(P.X * double{M.m12} + P.Y * double{M.m22} + M.m32)};
}

// At most three decimals and no trailing zeros: 1.5 stays 1.5 and 2 has no decimal point.
void AppendNumber(String& Text, float Value) {
  Text += rtl::FormatFloat(u"0.###", Value);
}

void AppendPoint(String& Text, const rtl::TPointF& P) {
  AppendNumber(Text, P.X);
  Text += u' ';
  AppendNumber(Text, P.Y);
}

}  // namespace

THtPathGDI::THtPathGDI(bool AForClip)
    : THtPath(AForClip), fTempDC(gdi::TDC::CreateScreenCompatible()), fCD(AForClip ? 1 : 0) {
  // In compatible mode GDI leaves out the right and bottom edges of a rectangle. Clip paths add
  // fCD, which is 1, to get them back: a right side of 10 is passed as 11 and recorded at 10.
  fTempDC->SetGraphicsMode(gdi::TGraphicsMode::Compatible);
  fTempDC->SetArcDirection(gdi::TArcDirection::Clockwise);
  // The bracket is open from the start, so figures can be added without a call to BeginPath.
  Check(gdi::BeginPath(*fTempDC));
}

THtPathGDI::~THtPathGDI() = default;

// Must be called before anything is added. It invalidates the hit region and the record, and
// forgets a pending MoveTo, so LineTo reads fMoved first and MoveTo sets it afterwards.
gdi::TDC& THtPathGDI::Changing() {
  fMoved = false;
  fRegion.reset();
  fEnded = false;
  // A closed bracket takes no more figures, so a new one is opened and fRecord, which is current
  // while the bracket is closed, is drawn into it.
  if (fBracketClosed) Rerecord(*fTempDC, fRecord, fTempDC->CurrentPosition());
  fBracketClosed = false;
  fRecordRead = false;
  return *fTempDC;
}

// With the flag cleared first, Changing() does not replay the old points. The caller has to open
// the new bracket itself, as Clear, Clone and Transform do.
gdi::TDC& THtPathGDI::Restarting() {
  fBracketClosed = false;
  return Changing();
}

// Without a mark ReplayInto plays the recorded points. Lines, arcs and curves call this because
// one rectangle call cannot stand for them.
void THtPathGDI::ClearMarks() {
  fIsRect = false;
  fIsRoundRect = false;
}

void THtPathGDI::Mark(bool RoundRect, const rtl::TRect& R, int32_t RadiusX, int32_t RadiusY) {
  if (fIsRect || fIsRoundRect) return;
  fIsRect = !RoundRect;
  fIsRoundRect = RoundRect;
  fRect = R;
  fRadiusX = RadiusX;
  fRadiusY = RadiusY;
}

// Const because readers need it; what it sets is a cache. A second call without a change in
// between returns at once.
void THtPathGDI::ReadRecord() const {
  if (fRecordRead) return;
  gdi::TDC& dc = *fTempDC;
  Check(gdi::EndPath(dc));
  // GetPath gives the number of points, or a negative number on failure, so the 0 of an empty path
  // passes.
  Check(gdi::GetPath(dc, fRecord) >= 0);
  // The bracket opens again on these points when something is added.
  fBracketClosed = true;
  fRecordRead = true;
}

void THtPathGDI::SetFillModeWinding(bool Value) {
  THtPath::SetFillModeWinding(Value);
  fGPath.SetFillMode(Value ? gdip::TFillMode::Winding : gdip::TFillMode::Alternate);
  // The region depends on the fill mode but the recorded points do not, so the bracket is left
  // alone.
  fRegion.reset();
}

// Allowed only while fEnded holds. EndPath sets it and the next change clears it, so two calls
// without an EndPath between them raise.
void THtPathGDI::BeginPath() {
  if (!fEnded) throw rtl::Exception("Duplicate call to BeginPath");
  Clear();
}

void THtPathGDI::EndPath() {
  ReadRecord();
  fEnded = true;
}

void THtPathGDI::Clear() {
  gdi::TDC& dc = Restarting();
  fGPath.Reset();
  fRecord = {};
  Check(gdi::BeginPath(dc));
  // The empty fRecord already matches the new bracket, so readers need not close it.
  fRecordRead = true;
  ClearMarks();
  fHasCurves = false;
  // The next arc or curve moves to its own start instead of drawing a line to it.
  first = true;
}

THtPath* THtPathGDI::Clone() const {
  // Created through the object's own class, with the same clip setting, which decides fCD.
  auto* copy = static_cast<THtPathGDI*>(Meta().Create(fForClip));
  copy->SetFillModeWinding(fFillModeWindings);
  copy->fGPath = fGPath;
  ReadRecord();
  // The bracket opened by the copy's constructor is replaced by one holding these points, and the
  // current position is carried over so that a later line continues from the same place.
  Rerecord(copy->Restarting(), fRecord, fTempDC->CurrentPosition());
  copy->first = first;
  copy->fIsRect = fIsRect;
  copy->fIsRoundRect = fIsRoundRect;
  copy->fRect = fRect;
  copy->fRadiusX = fRadiusX;
  copy->fRadiusY = fRadiusY;
  return copy;
}

void THtPathGDI::CloseFigure() {
  fGPath.CloseFigure();
  Check(gdi::CloseFigure(Changing()));
}

void THtPathGDI::MoveTo(float cx, float cy) {
  // Has to come before fMoved is set below, because it clears that flag.
  gdi::TDC& dc = Changing();
  // Only remembered, as the GDI record does: the next line starts a figure there.
  fGPath.StartFigure();
  fMovedTo = {cx, cy};
  fMoved = true;
  dc.MoveToEx(MathRound(cx), MathRound(cy));
}

void THtPathGDI::LineTo(float x, float y) {
  // Read before Changing() clears it.
  const bool moved = fMoved;
  gdi::TDC& dc = Changing();
  const rtl::TPointF from = moved || fGPath.Points().empty() ? fMovedTo : fGPath.Points().back();
  fGPath.AddLine(from.X, from.Y, x, y);
  ClearMarks();
  // Horizontal and vertical lines leave fHasCurves alone: (0, 0) to (10, 0) does not set it, (0,
  // 0) to (10, 5) does.
  if (from.X != x && from.Y != y) fHasCurves = true;
  Check(gdi::LineTo(dc, MathRound(x), MathRound(y)));
  first = false;
}

void THtPathGDI::AddLine(float x1, float y1, float x2, float y2) {
  gdi::TDC& dc = Changing();
  fGPath.AddLine(x1, y1, x2, y2);
  ClearMarks();
  if (x1 != x2 && y1 != y2) fHasCurves = true;
  dc.MoveToEx(MathRound(x1), MathRound(y1));
  Check(gdi::LineTo(dc, MathRound(x2), MathRound(y2)));
  first = false;
}

void THtPathGDI::AddArc(float x, float y, float w, float h, float StartAngle, float SweepAngle, float) {
  gdi::TDC& dc = Changing();
  fGPath.AddArc(x, y, w, h, StartAngle, SweepAngle);
  ClearMarks();
  fHasCurves = true;
  // With x 0, a width of 10 gives 4.5 and so the even 4, and a width of 11 gives 5.
  const int32_t cx = Round(x + w / 2.0 - 0.5);
  const int32_t cy = Round(y + h / 2.0 - 0.5);
  if (w == h) {
    // A width of 10 gives 4.9 and so 5. The lower bound of 0 matters because the radius is cast to
    // unsigned below.
    const int32_t radius = std::max(Round(w / 2.0 - 0.1), 0);
    const rtl::TPoint start = PointAt(cx, cy, radius, StartAngle);
    if (first) dc.MoveToEx(start.X, start.Y);
    // AngleArc measures angles counterclockwise, hence the changed signs.
    Check(gdi::AngleArc(dc, cx, cy, static_cast<uint32_t>(radius), -StartAngle, -SweepAngle));
  } else {
    // ArcTo takes from the start and end points only their direction from the centre, so one
    // radius serves both axes.
    const int32_t radius = Round(std::max(w, h) / 2.0);
    const rtl::TPoint start = PointAt(cx, cy, radius, StartAngle);
    const rtl::TPoint end = PointAt(cx, cy, radius, double{StartAngle} + SweepAngle);
    // Without a figure before it, the arc starts its own instead of joining the current position.
    if (first) dc.MoveToEx(start.X, start.Y);
    dc.SetArcDirection(SweepAngle >= 0 ? gdi::TArcDirection::Clockwise
                                       : gdi::TArcDirection::CounterClockwise);
    const bool drawn = gdi::ArcTo(dc, Round(x - 0.01), Round(y - 0.01), Round(x + w - 0.01),
                                  Round(y + h - 0.01), start.X, start.Y, end.X, end.Y);
    // Rectangles record in the direction of the arc: they keep running clockwise.
    dc.SetArcDirection(gdi::TArcDirection::Clockwise);
    // Tested only now, so that a failed arc does not leave the DC running counterclockwise.
    Check(drawn);
  }
  first = false;
}

void THtPathGDI::AddRectangle(float x, float y, float w, float h) {
  gdi::TDC& dc = Changing();
  fGPath.AddRectangle({x, y, x + w, y + h});
  // Edges are rounded, not sizes, so boxes that touch still touch: one ending at 10.6 and one
  // starting there both use 11.
  const rtl::TRect r{Round(x), Round(y), Round(x + w), Round(y + h)};
  Check(gdi::Rectangle(dc, r.Left, r.Top, r.Right + fCD, r.Bottom + fCD));
  Mark(false, r, 0, 0);
  first = false;
}

void THtPathGDI::AddRoundRect(float x, float y, float w, float h, float RadiusX, float RadiusY) {
  gdi::TDC& dc = Changing();
  fHasCurves = true;
  // Corner diameters are capped at the side: w 20 with RadiusX 15 gives 20. When both axes reach
  // the full side, the shape is an ellipse.
  const float ew = 2 * std::min(RadiusX, w / 2);
  const float eh = 2 * std::min(RadiusY, h / 2);
  if (w == ew && h == eh)
    fGPath.AddEllipse(x, y, w, h);
  else
    AddRoundRectFigure(fGPath, x, y, w, h, RadiusX, RadiusY, ew, eh);
  // The 0.01 makes halves round down: 11.5 gives 11, where rounding to even would give 12.
  const rtl::TRect r{Round(x - 0.01), Round(y - 0.01), Round(x + w - 0.01), Round(y + h - 0.01)};
  // RoundRect takes the width and height of the corner ellipse, which are twice the radii.
  const int32_t corner_w = Round(2.0 * RadiusX);
  const int32_t corner_h = Round(2.0 * RadiusY);
  Check(gdi::RoundRect(dc, r.Left, r.Top, r.Right + fCD, r.Bottom + fCD, corner_w, corner_h));
  Mark(true, r, corner_w, corner_h);
  first = false;
}

void THtPathGDI::AddBeziers(const TPointFArray& Points) {
  // Returns before Changing(), so an empty list keeps the cached region and record.
  if (Points.empty()) return;
  gdi::TDC& dc = Changing();
  fGPath.AddBeziers(Points);
  ClearMarks();
  fHasCurves = true;
  std::vector<rtl::TPoint> rounded;
  rounded.reserve(Points.size());
  for (const rtl::TPointF& p : Points)
    rounded.push_back({Round(p.X), Round(p.Y)});
  // In a figure already begun, the first point is joined by a line.
  if (first)
    dc.MoveToEx(rounded[0].X, rounded[0].Y);
  else
    Check(gdi::LineTo(dc, rounded[0].X, rounded[0].Y));
  // PolyBezierTo starts at the current position, so the first point is left out.
  if (rounded.size() > 1) Check(gdi::PolyBezierTo(dc, std::span(rounded).subspan(1)));
  first = false;
}

void THtPathGDI::AddPath(const THtPath& APath) {
  // A path of another back-end has no GDI record to read and is ignored.
  const auto* other = dynamic_cast<const THtPathGDI*>(&APath);
  if (!other) return;
  // Its own figures are read from a copy: adding them changes what they are read from.
  if (other == this) {
    const std::unique_ptr<THtPath> copy(Clone());
    AddPath(*copy);
    return;
  }
  // Asked before the other path's points arrive.
  const bool wasEmpty = Empty();
  const std::vector<rtl::TPoint>& points = other->Points();
  const std::vector<uint8_t>& types = other->PointTypes();
  gdi::TDC& dc = Changing();
  fGPath.AddPath(other->fGPath, true);
  fHasCurves = fHasCurves || other->fHasCurves;
  if (!points.empty()) Check(gdi::PolyDraw(dc, points, types));
  // The other path's shape stands for this one only when this one held nothing else.
  if (wasEmpty) {
    fIsRect = other->fIsRect;
    fIsRoundRect = other->fIsRoundRect;
    fRect = other->fRect;
    fRadiusX = other->fRadiusX;
    fRadiusY = other->fRadiusY;
  } else if (!other->fIsRect && !other->fIsRoundRect) {
    ClearMarks();
  }
  first = false;
}

// The box covers the recorded integer points, curve control points included, so it can be larger
// than the visible curve. The matrix is not used.
void THtPathGDI::GetBounds(rtl::TRectF& R, const THtMatrix*) const {
  const std::vector<rtl::TPoint>& points = Points();
  if (points.empty()) {
    R = {};
    return;
  }
  // Starts at the first point; starting at zero would pull the origin into the box.
  rtl::TRect box{points[0].X, points[0].Y, points[0].X, points[0].Y};
  for (const rtl::TPoint& p : points) {
    box.Left = std::min(box.Left, p.X);
    box.Top = std::min(box.Top, p.Y);
    box.Right = std::max(box.Right, p.X);
    box.Bottom = std::max(box.Bottom, p.Y);
  }
  R = {float(box.Left), float(box.Top), float(box.Right), float(box.Bottom)};
}

void THtPathGDI::Transform(const THtMatrix& M) {
  const THtMatrixData m = HtMatrixDataOf(M);
  fGPath.Transform(gdip::TMatrix(m.m11, m.m12, m.m21, m.m22, m.m31, m.m32));
  ReadRecord();
  gdi::TPathData mapped = fRecord;
  for (rtl::TPoint& p : mapped.Points)
    p = Mapped(m, p);
  gdi::TDC& dc = Restarting();
  // The current position is mapped as well, so the next line continues from the moved end.
  Rerecord(dc, mapped, Mapped(m, dc.CurrentPosition()));
  // The marked rectangle holds the old coordinates, so replaying has to use the mapped points.
  ClearMarks();
  // Rotation or shear turns horizontal and vertical edges into slanted ones.
  if (m.m12 != 0 || m.m21 != 0) fHasCurves = true;
}

// Written from the float path, not from the rounded record. A closed triangle reads M0 0L10 0L10
// 5Z.
String THtPathGDI::AsString() const {
  const std::vector<rtl::TPointF>& points = fGPath.Points();
  const std::vector<uint8_t>& types = fGPath.Types();
  String text;
  for (size_t i = 0; i < points.size(); ++i) {
    switch (types[i] & gdip::PathPointTypeMask) {
      case gdip::PathPointStart:
        text += u'M';
        AppendPoint(text, points[i]);
        break;
      case gdip::PathPointBezier:
        // A curve takes three points; with fewer left the text ends here.
        if (i + 2 >= points.size()) return text;
        text += u'C';
        AppendPoint(text, points[i]);
        for (size_t j = i + 1; j <= i + 2; ++j) {
          text += u' ';
          AppendPoint(text, points[j]);
        }
        i += 2;
        break;
      default:
        text += u'L';
        AppendPoint(text, points[i]);
        break;
    }
    // The close flag sits on a figure's last point, which for a curve is the third, so this test
    // follows the skip above.
    if (types[i] & gdip::PathPointClose) text += u'Z';
  }
  return text;
}

// With OpenBracket false the shape goes straight to DC, for example into a bracket the caller has
// opened. An empty path leaves DC untouched.
void THtPathGDI::ReplayInto(gdi::TDC& DC, bool OpenBracket) const {
  ReadRecord();
  if (fRecord.Points.empty()) return;
  if (OpenBracket) Check(gdi::BeginPath(DC));
  if (fIsRect)
    Check(gdi::Rectangle(DC, fRect.Left, fRect.Top, fRect.Right, fRect.Bottom));
  else if (fIsRoundRect)
    Check(gdi::RoundRect(DC, fRect.Left, fRect.Top, fRect.Right, fRect.Bottom, fRadiusX, fRadiusY));
  else
    Check(gdi::PolyDraw(DC, fRecord.Points, fRecord.Types));
  if (OpenBracket) Check(gdi::EndPath(DC));
}

// Built on first use and kept until the path or its fill mode changes.
const gdi::TRegion& THtPathGDI::HitRegion() const {
  if (fRegion) return *fRegion;
  if (Empty()) return fRegion.emplace();
  const std::unique_ptr<gdi::TDC> dc = gdi::TDC::CreateScreenCompatible();
  // PathToRegion uses the fill mode of the DC, so it is set before the conversion.
  dc->SetPolyFillMode(fFillModeWindings ? gdi::TPolyFillMode::Winding : gdi::TPolyFillMode::Alternate);
  ReplayInto(*dc, true);
  std::optional<gdi::TRegion> region = gdi::PathToRegion(*dc);
  if (!region) gdi::RaiseLastOSError();
  return fRegion.emplace(std::move(*region));
}

// The reference leads into the cached record, whose contents are replaced when it is read again
// after a change.
const std::vector<rtl::TPoint>& THtPathGDI::Points() const {
  ReadRecord();
  return fRecord.Points;
}

const std::vector<uint8_t>& THtPathGDI::PointTypes() const {
  ReadRecord();
  return fRecord.Types;
}

}  // namespace vexo
