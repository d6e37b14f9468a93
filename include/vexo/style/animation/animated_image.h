// Drives the frames of an animated image: always active, each step goes to the image.
#pragma once

#include <cstdint>

#include "vexo/rtl/boundmethod.h"
#include "vexo/style/animation/abstract_animation.h"

namespace vexo {

// Advances the image by StepTime ms; true when its frame changed.
using TNextFrameProc = rtl::TBoundMethod<bool(int32_t StepTime)>;

class VEXO_CORE_API TAnimatedImage : public TAbstractAnimation {
  VEXO_CLASS(TAnimatedImage)

 public:
  bool Active() const override { return true; }
  bool NextStep(int32_t StepTime) override { return NextFrameProc && NextFrameProc(StepTime); }
  // Both compare the frame procedure's routine, not the image it is bound to.
  bool SameProperty(const TAbstractAnimation& A) const override;
  bool Same(const TAbstractAnimation& A) const override { return SameProperty(A); }
  bool IsProperty(const void*) const override { return false; }
  // An image has no end value: Unassigned.
  rtl::Variant TargetValue() const override { return {}; }

  TNextFrameProc NextFrameProc;
};

}  // namespace vexo
