// The one error of the JSON reader: every malformed text raises it, with the reader's message.
#pragma once

#include "vexo/core/export.h"
#include "vexo/rtl/exceptions.h"

namespace vexo {

class VEXO_CORE_API EHtJSONParserException : public rtl::Exception {
 public:
  using Exception::Exception;
};

}  // namespace vexo
