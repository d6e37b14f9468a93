/*
 * Classifies characters by fixed code ranges and by ICU's Unicode data, and counts the cells a
 * text takes in a fixed-pitch font. The tests on a Char see one UTF-16 unit, so half of a
 * surrogate pair counts as neither Chinese nor a letter.
 */
#include "vexo/core/base/char_classes.h"

#include <unicode/uchar.h>
#include <unicode/utf16.h>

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

int32_t FixedPitchCells(std::u16string_view Text) {
  int32_t cells = 0;
  const auto end = static_cast<int32_t>(std::min<size_t>(Text.size(), INT32_MAX));
  for (int32_t i = 0; i < end;) {
    UChar32 c = 0;
    // U16_NEXT moves i past a whole surrogate pair, so the pair is counted once. An "e" followed
    // by U+0301 and "x" gives 2 cells.
    U16_NEXT(Text.data(), i, end, c);
    const int8_t type = u_charType(c);
    const bool drawsNothing = type == U_NON_SPACING_MARK || type == U_ENCLOSING_MARK ||
                              type == U_FORMAT_CHAR ||
                              u_hasBinaryProperty(c, UCHAR_DEFAULT_IGNORABLE_CODE_POINT);
    if (!drawsNothing) ++cells;
  }
  return cells;
}

}  // namespace vexo
