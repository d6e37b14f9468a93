// Client certificates the host application configures for TLS servers that ask for one.
//
// A certificate is offered only to the server host names it was configured for, and only when
// the server accepts its issuer (or names no issuers at all).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "vexo/net/export.h"

namespace vexo::net {

// A loaded certificate with its private key.
class TClientCertificate;
using TClientCertificateList = std::vector<std::shared_ptr<const TClientCertificate>>;

struct VEXO_NET_API TClientCertificateSettings {
  std::string CertificateFile;  // PEM
  std::string KeyFile;          // PEM, encrypted when KeyPassword is set
  std::string KeyPassword;
  std::vector<std::string> HostNames;  // server host names, compared ignoring ASCII case
};

// Loads the files at once; an unreadable file, a wrong password or a key that does not belong to
// the certificate raises rtl::EOSError.
VEXO_NET_API void AddClientCertificate(const TClientCertificateSettings& settings);
VEXO_NET_API void ClearClientCertificates();
// The configured certificates for `host`, in the order they were added.
VEXO_NET_API TClientCertificateList ClientCertificatesFor(std::string_view host);

}  // namespace vexo::net
