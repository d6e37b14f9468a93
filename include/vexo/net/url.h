// Splitting request URLs; only http and https are accepted.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "vexo/net/export.h"

namespace vexo::net {

struct VEXO_NET_API TUrlComponents {
  std::string Scheme;  // "http" or "https"
  std::string Host;    // "[::1]" style for IPv6 literals
  int32_t Port = 0;    // explicit, or the scheme's default
  std::string PathAndQuery;
  // The URL as it is requested: without user name, password and fragment.
  std::string RequestURL;
};

// A malformed URL or a scheme other than http and https raises rtl::EOSError.
VEXO_NET_API TUrlComponents CrackUrl(std::string_view url);

// Same scheme, host name (ignoring ASCII case) and port.
VEXO_NET_API bool SameOrigin(const TUrlComponents& a, const TUrlComponents& b);
// localhost, 127.0.0.0/8 and ::1.
VEXO_NET_API bool IsLoopbackHost(std::string_view host);

}  // namespace vexo::net
