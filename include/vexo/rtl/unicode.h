// UTF-8 <-> UTF-16 conversions that never fail: ill-formed input becomes U+FFFD.
#pragma once

#include <string>
#include <string_view>

#include "vexo/rtl/export.h"
#include "vexo/rtl/types.h"

namespace vexo::rtl {

VEXO_RTL_API std::string UTF8Encode(std::u16string_view s);
VEXO_RTL_API String UTF8Decode(std::string_view bytes);

// True when the bytes are well-formed UTF-8 (an empty text is).
VEXO_RTL_API bool IsValidUTF8(std::string_view bytes);

}  // namespace vexo::rtl
