// The base of everything a document's animation list steps: tweens, animated images and keyframe
// animations. Times are in milliseconds.
#pragma once

#include <cstdint>

#include "vexo/core/export.h"
#include "vexo/rtl/object.h"
#include "vexo/rtl/variant.h"
#include "vexo/style/css/css_enums.h"

namespace vexo {

class VEXO_CORE_API TAbstractAnimation : public rtl::TObject {
  VEXO_CLASS(TAbstractAnimation)

 public:
  // Whether NextStep has anything left to do.
  virtual bool Active() const = 0;
  // Advances by StepTime ms; true when the animated value changed.
  virtual bool NextStep(int32_t StepTime) = 0;
  // Whether A animates the same property, so that the newer one replaces this one.
  virtual bool SameProperty(const TAbstractAnimation& A) const = 0;
  // Whether A is this very animation again, so that the newer one is dropped.
  virtual bool Same(const TAbstractAnimation& A) const = 0;
  // Whether this animation writes the value at Prop.
  virtual bool IsProperty(const void* Prop) const = 0;
  // The value it ends with.
  virtual rtl::Variant TargetValue() const = 0;
  // A description for debugging.
  virtual rtl::String AsString() const { return {}; }

  // The styled node the animation belongs to and the transition that made it; not owned.
  rtl::TObject* Element = nullptr;
  rtl::TObject* Transition = nullptr;
  // Read by the document on each change: whether layout or the style must be recomputed.
  bool NeedRecalc = false;
  bool ChangeStyle = false;
  // The value is an offset of a relatively positioned box: the document places the box again
  // without a layout.
  bool MovesBox = false;
  TCSSTiming Timing = tmEase;
};

// A tween: moves one value from a start to an end over AllTime, after a delay.
class VEXO_CORE_API TAnimatedProperty : public TAbstractAnimation {
  VEXO_CLASS(TAnimatedProperty)

 public:
  // Finished exactly when Position is 1.
  bool Active() const override { return Position != 1; }
  virtual bool StepValue(int32_t AllSteps) = 0;

  int32_t AllTime = 0;
  int32_t Steps = 0;  // kept for the owner
  int32_t Delay = 0;  // still to wait
  int32_t StartDelay = 0;
  float Position = 0;

 protected:
  // The step times a tween works with: below 1 ms counts as 1, as for the clock.
  static int32_t ValidStepTime(int32_t StepTime) { return StepTime < 1 ? 1 : StepTime; }
  // Adds StepTime (at least 1) to TimeSum, or counts the delay down first: what overshoots the
  // delay counts as time passed. False while the delay lasts.
  bool AdvanceTime(int32_t StepTime, int32_t& TimeSum) {
    if (Delay <= 0) {
      // Saturates instead of overflowing after weeks of time.
      TimeSum = TimeSum > INT32_MAX - StepTime ? INT32_MAX : TimeSum + StepTime;
      return true;
    }
    Delay -= StepTime;
    if (Delay > 0) return false;
    // Reaching exactly 0 leaves TimeSum as it was.
    if (Delay < 0) {
      TimeSum = -Delay;
      Delay = 0;
    }
    return true;
  }
  // Whether two tweens write the same place: the same Value when this one has one, else an
  // assigned setter of the same routine (whatever object it is bound to).
  template <class T, class Setter>
  static bool SameTarget(const T* value, const Setter& setter, const T* otherValue,
                         const Setter& otherSetter) {
    return value ? otherValue == value : setter && setter.SameRoutine(otherSetter);
  }
};

}  // namespace vexo
