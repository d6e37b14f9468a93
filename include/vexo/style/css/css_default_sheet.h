// The built-in default style sheet: its text and the process-wide sheet parsed from it.
#pragma once

#include "vexo/core/export.h"
#include "vexo/rtl/types.h"
#include "vexo/style/css/forward.h"

namespace vexo {

// The 73 rules every document starts from, parsed into HTML4StyleSheet() with weight 0: every
// author rule outweighs or outnumbers them.
VEXO_CORE_API const String& HtDefaultCSS();

// The default sheet, shared by the whole process: created and parsed on the first call under a
// process-wide lock (its creation indexes count from 1), extended by the core's initialization
// with the tooltip rules, freed by its finalization. Afterwards it is only read, from any thread.
VEXO_CORE_API TCSSStyleSheet* HTML4StyleSheet();

}  // namespace vexo
