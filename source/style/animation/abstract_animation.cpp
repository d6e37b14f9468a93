// The animation base classes.
#include "vexo/style/animation/abstract_animation.h"

#include "vexo/rtl/sysutils.h"

namespace vexo {

VEXO_IMPLEMENT_CLASS(TAbstractAnimation, rtl::TObject)
VEXO_IMPLEMENT_CLASS(TAnimatedProperty, TAbstractAnimation)

bool TAnimatedProperty::AdvanceTime(int32_t StepTime, int32_t& TimeSum) {
  if (Delay <= 0) {
    TimeSum = rtl::SaturatedTrunc(static_cast<double>(TimeSum) + StepTime);
    return true;
  }
  Delay -= StepTime;
  if (Delay > 0) return false;
  // Reaching exactly 0 leaves TimeSum as it was.
  if (Delay < 0) {
    TimeSum = -Delay;
    Delay = 0;
  }
  return true;
}

}  // namespace vexo
