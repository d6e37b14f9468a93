// The control classes markup may name: a "control" element creates a control only of a class on
// this process-wide list, and only in a document that allows control elements. Names compare
// ignoring case. Safe from any thread.
#pragma once

#include <optional>

#include "vexo/rtl/object.h"
#include "vexo/rtl/types.h"
#include "vexo/vcl/forward.h"
#include "vexo/view/export.h"

namespace vexo {

// Makes a control of the class, owned by Owner.
using THtControlFactory = vcl::TControl* (*)(vcl::TComponent* Owner);

struct THtControlClass {
  const rtl::TMetaClass* Class = nullptr;
  THtControlFactory Factory = nullptr;
};

// Registering a class again replaces its factory.
VEXO_VIEW_API void HtRegisterControlClass(const rtl::TMetaClass& Class, THtControlFactory Factory);
template <class T>
void HtRegisterControlClass() {
  HtRegisterControlClass(T::StaticClass(),
                         [](vcl::TComponent* Owner) -> vcl::TControl* { return new T(Owner); });
}
VEXO_VIEW_API void HtUnregisterControlClass(const rtl::TMetaClass& Class);
// The listed class of that name; none when it is not listed.
VEXO_VIEW_API std::optional<THtControlClass> HtFindControlClass(const String& Name);

}  // namespace vexo
