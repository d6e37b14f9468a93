// Offering a configured client certificate when a TLS server asks for one.
#pragma once

#include <openssl/ssl.h>

#include <string>

#include "vexo/net/http_request.h"

namespace vexo::net::detail {

// What the handshakes of one request need.
struct TClientAuthState {
  // The host of the connection being set up.
  std::string Host;
  TClientCertificateProvider Provider;
  // Set when a server asked and no candidate fitted.
  bool CertificateMissing = false;
};

// Installs the client-certificate callback on a new SSL_CTX; `state` must outlive its handshakes.
void InstallClientCertificateCallback(SSL_CTX* context, TClientAuthState* state);

}  // namespace vexo::net::detail
