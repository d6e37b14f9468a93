/*
 * Fills the context's current path with a linear gradient. The constructor fixes the gradient line
 * from a rectangle and an angle and puts the two colours at its ends; SetInterpolationColors can
 * set other stops, and Fill builds a new Cairo pattern from the line and the stops on each call.
 */
#include "vexo/gdiplus/linear_gradient_brush.h"

#include "cairo_helpers.h"
#include "gradient_stops.h"
#include "paint_target.h"
#include "vexo/gfx/gradient_line.h"

namespace vexo::gdip {

TLinearGradientBrush::TLinearGradientBrush(const rtl::TRectF& rect, uint32_t color1, uint32_t color2,
                                           float angle, bool /*isAngleScalable*/)
    : fStops{{color1, 0}, {color2, 1}} {
  const gfx::TGradientLine line = gfx::GradientLineAcross(rect, angle);
  fStart = line.Start;
  fEnd = line.End;
}

TStatus TLinearGradientBrush::SetInterpolationColors(const std::vector<uint32_t>& colors,
                                                     const std::vector<float>& positions) {
  return MakeGradientStops(colors, positions, fStops);
}

void TLinearGradientBrush::Fill(TPaintTarget& target) const {
  TCairoPattern pattern(cairo_pattern_create_linear(fStart.X, fStart.Y, fEnd.X, fEnd.Y));
  AddGradientStops(pattern.get(), fStops, false);
  // Cairo's default for gradients would pad with the end colours; repeating starts the stops over
  // beyond either end.
  cairo_pattern_set_extend(pattern.get(), CAIRO_EXTEND_REPEAT);
  cairo_set_source(target.Cr, pattern.get());
  cairo_fill(target.Cr);
}

}  // namespace vexo::gdip
