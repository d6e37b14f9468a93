/*
 * Paints and hit-tests a rectangle, with optional corner radii. The position and size come from
 * the style, and only the radii are kept as attributes. Drawing and hit testing each work out the
 * box afresh through the same helper, so a hit does not depend on an earlier draw.
 */
#include <memory>
#include <optional>

#include "vexo/style/draw/brush.h"
#include "vexo/style/draw/canvas.h"
#include "vexo/style/draw/canvas_state_scope.h"
#include "vexo/style/draw/pen.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/svg/svg_shapes.h"
#include "vexo/view/svg/svg_style.h"
#include "view/svg/svg_elements.h"

namespace vexo {
VEXO_IMPLEMENT_CLASS_OF(TSVGRectElement, TSVGBaseElement, TElementClass)

void TSVGRectElement::ParseAttribute(const String& Param, const String& Value) {
  if (Param == u"rx")
    rx = SvgNumber(Value);
  else if (Param == u"ry")
    ry = SvgNumber(Value);
  TSVGBaseElement::ParseAttribute(Param, Value);
}

rtl::TRectF TSVGRectElement::Bounds() const {
  const TElementStyle& style = *Style();
  const float left = style.Left.GetFPixels(), top = style.Top.GetFPixels();
  return {left, top, left + style.Width.GetFPixels(), top + style.Height.GetFPixels()};
}

void TSVGRectElement::Draw(TFlow* Flow, int32_t ZIndex) {
  TSVGBaseElement::Draw(Flow, ZIndex);
  THtCanvas* G = SvgShapeCanvas(*this, ZIndex);
  if (!G) return;
  ShapeBounds = Bounds();
  // Zero or negative size paints nothing, not even a stroke; InternalHitTest refuses the same
  // boxes.
  if (ShapeBounds.Right <= ShapeBounds.Left || ShapeBounds.Bottom <= ShapeBounds.Top) return;
  // Out of view, no brush is made: a gradient costs more than the test.
  if (!RectInView(SvgGrown(ShapeBounds, HasStroke() ? SvgStyle().StrokeWidth.GetFPixels() / 2 : 0))) return;
  const TSvgTransformScope transform(*this, *G);
  // Declared after the transform scope, so it is destroyed first: the clip is undone while the
  // transform is still in place.
  std::optional<THtCanvasStateScope> clip;
  if (!ClipToPath(*G, clip)) return;
  std::unique_ptr<THtBrush> brush;
  std::unique_ptr<THtPen> pen;
  CheckBrush(brush);
  CheckPen(pen);
  const bool rounded = rx != 0 || ry != 0;
  if (brush && HasFill()) {
    if (rounded)
      G->FillRoundRect(*brush, ShapeBounds, rx, ry);
    else
      G->FillRectangle(*brush, ShapeBounds);
  }
  // With a pen 4 wide, a box from 10 to 50 grows to 8 to 52, and the stroke inside it covers 8 to
  // 12, centred on 10.
  if (pen && HasStroke()) {
    // The canvas strokes inside the box it is given; an SVG stroke is centred on the outline.
    const rtl::TRectF outline = SvgGrown(ShapeBounds, pen->Width() / 2);
    if (rounded)
      G->RoundRect(*pen, outline, rx, ry);
    else
      G->DrawRectangle(*pen, outline);
  }
}

bool TSVGRectElement::InternalHitTest(float X, float Y, float /*OffsetX*/, float /*OffsetY*/,
                                      bool /*SelfOnly*/, bool Outside) {
  if (!SvgShapeHittable(*this, Outside)) return false;
  const rtl::TRectF bounds = Bounds();
  if (bounds.Right <= bounds.Left || bounds.Bottom <= bounds.Top) return false;
  const rtl::TPointF P = SvgLocalPoint(*this, X, Y);
  const float band = SvgHitBand(*this);
  // Without a fill only a frame around the outline answers. With a band of 2 and a box from 0 to
  // 100, the point (1, 50) hits and (50, 50) does not.
  if (!SvgContains(SvgGrown(bounds, band), P)) return false;
  return HasFill() || !SvgContains(SvgGrown(bounds, -band), P);
}

}  // namespace vexo
