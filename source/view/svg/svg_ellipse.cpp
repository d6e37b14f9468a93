/*
 * Maps the centre and radius attributes of ellipses, circles and arcs onto left, top, width and
 * height, then lays out, paints and hit-tests ellipses from the computed style. Width and height
 * therefore hold radii here, not diameters. CalcBoxes must have stored rx and ry before DrawInline
 * and InternalHitTest, which read them. A circle differs only in its attributes and inherits the
 * rest.
 */
#include <cmath>
#include <optional>

#include "vexo/style/draw/brush.h"
#include "vexo/style/draw/canvas.h"
#include "vexo/style/draw/canvas_state_scope.h"
#include "vexo/style/draw/pen.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/svg/svg_shapes.h"
#include "view/svg/svg_elements.h"

namespace vexo {
namespace {

// Radii at or below this are no ellipse.
constexpr float kMinRadius = 0.00001f;

// ((x - cx) / rx)^2 + ((y - cy) / ry)^2: at most 1 inside the ellipse.
float EllipseDistance(const rtl::TPointF& P, float CX, float CY, float RX, float RY) {
  const float dx = (P.X - CX) / RX, dy = (P.Y - CY) / RY;
  return dx * dx + dy * dy;
}

}  // namespace

VEXO_IMPLEMENT_CLASS_OF(TSVGEllipseElement, TSVGBaseElement, TElementClass)
VEXO_IMPLEMENT_CLASS_OF(TSVGCircleElement, TSVGEllipseElement, TElementClass)
VEXO_IMPLEMENT_CLASS_OF(TSVGArcElement, TSVGBaseElement, TElementClass)

TSVGEllipseElement::TSVGEllipseElement() = default;
TSVGEllipseElement::~TSVGEllipseElement() = default;

void TSVGEllipseElement::ParseAttribute(const String& Param, const String& Value) {
  static constexpr TSvgRename kRenames[] = {
      {u"cx", u"left"}, {u"cy", u"top"}, {u"rx", u"width"}, {u"ry", u"height"}};
  ParseSvgRenamed(*this, kRenames, Param, Value);
  TSVGBaseElement::ParseAttribute(Param, Value);
}

void TSVGCircleElement::ParseAttribute(const String& Param, const String& Value) {
  // r is listed twice so that both radii get the same value.
  static constexpr TSvgRename kRenames[] = {{u"r", u"width"}, {u"r", u"height"}};
  ParseSvgRenamed(*this, kRenames, Param, Value);
  TSVGEllipseElement::ParseAttribute(Param, Value);
}

void TSVGEllipseElement::CalcBoxes(TFlow* Flow) {
  const TElementStyle& style = *Style();
  rx = style.Width.GetFPixels();
  ry = style.Height.GetFPixels();
  // The style holds radii, so a width of 10 gives a content width of 20.
  ContentWidth = std::round(2 * rx);
  ContentHeight = std::round(2 * ry);
  const float cx = style.Left.GetFPixels(), cy = style.Top.GetFPixels();
  OuterRect = {cx - rx, cy - ry, cx + rx, cy + ry};
  CalcRects();
  TSVGBaseElement::CalcBoxes(Flow);
}

void TSVGEllipseElement::DrawInline(TFlow* Flow, int32_t ZIndex) {
  TSVGBaseElement::DrawInline(Flow, ZIndex);
  THtCanvas* G = SvgCanvas(*this);
  if (!G) return;
  const TElementStyle& style = *Style();
  // Painting rounds the centre, while OuterRect and the hit test keep the exact one: 10.6 is
  // painted at 11.
  const float cx = std::round(style.Left.GetFPixels()), cy = std::round(style.Top.GetFPixels());
  // Set before the brush is asked for, since CreateRadialBrush places a gradient by ShapeBounds.
  ShapeBounds = {cx - rx, cy - ry, cx + rx, cy + ry};
  if (rx <= 0 || ry <= 0 || !RectInView(ShapeBounds)) return;
  std::optional<THtCanvasStateScope> clip;
  if (!ClipToPath(*G, clip)) return;
  CheckBrush(Brush);
  if (Brush && HasFill()) G->FillEllipse(*Brush, ShapeBounds.Left, ShapeBounds.Top, 2 * rx, 2 * ry);
  CheckPen(Pen);
  if (!Pen || !HasStroke()) return;
  // A dashed outline is drawn as an arc that stops one degree short of the full turn.
  if (Pen->Dashes.empty())
    G->DrawEllipse(*Pen, ShapeBounds.Left, ShapeBounds.Top, 2 * rx, 2 * ry);
  else
    G->DrawArc(*Pen, ShapeBounds.Left, ShapeBounds.Top, 2 * rx, 2 * ry, 0, 359);
}

void TSVGEllipseElement::CanvasClassChanged() {
  // Both were made for the previous canvas class; the next DrawInline asks for new ones.
  Brush.reset();
  Pen.reset();
  TSVGBaseElement::CanvasClassChanged();
}

bool TSVGEllipseElement::InternalHitTest(float X, float Y, float /*OffsetX*/, float /*OffsetY*/,
                                         bool /*SelfOnly*/, bool Outside) {
  // Tiny radii are refused first, as EllipseDistance divides by them.
  if (!SvgShapeHittable(*this, Outside) || rx <= kMinRadius || ry <= kMinRadius) return false;
  const TElementStyle& style = *Style();
  const float cx = style.Left.GetFPixels(), cy = style.Top.GetFPixels();
  const rtl::TPointF P = SvgLocalPoint(*this, X, Y);
  if (!SvgContains({cx - rx, cy - ry, cx + rx, cy + ry}, P)) return false;
  const bool filled = HasFill(), stroked = HasStroke();
  // Without fill or stroke the whole bounding box counts as a hit, corners included.
  if (!filled && !stroked) return true;
  const float band = SvgHitBand(*this);
  if (EllipseDistance(P, cx, cy, rx + band, ry + band) > 1) return false;
  // With a stroke alone the inside is a hole: radius 10 and stroke 6 give a band of 3, so points
  // up to 7 from the centre miss. Where the band reaches the centre no hole is left, and the inner
  // test, whose radii would be zero or negative, is skipped.
  if (filled || rx <= kMinRadius + band || ry <= kMinRadius + band) return true;
  return EllipseDistance(P, cx, cy, rx - band, ry - band) > 1;
}

void TSVGArcElement::ParseAttribute(const String& Param, const String& Value) {
  // The radius feeds width alone, unlike the circle's, which also sets height.
  static constexpr TSvgRename kRenames[] = {{u"cx", u"left"}, {u"cy", u"top"}, {u"r", u"width"}};
  ParseSvgRenamed(*this, kRenames, Param, Value);
  TSVGBaseElement::ParseAttribute(Param, Value);
}

void TSVGArcElement::Draw(TFlow* /*Flow*/, int32_t /*ZIndex*/) {
  Flags.Include(efDrawn);
}

}  // namespace vexo
