// The core library's one initialization routine.
//
// It runs when the library is loaded, so a program finds every table ready; calling it again
// does nothing. FinalizeCore runs when the library is unloaded.
#pragma once

#include "vexo/core/export.h"

namespace vexo {

VEXO_CORE_API void InitializeCore();
VEXO_CORE_API void FinalizeCore();

}  // namespace vexo
