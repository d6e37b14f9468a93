/*
 * Records path commands as a list of records and later measures, transforms or draws them, or
 * writes them as SVG path text. Building a path only appends records; the methods that read them
 * walk the list in order and check that a record has enough points before indexing into it. Order
 * matters, because a line starts at the point that the records before it reached. Arcs are kept as
 * a box with polar angles in degrees, which are turned into the ellipse's parametric angle only
 * when a point on the curve is needed.
 */
#include "vexo/style/draw/custom_path.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "vexo/gfx/arc_bezier.h"
#include "vexo/style/draw/canvas.h"
#include "vexo/style/draw/matrix.h"
#include "vexo/style/draw/svg_writer.h"

namespace vexo {

VEXO_IMPLEMENT_CLASS_OF(THtCustomPath, THtPath, THtPathClass)

namespace {

constexpr double kCustomPathDegree = std::numbers::pi / 180;

// The point of the ellipse in the box (x, y, w, h) at the parametric angle t (radians).
rtl::TPointF CustomPathEllipsePoint(float x, float y, float w, float h, double t) {
  return {static_cast<float>(x + w / 2.0 + w / 2.0 * std::cos(t)),
          static_cast<float>(y + h / 2.0 + h / 2.0 * std::sin(t))};
}

// Sets the centre and radii from a box's corner and size; the angles are left to the caller.
gfx::TEllipseArc CustomPathBoxArc(const rtl::TPointF& Origin, const rtl::TPointF& Size) {
  gfx::TEllipseArc Arc;
  Arc.RadiusX = Size.X / 2.0;
  Arc.RadiusY = Size.Y / 2.0;
  Arc.CenterX = Origin.X + Arc.RadiusX;
  Arc.CenterY = Origin.Y + Arc.RadiusY;
  return Arc;
}

// Writes path data, opening with "M" where a point would otherwise come first.
class TCustomPathWriter {
 public:
  String Text() const { return W.AsString(); }

  void Point(bool Line, const rtl::TPointF& A) {
    if (Line && HasPoint)
      W.LineTo(A.X, A.Y);
    else
      W.Move(A.X, A.Y);
    HasPoint = true;
  }

  void Curve(const TPointFArray& Points) {
    // The first point is the start and each segment adds three, so 7 points give 2 segments.
    // Points after the last whole segment are dropped.
    const size_t Segments = Points.empty() ? 0 : (Points.size() - 1) / 3;
    if (Segments == 0) return;
    // The start is written only when no point came before; otherwise the curve is taken to begin
    // at the point already reached.
    if (!HasPoint) Point(false, Points[0]);
    W.S(u"C");
    for (size_t i = 1; i <= 3 * Segments; ++i)
      W.FS(Points[i].X).FS(Points[i].Y);
  }

  // The arc of the ellipse in the box (x, y, w, h) from the polar angle a0 sweeping `sweep`
  // degrees, joined to the point before it by a line.
  void Arc(float x, float y, float w, float h, double a0, double sweep) {
    if (!std::isfinite(a0) || !std::isfinite(sweep)) return;
    Point(true, ArcPoint(x, y, w, h, a0));
    // One arc whose ends coincide draws nothing: a whole turn goes as two halves.
    if (std::abs(sweep) >= 360) {
      // A sweep of 450 becomes two halves, ending at a0 + 180 and a0 + 360, and then an arc of 90.
      // A sweep of 720 leaves no remainder and stops after the halves, since further turns would
      // only retrace them.
      const double half = sweep < 0 ? -180 : 180;
      ArcTo(x, y, w, h, a0 + half, half);
      ArcTo(x, y, w, h, a0 + 2 * half, half);
      a0 += 2 * half;
      sweep = std::fmod(sweep, 360.0);
      if (sweep == 0) return;
    }
    ArcTo(x, y, w, h, a0 + sweep, sweep);
  }

  void Close() {
    // SVG path data cannot begin with a close, so one that comes before any point is dropped.
    if (HasPoint) W.Z();
  }

 private:
  THtSVGWriter W{1024};
  bool HasPoint = false;

  // The ellipse point at the polar angle `angle` (degrees).
  static rtl::TPointF ArcPoint(float x, float y, float w, float h, double angle) {
    return CustomPathEllipsePoint(x, y, w, h,
                                  THtPathClass::XCircle(angle * kCustomPathDegree, w / 2.0, h / 2.0));
  }

