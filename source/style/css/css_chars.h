// Character classes of CSS text, shared by the tokenizer and the text writer.
#pragma once

#include <cstdint>

#include "vexo/rtl/characters.h"
#include "vexo/rtl/types.h"

namespace vexo {

inline constexpr uint32_t kCSSMaxCodePoint = 0x10FFFF;
inline constexpr uint32_t kCSSReplacementChar = 0xFFFD;

inline bool CSSIsDigit(Char c) {
  return c >= u'0' && c <= u'9';
}
inline bool CSSIsLetter(Char c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}
inline bool CSSIsHexDigit(Char c) {
  return rtl::HexDigitValue(c) >= 0;
}
// Characters that go on an identifier (every one beyond ASCII, as CSS reads names, so a class
// such as "café" is one name); every other ASCII character ends it.
inline bool CSSIsNameChar(Char c) {
  return c >= 0x80 || CSSIsLetter(c) || CSSIsDigit(c) || c == u'-' || c == u'_';
}

}  // namespace vexo
