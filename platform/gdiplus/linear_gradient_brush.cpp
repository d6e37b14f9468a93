#include "vexo/gdiplus/linear_gradient_brush.h"

#include <cmath>
#include <numbers>

#include "cairo_helpers.h"
#include "gradient_stops.h"
#include "paint_target.h"

namespace vexo::gdip {

TLinearGradientBrush::TLinearGradientBrush(const rtl::TRectF& rect, uint32_t color1, uint32_t color2,
                                           float angle, bool /*isAngleScalable*/)
    : fStops{{color1, 0}, {color2, 1}} {
  const double radians = angle * std::numbers::pi / 180;
  const double dx = std::cos(radians), dy = std::sin(radians);
  const double halfWidth = (rect.Right - rect.Left) / 2.0, halfHeight = (rect.Bottom - rect.Top) / 2.0;
  // Half the line: the projection of the centre-to-corner vector that reaches furthest.
  const double half = halfWidth * std::abs(dx) + halfHeight * std::abs(dy);
  const double cx = rect.Left + halfWidth, cy = rect.Top + halfHeight;
  fStart = {static_cast<float>(cx - dx * half), static_cast<float>(cy - dy * half)};
  fEnd = {static_cast<float>(cx + dx * half), static_cast<float>(cy + dy * half)};
}

TStatus TLinearGradientBrush::SetInterpolationColors(const std::vector<uint32_t>& colors,
                                                     const std::vector<float>& positions) {
  return MakeGradientStops(colors, positions, fStops);
}

void TLinearGradientBrush::Fill(TPaintTarget& target) const {
  TCairoPattern pattern(cairo_pattern_create_linear(fStart.X, fStart.Y, fEnd.X, fEnd.Y));
  AddGradientStops(pattern.get(), fStops, false);
  cairo_pattern_set_extend(pattern.get(), CAIRO_EXTEND_REPEAT);
  cairo_set_source(target.Cr, pattern.get());
  cairo_fill(target.Cr);
}

}  // namespace vexo::gdip
