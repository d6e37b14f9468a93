// THtMouseEvent, the document's current input event as scripts see it. The document owns one and
// fills it for every input operation; element handlers read it and may stop it.
#pragma once

#include <cstdint>

#include "vexo/rtl/object.h"
#include "vexo/rtl/uitypes.h"
#include "vexo/view/element/forward.h"
#include "vexo/view/export.h"

namespace vexo {

class VEXO_VIEW_API THtMouseEvent : public rtl::TObject {
  VEXO_CLASS(THtMouseEvent)

 public:
  // The element the current input operation hit; null until the hit test finds one. Not owned.
  TElement* Target = nullptr;
  // 1 left, 2 middle, 3 right, 0 none.
  int32_t Button = 0;
  // The point in control pixels, and in document coordinates.
  int32_t ClientX = 0;
  int32_t ClientY = 0;
  int32_t PageX = 0;
  int32_t PageY = 0;

  // The shift state of the event being run; the document sets it.
  rtl::TShiftState Shift() const { return fShift; }
  void SetShift(rtl::TShiftState Value) { fShift = Value; }

  // Element events run no further handlers of this input operation.
  void StopPropagation() { fStopped = true; }
  bool Stopped() const { return fStopped; }
  // A new input operation begins.
  void ClearStop() { fStopped = false; }

 private:
  rtl::TShiftState fShift;
  bool fStopped = false;
};

}  // namespace vexo
