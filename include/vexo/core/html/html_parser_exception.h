// The error of the HTML and XML readers: malformed XML (HTML is read leniently and never raises).
#pragma once

#include "vexo/core/export.h"
#include "vexo/rtl/exceptions.h"

namespace vexo {

class VEXO_CORE_API EHtmlParserException : public rtl::Exception {
 public:
  using Exception::Exception;
};

}  // namespace vexo
