// Base64 of strings and byte arrays. Encoders break lines with CR LF after every 76 characters;
// decoders skip characters outside the alphabet, stop at "=" and never raise.
#pragma once

#include <string>

#include "vexo/core/export.h"
#include "vexo/rtl/types.h"

namespace vexo {

// The bytes of `s`.
VEXO_CORE_API std::string Base64EncodeString(const std::string& s);
// The UTF-8 bytes of `s`; Base64DecodeString reads them back.
VEXO_CORE_API String Base64EncodeString(const String& s);
VEXO_CORE_API String Base64DecodeString(const String& s);
VEXO_CORE_API String Base64EncodeBytes(const rtl::TBytes& bytes);
VEXO_CORE_API rtl::TBytes Base64DecodetoBytes(const String& s);

}  // namespace vexo
