#include "vexo/core/base/char_classes.h"

#include <unicode/uchar.h>

#include <algorithm>

namespace vexo {

bool IsChinese(Char c) {
  return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF);
}

bool HasChinese(const String& s) {
  return std::any_of(s.begin(), s.end(), IsChinese);
}

bool IsLetter(Char c) {
  return u_isalpha(c);
}

bool IsCombiningMark(char32_t c) {
  const int8_t type = u_charType(static_cast<UChar32>(c));
  return type == U_NON_SPACING_MARK || type == U_COMBINING_SPACING_MARK || type == U_ENCLOSING_MARK;
}

}  // namespace vexo
