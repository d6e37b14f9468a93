/*
 * Sends HTTP requests and returns the reply as decoded text or raw bytes. The public calls go
 * through SendGetRequest, which fills the request options from the object's fields and throws
 * unless the exchange completes. ReadResponseStatus then copies the status code and content type
 * into fields, and GetResponse decodes the body by the charset found there. These fields and the
 * one Request object are shared by successive calls, so a reply's details must be read before the
 * next call.
 */
#include "vexo/core/io/inet_client.h"

#include <algorithm>

#include "core/unit_init.h"
#include "vexo/net/host_settings.h"
#include "vexo/net/http_request.h"
#include "vexo/net/session.h"
#include "vexo/net/url.h"
#include "vexo/rtl/base64.h"
#include "vexo/rtl/codepages.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/rtl/unicode.h"

namespace vexo {
namespace {

constexpr size_t kInetMaxBytesUrlLength = 4096;
constexpr int32_t kInetConnectTimeoutMs = 5000;
constexpr char16_t kInetDefaultContentType[] = u"text/html; charset=utf-8";

}  // namespace

// The session is opened before the request object is made; FinalizeInet closes it at shutdown.
THtInetClient::THtInetClient() {
  net::OpenSession();
  Request = std::make_unique<net::THttpRequest>();
}

THtInetClient::~THtInetClient() = default;

String THtInetClient::Get(const String& AURL) {
  // ReadResponseStatus sets this only when the reply names a type, so without clearing it the
  // previous reply's type would remain.
  ResponseContentType.clear();
  SendGetRequest(AURL, u"GET", {});
  return GetResponse();
}

// A URL of more than 4096 UTF-16 units gives an empty result without a request. The body is not
// decoded, and a 401 does not throw here, so the caller has to look at ResponseCode.
rtl::TBytes THtInetClient::GetBytes(const String& AURL) {
  if (AURL.size() > kInetMaxBytesUrlLength) return {};
  ResponseContentType.clear();
  SendGetRequest(AURL, u"GET", {});
  ReadResponseStatus();
  const std::string& body = Request->Response().Body;
  return rtl::TBytes(body.begin(), body.end());
}

String THtInetClient::Post(const String& AURL, const std::string& query, const String& AContentType) {
  return SendWithBody(AURL, u"POST", query, AContentType);
}

String THtInetClient::Delete(const String& AURL, const std::string& query, const String& AContentType) {
  return SendWithBody(AURL, u"DELETE", query, AContentType);
}

String THtInetClient::SendWithBody(const String& AURL, const String& Verb, const std::string& query,
                                   const String& AContentType) {
  // Kept in the field because BuildRequestHeaders takes the header from there.
  ContentType = AContentType.empty() ? String(kInetDefaultContentType) : AContentType;
  SendGetRequest(AURL, Verb, query);
  return GetResponse();
}

void THtInetClient::SendGetRequest(const String& URL, const String& Verb, const std::string& Data) {
  std::string url = rtl::UTF8Encode(URL);
  // The URL is split again only when it changes. LastURL is set last, so if the split throws, the
  // next call with the same URL tries again.
  if (URL != LastURL) {
    net::TUrlComponents parts = net::CrackUrl(url);
    LastHost = rtl::UTF8Decode(parts.Host);
    LastPath = rtl::UTF8Decode(parts.PathAndQuery);
    LastURL = URL;
  }

  net::THttpRequestOptions options;
  options.URL = std::move(url);
  options.Verb = rtl::UTF8Encode(Verb);
  options.Headers = BuildRequestHeaders(Data);
  options.Body = Data;
  // Setting either limit replaces the whole group, so the unset one is filled from the defaults.
  // TimeOut 30000 with TotalTimeOut 0 gives 5000 for connecting, 30000 idle and the default total.
  if (TimeOut != 0 || TotalTimeOut != 0) {
    const net::TTimeouts defaults = net::DefaultTimeouts();
    options.Timeouts = net::TTimeouts{TimeOut != 0 ? kInetConnectTimeoutMs : defaults.ConnectMs,
                                      TimeOut != 0 ? TimeOut : defaults.IdleMs,
                                      TotalTimeOut != 0 ? TotalTimeOut : defaults.TotalMs};
  }
  // A negative limit is raised to 0, as the cast would turn it into a huge one.
  options.MaxResponseSize = static_cast<uint64_t>(std::max<int64_t>(MaxResponseSize, 0));
  options.ClientCertificates = [this](const std::string& host, net::TClientCertificateList& list) {
    GetClientCertificates(host, list);
  };

  switch (Request->Send(options)) {
    case net::THttpOutcome::Completed:
      return;
    case net::THttpOutcome::ClientCertificateMissing:
      throw EHtInetException(u"No SSL certificates found");
    case net::THttpOutcome::ResponseTooLarge:
      throw EHtInetException(u"Response too large");
  }
}

std::vector<std::string> THtInetClient::BuildRequestHeaders(const std::string& Data) const {
  std::vector<std::string> headers;
  // The password decides: a user name without one sends no Authorization header.
  if (!Password.empty()) {
    // One line whatever the length: a line break would end the header.
    headers.push_back("Authorization: Basic " +
                      rtl::Base64Encode(rtl::UTF8Encode(User + u":" + Password), /*breakLines=*/false));
  }
  if (!Referer.empty()) headers.push_back("Referer: " + rtl::UTF8Encode(Referer));
  if (!ContentType.empty()) headers.push_back("Content-Type: " + rtl::UTF8Encode(ContentType));
  if (!Data.empty()) headers.push_back("Content-Length: " + std::to_string(Data.size()));
  headers.push_back("User-Agent: Mozilla/5.0");
  headers.push_back("Connection: keep-alive");
  return headers;
}

String THtInetClient::GetResponse() {
  // This comes first because it also sets ResponseCode, which is tested below.
  String charset = ReadResponseStatus();
  const std::string& body = Request->Response().Body;
  // A missing charset, or one other than utf-8, falls back to the system code page.
  String text =
      charset == u"utf-8" ? rtl::UTF8Decode(body) : rtl::BytesToString(body, rtl::DefaultSystemCodePage());
  // Only 401 throws, with the body in its message; the text of a 404 is returned like that of a
  // 200.
  if (ResponseCode == 401) throw EHtInetException(u"401: " + text);
  return text;
}

String THtInetClient::ReadResponseStatus() {
  const net::THttpResponse& response = Request->Response();
  String charset;
  if (response.ContentType) {
    ResponseContentType = rtl::UTF8Decode(*response.ContentType);
    charset = GetCharset(ResponseContentType);
  }
  ResponseCode = response.StatusCode;
  return charset;
}

// For 'text/html; charset="UTF-8"; x=1' the steps give '"utf-8"; x=1', then '"utf-8"', then
// 'utf-8'. Lowercasing lets the key match in any case and lets GetResponse compare with "utf-8".
// Without the key the result is empty.
String THtInetClient::GetCharset(const String& ContentType) {
  static constexpr std::u16string_view kCharsetKey = u"charset=";
  String value = rtl::LowerCase(ContentType);
  // Positions count from 1, and 0 means not found.
  int32_t start = rtl::Pos(kCharsetKey, value);
  if (start == 0) return {};
  String charset = rtl::Copy(value, start + static_cast<int32_t>(kCharsetKey.size()));
  int32_t end = rtl::Pos(u";", charset);
  if (end > 0) charset = rtl::Copy(charset, 1, end - 1);
  charset = rtl::Trim(charset);
  // The size test keeps front and back off an empty string and leaves a lone quote mark alone.
  if (charset.size() >= 2 && charset.front() == u'"' && charset.back() == u'"') {
    charset = charset.substr(1, charset.size() - 2);
  }
  return charset;
}

void THtInetClient::GetClientCertificates(const std::string& Host, net::TClientCertificateList& List) {
  net::TClientCertificateList configured = net::ClientCertificatesFor(Host);
  // Certificates already in the list stay in front of the configured ones.
  List.insert(List.end(), configured.begin(), configured.end());
}

namespace detail {

void FinalizeInet() {
  net::CloseSession();
}

}  // namespace detail
}  // namespace vexo
