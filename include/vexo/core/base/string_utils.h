// Small string, number and list helpers shared by every layer.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "vexo/core/export.h"
#include "vexo/rtl/classes.h"
#include "vexo/rtl/types.h"

namespace vexo {

// Case-sensitive prefix test; false when `prefix` is empty or longer than `s`.
VEXO_CORE_API bool AnsiStartsWith(std::u16string_view s, std::u16string_view prefix);
VEXO_CORE_API bool AnsiStartsWith(std::string_view s, std::string_view prefix);
// Case-sensitive suffix test; true for an empty suffix.
VEXO_CORE_API bool AnsiEndsWith(std::u16string_view s, std::u16string_view suffix);
// True when `s` equals one of `list` exactly.
VEXO_CORE_API bool StrIn(std::u16string_view s, std::initializer_list<std::u16string_view> list);

// 1-based position of the first `c` at or after `start` (below 1 counts as 1); 0 when absent.
VEXO_CORE_API int32_t FindChar(Char c, std::u16string_view s, int32_t start = 1);
VEXO_CORE_API int32_t FindChar(char c, std::string_view s, int32_t start = 1);

VEXO_CORE_API void ReplaceChar(String& s, Char oldChar, Char newChar);
// Every non-overlapping occurrence of `oldPattern`, left to right; `s` itself when `oldPattern`
// is empty or longer than `s`.
VEXO_CORE_API String ReplaceStr(const String& s, std::u16string_view oldPattern,
                                std::u16string_view newPattern);
// s := s + separator + value, or value when `s` is empty.
VEXO_CORE_API void AddStr(String& s, std::u16string_view value, std::u16string_view separator);

// True when every unit is at most U+0020, or `s` is empty.
VEXO_CORE_API bool BlankString(std::u16string_view s);
VEXO_CORE_API bool BlankString(std::string_view s);
// True when `s` holds only TAB, LF, CR, space and U+00A0 up to its end or a code unit 0.
VEXO_CORE_API bool BlankOrNBSP(std::u16string_view s);

// ASCII A..Z to a..z; every other value unchanged. Inline: hashing and comparing names calls them
// per character.
inline Char CharLower(Char c) {
  return c >= u'A' && c <= u'Z' ? static_cast<Char>(c + 32) : c;
}
inline char AnsiCharLower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}

// -1, 0 or 1 comparing as unsigned numbers.
VEXO_CORE_API int32_t CompCardinal(uint32_t a, uint32_t b);
VEXO_CORE_API bool Between(int32_t x, int32_t low, int32_t high);
VEXO_CORE_API bool Between(double x, double low, double high);
// Rounds halves away from zero (rtl::Round rounds them to even). Out-of-range values saturate
// instead of overflowing the conversion; NaN gives 0. Inline: every measure read rounds.
inline int32_t MathRound(double x) {
  const double shifted = x >= 0 ? x + 0.5 : x - 0.5;
  if (std::isnan(shifted)) return 0;
  // The conversion truncates towards zero.
  return static_cast<int32_t>(std::clamp(shifted, double{INT32_MIN}, double{INT32_MAX}));
}
VEXO_CORE_API void Q_FillLong(uint32_t value, uint32_t* dest, int32_t count);

// Free every item as an object; the lists keep their (now dangling) entries.
VEXO_CORE_API void FreeListObjects(rtl::TList& list);
VEXO_CORE_API void FreeStringListObjects(rtl::TStrings& list);

}  // namespace vexo
