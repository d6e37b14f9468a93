// Background gradients: linear ones through the drawing model's linear brush, radial ones through
// its radial brush, conic ones as a fan of solid slices around their centre.
#include "background_gradient.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "decoration_geometry.h"
#include "gradient_ramp.h"
#include "vexo/core/base/colors.h"
#include "vexo/style/draw/brush.h"
#include "vexo/style/draw/canvas_state_scope.h"
#include "vexo/style/draw/matrix.h"
#include "vexo/style/draw/path.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element_style.h"

namespace vexo {
namespace {

// A conic gradient's slices span at most this part of a turn.
constexpr float kConicSlice = 1.0f / 720;
// How far past the farthest corner a conic gradient's slices reach.
constexpr float kConicOverreach = 2;

constexpr double kRadiansPerDegree = std::numbers::pi / 180;

struct TGradientPaint {
  TElement& E;
  THtCanvas& G;
  const rtl::TRectF& Area;  // painted: the border box
  rtl::TRectF Box;          // laid out over: the padding box
  const TGradient& Gradient;
  float Opacity;

  const THtBrushClass& Brushes() const { return *E.Document->CanvasClass()->BrushClass(); }
  bool SquareCorners() const {
    const TElementStyle& style = *E.Style();
    return style.MaxBorderRadiusX() == 0 && style.MaxBorderRadiusY() == 0;
  }
  // The painted area as a path: the rectangle, or the region its rounded corners leave.
  std::unique_ptr<THtPath> AreaPath(bool ForClip) const {
    if (!SquareCorners()) return E.CreateBackgroundRegion(Area, ForClip);
    // Corner by corner: a path's own rectangle may sit half a pixel off, for strokes.
    std::unique_ptr<THtPath> path = NewDecorationPath(E, ForClip);
    path->MoveTo(Area.Left, Area.Top);
    path->LineTo(Area.Right, Area.Top);
    path->LineTo(Area.Right, Area.Bottom);
    path->LineTo(Area.Left, Area.Bottom);
    path->CloseFigure();
    return path;
  }
};

float Resolved(const TMeasure& M, float Base) {
  return M.MUnit() == muPercent ? M.Value() / 100 * Base : M.GetFPixels();
}

rtl::TPointF GradientCentre(const TGradientPaint& P) {
  return {P.Box.Left + Resolved(P.Gradient.CenterX, RW(P.Box)),
          P.Box.Top + Resolved(P.Gradient.CenterY, RH(P.Box))};
}

// The ramp's stops as a brush's positions over [From, From + Length] and colours.
void SetBrushStops(THtBrush& Brush, const TColorRamp& Ramp, float From, float Length, float Opacity) {
  std::vector<float> positions;
  std::vector<uint32_t> colors;
  for (const TRampStop& stop : Ramp) {
    positions.push_back((stop.Offset - From) / Length);
    colors.push_back(AddOpacity(stop.Color, Opacity));
  }
  Brush.SetGradientColors(positions, colors);
}

// Square corners are filled on whole pixels, as a plain background is.
void FillArea(const TGradientPaint& P, const THtBrush& Brush) {
  if (!P.SquareCorners()) {
    P.G.FillPath(Brush, *P.AreaPath(false));
    return;
  }
  const TSmoothingScope smoothing(P.G, false);
  if (Brush.Kind == hbRadial)
    P.G.FillPath(Brush, *P.AreaPath(false));
  else
    P.G.FillRectangle(Brush, P.Area);
}

void FillSolid(const TGradientPaint& P, uint32_t Color) {
  const std::unique_ptr<THtBrush> brush(P.Brushes().Create(AddOpacity(Color, P.Opacity)));
  FillArea(P, *brush);
}

void FillLinear(const TGradientPaint& P) {
  const double angle = P.Gradient.Angle * kRadiansPerDegree;
  const auto length =
      static_cast<float>(std::abs(RW(P.Box) * std::sin(angle)) + std::abs(RH(P.Box) * std::cos(angle)));
  const TColorRamp ramp =
      ColorRampOver(ResolveColorRamp(P.Gradient.Colors, length), 0, 1, P.Gradient.Repeating);
  if (ramp.empty()) return;
  const std::unique_ptr<THtBrush> brush(
      P.Brushes().CreateGradient(P.Box, ramp.front().Color, ramp.back().Color, P.Gradient.Angle));
  SetBrushStops(*brush, ramp, 0, 1, P.Opacity);
  FillArea(P, *brush);
}

struct TRadii {
  float X = 0, Y = 0;
};

// The ending shape's radii: the explicit size, or the extent measured from Centre to the box's
// sides or corners. An ellipse through a corner keeps the shape it has through the sides.
TRadii RadialRadii(const TGradient& G, rtl::TPointF Centre, const rtl::TRectF& Box) {
  if (G.Extent == TRadialExtent::Explicit) {
    const float x = Resolved(G.RadiusX, RW(Box));
    return {x, G.Circle ? x : Resolved(G.RadiusY, RH(Box))};
  }
  const bool closest = G.Extent == TRadialExtent::ClosestSide || G.Extent == TRadialExtent::ClosestCorner;
  const bool corner = G.Extent == TRadialExtent::ClosestCorner || G.Extent == TRadialExtent::FarthestCorner;
  const auto pick = [closest](float a, float b) { return closest ? std::min(a, b) : std::max(a, b); };
  const float sideX = pick(std::abs(Centre.X - Box.Left), std::abs(Box.Right - Centre.X));
  const float sideY = pick(std::abs(Centre.Y - Box.Top), std::abs(Box.Bottom - Centre.Y));
  if (G.Circle) {
    const float r = corner ? std::hypot(sideX, sideY) : pick(sideX, sideY);
    return {r, r};
  }
  const float scale = corner ? std::numbers::sqrt2_v<float> : 1;
  return {sideX * scale, sideY * scale};
}

// How far the farthest corner of Area lies from Centre, in units of Radii.
float FarthestCornerReach(const rtl::TRectF& Area, rtl::TPointF Centre, TRadii Radii) {
  float reach = 0;
  for (const float x : {Area.Left, Area.Right})
    for (const float y : {Area.Top, Area.Bottom})
      reach = std::max(reach, std::hypot((x - Centre.X) / Radii.X, (y - Centre.Y) / Radii.Y));
  return reach;
}

void FillRadial(const TGradientPaint& P) {
  const rtl::TPointF centre = GradientCentre(P);
  const TRadii radii = RadialRadii(P.Gradient, centre, P.Box);
  const TColorRamp stops = ResolveColorRamp(P.Gradient.Colors, radii.X);
  if (stops.empty()) return;
  const float reach = P.Gradient.Repeating ? FarthestCornerReach(P.Area, centre, radii) : stops.back().Offset;
  // A shape of no size, or stops all at its centre: the last colour everywhere.
  if (!(radii.X > 0 && radii.Y > 0 && reach > 0)) {
    FillSolid(P, stops.back().Color);
    return;
  }
  const TColorRamp ramp = ColorRampOver(stops, 0, reach, P.Gradient.Repeating);
  const THtMatrixClass& matrices = *P.E.Document->CanvasClass()->MatrixClass();
  const std::unique_ptr<THtBrush> brush(P.Brushes().CreateRadialGradient(
      0, 0, 0, 0, 0, 0, radii.X * reach, matrices.Create(1, 0, 0, radii.Y / radii.X, centre.X, centre.Y)));
  SetBrushStops(*brush, ramp, 0, reach, P.Opacity);
  FillArea(P, *brush);
}

// The slices' edges as parts of a turn: every slice step and every stop between.
std::vector<float> ConicEdges(const TColorRamp& Ramp) {
  std::vector<float> edges;
  for (float t = 0; t < 1; t += kConicSlice)
    edges.push_back(t);
  for (const TRampStop& stop : Ramp)
    if (stop.Offset > 0 && stop.Offset < 1) edges.push_back(stop.Offset);
  edges.push_back(1);
  std::sort(edges.begin(), edges.end());
  edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
  return edges;
}

void FillConic(const TGradientPaint& P) {
  const TColorRamp ramp = ColorRampOver(ResolveColorRamp(P.Gradient.Colors, 1), 0, 1, P.Gradient.Repeating);
  if (ramp.empty()) return;
  const rtl::TPointF centre = GradientCentre(P);
  const float reach = FarthestCornerReach(P.Area, centre, {1, 1}) + kConicOverreach;
  const float start = P.Gradient.Angle / 360;
  const auto edgePoint = [&](float Turn) {
    const double angle = 2 * std::numbers::pi * (start + Turn);
    return rtl::TPointF{centre.X + reach * static_cast<float>(std::sin(angle)),
                        centre.Y - reach * static_cast<float>(std::cos(angle))};
  };
  const THtCanvasStateScope state(P.G);
  P.G.IntersectClip(*P.AreaPath(true));
  const TSmoothingScope smoothing(P.G, false);
  const std::unique_ptr<THtBrush> brush(P.Brushes().Create(0));
  const std::vector<float> edges = ConicEdges(ramp);
  // Neighbouring slices of one colour make one fan.
  for (size_t first = 0; first + 1 < edges.size();) {
    const uint32_t color = ColorRampAt(ramp, (edges[first] + edges[first + 1]) / 2);
    size_t last = first + 1;
    while (last + 1 < edges.size() && ColorRampAt(ramp, (edges[last] + edges[last + 1]) / 2) == color)
      ++last;
    const std::unique_ptr<THtPath> fan = NewDecorationPath(P.E, false);
    fan->MoveTo(centre.X, centre.Y);
    for (size_t k = first; k <= last; ++k) {
      const rtl::TPointF p = edgePoint(edges[k]);
      fan->LineTo(p.X, p.Y);
    }
    fan->CloseFigure();
    brush->SetColor(AddOpacity(color, P.Opacity));
    P.G.FillPath(*brush, *fan);
    first = last;
  }
}

}  // namespace

void FillBackgroundGradient(TElement& E, THtCanvas& G, const rtl::TRectF& R, const TGradient& Gradient) {
  const TElementStyle& style = *E.Style();
  const TGradientPaint paint{E, G, R, InsetByBorders(R, BorderWidths(style), 1), Gradient, style.Opacity()};
  // A box without area has no room to lay a gradient out in.
  if (!(RW(paint.Box) > 0 && RH(paint.Box) > 0)) return;
  switch (Gradient.Kind) {
    case TGradientKind::Linear:
      FillLinear(paint);
      return;
    case TGradientKind::Radial:
      FillRadial(paint);
      return;
    case TGradientKind::Conic:
      FillConic(paint);
      return;
  }
}

}  // namespace vexo
