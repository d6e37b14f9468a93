// The document's element event queue entry and the host callbacks of the document.
#pragma once

#include <functional>

#include "vexo/rtl/types.h"
#include "vexo/rtl/uitypes.h"
#include "vexo/view/document/forward.h"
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
// The text a URL names (a style sheet, a script, a frame), asked for Element.
using TGetUrlEvent = std::function<String(THtDocument* Sender, const String& Url, TElement* Element)>;

}  // namespace vexo
