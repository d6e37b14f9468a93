// Base64 of strings and byte arrays. Encoders break lines with CR LF after every 76 characters;
// decoders skip characters outside the alphabet, stop at "=" and never raise.
#pragma once

#include <string>

#include "vexo/rtl/types.h"

namespace vexo {

// The bytes of `s`.
std::string Base64EncodeString(const std::string& s);
// The UTF-8 bytes of `s`; Base64DecodeString reads them back.
String Base64EncodeString(const String& s);
String Base64DecodeString(const String& s);
String Base64EncodeBytes(const rtl::TBytes& bytes);
rtl::TBytes Base64DecodetoBytes(const String& s);

}  // namespace vexo
