// What the document makes of clicks and of the pointer entering and leaving elements: host events
// first, then the element events queued for the end of the input operation.
#include "vexo/view/document/document.h"

namespace vexo {

void THtDocument::DoOnClick(TElement* Sender, rtl::TShiftState Shift) {
  Sender->RunEvent(Shift.Contains(rtl::ssDouble) ? u"dblclick" : u"click", Shift);
}

bool THtDocument::DoElementEnter(TElement* Sender) {
  if (!NotifyHost(OnElementEnter, Sender)) return false;
  Sender->RunEvent(u"mouseover", {});
  return true;
}

bool THtDocument::DoElementExit(TElement* Sender) {
  if (!NotifyHost(OnElementExit, Sender)) return false;
  Sender->RunEvent(u"mouseout", {});
  return true;
}

}  // namespace vexo
