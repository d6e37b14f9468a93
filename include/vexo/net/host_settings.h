// Process-wide settings the host application chooses for every HTTP request.
#pragma once

#include <cstdint>
#include <string>

namespace vexo::net {

// CA bundle: a PEM file whose certificates replace the system's trusted roots when set; empty
// (the default) trusts the system bundle. Server certificates are always verified either way.
void SetCABundleFile(std::string path);
std::string CABundleFile();

struct TTimeouts {
  // Name resolution, TCP connect and TLS handshake together.
  int32_t ConnectMs = 0;
  // Sending or receiving with no byte moving; 0 or less never gives up.
  int32_t IdleMs = 0;
};

// The time-outs of a request that sets none; 60 s to connect and 30 s without a byte unless the
// host changes them.
void SetDefaultTimeouts(TTimeouts timeouts);
TTimeouts DefaultTimeouts();

}  // namespace vexo::net
