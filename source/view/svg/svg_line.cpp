#include <algorithm>
#include <cmath>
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
namespace {

// The narrowest a line is for the pointer.
constexpr float kMinHitWidth = 4;

// The rectangle with the end points as corners.
rtl::TRectF BoxOf(const rtl::TRectF& Ends) {
  return {std::min(Ends.Left, Ends.Right), std::min(Ends.Top, Ends.Bottom), std::max(Ends.Left, Ends.Right),
          std::max(Ends.Top, Ends.Bottom)};
}

}  // namespace

VEXO_IMPLEMENT_CLASS_OF(TSVGLineElement, TSVGBaseElement, TElementClass)

void TSVGLineElement::ParseAttribute(const String& Param, const String& Value) {
  static constexpr TSvgRename kRenames[] = {
      {u"x1", u"left"}, {u"y1", u"top"}, {u"x2", u"right"}, {u"y2", u"bottom"}};
  ParseSvgRenamed(*this, kRenames, Param, Value);
  TSVGBaseElement::ParseAttribute(Param, Value);
}

rtl::TRectF TSVGLineElement::Ends() const {
  const TElementStyle& style = *Style();
  return {style.Left.GetFPixels(), style.Top.GetFPixels(), style.Right.GetFPixels(),
          style.Bottom.GetFPixels()};
}

void TSVGLineElement::Draw(TFlow* Flow, int32_t ZIndex) {
  TSVGBaseElement::Draw(Flow, ZIndex);
  THtCanvas* G = SvgShapeCanvas(*this, ZIndex);
  if (!G) return;
  const rtl::TRectF ends = Ends();
  ShapeBounds = BoxOf(ends);
  std::unique_ptr<THtPen> pen;
  CheckPen(pen);
  if (!pen || !HasStroke()) return;
  const TSvgTransformScope transform(*this, *G);
  std::optional<THtCanvasStateScope> clip;
  if (ClipToPath(*G, clip)) G->DrawLine(*pen, ends.Left, ends.Top, ends.Right, ends.Bottom);
}

// The box of the end points is widened on every side until it is w wide and high; a line longer
// than w both ways must also pass within w of the point.
bool TSVGLineElement::InternalHitTest(float X, float Y, float /*OffsetX*/, float /*OffsetY*/,
                                      bool /*SelfOnly*/, bool Outside) {
  if (!SvgShapeHittable(*this, Outside)) return false;
  const float w = HasStroke() ? std::max(SvgStyle().StrokeWidth.GetFPixels(), kMinHitWidth) : kMinHitWidth;
  const rtl::TRectF ends = Ends();
  const rtl::TRectF box = BoxOf(ends);
  const float narrowest = std::min(box.Right - box.Left, box.Bottom - box.Top);
  const float steps = narrowest < w ? std::ceil((w - narrowest) / 2) : 0;
  const rtl::TPointF P = SvgLocalPoint(*this, X, Y);
  if (!SvgContains(SvgGrown(box, steps), P)) return false;
  if (steps > 0) return true;
  const float dx = ends.Right - ends.Left, dy = ends.Bottom - ends.Top;
  const float length = std::hypot(dx, dy);
  return std::fabs(dy * (P.X - ends.Left) - dx * (P.Y - ends.Top)) / length < w;
}

}  // namespace vexo
