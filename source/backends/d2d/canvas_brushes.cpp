// The Direct2D canvas's fill brushes: the scene's solid brush, linear and radial gradients.
#include <vector>

#include "backends/d2d/colors.h"
#include "vexo/backends/d2d/canvas.h"
#include "vexo/backends/d2d/matrix.h"
#include "vexo/d2d/helpers.h"
#include "vexo/gfx/gradient_line.h"

namespace vexo {
namespace {

// Below 0 one turn is added once; above a full turn whole turns come off.
float NormalisedAngle(float Angle) {
  if (Angle < 0) Angle += 360;
  while (Angle > 360)
    Angle -= 360;
  return Angle;
}

std::vector<d2d::D2D1_GRADIENT_STOP> StopsOf(const THtBrush& Brush) {
  const size_t count = std::min(Brush.GradientPositions.size(), Brush.GradientColors.size());
  std::vector<d2d::D2D1_GRADIENT_STOP> stops(count);
  for (size_t i = 0; i < count; ++i)
    stops[i] = {Brush.GradientPositions[i], d2dcanvas::ColorValue(Brush.GradientColors[i])};
  return stops;
}

d2d::D2D1_BRUSH_PROPERTIES BrushPropertiesOf(const THtBrush& Brush) {
  d2d::D2D1_BRUSH_PROPERTIES properties;
  if (Brush.Matrix) properties.transform = DXMatrixOf(*Brush.Matrix);
  return properties;
}

// The gradient line of a CSS linear gradient at Angle degrees (0 up, clockwise) over Box.
d2d::D2D1_LINEAR_GRADIENT_BRUSH_PROPERTIES GradientLine(const rtl::TRectF& Box, float Angle) {
  const gfx::TGradientLine line = gfx::GradientLineAcross(Box, Angle - 90.0);
  return {{line.Start.X, line.Start.Y}, {line.End.X, line.End.Y}};
}

}  // namespace

rtl::TRefPtr<d2d::TBrush> THtCanvasDX::ResolveBrush(const THtBrush& Brush) {
  if (!FContext) return nullptr;
  switch (Brush.Kind) {
    case hbGradient:
      // The brush keeps what drawing settled (its angle, its default stop), as callers read back.
      return LinearGradientBrush(const_cast<THtBrush&>(Brush));
    case hbRadial:
      return RadialGradientBrush(Brush);
    default:
      FSolidBrush->SetColor(d2dcanvas::ColorValue(Brush.Color()));
      return FSolidBrush;
  }
}

rtl::TRefPtr<d2d::TGradientStopCollection> THtCanvasDX::StopCollectionOf(const THtBrush& Brush) {
  const std::vector<d2d::D2D1_GRADIENT_STOP> stops = StopsOf(Brush);
  rtl::TRefPtr<d2d::TGradientStopCollection> collection;
  d2d::Check(FContext->CreateGradientStopCollection(stops.data(), uint32_t(stops.size()),
                                                    d2d::D2D1_GAMMA::GAMMA_2_2, d2d::D2D1_EXTEND_MODE::CLAMP,
                                                    collection));
  return collection;
}

rtl::TRefPtr<d2d::TBrush> THtCanvasDX::LinearGradientBrush(THtBrush& Brush) {
  if (Brush.GradientColors.empty()) {
    Brush.GradientPositions = {0};
    Brush.GradientColors = {0};
  }
  Brush.Angle = NormalisedAngle(Brush.Angle);
  const d2d::D2D1_BRUSH_PROPERTIES properties = BrushPropertiesOf(Brush);
  rtl::TRefPtr<d2d::TLinearGradientBrush> made;
  d2d::Check(FContext->CreateLinearGradientBrush(GradientLine(Brush.GradientRect, Brush.Angle), &properties,
                                                 StopCollectionOf(Brush).Get(), made));
  return made;
}

// Without colours there is nothing to blend: the brush paints nothing.
rtl::TRefPtr<d2d::TBrush> THtCanvasDX::RadialGradientBrush(const THtBrush& Brush) {
  if (Brush.GradientColors.empty() || Brush.GradientPositions.empty()) return nullptr;
  const d2d::D2D1_RADIAL_GRADIENT_BRUSH_PROPERTIES ellipse{
      {Brush.CX, Brush.CY}, {Brush.FX - Brush.CX, Brush.FY - Brush.CY}, Brush.Radius, Brush.Radius};
  const d2d::D2D1_BRUSH_PROPERTIES properties = BrushPropertiesOf(Brush);
  rtl::TRefPtr<d2d::TRadialGradientBrush> made;
  d2d::Check(FContext->CreateRadialGradientBrush(ellipse, &properties, StopCollectionOf(Brush).Get(), made));
  return made;
}

}  // namespace vexo
