// UTF-8 <-> UTF-16 conversions that never fail: ill-formed input becomes U+FFFD.
#pragma once

#include <string>
#include <string_view>

#include "vexo/rtl/export.h"
#include "vexo/rtl/types.h"

namespace vexo::rtl {

// Writes a code point below U+110000 as UTF-8 (one to four bytes) and gives the end of what was
// written.
constexpr char* WriteUTF8(char* out, char32_t cp) {
  if (cp < 0x80) {
    *out++ = static_cast<char>(cp);
  } else if (cp < 0x800) {
    *out++ = static_cast<char>(0xC0 | (cp >> 6));
    *out++ = static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    *out++ = static_cast<char>(0xE0 | (cp >> 12));
    *out++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    *out++ = static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    *out++ = static_cast<char>(0xF0 | (cp >> 18));
    *out++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    *out++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    *out++ = static_cast<char>(0x80 | (cp & 0x3F));
  }
  return out;
}

inline void AppendUTF8(std::string& out, char32_t cp) {
  char bytes[4];
  out.append(bytes, WriteUTF8(bytes, cp));
}

// A code point below U+110000 as one UTF-16 unit or a surrogate pair.
// Writes cp as one unit or a surrogate pair at out; gives the end of what it wrote.
inline Char* WriteUTF16(Char* out, char32_t cp) {
  if (cp < 0x10000) {
    *out++ = static_cast<Char>(cp);
  } else {
    cp -= 0x10000;
    *out++ = static_cast<Char>(0xD800 + (cp >> 10));
    *out++ = static_cast<Char>(0xDC00 + (cp & 0x3FF));
  }
  return out;
}

inline void AppendUTF16(String& out, char32_t cp) {
  Char units[2];
  out.append(units, WriteUTF16(units, cp));
}

VEXO_RTL_API std::string UTF8Encode(std::u16string_view s);
VEXO_RTL_API String UTF8Decode(std::string_view bytes);

// True when the bytes are well-formed UTF-8 (an empty text is).
VEXO_RTL_API bool IsValidUTF8(std::string_view bytes);

}  // namespace vexo::rtl
