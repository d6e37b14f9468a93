// The float tween.
#include "vexo/style/animation/animated_float.h"

#include <algorithm>
#include <cmath>

#include "vexo/rtl/sysutils.h"
#include "vexo/style/animation/easing.h"

namespace vexo {

namespace {}  // namespace

// Moves a float from a start to an end value along an easing curve. Start records the values and
// writes the first one; NextStep then adds up the time and StepValue turns the total into a value.
// Every write goes through SetValue, which needs StartValue and EndValue to be set.
VEXO_IMPLEMENT_CLASS(TAnimatedFloat, TAnimatedProperty)

void TAnimatedFloat::Start(float AStartValue, float AEndValue, int32_t ATime, int32_t ADelay, float* AValue) {
  Take(AStartValue, AEndValue, ADelay, AValue);
  StartDelay = ADelay;
  if (std::fabs(EndValue - StartValue) < 0.00001f) {
    SetValue(EndValue);
    Position = 1;
    return;
  }
  AllTime = ATime;
  SetValue(StartValue);
  Position = 0;
  TimeSum = 0;
  if (Delay <= 0) StepValue(0);
}

void TAnimatedFloat::SetValue(float AValue) {
  // Within one percent of the whole distance the end value is written instead: from 0 to 50,
  // anything above 49.5 becomes 50.
  Write(std::fabs(AValue - EndValue) < std::fabs(StartValue - EndValue) / 100 ? EndValue : AValue);
}

bool TAnimatedFloat::NextStep(int32_t StepTime) {
  if (!Active()) return false;
  return AdvanceTime(ValidStepTime(StepTime), TimeSum) && StepValue(TimeSum);
}

bool TAnimatedFloat::StepValue(int32_t AllSteps) {
  if (AllSteps < AllTime) {
    Position = std::min(static_cast<float>(static_cast<double>(AllSteps) / AllTime), 1.0f);
    // CalcEase takes time as 0 to 100. Position itself stays linear; only the written value is
    // eased.
    SetValue(CalcEase(StartValue, EndValue, Position * 100, Timing));
  } else {
    SetValue(EndValue);
    Position = 1;
  }
  return true;
}

bool TAnimatedFloat::SameProperty(const TAbstractAnimation& A) const {
  const auto* other = dynamic_cast<const TAnimatedFloat*>(&A);
  return other && SameTargetAs(*other);
}

bool TAnimatedFloat::Same(const TAbstractAnimation& A) const {
  const auto* other = dynamic_cast<const TAnimatedFloat*>(&A);
  return other && SameProperty(A) && std::fabs(other->EndValue - EndValue) < 0.01f &&
         other->StartDelay == StartDelay;
}

rtl::String TAnimatedFloat::AsString() const {
  return rtl::Format(u"from %f to %f, time %d", {StartValue, EndValue, AllTime});
}

}  // namespace vexo
