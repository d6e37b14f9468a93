// A gradient along a line at an angle across a rectangle.
#pragma once

#include <cstdint>
#include <vector>

#include "vexo/gdiplus/brush.h"
#include "vexo/gdiplus/export.h"
#include "vexo/gdiplus/gradient_stop.h"
#include "vexo/gdiplus/status.h"
#include "vexo/rtl/types.h"

namespace vexo::gdip {

// The gradient line passes through the rectangle's centre at `angle` degrees (clockwise from +x)
// and runs between the perpendiculars through the two far corners, so that those corners show
// the end colours. Beyond the line the gradient repeats.
class VEXO_GDIPLUS_API TLinearGradientBrush : public TBrush {
 public:
  TLinearGradientBrush(const rtl::TRectF& rect, uint32_t color1, uint32_t color2, float angle,
                       bool isAngleScalable = false);

  // Replaces the two colours. Positions are clamped to 0..1 and kept in order; when they do not
  // reach 0 or 1 the first and last colours extend to the ends. Fewer than two stops or unequal
  // counts answer InvalidParameter and keep the colours as they were.
  TStatus SetInterpolationColors(const std::vector<uint32_t>& colors, const std::vector<float>& positions);
  const std::vector<TGradientStop>& Stops() const { return fStops; }

  void Fill(TPaintTarget& target) const override;

 private:
  rtl::TPointF fStart, fEnd;
  std::vector<TGradientStop> fStops;
};

}  // namespace vexo::gdip
