#include "vexo/view/document/document.h"

#include <algorithm>

#include "vexo/style/draw/canvas.h"
#include "vexo/view/element/element_registry.h"
#include "vexo/view/resources/script_adapter.h"
#include "view/unit_init.h"

namespace vexo {

VEXO_IMPLEMENT_CLASS_OF(THtDocument, TElement, TElementClass)

THtDocument::THtDocument(const THtCanvasClass* ACanvasClass)
    : Styles(std::make_unique<TCSSStyleSheet>()),
      Event(std::make_unique<THtMouseEvent>()),
      fCanvasClass(ACanvasClass ? ACanvasClass : HtDefaultCanvasClass.load()) {
  detail::InitializeElementRegistry();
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

void THtDocument::SetScriptAdapter(THtScriptAdapter* Value) {
  fOwnScriptAdapter.reset();
  fScriptAdapter = Value;
}

String THtDocument::GetURL(const String& Url, TElement* Element) {
  return OnGetUrl ? OnGetUrl(this, Url, Element) : String();
}

const THtmlNodeClass* THtDocument::GetElementClass(const String& Tag, THtmlNode* ARoot) {
  return HtGetElementClass(Tag);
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
