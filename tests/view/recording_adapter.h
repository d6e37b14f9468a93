// A script adapter that records every call it gets, for the tests of scripts and element events.
#pragma once

#include <span>
#include <utility>
#include <vector>

#include "vexo/rtl/unicode.h"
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
  };

  void AddScript(const String& Script, const String& ScriptType) override {
    Calls.push_back({u"AddScript", nullptr, Script, ScriptType, nullptr, {}});
  }
  void Run(TElement* Element, const String& Event, const String& Script) override {
    Calls.push_back({u"Run", Element, Event, Script, nullptr, {}});
  }
  rtl::Variant RunFunction(TElement* Element, rtl::TObject* Func,
                           std::span<const rtl::Variant> Params) override {
    Calls.push_back({u"RunFunction", Element, {}, {}, Func, {Params.begin(), Params.end()}});
    return Answer;
  }

  std::vector<TCall> Calls;
  // What RunFunction answers.
  rtl::Variant Answer = rtl::Variant::Null();
};

}  // namespace vexo::tests
