// Process-wide settings the host application chooses for every HTTP request.
#pragma once

#include <cstdint>
#include <string>

#include "vexo/net/export.h"

namespace vexo::net {

// CA bundle: a PEM file whose certificates replace the system's trusted roots when set; empty
// (the default) trusts the system bundle. Server certificates are always verified either way.
VEXO_NET_API void SetCABundleFile(std::string path);
VEXO_NET_API std::string CABundleFile();

struct VEXO_NET_API TTimeouts {
  // Name resolution, TCP connect and TLS handshake together.
  int32_t ConnectMs = 0;
  // Sending or receiving with no byte moving; 0 or less never gives up.
  int32_t IdleMs = 0;
  // The whole request, from the connect to the last byte; 0 or less sets no limit.
  int32_t TotalMs = 0;
};

// The time-outs of a request that sets none; 60 s to connect, 30 s without a byte and no limit on
// the whole unless the host changes them.
VEXO_NET_API void SetDefaultTimeouts(TTimeouts timeouts);
VEXO_NET_API TTimeouts DefaultTimeouts();

}  // namespace vexo::net
