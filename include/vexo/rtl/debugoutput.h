// Messages for developers: the debugger output of the platform, one line each.
#pragma once

#include <functional>

#include "vexo/rtl/export.h"
#include "vexo/rtl/types.h"

namespace vexo::rtl {

using TDebugOutputHook = std::function<void(const String& message)>;

// Sends `message` to the hook; by default one UTF-8 line on stderr. Safe from any thread.
VEXO_RTL_API void OutputDebugString(const String& message);

// Replaces where OutputDebugString writes (an empty hook restores stderr) and answers the hook it
// replaced. The hook may be called from any thread.
VEXO_RTL_API TDebugOutputHook SetDebugOutputHook(TDebugOutputHook hook);

}  // namespace vexo::rtl
