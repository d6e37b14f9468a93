// The integer tween.
#include "vexo/style/animation/animated_int.h"

#include <cstdlib>

#include "vexo/rtl/sysutils.h"

namespace vexo {

namespace {

// a * b / c rounded half away from zero, for a change that needs 33 bits; c > 0 and 0 <= b < c.
int64_t ScaleChange(int64_t change, int64_t step, int64_t steps) {
  // Adding half the divisor rounds the magnitude to nearest: a change of -25 at step 1 of 10 gives
  // (25 + 5) / 10 = 3, returned as -3.
  const int64_t magnitude = (std::llabs(change) * step + steps / 2) / steps;
  return change < 0 ? -magnitude : magnitude;
}

}  // namespace

VEXO_IMPLEMENT_CLASS(TAnimatedInt, TAnimatedProperty)

void TAnimatedInt::Start(int32_t AStartValue, int32_t AEndValue, int32_t ATime, int32_t ADelay,
                         int32_t* AValue) {
  Take(AStartValue, AEndValue, ADelay, AValue);
  AllTime = ATime;
  Write(StartValue);
  Position = 0;
  // With Position at 0 this is step 0 of 10: it writes the start value again and moves Position to
  // 0.1.
  StepValue(10);
}

void TAnimatedInt::Finish() {
  Write(EndValue);
  Position = 1;
}

bool TAnimatedInt::NextStep(int32_t StepTime) {
  if (!Active()) return false;
  StepTime = ValidStepTime(StepTime);
  if (Delay > 0) {
    // The call that uses up the delay goes on to make a step.
    Delay -= StepTime;
    if (Delay > 0) return false;
  }
  const int32_t steps = AllTime / StepTime;
  if (steps > 0) return StepValue(steps);
  Finish();
  return true;
}

bool TAnimatedInt::StepValue(int32_t AllSteps) {
  if (AllSteps < 1) {
    Finish();
    return true;
  }
  // Position is a fraction, so progress carries over when the step count changes. With 10 steps
  // and Position 0.1 this is step 1: from 0 to 100 it writes 10 and moves Position to 0.2.
  const int64_t step = rtl::Round(static_cast<double>(AllSteps) * Position);
  const float next = static_cast<float>(static_cast<double>(step + 1) / AllSteps);
  // The step that completes the tween writes the end value itself.
  if (step > AllSteps || next >= 1) {
    Finish();
    return true;
  }
  // The difference is taken in 64 bits, as two int32_t values can lie further apart than int32_t
  // holds.
  Write(static_cast<int32_t>(StartValue - ScaleChange(int64_t{StartValue} - EndValue, step, AllSteps)));
  Position = next;
  return true;
}

bool TAnimatedInt::SameProperty(const TAbstractAnimation& A) const {
  const auto* other = dynamic_cast<const TAnimatedInt*>(&A);
  return other && other->Value == Value;
}

bool TAnimatedInt::Same(const TAbstractAnimation& A) const {
  const auto* other = dynamic_cast<const TAnimatedInt*>(&A);
  return other && other->EndValue == EndValue;
}

}  // namespace vexo
