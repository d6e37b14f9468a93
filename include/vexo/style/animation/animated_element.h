// Drives the keyframe animation held in the computed style of an element.
#pragma once

#include <cstdint>

#include "vexo/style/animation/abstract_animation.h"

namespace vexo {

class TCSSAnimation;

class VEXO_CORE_API TAnimatedElement : public TAbstractAnimation {
  VEXO_CLASS(TAnimatedElement)

 public:
  // While the element's style holds a present keyframe animation with iterations left. An Element
  // that is no styled node, or has no style, has nothing to run.
  bool Active() const override { return RunningAnimation() != nullptr; }
  // Advances the running animation; true when a new frame begins within the step. A finished or
  // absent animation is not advanced.
  bool NextStep(int32_t StepTime) override;
  // A keyframe animation replaces no transition of a property.
  bool SameProperty(const TAbstractAnimation&) const override { return false; }
  // Another element animation of the same element.
  bool Same(const TAbstractAnimation& A) const override;
  bool IsProperty(const void*) const override { return false; }
  // An element animation has no single end value: 0.
  rtl::Variant TargetValue() const override { return rtl::Variant(int32_t{0}); }

 private:
  TCSSAnimation* RunningAnimation() const;
};

}  // namespace vexo
