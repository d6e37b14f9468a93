// What the document makes of clicks and of the pointer entering and leaving elements: host events
// first, then the element events queued for the end of the input operation.
#include "vexo/view/document/document.h"

namespace vexo {

void THtDocument::DoOnClick(TElement* Sender, rtl::TShiftState Shift) {
  Sender->RunEvent(Shift.Contains(rtl::ssDouble) ? u"dblclick" : u"click", Shift);
}

void THtDocument::DoElementEnter(TElement* Sender) {
  if (OnElementEnter) OnElementEnter(Sender);
  Sender->RunEvent(u"mouseover", {});
}

void THtDocument::DoElementExit(TElement* Sender) {
  if (OnElementExit) OnElementExit(Sender);
  Sender->RunEvent(u"mouseout", {});
}

}  // namespace vexo
