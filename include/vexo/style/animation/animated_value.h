// What the value tweens share: the values a run goes between, where the value is written, and how
// they tell their target.
#pragma once

#include <cstdint>

#include "vexo/core/export.h"
#include "vexo/rtl/boundmethod.h"
#include "vexo/style/animation/abstract_animation.h"

namespace vexo {

template <class T>
class VEXO_CORE_API TAnimatedValue : public TAnimatedProperty {
 public:
  using TSetter = rtl::TBoundMethod<void(T Value)>;

  bool IsProperty(const void* Prop) const override { return Value != nullptr && Prop == Value; }
  rtl::Variant TargetValue() const override { return rtl::Variant(EndValue); }

  T StartValue{};
  T EndValue{};
  T* Value = nullptr;  // not owned
  TSetter Setter;

 protected:
  // The values, the delay and the target of a new run.
  void Take(T AStartValue, T AEndValue, int32_t ADelay, T* AValue) {
    StartValue = AStartValue;
    EndValue = AEndValue;
    Delay = ADelay;
    Value = AValue;
  }
  // Through Setter when assigned, else through Value; with neither nothing is written.
  void Write(T AValue) const {
    if (Setter) {
      Setter(AValue);
    } else if (Value) {
      *Value = AValue;
    }
  }
  // Whether Other writes the same place as this tween.
  bool SameTargetAs(const TAnimatedValue& Other) const {
    return SameTarget(Value, Setter, Other.Value, Other.Setter);
  }
};

}  // namespace vexo
