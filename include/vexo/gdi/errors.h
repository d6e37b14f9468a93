// The thread's last error: calls that fail answer false, 0 or null and leave their code here.
#pragma once

#include <cstdint>

#include "vexo/gdi/export.h"

namespace vexo::gdi {

constexpr uint32_t ERROR_INVALID_DATA = 13;
constexpr uint32_t ERROR_INVALID_PARAMETER = 87;

VEXO_GDI_API uint32_t GetLastError();
VEXO_GDI_API void SetLastError(uint32_t code);
// Raises rtl::EOSError with the thread's last error.
[[noreturn]] VEXO_GDI_API void RaiseLastOSError();

}  // namespace vexo::gdi
