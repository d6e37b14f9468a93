// THtBrushGP: solid, linear-gradient and radial brushes; the canvas fills radial ones itself.
#pragma once

#include <cstdint>
#include <memory>

#include "vexo/gdiplus/brush.h"
#include "vexo/style/draw/brush.h"
#include "vexo/view/export.h"

namespace vexo {

class VEXO_VIEW_API THtBrushGP : public THtBrush {
  VEXO_CLASS_META(THtBrushGP, THtBrushClass)

 public:
  explicit THtBrushGP(uint32_t AColor) : THtBrush(AColor) {}
  THtBrushGP(const rtl::TRectF& R, uint32_t StartColor, uint32_t EndColor, float AAngle);
  THtBrushGP(float AOffsetX, float AOffsetY, float ACx, float ACy, float AFX, float AFY, float ARadius,
             std::unique_ptr<THtMatrix> AMatrix)
      : THtBrush(AOffsetX, AOffsetY, ACx, ACy, AFX, AFY, ARadius, std::move(AMatrix)) {}

  // Keeps the two colours of a linear gradient.
  THtBrush* Clone() const override;

  // The facade brush of a solid or linear-gradient brush: the gradient runs at Angle - 90 degrees
  // over GradientRect, through the gradient colours when set, else from the start to the end colour.
  std::unique_ptr<gdip::TBrush> GPBrush() const;

 private:
  uint32_t fStartColor = 0;
  uint32_t fEndColor = 0;
};

}  // namespace vexo
