// Start-up and shut-down of the services unit, called by InitializeView and FinalizeView.
#pragma once

namespace vexo::detail {

// Opens the unit (HtGlobal answers from now on) and registers "_resource".
void InitializeGlobalServices();
// Releases the services object; HtGlobal raises again afterwards.
void FinalizeGlobalServices();

}  // namespace vexo::detail
