// A colour tween: each 8-bit channel of an ARGB value moves linearly, without easing.
#pragma once

#include <cstdint>

#include "vexo/style/animation/animated_value.h"

namespace vexo {

using TColorSetter = TAnimatedValue<uint32_t>::TSetter;

class VEXO_CORE_API TAnimatedColor : public TAnimatedValue<uint32_t> {
  VEXO_CLASS(TAnimatedColor)

 public:
  // Writes the start colour, and without a delay takes a first step of 10 ms at once.
  void Start(uint32_t AStartValue, uint32_t AEndValue, int32_t ATime, int32_t ADelay, uint32_t* AValue);
  // Through Setter when assigned, else through Value; with neither nothing is written.
  void SetValue(uint32_t AValue) { Write(AValue); }

  bool NextStep(int32_t StepTime) override;
  bool StepValue(int32_t AllSteps) override;
  bool SameProperty(const TAbstractAnimation& A) const override;
  bool Same(const TAbstractAnimation& A) const override;

  int32_t TimeSum = 0;  // time passed after the delay
};

}  // namespace vexo
