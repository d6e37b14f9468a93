// Start-up and shutdown of the core's units, called in this order by InitializeCore.
#pragma once

namespace vexo::detail {

void InitializeUtils();
void FinalizeUtils();

}  // namespace vexo::detail
