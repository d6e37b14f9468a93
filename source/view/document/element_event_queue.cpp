// The element event queue: records queued by elements during an input operation, run in order at
// its end through the script adapter. The queue is bounded, and a handler may clear it or delete
// elements while it runs.
#include <algorithm>

#include "vexo/rtl/scope_exit.h"
#include "vexo/view/document/document.h"
#include "vexo/view/document/mouse_event.h"
#include "vexo/view/resources/script_adapter.h"

namespace vexo {
namespace {

int32_t ButtonOf(rtl::TShiftState Shift) {
  if (Shift.Contains(rtl::ssLeft)) return 1;
  if (Shift.Contains(rtl::ssRight)) return 3;
  if (Shift.Contains(rtl::ssMiddle)) return 2;
  return 0;
}

}  // namespace

// Handlers that queue an event per element and ancestor on every move would otherwise grow the
// queue without end.
void THtDocument::AddElementEvent(TElement* E, const String& Event, rtl::TShiftState Shift) {
  if (fElementEvents.size() >= kMaxElementEvents) return;
  fElementEvents.push_back({E, Event, Shift});
}

// Editors clear the queue from inside handlers: the run in progress loses its records not yet run.
void THtDocument::ClearElementsEvents() {
  fElementEvents.clear();
  fRunLength = 0;
}

// Every access goes through fRunLength, which a clear sets to 0, and fRunningElement, which the
// deletion notice blanks: a handler may do both.
void THtDocument::RunElementEvents() {
  if (fRunningEvents) return;
  fRunningEvents = true;
  fRunLength = fElementEvents.size();
  const rtl::TScopeExit finish([this] {
    fElementEvents.erase(fElementEvents.begin(), fElementEvents.begin() + static_cast<ptrdiff_t>(fRunLength));
    fRunLength = 0;
    fRunningElement = nullptr;
    fRunningEvents = false;
  });
  for (size_t i = 0; i < fRunLength && !Event->Stopped(); ++i) {
    const THtElementEvent record = fElementEvents[i];
    fRunningElement = record.E;
    RunQueuedEvent(record.Event, record.Shift);
  }
}

// Without an adapter the link stop and OnClick still happen.
void THtDocument::RunQueuedEvent(const String& Name, rtl::TShiftState Shift) {
  if (!fRunningElement) return;
  const bool click = Name == u"click";
  if (click && fRunningElement->Tag() == u"a") Event->StopPropagation();
  Event->Button = ButtonOf(Shift);
  Event->SetShift(Shift);
  if (THtScriptAdapter* adapter = GetScriptAdapter()) {
    const String script = fRunningElement->GetAttribute(u"on" + Name);
    if (!script.empty()) adapter->Run(fRunningElement, Name, script);
  }
  if (!fRunningElement) return;
  if (THtScriptAdapter* adapter = GetScriptAdapter())
    if (rtl::TObject* listener = fRunningElement->FindEventListener(Name))
      adapter->RunFunction(fRunningElement, listener, {});
  if (click && fRunningElement && OnClick) OnClick(fRunningElement);
}

}  // namespace vexo
