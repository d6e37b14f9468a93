#include "vexo/style/values/css_animation.h"

#include "vexo/rtl/sysutils.h"

namespace vexo {

namespace {

// The product is widened to 64 bits before dividing, so long times don't overflow; 25 to 75
// percent of 2000 gives 1000.
int32_t AnimationStepSpan(int32_t FromPercent, int32_t ToPercent, int32_t Time) {
  return static_cast<int32_t>(static_cast<int64_t>(ToPercent - FromPercent) * Time / 100);
}

}  // namespace

// Advances the clock and returns true when a keyframe is crossed. With Steps 0, 50, 100, Time 1000
// and TimePassed 490, a step of 20 moves from 49 to 51 percent and crosses 50. The last frame
// never reports a start, as nothing follows it.
bool TCSSAnimation::Step(int32_t StepTime) {
  if (Time == 0) return false;
  if (Delay > 0) {
    Delay -= StepTime;
    if (Delay > 0) return false;
  }
  const int32_t newPercent = rtl::SaturatedRound((static_cast<double>(TimePassed) + StepTime) / Time * 100);
  const int32_t oldPercent = rtl::SaturatedRound(static_cast<double>(TimePassed) * 100 / Time);

  size_t i = 0;
  while (i < Steps.size() && Steps[i] < oldPercent)
    ++i;
  // Without a frame at or after the old position (no 100% frame) no frame begins.
  bool result = false;
  if (i < Steps.size()) {
    result = i + 1 < Steps.size() && Steps[i] < newPercent;
    if (result && i > 0) {
      TransitionTime = AnimationStepSpan(Steps[i - 1], Steps[i], Time);
    } else if (i == 0 && Steps.size() >= 2) {
      TransitionTime = AnimationStepSpan(Steps[0], Steps[1], Time);
    }
  }

  TimePassed += StepTime;
  if (TimePassed > Time) {
    --IterationCount;
    TimePassed = 0;
  }
  return result;
}

}  // namespace vexo
