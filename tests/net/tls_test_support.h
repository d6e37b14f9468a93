// Certificates made with the openssl command, and openssl s_server processes on 127.0.0.1.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace vexo::nettest {

// A CA, server and client certificates, made once per test run in a temporary folder:
// ca, other-ca (a second root), server (by ca, for 127.0.0.1), wrong-host (by ca, for
// other.example), untrusted (by other-ca, for 127.0.0.1), client (by ca, key encrypted with
// kClientKeyPassword), stranger (a client certificate by other-ca). Each has NAME.crt and NAME.key.
class TestCertificates {
 public:
  static const TestCertificates& Get();
  ~TestCertificates();
  std::string Path(std::string_view file) const;
  const std::string& Folder() const { return fFolder; }

 private:
  TestCertificates();

  std::string fFolder;
};

inline constexpr const char* kClientKeyPassword = "client-secret";

// `openssl s_server` with the given arguments, accepting on an ephemeral port of 127.0.0.1;
// `workFolder` is its current folder (the files that -HTTP serves). Ended by its process id.
class SslServer {
 public:
  explicit SslServer(const std::vector<std::string>& arguments, const std::string& workFolder = {});
  ~SslServer();
  SslServer(const SslServer&) = delete;
  SslServer& operator=(const SslServer&) = delete;

  std::string Url(std::string_view target) const;

 private:
  pid_t fProcess = -1;
  int fOutput = -1;
  uint16_t fPort = 0;
  std::thread fDrain;
};

}  // namespace vexo::nettest
