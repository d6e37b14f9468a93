#include "vexo/view/document/document.h"

#include <algorithm>

#include "vexo/style/draw/canvas.h"

namespace vexo {

VEXO_IMPLEMENT_CLASS_OF(THtDocument, TElement, TElementClass)

THtDocument::THtDocument(const THtCanvasClass* ACanvasClass)
    : fCanvasClass(ACanvasClass ? ACanvasClass : HtDefaultCanvasClass.load()) {
  Document = this;
  CreateStyle();
}

// The children go while the document is whole; its own element part then has no document to tell.
THtDocument::~THtDocument() {
  fTearingDown = true;
  FreeDescendants();
  Document = nullptr;
}

void THtDocument::RecalcIndexes() {
  fIndexCounter = 0;
  fLargestKey = 0;
  SetIndex();
}

void THtDocument::KeyAssigned(int64_t Key, bool AtEnd) {
  fLargestKey = AtEnd ? Key : std::max(fLargestKey, Key);
}

void THtDocument::AddElementEvent(TElement* E, const String& Event, rtl::TShiftState Shift) {
  fElementEvents.push_back({E, Event, Shift});
}

void THtDocument::NotifyElementDeleted(TElement* E) {
  if (fTearingDown) return;
  if (SizingElement == E) SizingElement = nullptr;
  if (DragElement == E) DragElement = nullptr;
  if (fLastHovered == E) fLastHovered = nullptr;
  for (THtElementEvent& event : fElementEvents)
    if (event.E == E) event.E = nullptr;
  if (OnElementDeleted) OnElementDeleted(E);
}

}  // namespace vexo
