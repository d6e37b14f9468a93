// String, number and formatting routines with the platform's behaviour.
//
// Positions are 1-based like the platform's; Copy, Pos, Delete and Insert clamp and never throw.
// Conversions and formatting are locale-independent: "." is always the decimal separator.
#pragma once

#include <algorithm>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "vexo/rtl/export.h"
#include "vexo/rtl/types.h"

namespace vexo::rtl {

// Substring of `count` code units from 1-based `index`.
VEXO_RTL_API String Copy(std::u16string_view s, int64_t index, int64_t count = INT32_MAX);
// 1-based position of `sub` in `s` at or after `offset`; 0 when absent, when `sub` is empty or when
// `offset` lies outside 1..length of `s`.
VEXO_RTL_API int32_t Pos(std::u16string_view sub, std::u16string_view s, int32_t offset = 1);
VEXO_RTL_API void Delete(String& s, int64_t index, int64_t count);
VEXO_RTL_API void Insert(std::u16string_view source, String& s, int64_t index);

// Trimming removes code units up to U+0020.
VEXO_RTL_API String Trim(std::u16string_view s);
VEXO_RTL_API String TrimLeft(std::u16string_view s);
VEXO_RTL_API String TrimRight(std::u16string_view s);

VEXO_RTL_API String IntToStr(int64_t value);
// Upper-case hexadecimal, at least `digits` digits.
VEXO_RTL_API String IntToHex(uint64_t value, int32_t digits);
VEXO_RTL_API String StringOfChar(Char c, int32_t count);

// ASCII-only case mapping and comparison.
VEXO_RTL_API String LowerCase(std::u16string_view s);
VEXO_RTL_API String UpperCase(std::u16string_view s);
VEXO_RTL_API int32_t CompareText(std::u16string_view a, std::u16string_view b);
VEXO_RTL_API bool SameText(std::u16string_view a, std::u16string_view b);
// Ordinal comparison of code units: <0, 0, >0.
VEXO_RTL_API int32_t CompareStr(std::u16string_view a, std::u16string_view b);

// Full Unicode simple case mapping, independent of the process locale.
VEXO_RTL_API String AnsiLowerCase(std::u16string_view s);
VEXO_RTL_API String AnsiUpperCase(std::u16string_view s);
VEXO_RTL_API int32_t AnsiCompareText(std::u16string_view a, std::u16string_view b);
VEXO_RTL_API bool AnsiSameText(std::u16string_view a, std::u16string_view b);
// The platform's locale-aware, case-sensitive comparison (<0, 0, >0), after ICU's default locale,
// which follows the process environment until a program sets it.
VEXO_RTL_API int32_t AnsiCompareStr(std::u16string_view a, std::u16string_view b);
// Bytes whose order (as unsigned chars) is AnsiCompareStr's order of the texts.
VEXO_RTL_API std::string AnsiSortKey(std::u16string_view s);

// Halves to even (banker's rounding). Not the same as MathRound.
VEXO_RTL_API int64_t Round(double x);
VEXO_RTL_API int64_t Trunc(double x);
// The same to 32 bits, saturating instead of raising: out of range gives INT32_MIN or INT32_MAX,
// NaN gives 0. For values read from documents, where an overflow must not end the reading. Inline
// integer steps: layout rounds its geometry on every query.
inline int32_t SaturatedTrunc(double x) {
  if (std::isnan(x)) return 0;
  return static_cast<int32_t>(std::clamp(x, double{INT32_MIN}, double{INT32_MAX}));
}
inline int32_t SaturatedRound(double x) {
  if (std::isnan(x)) return 0;
  const double clamped = std::clamp(x, double{INT32_MIN}, double{INT32_MAX});
  int64_t whole = static_cast<int64_t>(clamped);
  // Exact: a value below 2^31 minus its integer part.
  const double fraction = clamped - static_cast<double>(whole);
  const bool odd = (whole & 1) != 0;
  if (fraction > 0.5 || (fraction == 0.5 && odd)) {
    ++whole;
  } else if (fraction < -0.5 || (fraction == -0.5 && odd)) {
    --whole;
  }
  return static_cast<int32_t>(whole);
}
// The sum of whole pixel counts and other 32-bit values, saturating to the 32-bit range instead of
// wrapping: lengths read from documents saturate, and their sums must not overflow. Inline: layout
// sums on every query.
inline int32_t SaturatedSum(std::initializer_list<int64_t> Parts) {
  int64_t sum = 0;  // each part is a 32-bit value, so a handful of them cannot wrap 64 bits
  for (const int64_t part : Parts)
    sum += part;
  return static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

// Integers: leading blanks, one sign, decimal digits or hexadecimal after "$", "0x" or "0X".
// Trailing text, empty text and overflow fail.
VEXO_RTL_API bool TryStrToInt(std::u16string_view s, int32_t& value);
VEXO_RTL_API bool TryStrToInt64(std::u16string_view s, int64_t& value);
VEXO_RTL_API int32_t StrToInt(std::u16string_view s);  // EConvertError on failure
VEXO_RTL_API int64_t StrToInt64(std::u16string_view s);
VEXO_RTL_API int32_t StrToIntDef(std::u16string_view s, int32_t fallback);

// Floats with "." only: blanks, sign, digits, fraction, exponent, blanks. Out of range fails.
VEXO_RTL_API bool TryStrToFloat(std::u16string_view s, double& value);
VEXO_RTL_API bool TryStrToFloat(std::u16string_view s, long double& value);
VEXO_RTL_API double StrToFloat(std::u16string_view s);  // EConvertError on failure
// Shortest text that reads back as the same double, with "."; fixed while the integer part has at
// most 15 digits and the value is at least 0.0001, else with an exponent as "1E20", "1E-5";
// "NAN", "INF", "-INF" for the special values.
VEXO_RTL_API String FloatToStr(double value);

namespace detail {
template <class T>
concept FormatUnsignedArgument =
    std::unsigned_integral<T> && !std::same_as<T, bool> && !std::same_as<T, Char>;
}  // namespace detail

// One argument of Format: any integer type (bool excepted), a floating-point number, or a text: a
// String, a string view, a zero-terminated const char16_t* (null reads as "") or a single Char.
class VEXO_RTL_API TVarRec : public std::variant<int64_t, uint64_t, String, double> {
 public:
  template <std::floating_point T>
  TVarRec(T value) : variant(static_cast<double>(value)) {}
  template <std::signed_integral T>
  TVarRec(T value) : variant(static_cast<int64_t>(value)) {}
  template <detail::FormatUnsignedArgument T>
  TVarRec(T value) : variant(static_cast<uint64_t>(value)) {}
  TVarRec(Char c) : variant(String(1, c)) {}
  TVarRec(String s) : variant(std::move(s)) {}
  TVarRec(std::u16string_view s) : variant(String(s)) {}
  TVarRec(const char16_t* s) : variant(s ? String(s) : String()) {}
};

// Formatting for messages: "%" ["index:"] ["-"] ["0"] [width] ["." precision] type, with the types
// s (text; precision cuts it), d (signed), u (unsigned), x (upper-case hexadecimal), f (fixed, with
// "." and 2 decimals unless the precision, at most 18, says otherwise) and "%%".
// For integers the precision is the least number of digits. A missing or mismatched argument or a
// malformed specifier raises EConvertError.
VEXO_RTL_API String Format(std::u16string_view format, std::initializer_list<TVarRec> args);

}  // namespace vexo::rtl
