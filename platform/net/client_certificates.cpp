/*
 * Loads client certificates with their private keys from PEM files and keeps them in a
 * process-wide list that is searched by host name. A certificate is read and checked in full
 * before it enters the list. A lookup returns a list of its own, so the caller goes through it
 * without the lock, and since the entries are shared and const, one that a caller still holds
 * outlives a clear.
 */
#include <curl/curl.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <strings.h>

#include <cstring>
#include <mutex>

#include "client_certificate.h"
#include "curl_errors.h"

namespace vexo::net {
namespace {

std::mutex gClientCertificatesLock;
TClientCertificateList gClientCertificates;

// Takes the reason from the newest entry of OpenSSL's error queue, if it has one, and empties the
// queue before throwing, so that a later failure on this thread does not report it again.
[[noreturn]] void RaiseClientCertificateError(const std::string& file, const char* what) {
  unsigned long error = ERR_peek_last_error();
  const char* reason = error != 0 ? ERR_reason_error_string(error) : nullptr;
  std::string message = file + ": " + what;
  if (reason != nullptr) message += std::string(" (") + reason + ")";
  ERR_clear_error();
  detail::RaiseCurlError(CURLE_SSL_CERTPROBLEM, message);
}

struct PemFileDeleter {
  void operator()(BIO* bio) const { BIO_free(bio); }
};

std::unique_ptr<BIO, PemFileDeleter> OpenPemFile(const std::string& file) {
  std::unique_ptr<BIO, PemFileDeleter> bio(BIO_new_file(file.c_str(), "r"));
  if (!bio) RaiseClientCertificateError(file, "cannot be read");
  return bio;
}

// Hands the configured password to OpenSSL; never prompts on a terminal.
int SupplyClientKeyPassword(char* buffer, int size, int /*writing*/, void* password) {
  const auto& text = *static_cast<const std::string*>(password);
  // A password that does not fit gives length 0 rather than a cut-off copy. No terminating zero is
  // written, since the returned length marks the end.
  if (text.size() > static_cast<size_t>(size)) return 0;
  std::memcpy(buffer, text.data(), text.size());
  return static_cast<int>(text.size());
}

}  // namespace

TClientCertificate::TClientCertificate(const TClientCertificateSettings& settings)
    : fHostNames(settings.HostNames) {
  // Errors left by earlier OpenSSL calls on this thread could otherwise appear as the reason for a
  // failure here.
  ERR_clear_error();
  auto certificateFile = OpenPemFile(settings.CertificateFile);
  fCertificate.reset(PEM_read_bio_X509(certificateFile.get(), nullptr, nullptr, nullptr));
  if (!fCertificate) RaiseClientCertificateError(settings.CertificateFile, "no PEM certificate");

  auto keyFile = OpenPemFile(settings.KeyFile);
  std::string password = settings.KeyPassword;
  fPrivateKey.reset(PEM_read_bio_PrivateKey(keyFile.get(), nullptr, SupplyClientKeyPassword, &password));
  if (!fPrivateKey) RaiseClientCertificateError(settings.KeyFile, "no readable PEM private key");
  if (X509_check_private_key(fCertificate.get(), fPrivateKey.get()) != 1) {
    RaiseClientCertificateError(settings.KeyFile, "the key does not belong to the certificate");
  }
}

bool TClientCertificate::IsForHost(std::string_view host) const {
  for (const std::string& name : fHostNames) {
    if (name.size() == host.size() && strncasecmp(name.data(), host.data(), host.size()) == 0) return true;
  }
  return false;
}

void AddClientCertificate(const TClientCertificateSettings& settings) {
  // The files are read before the lock is taken, so lookups do not wait for the disk and a failure
  // leaves the list as it was.
  auto certificate = std::make_shared<const TClientCertificate>(settings);
  std::lock_guard lock(gClientCertificatesLock);
  gClientCertificates.push_back(std::move(certificate));
}

void ClearClientCertificates() {
  std::lock_guard lock(gClientCertificatesLock);
  gClientCertificates.clear();
}

TClientCertificateList ClientCertificatesFor(std::string_view host) {
  std::lock_guard lock(gClientCertificatesLock);
  TClientCertificateList found;
  for (const auto& certificate : gClientCertificates) {
    if (certificate->IsForHost(host)) found.push_back(certificate);
  }
  return found;
}

}  // namespace vexo::net
