// The document's element event queue entry and the element callbacks of the document.
#pragma once

#include <functional>

#include "vexo/rtl/types.h"
#include "vexo/rtl/uitypes.h"
#include "vexo/view/element/forward.h"

namespace vexo {

// A queued element event. E becomes null when the element is freed before the queue runs; such
// entries are skipped.
struct THtElementEvent {
  TElement* E;
  // The event name without "on".
  String Event;
  rtl::TShiftState Shift;
};

using TElementNotifyEvent = std::function<void(TElement*)>;

}  // namespace vexo
