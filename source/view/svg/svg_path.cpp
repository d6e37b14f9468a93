#include <algorithm>
#include <optional>

#include "vexo/rtl/scope_exit.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/style/draw/brush.h"
#include "vexo/style/draw/canvas.h"
#include "vexo/style/draw/canvas_state_scope.h"
#include "vexo/style/draw/path.h"
#include "vexo/style/draw/pen.h"
#include "vexo/view/document/document.h"
#include "vexo/view/svg/svg_root.h"
#include "vexo/view/svg/svg_shapes.h"
#include "vexo/view/svg/svg_style.h"
#include "view/svg/svg_elements.h"

namespace vexo {
namespace {

// How far outside its bounds an unfilled path is tested, and its least tolerance.
constexpr float kOutlineReach = 2;

// Path fills by Rule. Set only when it changes: a new fill mode drops the flattened outline the
// path keeps for hit tests.
void FollowFillRule(THtPath& Path, THtFillRule Rule) {
  const bool winding = Rule != frEvenOdd;
  if (Path.GetFillModeWinding() != winding) Path.SetFillModeWinding(winding);
}

// How far from its outline an unfilled path is hit: the stroke width, at least kOutlineReach.
float OutlineTolerance(const TSVGBaseElement& E) {
  return E.HasStroke() ? std::max(E.SvgStyle().StrokeWidth.GetFPixels(), kOutlineReach) : kOutlineReach;
}

// The whole pixel the last answer is kept for.
rtl::TPoint HitPixel(float X, float Y) {
  return {rtl::SaturatedRound(X), rtl::SaturatedRound(Y)};
}

// (X, Y) rounds to Pixel. Less than half a pixel away on both axes is decided without rounding:
// a repeated point is the common case and rounding costs more than the rest of the answer.
bool RoundsTo(float X, float Y, rtl::TPoint Pixel) {
  const auto near = [](float V, int32_t P) {
    const double away = static_cast<double>(V) - P;
    return away > -0.5 && away < 0.5;
  };
  return (near(X, Pixel.X) && near(Y, Pixel.Y)) || HitPixel(X, Y) == Pixel;
}

}  // namespace

VEXO_IMPLEMENT_CLASS_OF(TSVGPathElement, TSVGBaseElement, TElementClass)
VEXO_IMPLEMENT_CLASS_OF(TSVGPolyLineElement, TSVGPathElement, TElementClass)

TSVGPathElement::TSVGPathElement() = default;
TSVGPathElement::~TSVGPathElement() = default;

void TSVGPathElement::ParseAttribute(const String& Param, const String& Value) {
  TSVGBaseElement::ParseAttribute(Param, Value);
  if (Param == u"d") ParsePath(Value);
}

void TSVGPolyLineElement::ParseAttribute(const String& Param, const String& Value) {
  TSVGPathElement::ParseAttribute(Param, Value);
  if (Param == u"points") ParsePath(u"M" + Value + (Tag() == u"polyline" ? u"" : u"z"));
}

void TSVGPathElement::ParsePath(const String& APath) {
  fData = APath;
  BasePath.reset();
  ShapeBounds = {};
  ForgetHit();
  Geometry();
}

THtPath* TSVGPathElement::Geometry() {
  const THtCanvasClass* canvasClass = Document ? Document->CanvasClass() : nullptr;
  if (BasePath || fData.empty() || !canvasClass) return BasePath.get();
  BasePath.reset(canvasClass->PathClass()->Create(false));
  BasePath->SetFillModeWinding(!Style() || SvgStyle().FillRule == frNonZero);
  BasePath->Parse(fData, canvasClass->MatrixClass());
  BasePath->GetBounds(ShapeBounds, nullptr);
  return BasePath.get();
}

TOwnStyleResult TSVGPathElement::CalcOwnStyle(const TStyleStep& Step) {
  const TOwnStyleResult result = TSVGBaseElement::CalcOwnStyle(Step);
  ForgetHit();
  if (BasePath) FollowFillRule(*BasePath, SvgStyle().FillRule);
  // A gradient is made for the fill it was made of.
  if (Brush && Brush->Kind != hbSolid) Brush.reset();
  if (Brush) CheckBrush(Brush);
  if (Pen) CheckPen(Pen);
  return result;
}

void TSVGPathElement::Draw(TFlow* Flow, int32_t ZIndex) {
  ForgetHit();
  TSVGBaseElement::Draw(Flow, ZIndex);
}

void TSVGPathElement::DrawInline(TFlow* Flow, int32_t ZIndex) {
  TSVGBaseElement::DrawInline(Flow, ZIndex);
  THtCanvas* G = SvgCanvas(*this);
  THtPath* path = Geometry();
  if (!G || !path || !RectInView(ShapeBounds)) return;
  const auto* root = dynamic_cast<const TSVGElement*>(Container);
  const bool crisp = root && root->ShapeRendering == srCrispEdges;
  if (crisp) G->SetSmoothingMode(false);
  const rtl::TScopeExit smooth([G, crisp] {
    if (crisp) G->SetSmoothingMode(true);
  });
  std::optional<THtCanvasStateScope> clip;
  if (!ClipToPath(*G, clip)) return;
  FollowFillRule(*path, SvgStyle().FillRule);
  CheckBrush(Brush);
  if (Brush && HasFill()) G->FillPath(*Brush, *path);
  CheckPen(Pen);
  if (Pen && HasStroke()) G->DrawPath(*Pen, *path);
}

void TSVGPathElement::CanvasClassChanged() {
  Brush.reset();
  Pen.reset();
  BasePath.reset();
  ForgetHit();
  TSVGBaseElement::CanvasClassChanged();
  Geometry();
}

bool TSVGPathElement::HitTest(float X, float Y, bool SelfOnly, bool Outside) {
  // The flags of CanBeHit first: they are the element's own, the style is another object.
  if (Outside || !Flags.Contains(efDrawn) || Flags.Contains(efDragMoved)) return false;
  if (fHitKnown && RoundsTo(X, Y, fLastHit)) return fLastAnswer && fLastVisible;
  return HitTestInUserUnits(X, Y, SelfOnly, Outside);
}

bool TSVGPathElement::InternalHitTest(float X, float Y, float /*OffsetX*/, float /*OffsetY*/,
                                      bool /*SelfOnly*/, bool Outside) {
  if (!SvgShapeHittable(*this, Outside)) return false;
  const rtl::TPoint pixel = HitPixel(X, Y);
  if (fHitKnown && pixel == fLastHit) return fLastAnswer;
  const THtPath* path = Geometry();
  const rtl::TPointF P = SvgLocalPoint(*this, X, Y);
  const bool filled = HasFill();
  bool hit = path && SvgContains(filled ? ShapeBounds : SvgGrown(ShapeBounds, kOutlineReach), P);
  if (hit) {
    const THtCanvasClass& canvasClass = *Document->CanvasClass();
    hit = filled ? canvasClass.PointInPath(P.X, P.Y, *path)
                 : canvasClass.PointOnPath(P.X, P.Y, *path, OutlineTolerance(*this));
  }
  fLastHit = pixel;
  fLastAnswer = hit;
  fLastVisible = SvgStyle().Visibility == cvVisible;
  fHitKnown = true;
  return hit;
}

}  // namespace vexo
