// A float tween along an easing curve; the last hundredth of the change snaps to the end.
#pragma once

#include "vexo/rtl/boundmethod.h"
#include "vexo/style/animation/abstract_animation.h"

namespace vexo {

using TFloatSetter = rtl::TBoundMethod<void(float Value)>;

class VEXO_CORE_API TAnimatedFloat : public TAnimatedProperty {
  VEXO_CLASS(TAnimatedFloat)

 public:
  // A change below 0.00001 finishes at once; otherwise writes the start value and, without a
  // delay, takes a first step of 0 ms.
  void Start(float AStartValue, float AEndValue, int32_t ATime, int32_t ADelay, float* AValue);
  // Through Setter when assigned, else through Value; with neither nothing is written.
  void SetValue(float AValue);

  bool NextStep(int32_t StepTime) override;
  bool StepValue(int32_t AllSteps) override;
  bool SameProperty(const TAbstractAnimation& A) const override;
  // The same property, end values closer than 0.01 and the same delay.
  bool Same(const TAbstractAnimation& A) const override;
  bool IsProperty(const void* Prop) const override { return Value != nullptr && Prop == Value; }
  rtl::Variant TargetValue() const override { return rtl::Variant(EndValue); }
  // "from 10.00 to 20.00, time 300"
  rtl::String AsString() const override;

  float StartValue = 0;
  float EndValue = 0;
  int32_t TimeSum = 0;     // time passed after the delay
  float* Value = nullptr;  // not owned
  TFloatSetter Setter;
};

}  // namespace vexo
