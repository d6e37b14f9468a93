// Raising the layer's system errors.
#pragma once

namespace vexo::win::detail {

// rtl::EOSError with the system's message for an errno value.
[[noreturn]] void RaiseOSError(int errorCode);

}  // namespace vexo::win::detail
