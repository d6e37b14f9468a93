// A script adapter that records every call it gets, for the tests of scripts and element events.
// Each call also records the document's current event as the handler sees it, and may run a test
// action, as a script would.
#pragma once

#include <functional>
#include <span>
#include <utility>
#include <vector>

#include "vexo/rtl/uitypes.h"
#include "vexo/rtl/unicode.h"
#include "vexo/view/document/document.h"
#include "vexo/view/document/mouse_event.h"
#include "vexo/view/resources/script_adapter.h"

namespace vexo::tests {

class TRecordingAdapter : public THtScriptAdapter {
 public:
  struct TCall {
    String What;  // "AddScript", "Run" or "RunFunction"
    TElement* Element = nullptr;
    String Text;   // the script, or the event of Run
    String Extra;  // the script type, or the script of Run
    rtl::TObject* Func = nullptr;
    std::vector<rtl::Variant> Params;
    // The element's document's event at the call; 0, empty and null without one.
    int32_t Button = 0;
    rtl::TShiftState Shift;
    TElement* Target = nullptr;
  };

  void AddScript(const String& Script, const String& ScriptType) override {
    Calls.push_back({u"AddScript", nullptr, Script, ScriptType, nullptr, {}, 0, {}, nullptr});
  }
  void Run(TElement* Element, const String& Event, const String& Script) override {
    Record({u"Run", Element, Event, Script, nullptr, {}, 0, {}, nullptr});
  }
  rtl::Variant RunFunction(TElement* Element, rtl::TObject* Func,
                           std::span<const rtl::Variant> Params) override {
    Record({u"RunFunction", Element, {}, {}, Func, {Params.begin(), Params.end()}, 0, {}, nullptr});
    return Answer;
  }

  std::vector<TCall> Calls;
  // What RunFunction answers.
  rtl::Variant Answer = rtl::Variant::Null();
  // Run after each Run and RunFunction is recorded, with that call.
  std::function<void(const TCall&)> Action;

 private:
  void Record(TCall Call) {
    if (const THtDocument* document = Call.Element ? Call.Element->Document : nullptr;
        document && document->Event) {
      Call.Button = document->Event->Button;
      Call.Shift = document->Event->Shift();
      Call.Target = document->Event->Target;
    }
    Calls.push_back(Call);
    if (Action) Action(Call);
  }
};

}  // namespace vexo::tests
