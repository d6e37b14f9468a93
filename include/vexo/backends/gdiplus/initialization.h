// The GDI+-shaped back-end's start-up and shut-down, which the view library's own routines call in
// their order.
#pragma once

#include "vexo/view/export.h"

namespace vexo {

// The GDI+-shaped canvas becomes the default canvas class unless one was set.
VEXO_VIEW_API void InitializeGdiPlusBackend();
// Frees every thread's font cache and measuring context, then the private fonts.
VEXO_VIEW_API void FinalizeGdiPlusBackend();

}  // namespace vexo
