// Start-up and shutdown of the core's units, called in this order by InitializeCore.
#pragma once

namespace vexo::detail {

void InitializeUtils();
void FinalizeUtils();
void InitializeHtmlParser();
void FinalizeHtmlParser();
void FinalizeInet();  // closes the HTTP session; the unit has no start-up work

}  // namespace vexo::detail
