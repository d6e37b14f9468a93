// The GDI+-shaped canvas's process-wide objects: font cache and measuring context, made on first use.
#pragma once

#include "vexo/view/export.h"

namespace vexo {

// Frees the measuring context and retires the font cache: both are made again on next use, and the
// retired cache's fonts, which documents may still hold, live until the library unloads.
VEXO_VIEW_API void GPClearGlobals();

}  // namespace vexo
