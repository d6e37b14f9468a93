/*
 * Converts text and bytes to Base64 and back, with wide text passing through UTF-8 in both
 * directions.
 */
#include "vexo/core/base/base64_strings.h"

#include "vexo/rtl/base64.h"
#include "vexo/rtl/unicode.h"

namespace vexo {
namespace {

// Base64 text is ASCII, so each byte is one code unit.
String Base64TextToString(const std::string& text) {
  return String(text.begin(), text.end());
}

}  // namespace

std::string Base64EncodeString(const std::string& s) {
  return rtl::Base64Encode(s);
}

String Base64EncodeString(const String& s) {
  // The text "é" is C3 A9 in UTF-8 and so becomes "w6k=".
  return Base64TextToString(rtl::Base64Encode(rtl::UTF8Encode(s)));
}

String Base64DecodeString(const String& s) {
  return rtl::UTF8Decode(rtl::Base64Decode(std::u16string_view(s)));
}

String Base64EncodeBytes(const rtl::TBytes& bytes) {
  return Base64TextToString(rtl::Base64Encode(bytes.data(), bytes.size()));
}

rtl::TBytes Base64DecodetoBytes(const String& s) {
  // The decoded std::string serves purely as a byte container; no character conversion takes
  // place.
  const std::string bytes = rtl::Base64Decode(std::u16string_view(s));
  return rtl::TBytes(bytes.begin(), bytes.end());
}

}  // namespace vexo
