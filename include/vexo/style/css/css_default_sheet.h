// The text of the built-in default style sheet, the rules every document starts from.
#pragma once

#include "vexo/core/export.h"
#include "vexo/rtl/types.h"

namespace vexo {

// Parsed into HTML4StyleSheet() with weight 0: every author rule outweighs or outnumbers it.
VEXO_CORE_API const String& HtDefaultCSS();

}  // namespace vexo
