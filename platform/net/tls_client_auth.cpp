#include "tls_client_auth.h"

#include "client_certificate.h"

namespace vexo::net::detail {
namespace {

int ClientAuthStateIndex() {
  static const int index = SSL_CTX_get_ex_new_index(0, nullptr, nullptr, nullptr, nullptr);
  return index;
}

// An empty list from the server accepts any issuer.
bool IsIssuerAccepted(X509* certificate, const STACK_OF(X509_NAME) * accepted) {
  if (accepted == nullptr || sk_X509_NAME_num(accepted) == 0) return true;
  const X509_NAME* issuer = X509_get_issuer_name(certificate);
  for (int i = 0; i < sk_X509_NAME_num(accepted); ++i) {
    if (X509_NAME_cmp(issuer, sk_X509_NAME_value(accepted, i)) == 0) return true;
  }
  return false;
}

// OpenSSL calls this when the server asks for a certificate; it takes over the references we hand
// out.
int OfferClientCertificate(SSL* ssl, X509** certificate, EVP_PKEY** key) {
  auto* state =
      static_cast<TClientAuthState*>(SSL_CTX_get_ex_data(SSL_get_SSL_CTX(ssl), ClientAuthStateIndex()));
  if (state == nullptr) return 0;
  try {
    TClientCertificateList candidates;
    if (state->Provider) state->Provider(state->Host, candidates);
    const STACK_OF(X509_NAME)* accepted = SSL_get_client_CA_list(ssl);
    for (const auto& candidate : candidates) {
      if (!IsIssuerAccepted(candidate->Certificate(), accepted)) continue;
      X509_up_ref(candidate->Certificate());
      EVP_PKEY_up_ref(candidate->PrivateKey());
      *certificate = candidate->Certificate();
      *key = candidate->PrivateKey();
      return 1;
    }
  } catch (...) {
    // Nothing may cross the TLS library; a failed look-up offers no certificate.
  }
  state->CertificateMissing = true;
  return 0;
}

}  // namespace

void InstallClientCertificateCallback(SSL_CTX* context, TClientAuthState* state) {
  SSL_CTX_set_ex_data(context, ClientAuthStateIndex(), state);
  SSL_CTX_set_client_cert_cb(context, OfferClientCertificate);
}

}  // namespace vexo::net::detail
