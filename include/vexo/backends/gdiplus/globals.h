// The GDI+-shaped canvas's objects of each thread: font cache and measuring context, made on first use.
#pragma once

#include "vexo/view/export.h"

namespace vexo {

// Frees the calling thread's measuring context and retires its font cache: both are made again on
// next use, and the retired cache's fonts, which documents may still hold, live until the thread
// ends or the library unloads.
VEXO_VIEW_API void GPClearGlobals();

}  // namespace vexo
