// Start-up and shutdown of the core's units, called in this order by InitializeCore.
#pragma once

#include "vexo/rtl/syncobjs.h"

namespace vexo::detail {

void InitializeUtils();  // plain tables that outlive every caller: nothing to release
void InitializeHtmlParser();
void FinalizeHtmlParser();
void InitializeTemplates();  // registers the built-in template functions
void FinalizeTemplates();
void FinalizeInet();       // closes the HTTP session; the unit has no start-up work
void FinalizeResources();  // frees the XML resource registry, created by its first use
// The default style sheet is created by its first use, under this lock; finalization frees it.
rtl::TCriticalSection& DefaultStyleSheetLock();
void FinalizeStyleSheets();
void InitializeHints();               // parses the tooltip rules into the default style sheet
void RegisterStyledNodeProperties();  // describes the styled node's published properties (rtl reflection)

}  // namespace vexo::detail
