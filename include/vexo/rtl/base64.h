// Base64 of RFC 4648 section 4 with "=" padding.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "vexo/rtl/export.h"
#include "vexo/rtl/types.h"

namespace vexo::rtl {

// With `breakLines`, CR LF follows every 76 characters (none at the end).
VEXO_RTL_API std::string Base64Encode(const uint8_t* data, size_t size, bool breakLines = true);
VEXO_RTL_API std::string Base64Encode(std::string_view bytes, bool breakLines = true);
// Skips every character outside the alphabet, stops at "=", never raises.
VEXO_RTL_API std::string Base64Decode(std::string_view text);
VEXO_RTL_API std::string Base64Decode(std::u16string_view text);

}  // namespace vexo::rtl
