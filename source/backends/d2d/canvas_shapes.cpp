// The Direct2D canvas's pens, brushes and shapes.
#include "backends/d2d/colors.h"
#include "backends/d2d/globals.h"
#include "vexo/backends/d2d/canvas.h"
#include "vexo/backends/d2d/device_layer.h"
#include "vexo/backends/d2d/path.h"
#include "vexo/d2d/helpers.h"

namespace vexo {
namespace {

// Solid is also the answer for any style without a case here, including the clear pen, which
// StrokeStyleOf turns away before it asks.
d2d::D2D1_DASH_STYLE DashStyleOf(THtPenStyle Style) {
  switch (Style) {
    case hpsDash:
      return d2d::D2D1_DASH_STYLE::DASH;
    case hpsDot:
      return d2d::D2D1_DASH_STYLE::DOT;
    case hpsDashDot:
      return d2d::D2D1_DASH_STYLE::DASH_DOT;
    case hpsDashDotDot:
      return d2d::D2D1_DASH_STYLE::DASH_DOT_DOT;
    default:
      return d2d::D2D1_DASH_STYLE::SOLID;
  }
}

// Joins other than bevel and round become miter joins.
d2d::D2D1_LINE_JOIN LineJoinOf(THtLineJoin Join) {
  switch (Join) {
    case ljBevel:
      return d2d::D2D1_LINE_JOIN::BEVEL;
    case ljRound:
      return d2d::D2D1_LINE_JOIN::ROUND;
    default:
      return d2d::D2D1_LINE_JOIN::MITER;
  }
}

// The box less half the pen width on each side, so the whole stroke lies inside it.
d2d::TD2D_RECT_F InsetForStroke(float Left, float Top, float Right, float Bottom, const THtPen& Pen) {
  // Direct2D centres a stroke on its outline, so half the width falls on each side. A box from 10
  // to 20 with a pen 2 wide becomes 11 to 19, and the stroke then covers exactly 10 to 20.
  const float d = Pen.Width() / 2;
  return d2d::D2D1RectF(Left + d, Top + d, Right - d, Bottom - d);
}

}  // namespace

// Pens and brushes

rtl::TRefPtr<d2d::TStrokeStyle> THtCanvasDX::StrokeStyleOf(const THtPen& Pen) const {
  const THtPenStyle style = Pen.Style();
  // A clear pen draws nothing, as on the other back-ends.
  if (style == hpsClear) return nullptr;
  // The plain pen shares one style kept with the scene globals, which saves making a new one for
  // each draw. MakeFirstSceneItems runs before the globals are read.
  if (style == hpsSolid && Pen.LineJoin() == ljMiter && Pen.Dashes.empty()) {
    d2dcanvas::MakeFirstSceneItems();
    return d2dcanvas::SceneGlobals().DefaultStrokeStyle;
  }
  d2d::D2D1_STROKE_STYLE_PROPERTIES properties;
  properties.miterLimit = 0;
  properties.dashStyle = DashStyleOf(style);
  // The cap is chosen from the pen's named style, before the pen's own dashes can change dashStyle
  // to custom. A solid pen with its own dashes therefore keeps the default dash cap, while a
  // dashed or dotted one gets square caps.
  if (properties.dashStyle != d2d::D2D1_DASH_STYLE::SOLID) properties.dashCap = d2d::D2D1_CAP_STYLE::SQUARE;
  // The pen keeps its dashes in widths, which is what the stroke style reads.
  if (!Pen.Dashes.empty()) properties.dashStyle = d2d::D2D1_DASH_STYLE::CUSTOM;
  properties.lineJoin = LineJoinOf(Pen.LineJoin());
  // The offset is handed over unscaled, so like the dashes it counts in pen widths: 2 with a pen 3
  // wide shifts the pattern by 6 units.
  properties.dashOffset = Pen.DashOffset();
  rtl::TRefPtr<d2d::TStrokeStyle> made;
  // For the named styles the dash count is zero; only the custom style brings an array with it.
  d2d::Check(D2DHelper().Factory()->CreateStrokeStyle(properties, Pen.Dashes.data(),
                                                      uint32_t(Pen.Dashes.size()), made));
  return made;
}

// There is one solid brush for all pens, recoloured at each call. The reference is good for the
// draw call it is passed to; keeping it would show the colour of whichever pen came next.
d2d::TBrush& THtCanvasDX::PenBrush(const THtPen& Pen) {
  FSolidBrush->SetColor(d2dcanvas::ColorValue(Pen.Color()));
  return *FSolidBrush;
}

// Shapes

void THtCanvasDX::DrawLine(const THtPen& Pen, float x1, float y1, float x2, float y2) {
  if (!FContext) return;
  // A null style is the clear pen, so the draw is skipped before the shared brush is recoloured.
  // The other stroking methods follow the same pattern.
  if (const auto style = StrokeStyleOf(Pen))
    FContext->DrawLine({x1, y1}, {x2, y2}, PenBrush(Pen), Pen.Width(), style.Get());
}

// Builds the arc as a temporary path, with the pen width passed to AddArc, and leaves the stroking
// to DrawPath, which also deals with the clear pen.
void THtCanvasDX::DrawArc(const THtPen& Pen, float x, float y, float w, float h, float StartAngle,
                          float SweepAngle) {
  if (!FContext) return;
  const std::unique_ptr<THtPath> path = NewShapePath();
  path->AddArc(x, y, w, h, StartAngle, SweepAngle, Pen.Width());
  DrawPath(Pen, *path);
}

void THtCanvasDX::DrawEllipse(const THtPen& Pen, float x, float y, float w, float h) {
  if (!FContext) return;
  // The antialiasing mode is a setting of the context and isn't put back, so it holds for later
  // draws until something changes it.
  FContext->SetAntialiasMode(d2d::D2D1_ANTIALIAS_MODE::PER_PRIMITIVE);
  // The ellipse isn't inset as rectangles are, so half the stroke lies outside the box. With x 10,
  // w 20 and a pen 4 wide, the centre is 20 and the radius 10, and the ink reaches from 8 to 32.
  if (const auto style = StrokeStyleOf(Pen))
    FContext->DrawEllipse({{x + w / 2, y + h / 2}, w / 2, h / 2}, PenBrush(Pen), Pen.Width(), style.Get());
}

void THtCanvasDX::FillEllipse(const THtBrush& Brush, float x, float y, float w, float h) {
  // A null brush means there is nothing to paint with, and the fill is skipped.
  if (const auto brush = ResolveBrush(Brush))
    FContext->FillEllipse({{x + w / 2, y + h / 2}, w / 2, h / 2}, *brush);
}

void THtCanvasDX::DrawRectangle(const THtPen& Pen, float x, float y, float w, float h) {
  if (!FContext) return;
  // Aliased edges keep straight sides sharp. The mode stays aliased after the call, and
  // DrawEllipse turns smoothing on again for itself.
  SetSmoothingMode(false);
  if (const auto style = StrokeStyleOf(Pen))
    FContext->DrawRectangle(InsetForStroke(x, y, x + w, y + h, Pen), PenBrush(Pen), Pen.Width(), style.Get());
}

// The fill takes the whole box without an inset, so it reaches the same outer edge as the stroke
// DrawRectangle puts on that box.
void THtCanvasDX::FillRectangle(const THtBrush& Brush, float x, float y, float w, float h) {
  if (const auto brush = ResolveBrush(Brush))
    FContext->FillRectangle(d2d::D2D1RectF(x, y, x + w, y + h), *brush);
}

// The radii apply to the inset outline, which is the middle of the stroke. With both radii 8 and a
// pen 2 wide, the outer edge curves at about 9 and the inner one at about 7.
void THtCanvasDX::RoundRect(const THtPen& Pen, const rtl::TRectF& R, float RadiusX, float RadiusY) {
  if (!FContext) return;
  if (const auto style = StrokeStyleOf(Pen))
    FContext->DrawRoundedRectangle({InsetForStroke(R.Left, R.Top, R.Right, R.Bottom, Pen), RadiusX, RadiusY},
                                   PenBrush(Pen), Pen.Width(), style.Get());
}

void THtCanvasDX::FillRoundRect(const THtBrush& Brush, const rtl::TRectF& R, float RadiusX, float RadiusY) {
  if (const auto brush = ResolveBrush(Brush))
    FContext->FillRoundedRectangle({d2d::D2D1RectF(R.Left, R.Top, R.Right, R.Bottom), RadiusX, RadiusY},
                                   *brush);
}

void THtCanvasDX::DrawPath(const THtPen& Pen, const THtPath& Path) {
  // The cast gives null for a path that isn't this back-end's, and such a path draws nothing.
  const auto* path = dynamic_cast<const THtPathDX*>(&Path);
  if (!FContext || !path) return;
  const d2d::TGeometry* geometry = path->EndedGeometry();
  if (!geometry) return;
  if (const auto style = StrokeStyleOf(Pen))
    FContext->DrawGeometry(*geometry, PenBrush(Pen), Pen.Width(), style.Get());
}

void THtCanvasDX::FillPath(const THtBrush& Brush, const THtPath& Path) {
  const auto* path = dynamic_cast<const THtPathDX*>(&Path);
  if (!FContext || !path) return;
  const d2d::TGeometry* geometry = path->EndedGeometry();
  // The brush and the geometry must both be there; with either one null the path isn't filled.
  if (const auto brush = ResolveBrush(Brush); brush && geometry) FContext->FillGeometry(*geometry, *brush);
}

}  // namespace vexo
