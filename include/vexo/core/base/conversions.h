// Lenient conversions of text to numbers and to enumeration members.
#pragma once

#include <cstdint>
#include <string_view>

#include "vexo/core/export.h"
#include "vexo/rtl/enuminfo.h"
#include "vexo/rtl/types.h"

namespace vexo {

// Hexadecimal text: an optional leading "0x", an optional trailing "h"/"H"; each other character
// is a digit of "0-9a-z" (ASCII case ignored) or -1. Wraps at 32 bits.
VEXO_CORE_API int32_t HexToDec(std::u16string_view s);
// A number with "." or "," as decimal separator (only the first "," counts); 0 when `s` does not
// start with a sign, a point or a digit, or does not convert. Never raises.
VEXO_CORE_API long double iStrtoFloat(std::u16string_view s);
// rtl::TryStrToInt, 0 when `s` is not an integer.
VEXO_CORE_API int32_t iStrtoInt(std::u16string_view s);

// The member whose name is `s` (or `prefix` + `s`) with every "-" removed, ignoring case;
// `value` is its ordinal, -1 when none matches.
VEXO_CORE_API bool IsEnum(std::u16string_view s, const rtl::TEnumInfo& info, int32_t& value);
VEXO_CORE_API bool IsEnum2(std::u16string_view prefix, std::u16string_view s, const rtl::TEnumInfo& info,
                           int32_t& value);

// Typed forms over the enumeration's name table; `value` changes only when a member matches.
template <class E>
bool IsEnum(std::u16string_view s, E& value) {
  int32_t ordinal;
  if (!IsEnum(s, rtl::EnumInfo<E>(), ordinal)) return false;
  value = static_cast<E>(ordinal);
  return true;
}

template <class E>
bool IsEnum2(std::u16string_view prefix, std::u16string_view s, E& value) {
  int32_t ordinal;
  if (!IsEnum2(prefix, s, rtl::EnumInfo<E>(), ordinal)) return false;
  value = static_cast<E>(ordinal);
  return true;
}

}  // namespace vexo
