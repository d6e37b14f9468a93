// A float tween along an easing curve; the last hundredth of the change snaps to the end.
#pragma once

#include "vexo/style/animation/animated_value.h"

namespace vexo {

using TFloatSetter = TAnimatedValue<float>::TSetter;

class VEXO_CORE_API TAnimatedFloat : public TAnimatedValue<float> {
  VEXO_CLASS(TAnimatedFloat)

 public:
  // A change below 0.00001 finishes at once; otherwise writes the start value and, without a
  // delay, takes a first step of 0 ms.
  void Start(float AStartValue, float AEndValue, int32_t ATime, int32_t ADelay, float* AValue);
  // Within a hundredth of the change from the end, the end value; written through Setter when
  // assigned, else through Value.
  void SetValue(float AValue);

  bool NextStep(int32_t StepTime) override;
  bool StepValue(int32_t AllSteps) override;
  bool SameProperty(const TAbstractAnimation& A) const override;
  // The same property, end values closer than 0.01 and the same delay.
  bool Same(const TAbstractAnimation& A) const override;
  // "from 10.00 to 20.00, time 300"
  rtl::String AsString() const override;

  int32_t TimeSum = 0;  // time passed after the delay
};

}  // namespace vexo
