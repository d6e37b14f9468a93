// A small synchronous HTTP and HTTPS client: GET as text or bytes, POST and DELETE with a body.
//
// Each client keeps one connection alive and reuses it while scheme, host and port stay the same.
// Text responses are decoded by the charset of their Content-Type: "utf-8" as UTF-8, anything else
// from the system ANSI code page. Transfer failures (URL, connection, TLS, sending, receiving)
// raise rtl::EOSError; the client's own errors raise EHtInetException.
//
// Host settings beyond the fields below live in the network layer: the CA bundle and default
// time-outs (vexo/net/host_settings.h) and client certificates (vexo/net/client_certificates.h).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "vexo/core/export.h"
#include "vexo/net/client_certificates.h"
#include "vexo/rtl/exceptions.h"
#include "vexo/rtl/object.h"
#include "vexo/rtl/types.h"

namespace vexo {

namespace net {
class THttpRequest;
}

class VEXO_CORE_API EHtInetException : public rtl::Exception {
 public:
  using Exception::Exception;
};

class VEXO_CORE_API THtInetClient : public rtl::TObject {
 public:
  // Opens the process-wide session on first use.
  THtInetClient();
  ~THtInetClient() override;
  THtInetClient(const THtInetClient&) = delete;
  THtInetClient& operator=(const THtInetClient&) = delete;

  // Clears ResponseContentType, sends a GET and returns the decoded body. A 401 answer raises
  // EHtInetException "401: " + body; other statuses return their body with ResponseCode set.
  String Get(const String& AURL);
  // The body bytes exactly; a URL longer than 4096 characters gives an empty array and sends
  // nothing. Sets ResponseCode and ResponseContentType like Get, but never raises for a status.
  rtl::TBytes GetBytes(const String& AURL);
  // ContentType := AContentType, or "text/html; charset=utf-8" when empty; it stays set for later
  // requests of this client. Sends `query` as the body and returns the decoded answer like Get.
  String Post(const String& AURL, const std::string& query, const String& AContentType);
  String Delete(const String& AURL, const std::string& query, const String& AContentType);

  // Records the URL in LastURL, LastHost and LastPath and sends the request with this client's
  // headers and body `Data`.
  void SendGetRequest(const String& URL, const String& Verb, const std::string& Data);
  // Reads the status and Content-Type of the last response and decodes its body.
  String GetResponse();
  // The charset of a Content-Type value, lower-cased, trimmed and unquoted; empty when none.
  static String GetCharset(const String& ContentType);
  // Adds the certificates the host configured for the server `Host`.
  void GetClientCertificates(const std::string& Host, net::TClientCertificateList& List);

  String LastHost;
  String LastPath;  // path and query
  String LastURL;
  // Send and receive time-out in ms (no byte moving); 0 keeps the network layer's defaults.
  int32_t TimeOut = 0;
  // The time limit of a whole request in ms; 0 keeps the network layer's default.
  int32_t TotalTimeOut = 0;
  // Basic authentication; sent only when Password is not empty, and only to the asked origin.
  String User;
  String Password;
  String Referer;
  String ContentType;
  String ResponseContentType;
  int32_t ResponseCode = 0;
  // Bodies beyond this many bytes raise EHtInetException "Response too large".
  int64_t MaxResponseSize = 64 * 1024 * 1024;

 private:
  std::vector<std::string> BuildRequestHeaders(const std::string& Data) const;
  // Sets ResponseContentType (when the header is there) and ResponseCode; returns the charset.
  String ReadResponseStatus();
  String SendWithBody(const String& AURL, const String& Verb, const std::string& query,
                      const String& AContentType);

  std::unique_ptr<net::THttpRequest> Request;
};

}  // namespace vexo
