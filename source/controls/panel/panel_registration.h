// The panel's published properties, described once for the component reader and the script bridge.
#pragma once

namespace vexo::detail {

void RegisterPanelProperties();

}  // namespace vexo::detail
