// Whether we run inside a host that loaded us as a plug-in library and does not pump our main-thread
// queue. Work meant for the UI then runs on the thread that produced it.
#pragma once

#include "vexo/rtl/export.h"

namespace vexo::rtl {

VEXO_RTL_API bool IsLibrary();
// Set by such a host before it starts using the library.
VEXO_RTL_API void SetIsLibrary(bool value);

}  // namespace vexo::rtl