  void ArcTo(float x, float y, float w, float h, double end, double sweep) {
    const rtl::TPointF E = ArcPoint(x, y, w, h, end);
    // Two points and two radii allow several arcs, and the flags pick one: the large arc above 180
    // degrees, and the direction of growing angles unless the sweep is negative.
    W.Arc(w / 2.0, h / 2.0, 0, std::abs(sweep) > 180, sweep >= 0, E.X, E.Y);
  }
};

void CustomPathWiden(rtl::TRectF& R, const rtl::TPointF& A) {
  R.Left = std::min(R.Left, A.X);
  R.Top = std::min(R.Top, A.Y);
  R.Right = std::max(R.Right, A.X);
  R.Bottom = std::max(R.Bottom, A.Y);
}

}  // namespace

THtPath* THtCustomPath::Clone() const {
  auto* Copy = static_cast<THtCustomPath*>(Meta().Create(false));
  // The records are copied by value, points included, so later changes to one path leave the other
  // alone.
  Copy->Recs = Recs;
  return Copy;
}

PHtPathRec THtCustomPath::Add() {
  Recs.emplace_back();
  // The pointer is good only until the next record is added, as a growing vector moves its
  // records.
  return &Recs.back();
}

void THtCustomPath::AddRec(THtPathRecKind Kind, TPointFArray Points) {
  PHtPathRec Rec = Add();
  Rec->Kind = Kind;
  Rec->Points = std::move(Points);
}

void THtCustomPath::StartFigure() {
  AddRec(prStartFigure, {});
}

void THtCustomPath::CloseFigure() {
  AddRec(prCloseFigure, {});
}

void THtCustomPath::MoveTo(float cx, float cy) {
  AddRec(prMoveTo, {{cx, cy}});
}

void THtCustomPath::LineTo(float x, float y) {
  AddRec(prLineTo, {{x, y}});
}

void THtCustomPath::AddArc(float x, float y, float w, float h, float StartAngle, float SweepAngle,
                           float /*Width*/) {
  // These pairs are not all points: the corner, the size, then the start and sweep angles in
  // degrees. Code that maps points must therefore treat arcs separately.
  AddRec(prArc, {{x, y}, {w, h}, {StartAngle, SweepAngle}});
}

void THtCustomPath::AddBeziers(const TPointFArray& Points) {
  AddRec(prCurveTo, Points);
}

void THtCustomPath::AddEllipse(float x, float y, float w, float h) {
  AddRec(prEllipse, {{x, y}, {w, h}});
}

void THtCustomPath::AddPath(const THtPath& APath) {
  const THtCustomPath* Source = nullptr;
  if (APath.ClassType()->InheritsFrom(&THtCustomPath::StaticClass()))
    Source = static_cast<const THtCustomPath*>(&APath);
  else
    Source = APath.CustomPath();
  // A path that is not a THtCustomPath and supplies none adds nothing.
  if (!Source) return;
  // A copy first: the source may be this path.
  std::vector<THtPathRec> Copies = Source->Recs;
  Recs.insert(Recs.end(), std::make_move_iterator(Copies.begin()), std::make_move_iterator(Copies.end()));
}

void THtCustomPath::GetBounds(rtl::TRectF& R, const THtMatrix* /*M*/) const {
  // The box starts inside out, so the first point sets all four sides. A path without points
  // leaves it so, with Left greater than Right, and callers must expect that.
  R = {2147483648.0f, 2147483648.0f, -2147483648.0f, -2147483648.0f};
  for (const THtPathRec& Rec : Recs) {
    switch (Rec.Kind) {
      case prMoveTo:
      case prLineTo:
      case prCurveTo:
        // A curve's control points count as well: the box may be larger than the curve, but it
        // still encloses it.
        for (const rtl::TPointF& A : Rec.Points)
          CustomPathWiden(R, A);
        break;
      case prArc:
      case prEllipse:
        if (Rec.Points.size() >= 2) {
          const rtl::TPointF& Origin = Rec.Points[0];
          const rtl::TPointF& Size = Rec.Points[1];
          // The ellipse's whole box counts, even if an arc sweeps only part of it.
          CustomPathWiden(R, Origin);
          CustomPathWiden(R, {Origin.X + Size.X, Origin.Y + Size.Y});
        }
        break;
      case prStartFigure:
      case prCloseFigure:
        break;
    }
  }
}

// A box with angles cannot describe a rotated or skewed ellipse, so arcs and ellipses are first
// turned into Bezier curves, whose points the matrix can map one by one. The path keeps the curves
// afterwards.
void THtCustomPath::Transform(const THtMatrix& M) {
  std::vector<THtPathRec> Result;
  Result.reserve(Recs.size());
  auto Emit = [&Result, &M](THtPathRecKind Kind, TPointFArray Points) {
    for (rtl::TPointF& A : Points)
      A = M.TransformPoint(A);
    Result.push_back({Kind, std::move(Points)});
  };
  for (THtPathRec& Rec : Recs) {
    if (Rec.Kind == prArc && Rec.Points.size() >= 3) {
      gfx::TEllipseArc Arc = CustomPathBoxArc(Rec.Points[0], Rec.Points[1]);
      const double a0 = Rec.Points[2].X * kCustomPathDegree;
      const double a1 = (Rec.Points[2].X + Rec.Points[2].Y) * kCustomPathDegree;
      Arc.StartAngle = gfx::EllipseRayToParameter(a0, Arc.RadiusX, Arc.RadiusY);
      Arc.SweepAngle = gfx::EllipseRayToParameter(a1, Arc.RadiusX, Arc.RadiusY) - Arc.StartAngle;
      TPointFArray Curve = gfx::ArcToBeziers(Arc);
      // The line joins the arc to the point before it, as the text writer does. It also takes its
      // copy of the first point before Curve is moved from.
      Emit(prLineTo, {Curve.front()});
      if (Curve.size() > 1) Emit(prCurveTo, std::move(Curve));
    } else if (Rec.Kind == prEllipse && Rec.Points.size() >= 2) {
      gfx::TEllipseArc Arc = CustomPathBoxArc(Rec.Points[0], Rec.Points[1]);
      Arc.SweepAngle = 2 * std::numbers::pi;
      TPointFArray Curve = gfx::ArcToBeziers(Arc);
      // An ellipse is a figure of its own, so it opens with a move instead of a joining line.
      Emit(prMoveTo, {Curve.front()});
      if (Curve.size() > 1) Emit(prCurveTo, std::move(Curve));
      Emit(prCloseFigure, {});
    } else {
      Emit(Rec.Kind, std::move(Rec.Points));
    }
  }
  Recs = std::move(Result);
}

String THtCustomPath::AsString() const {
  if (Recs.empty()) return {};
  TCustomPathWriter Writer;
  for (const THtPathRec& Rec : Recs) {
    switch (Rec.Kind) {
      case prMoveTo:
      case prLineTo:
        if (!Rec.Points.empty()) Writer.Point(Rec.Kind == prLineTo, Rec.Points[0]);
        break;
      case prCurveTo:
        Writer.Curve(Rec.Points);
        break;
      case prArc:
        if (Rec.Points.size() >= 3)
          Writer.Arc(Rec.Points[0].X, Rec.Points[0].Y, Rec.Points[1].X, Rec.Points[1].Y, Rec.Points[2].X,
                     Rec.Points[2].Y);
        break;
      case prCloseFigure:
        Writer.Close();
        break;
      case prStartFigure:
      case prEllipse:
        break;
    }
  }
  return Writer.Text();
}

void THtCustomPath::DrawPath(THtCanvas& Canvas, const THtPen& Pen) const {
  // A line without a point before it only moves.
  bool HasCurrent = false;
  rtl::TPointF Current;
  for (const THtPathRec& Rec : Recs) {
    switch (Rec.Kind) {
      case prMoveTo:
        if (Rec.Points.empty()) break;
        Current = Rec.Points[0];
        HasCurrent = true;
        break;
      case prLineTo:
        if (Rec.Points.empty()) break;
        if (HasCurrent) Canvas.DrawLine(Pen, Current.X, Current.Y, Rec.Points[0].X, Rec.Points[0].Y);
        Current = Rec.Points[0];
        HasCurrent = true;
        break;
      case prCurveTo:
        // Not drawn, but the next line starts where the curve ends.
        if (Rec.Points.empty()) break;
        Current = Rec.Points.back();
        HasCurrent = true;
        break;
      case prArc: {
        if (Rec.Points.size() < 3) break;
        const float x = Rec.Points[0].X, y = Rec.Points[0].Y, w = Rec.Points[1].X, h = Rec.Points[1].Y;
        const float StartAngle = Rec.Points[2].X, SweepAngle = Rec.Points[2].Y;
        Canvas.DrawArc(Pen, x, y, w, h, StartAngle, SweepAngle);
        const double End =
            THtPathClass::XCircle((StartAngle + SweepAngle) * kCustomPathDegree, w / 2.0, h / 2.0);
        // The arc's end becomes the current point, so that a following line starts there. For the
        // box (0, 0, 100, 50), a start of 0 and a sweep of 90, it is (50, 50).
        Current = CustomPathEllipsePoint(x, y, w, h, End);
        HasCurrent = true;
        break;
      }
      case prEllipse:
        if (Rec.Points.size() < 2) break;
        // Current is left alone: a line after the ellipse continues from the point reached before
        // it.
        Canvas.DrawEllipse(Pen, Rec.Points[0].X, Rec.Points[0].Y, Rec.Points[1].X, Rec.Points[1].Y);
        break;
      case prStartFigure:
      case prCloseFigure:
        break;
    }
  }
}

}  // namespace vexo
