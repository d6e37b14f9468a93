// An integer tween: advances by one n-th of the change per step, where n is how many steps of the
// current length fit in AllTime, whatever time really passed.
#pragma once

#include <cstdint>

#include "vexo/style/animation/animated_value.h"

namespace vexo {

class VEXO_CORE_API TAnimatedInt : public TAnimatedValue<int32_t> {
  VEXO_CLASS(TAnimatedInt)

 public:
  // Writes the start value and always takes a first step of a tenth.
  void Start(int32_t AStartValue, int32_t AEndValue, int32_t ATime, int32_t ADelay, int32_t* AValue);

  bool NextStep(int32_t StepTime) override;
  bool StepValue(int32_t AllSteps) override;
  bool SameProperty(const TAbstractAnimation& A) const override;
  // Equal end values; the property is not compared.
  bool Same(const TAbstractAnimation& A) const override;

 private:
  void Finish();
};

}  // namespace vexo
