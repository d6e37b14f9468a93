// Element events: the document's queue, immediate handlers through the script adapter (the
// element's "on" attribute, then its first listener), script callbacks of node lists, and change
// notices on their way to the document.
#include "vexo/rtl/variant.h"
#include "vexo/view/document/document.h"
#include "vexo/view/document/mouse_event.h"
#include "vexo/view/element/element.h"
#include "vexo/view/resources/script_adapter.h"

namespace vexo {
namespace {

// A comparison's answer as an integer; one that is no number counts as equal.
int32_t ComparisonResult(const rtl::Variant& Answer) {
  try {
    return Answer.IsNull() ? 0 : Answer.AsInteger();
  } catch (const rtl::EVariantError&) {
    return 0;
  }
}

}  // namespace

THtScriptAdapter* TElement::ScriptAdapter() const {
  return Document ? Document->GetScriptAdapter() : nullptr;
}

void TElement::RunEvent(const String& Event, rtl::TShiftState Shift) {
  if (Document) Document->AddElementEvent(this, Event, Shift);
}

bool TElement::RunImmediateEvent(const String& Event) {
  THtScriptAdapter* adapter = ScriptAdapter();
  if (!adapter || (Document->Event && Document->Event->Stopped())) return true;
  THtDocument& doc = *Document;
  const String script = GetAttribute(u"on" + Event);
  // A script may delete its own element, and the element's listeners with it.
  if (!script.empty() && !doc.Outlives(this, [&] { adapter->Run(this, Event, script); })) return false;
  rtl::TObject* handler = FindEventListener(Event);
  return !handler || doc.Outlives(this, [&] { adapter->RunFunction(this, handler, {}); });
}

void TElement::AddEventListener(const String& Event, rtl::TObject* AHandler) {
  if (!fListeners) fListeners = std::make_unique<rtl::TStringList>();
  fListeners->AddObject(Event, AHandler);
}

rtl::TObject* TElement::FindEventListener(const String& Event) const {
  const int32_t index = fListeners ? fListeners->IndexOf(Event) : -1;
  return index >= 0 ? fListeners->Objects(index) : nullptr;
}

// Elements travel as script objects holding their full address.
void TElement::CallScriptFunction(rtl::TObject* Func) {
  THtScriptAdapter* adapter = ScriptAdapter();
  if (!adapter) return;
  const rtl::Variant params[] = {rtl::Variant::ScriptObject(this)};
  adapter->RunFunction(this, Func, params);
}

int32_t TElement::ScriptCompare(rtl::TObject* Func, THtNode* Node) {
  THtScriptAdapter* adapter = ScriptAdapter();
  if (!adapter) return 0;
  const rtl::Variant params[] = {rtl::Variant::ScriptObject(this), rtl::Variant::ScriptObject(Node)};
  return ComparisonResult(adapter->RunFunction(this, Func, params));
}

// One loop up the tree: no native frame per level.
void TElement::ChangeNotification(TElement* Sender, THtChangeOperation Operation, int32_t Value) {
  for (TElement* E = Parent(); E; E = E->Parent()) {
    if (auto* document = dynamic_cast<THtDocument*>(E)) {
      document->ChangeNotification(Sender, Operation, Value);
      return;
    }
  }
}

}  // namespace vexo
