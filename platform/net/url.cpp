/*
 * Splits http and https URLs with libcurl's URL parser, compares two of them by origin and
 * recognizes loopback hosts. CrackUrl parses into one handle, reads the parts from it, then clears
 * the credentials and fragment on that same handle before reading back the request URL, so the
 * order of reads and clears matters.
 */
#include "vexo/net/url.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <netinet/in.h>

#include <memory>

#include "curl_errors.h"

namespace vexo::net {
namespace {

struct UrlHandleDeleter {
  void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
using UrlHandle = std::unique_ptr<CURLU, UrlHandleDeleter>;

[[noreturn]] void RaiseUrlError(CURLUcode code) {
  detail::RaiseCurlError(CURLE_URL_MALFORMAT, curl_url_strerror(code));
}

// The parser reports a missing part as an error code; UrlPart turns these into empty text instead
// of raising.
bool IsAbsentUrlPart(CURLUcode code) {
  return code == CURLUE_NO_QUERY || code == CURLUE_NO_FRAGMENT || code == CURLUE_NO_USER ||
         code == CURLUE_NO_PASSWORD || code == CURLUE_NO_PORT;
}

// The part's text; empty when the URL has none.
std::string UrlPart(CURLU* url, CURLUPart part, unsigned int flags = 0) {
  char* text = nullptr;
  CURLUcode code = curl_url_get(url, part, &text, flags);
  if (IsAbsentUrlPart(code)) return {};
  if (code != CURLUE_OK) RaiseUrlError(code);
  std::string result(text);
  curl_free(text);
  return result;
}

void ClearUrlPart(CURLU* url, CURLUPart part) {
  CURLUcode code = curl_url_set(url, part, nullptr, 0);
  if (code != CURLUE_OK) RaiseUrlError(code);
}

bool SameTextAscii(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i] >= 'A' && a[i] <= 'Z' ? a[i] + ('a' - 'A') : a[i];
    char y = b[i] >= 'A' && b[i] <= 'Z' ? b[i] + ('a' - 'A') : b[i];
    if (x != y) return false;
  }
  return true;
}

}  // namespace

TUrlComponents CrackUrl(std::string_view url) {
  UrlHandle handle(curl_url());
  if (!handle) detail::RaiseCurlError(CURLE_OUT_OF_MEMORY);
  CURLUcode code = curl_url_set(handle.get(), CURLUPART_URL, std::string(url).c_str(), 0);
  if (code != CURLUE_OK) RaiseUrlError(code);

  TUrlComponents parts;
  parts.Scheme = UrlPart(handle.get(), CURLUPART_SCHEME);
  if (parts.Scheme != "http" && parts.Scheme != "https") {
    detail::RaiseCurlError(CURLE_UNSUPPORTED_PROTOCOL, "Protocol \"" + parts.Scheme + "\" not supported");
  }
  parts.Host = UrlPart(handle.get(), CURLUPART_HOST);
  // With CURLU_DEFAULT_PORT a port the URL leaves out comes back as the scheme's own, 443 for
  // https, so stoi gets digits.
  parts.Port = std::stoi(UrlPart(handle.get(), CURLUPART_PORT, CURLU_DEFAULT_PORT));
  parts.PathAndQuery = UrlPart(handle.get(), CURLUPART_PATH);
  std::string query = UrlPart(handle.get(), CURLUPART_QUERY);
  if (!query.empty()) parts.PathAndQuery += "?" + query;

  // Credentials inside the URL would be sent to wherever it points; the caller's own go in headers.
  ClearUrlPart(handle.get(), CURLUPART_USER);
  ClearUrlPart(handle.get(), CURLUPART_PASSWORD);
  ClearUrlPart(handle.get(), CURLUPART_FRAGMENT);
  parts.RequestURL = UrlPart(handle.get(), CURLUPART_URL);
  return parts;
}

// Ports from CrackUrl have their defaults filled in, so an https URL without a port matches one
// that names 443.
bool SameOrigin(const TUrlComponents& a, const TUrlComponents& b) {
  return a.Scheme == b.Scheme && SameTextAscii(a.Host, b.Host) && a.Port == b.Port;
}

bool IsLoopbackHost(std::string_view host) {
  if (SameTextAscii(host, "localhost")) return true;
  // URLs write IPv6 literals in brackets, which inet_pton does not take.
  if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
  std::string text(host);
  in_addr v4{};
  // In host order the first octet is the top byte: 0x7F000001 shifted right by 24 leaves 127, so
  // the whole 127 block counts.
  if (inet_pton(AF_INET, text.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
  in6_addr v6{};
  if (inet_pton(AF_INET6, text.c_str(), &v6) != 1) return false;
  if (IN6_IS_ADDR_LOOPBACK(&v6)) return true;
  // A mapped address keeps its IPv4 octets in bytes 12 to 15, so byte 12 is the first.
  return IN6_IS_ADDR_V4MAPPED(&v6) && v6.s6_addr[12] == 127;
}

}  // namespace vexo::net
