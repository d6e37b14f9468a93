// The panel's published properties, described once for the component reader and the script bridge.
#pragma once

namespace vexo::detail {

void RegisterPanelProperties();
// The panel's vertical bar in the active style's look, with the host's marks.
void RegisterPanelStyleHook();

}  // namespace vexo::detail
