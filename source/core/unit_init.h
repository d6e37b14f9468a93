// Start-up and shutdown of the core's units, called in this order by InitializeCore.
#pragma once

namespace vexo::detail {

void InitializeUtils();  // plain tables that outlive every caller: nothing to release
void InitializeHtmlParser();
void FinalizeHtmlParser();
void InitializeTemplates();  // registers the built-in template functions
void FinalizeTemplates();
void FinalizeInet();       // closes the HTTP session; the unit has no start-up work
void FinalizeResources();  // frees the XML resource registry, created by its first use

}  // namespace vexo::detail
