// One HTTP/1.1 request channel: a kept-alive connection reused while scheme, host and port stay
// the same, and a send that follows redirects hop by hop.
//
// Redirects (301, 302, 303, 307, 308) are followed up to 10 times: 303, and 301/302 after a
// POST, continue as GET without body; 307/308 keep verb and body. An https -> http redirect is not
// followed: its 3xx answer is the response. The Authorization header goes only to the origin of
// the requested URL. Loopback hosts never go through a proxy; other hosts use the standard proxy
// environment variables. Transfer failures raise rtl::EOSError with the transfer library's message
// and code.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vexo/net/client_certificates.h"
#include "vexo/net/export.h"
#include "vexo/net/host_settings.h"

namespace vexo::net {

// Called during a TLS handshake when the server asks for a client certificate: adds the candidates
// for `host`; the first one whose issuer the server accepts is offered.
using TClientCertificateProvider = std::function<void(const std::string& host, TClientCertificateList& list)>;

struct VEXO_NET_API THttpRequestOptions {
  std::string URL;
  std::string Verb = "GET";
  // "Name: value" lines, sent in this order after Host. The transfer library adds no headers of
  // its own beyond the request framing.
  std::vector<std::string> Headers;
  std::string_view Body;
  // None: DefaultTimeouts().
  std::optional<TTimeouts> Timeouts;
  // The body grows as it arrives; past this size the send ends with ResponseTooLarge.
  uint64_t MaxResponseSize = 64 * 1024 * 1024;
  TClientCertificateProvider ClientCertificates;
};

enum class THttpOutcome {
  Completed,
  // The server required a client certificate and none was offered.
  ClientCertificateMissing,
  ResponseTooLarge,
};

struct VEXO_NET_API THttpResponse {
  int32_t StatusCode = 0;
  // The whole header value; none when the header is absent.
  std::optional<std::string> ContentType;
  std::string Body;
};

class VEXO_NET_API THttpRequest {
 public:
  // Opens the session when it is not open yet.
  THttpRequest();
  ~THttpRequest();
  THttpRequest(const THttpRequest&) = delete;
  THttpRequest& operator=(const THttpRequest&) = delete;

  THttpOutcome Send(const THttpRequestOptions& options);
  // The final response of the last send; complete when that send returned Completed.
  const THttpResponse& Response() const;

 private:
  class TImpl;
  std::unique_ptr<TImpl> fImpl;
};

}  // namespace vexo::net
