// The colour tween.
#include "vexo/style/animation/animated_color.h"

#include "vexo/win/system.h"

namespace vexo {

// Moves a 32-bit colour from a start to an end value over AllTime, one byte channel at a time.
// Start stores the values and writes the first colour, then each NextStep adds to TimeSum and lets
// StepValue compute the colour from the total, so rounding errors do not build up.
VEXO_IMPLEMENT_CLASS(TAnimatedColor, TAnimatedProperty)

void TAnimatedColor::Start(uint32_t AStartValue, uint32_t AEndValue, int32_t ATime, int32_t ADelay,
                           uint32_t* AValue) {
  Take(AStartValue, AEndValue, ADelay, AValue);
  AllTime = ATime;
  SetValue(StartValue);
  Position = 0;
  TimeSum = 0;
  if (Delay <= 0) StepValue(10);
}

bool TAnimatedColor::NextStep(int32_t StepTime) {
  if (!Active()) return false;
  StepTime = ValidStepTime(StepTime);
  // Shorter than one step: done at once.
  if (AllTime / StepTime == 0) {
    SetValue(EndValue);
    Position = 1;
    return true;
  }
  return AdvanceTime(StepTime, TimeSum) && StepValue(TimeSum);
}

bool TAnimatedColor::StepValue(int32_t AllSteps) {
  const float position = static_cast<float>(static_cast<double>(AllSteps) / AllTime);
  // This also catches an AllTime of zero, so MulDiv below never divides by it.
  if (AllSteps >= AllTime || position >= 1) {
    SetValue(EndValue);
    Position = 1;
    return true;
  }
  Position = position;
  uint32_t color = 0;
  for (int shift = 24; shift >= 0; shift -= 8) {
    const int32_t from = (StartValue >> shift) & 0xFF;
    const int32_t to = (EndValue >> shift) & 0xFF;
    // The difference is signed, so channels can rise or fall. From 200 to 100, at 50 of 200, it
    // gives 200 - 25 = 175.
    const int32_t channel = from - win::MulDiv(from - to, AllSteps, AllTime);
    color |= static_cast<uint32_t>(channel & 0xFF) << shift;
  }
  SetValue(color);
  return true;
}

bool TAnimatedColor::SameProperty(const TAbstractAnimation& A) const {
  const auto* other = dynamic_cast<const TAnimatedColor*>(&A);
  return other && SameTargetAs(*other);
}

bool TAnimatedColor::Same(const TAbstractAnimation& A) const {
  const auto* other = dynamic_cast<const TAnimatedColor*>(&A);
  return other && SameProperty(A) && other->StartValue == StartValue && other->EndValue == EndValue;
}

}  // namespace vexo
