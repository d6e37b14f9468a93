#include "vexo/view/resources/script_adapter.h"

#include <string_view>

#include "vexo/rtl/sysutils.h"
#include "vexo/rtl/typinfo.h"
#include "vexo/vcl/control.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element.h"

namespace vexo {
namespace {

constexpr std::u16string_view kFormPrefix = u"form.";

}  // namespace

VEXO_IMPLEMENT_CLASS_OF(THtScriptAdapter, rtl::TObject, THtScriptAdapterClass)

// Page text names the method, so only the notify shape may be reached: a name of another shape, or
// of nothing published, does nothing.
void THtScriptAdapter::Run(TElement* Element, const String& /*Event*/, const String& Script) {
  if (!Element || Script.size() < kFormPrefix.size() ||
      !rtl::SameText(std::u16string_view(Script).substr(0, kFormPrefix.size()), kFormPrefix))
    return;
  const THtDocument* document = Element->Document;
  vcl::TControl* control = document ? document->Control() : nullptr;
  vcl::TComponent* form = control ? control->Owner() : nullptr;
  if (!form) return;
  if (const rtl::TNotifyMethodInfo* method = rtl::FindNotifyMethod(form, Script.substr(kFormPrefix.size())))
    method->Invoke(form, Element);
}

}  // namespace vexo
