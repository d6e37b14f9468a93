// A client certificate with its private key, as the TLS handshake offers it.
#pragma once

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "vexo/net/client_certificates.h"

namespace vexo::net {

class TClientCertificate {
 public:
  // Reads the PEM files; failures raise rtl::EOSError.
  explicit TClientCertificate(const TClientCertificateSettings& settings);

  X509* Certificate() const { return fCertificate.get(); }
  EVP_PKEY* PrivateKey() const { return fPrivateKey.get(); }
  bool IsForHost(std::string_view host) const;

 private:
  struct CertificateDeleter {
    void operator()(X509* certificate) const { X509_free(certificate); }
  };
  struct PrivateKeyDeleter {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
  };

  std::unique_ptr<X509, CertificateDeleter> fCertificate;
  std::unique_ptr<EVP_PKEY, PrivateKeyDeleter> fPrivateKey;
  std::vector<std::string> fHostNames;
};

}  // namespace vexo::net
