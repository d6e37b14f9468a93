/*
 * Turns a brush description into the GDI+ brush that paints it: a linear gradient for the gradient
 * kind, a solid colour for the others.
 */
#include "vexo/backends/gdiplus/brush.h"

#include "vexo/gdiplus/linear_gradient_brush.h"
#include "vexo/gdiplus/solid_brush.h"

namespace vexo {

VEXO_IMPLEMENT_CLASS_OF(THtBrushGP, THtBrush, THtBrushClass)

THtBrushGP::THtBrushGP(const rtl::TRectF& R, uint32_t StartColor, uint32_t EndColor, float AAngle)
    : THtBrush(R, StartColor, EndColor, AAngle), fStartColor(StartColor), fEndColor(EndColor) {}

THtBrush* THtBrushGP::Clone() const {
  std::unique_ptr<THtBrush> copy(THtBrush::Clone());
  // The two end colours are fields of this class, so they are copied here.
  if (auto* gp = dynamic_cast<THtBrushGP*>(copy.get())) {
    gp->fStartColor = fStartColor;
    gp->fEndColor = fEndColor;
  }
  return copy.release();
}

std::unique_ptr<gdip::TBrush> THtBrushGP::GPBrush() const {
  if (Kind != hbGradient) return std::make_unique<gdip::TSolidBrush>(GetColor());
  // Angle 90 becomes 0, which in GDI+ runs from left to right.
  auto brush = std::make_unique<gdip::TLinearGradientBrush>(GradientRect, fStartColor, fEndColor, Angle - 90);
  // A list of colours replaces the plain run from start to end colour.
  if (!GradientColors.empty()) brush->SetInterpolationColors(GradientColors, GradientPositions);
  return brush;
}

}  // namespace vexo
