// The registry of template functions: a section named after a registered function renders its
// content and passes it through the function. Ten functions are built in (see
// RegisterHtTemplateBuiltins).
#pragma once

#include <functional>

#include "vexo/core/base/string_dictionaries.h"
#include "vexo/core/export.h"
#include "vexo/rtl/object.h"
#include "vexo/rtl/types.h"

namespace vexo {

using THtTemplateFunction = std::function<String(const String&)>;

class VEXO_CORE_API THtTemplateFunctionContainer : public rtl::TObject {
 public:
  THtTemplateFunctionContainer(const String& AName, THtTemplateFunction AFunction);

  static THtNameOffset NameOffset() { return HtClassFieldOffset(&THtTemplateFunctionContainer::Name); }

  String Name;  // lower case
  THtTemplateFunction F;
  String Caption;  // as registered
};

// Containers keyed by their Name; owning. Null until the first registration; the core's
// initialization registers the built-ins.
extern VEXO_CORE_API THtObjectDictionary* HtTemplateFunctions;

// Stores AFunction under the lower-case AName; an earlier function of that name is freed.
VEXO_CORE_API void RegisterHtTemplateFunction(const String& AName, THtTemplateFunction AFunction);

// "upper", "lower", "trim", "include", "charstorects", "padleft", "date", "formatmoney",
// "formatdate" and "eq", in that order.
VEXO_CORE_API void RegisterHtTemplateBuiltins();

}  // namespace vexo
