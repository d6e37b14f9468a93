#include "vexo/view/resources/script_adapter.h"

namespace vexo {

VEXO_IMPLEMENT_CLASS_OF(THtScriptAdapter, rtl::TObject, CHtScriptAdapter)

}  // namespace vexo
