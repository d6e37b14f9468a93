// The process-wide HTTP session: the transfer library's global state.
#pragma once

#include "vexo/net/export.h"

namespace vexo::net {

// Opens the session on first use; later calls do nothing. Thread-safe. A failure raises
// rtl::EOSError.
VEXO_NET_API void OpenSession();
// Closes the session when it is open; requests still alive must not be used afterwards.
VEXO_NET_API void CloseSession();

}  // namespace vexo::net
