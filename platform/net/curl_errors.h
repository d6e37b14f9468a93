// Turning transfer-library failures into rtl::EOSError.
#pragma once

#include <curl/curl.h>

#include <string_view>

namespace vexo::net::detail {

// The message is `detail` when given (the library's error buffer), else the library's text for
// `code`; the error code is `code`.
[[noreturn]] void RaiseCurlError(CURLcode code, std::string_view detail = {});

}  // namespace vexo::net::detail
