// A gradient from an ellipse's boundary in to a centre point.
#pragma once

#include <cstdint>
#include <vector>

#include "vexo/gdiplus/brush.h"
#include "vexo/gdiplus/export.h"
#include "vexo/gdiplus/gradient_stop.h"
#include "vexo/gdiplus/matrix.h"
#include "vexo/gdiplus/status.h"
#include "vexo/rtl/types.h"

namespace vexo::gdip {

// The ellipse inside `bounds`, placed by `matrix` when one is given. Positions run from the
// boundary (0) to the centre point (1); nothing is painted outside the ellipse.
class VEXO_GDIPLUS_API TPathGradientBrush : public TBrush {
 public:
  explicit TPathGradientBrush(const rtl::TRectF& bounds, const TMatrix* matrix = nullptr);

  rtl::TPointF CenterPoint() const { return fCenter; }
  void SetCenterPoint(rtl::TPointF center) { fCenter = center; }
  uint32_t CenterColor() const { return fCenterColor; }
  // Without interpolation colours, the gradient runs from the boundary colour to this one.
  void SetCenterColor(uint32_t color) { fCenterColor = color; }
  uint32_t BoundaryColor() const { return fBoundaryColor; }
  void SetBoundaryColor(uint32_t color) { fBoundaryColor = color; }
  // Replaces centre and boundary colours, with the rules of the linear gradient's stops.
  TStatus SetInterpolationColors(const std::vector<uint32_t>& colors, const std::vector<float>& positions);

  void Fill(TPaintTarget& target) const override;

 private:
  // Maps the unit circle onto the ellipse.
  TMatrix fEllipse;
  rtl::TPointF fCenter;
  uint32_t fCenterColor = 0xFF000000;
  uint32_t fBoundaryColor = 0xFFFFFFFF;
  std::vector<TGradientStop> fStops;
};

}  // namespace vexo::gdip
