// The error of the HTML and XML readers: malformed XML (HTML is read leniently and never raises).
#pragma once

#include "vexo/rtl/exceptions.h"

namespace vexo {

class EHtmlParserException : public rtl::Exception {
 public:
  using Exception::Exception;
};

}  // namespace vexo
