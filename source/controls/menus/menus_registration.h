// The menus' start-up step.
#pragma once

namespace vexo::detail {

// THtPopupStyleHook draws the items of every popup menu while a style other than the system's is
// active.
void RegisterPopupStyleHook();

}  // namespace vexo::detail
