/*
 * Throws a curl failure as an exception; trailing line breaks are cut first, so a detail made only
 * of them falls back to curl's own text.
 */
#include "curl_errors.h"

#include <string>

#include "vexo/rtl/exceptions.h"
#include "vexo/rtl/unicode.h"

namespace vexo::net::detail {

void RaiseCurlError(CURLcode code, std::string_view detail) {
  while (!detail.empty() && (detail.back() == '\n' || detail.back() == '\r'))
    detail.remove_suffix(1);
  std::string message = detail.empty() ? std::string(curl_easy_strerror(code)) : std::string(detail);
  throw rtl::EOSError(rtl::UTF8Decode(message), static_cast<int32_t>(code));
}

}  // namespace vexo::net::detail
