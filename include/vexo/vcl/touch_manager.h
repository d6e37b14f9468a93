// TTouchManager: the gestures a control takes and how, as the control keeps them. The layer
// recognises no gesture itself; a host that has a digitizer reads these settings.
#pragma once

#include <cstdint>

#include "vexo/rtl/set.h"
#include "vexo/rtl/types.h"
#include "vexo/vcl/export.h"

namespace vexo::vcl {

enum TInteractiveGesture : uint8_t { igZoom, igPan, igRotate, igTwoFingerTap, igPressAndTap };
using TInteractiveGestures = rtl::TSet<TInteractiveGesture, 5, uint8_t>;
enum TInteractiveGestureOption : uint8_t {
  igoPanSingleFingerHorizontal,
  igoPanSingleFingerVertical,
  igoPanInertia,
  igoPanGutter,
  igoParentPassthrough
};
using TInteractiveGestureOptions = rtl::TSet<TInteractiveGestureOption, 5, uint8_t>;
enum TTabletOption : uint8_t {
  toPressAndHold,
  toPenTapFeedback,
  toPenBarrelFeedback,
  toFlicks,
  toSmoothScrolling
};
using TTabletOptions = rtl::TSet<TTabletOption, 5, uint8_t>;

// The interactive gestures' ids as WM_GESTURE carries them.
enum : int32_t { igiBegin = 1, igiEnd = 2, igiZoom = 3, igiPan = 4, igiPressAndTap = 7 };
enum TInteractiveGestureFlag : uint8_t { gfBegin, gfInertia, gfEnd };
using TInteractiveGestureFlags = rtl::TSet<TInteractiveGestureFlag, 3, uint8_t>;

// One step of a gesture on a control: Location in its client coordinates, Distance between the
// fingers of a zoom.
struct TGestureEventInfo {
  int32_t GestureID = 0;
  rtl::TPoint Location;
  TInteractiveGestureFlags Flags;
  int32_t Distance = 0;
};

class VEXO_VCL_API TTouchManager {
 public:
  TInteractiveGestures InteractiveGestures() const { return fInteractiveGestures; }
  void SetInteractiveGestures(TInteractiveGestures Value) { fInteractiveGestures = Value; }
  TInteractiveGestureOptions InteractiveGestureOptions() const { return fInteractiveGestureOptions; }
  void SetInteractiveGestureOptions(TInteractiveGestureOptions Value) { fInteractiveGestureOptions = Value; }
  TTabletOptions TabletOptions() const { return fTabletOptions; }
  void SetTabletOptions(TTabletOptions Value) { fTabletOptions = Value; }

 private:
  TInteractiveGestures fInteractiveGestures;
  TInteractiveGestureOptions fInteractiveGestureOptions;
  TTabletOptions fTabletOptions;
};

}  // namespace vexo::vcl
