/*
 * Finds the two ends of a line through a rectangle's centre at a given angle in degrees, just long
 * enough to span the corners.
 */
#include "vexo/gfx/gradient_line.h"

#include <cmath>
#include <numbers>

namespace vexo::gfx {

TGradientLine GradientLineAcross(const rtl::TRectF& rect, double angle) {
  const double radians = angle * std::numbers::pi / 180;
  const double dx = std::cos(radians), dy = std::sin(radians);
  const double halfWidth = (rect.Right - rect.Left) / 2.0, halfHeight = (rect.Bottom - rect.Top) / 2.0;
  // Half the line: the projection of the centre-to-corner vector that reaches furthest.
  const double half = halfWidth * std::abs(dx) + halfHeight * std::abs(dy);
  // At 0 degrees a 200 by 100 rectangle gives a half of 100, at 90 degrees 50.
  const double cx = rect.Left + halfWidth, cy = rect.Top + halfHeight;
  return {{static_cast<float>(cx - dx * half), static_cast<float>(cy - dy * half)},
          {static_cast<float>(cx + dx * half), static_cast<float>(cy + dy * half)}};
}

}  // namespace vexo::gfx
