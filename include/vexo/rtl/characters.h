// Code-unit helpers every text reader shares: digit values and UTF-16 surrogates.
#pragma once

#include <cstddef>
#include <string_view>

namespace vexo::rtl {

// A digit or ASCII letter (either case) as a digit of base 36: 0-9, then a = A = 10 up to z = Z =
// 35. -1 for anything else and for a value not below `base`.
constexpr int DigitValue(char32_t c, int base = 36) {
  int value = -1;
  if (c >= U'0' && c <= U'9') value = static_cast<int>(c - U'0');
  if (c >= U'a' && c <= U'z') value = static_cast<int>(c - U'a') + 10;
  if (c >= U'A' && c <= U'Z') value = static_cast<int>(c - U'A') + 10;
  return value < base ? value : -1;
}

// 0-15 for 0-9, a-f and A-F; -1 for anything else.
constexpr int HexDigitValue(char32_t c) {
  return DigitValue(c, 16);
}

// The first half of a surrogate pair (U+D800..U+DBFF).
constexpr bool IsHighSurrogate(char32_t c) {
  return c >= 0xD800 && c <= 0xDBFF;
}

// The second half of a surrogate pair (U+DC00..U+DFFF).
constexpr bool IsLowSurrogate(char32_t c) {
  return c >= 0xDC00 && c <= 0xDFFF;
}

constexpr bool IsSurrogate(char32_t c) {
  return c >= 0xD800 && c <= 0xDFFF;
}

// The code point of a high and a low surrogate.
constexpr char32_t CombineSurrogates(char32_t high, char32_t low) {
  return 0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00);
}

// s[i] and s[i + 1] are a high and a low surrogate: one code point in two units.
constexpr bool StartsSurrogatePair(std::u16string_view s, size_t i) {
  return i + 1 < s.size() && IsHighSurrogate(s[i]) && IsLowSurrogate(s[i + 1]);
}

// The code point at s[i]: a pair's combined value; a lone half stands for itself.
constexpr char32_t CodePointAt(std::u16string_view s, size_t i) {
  return StartsSurrogatePair(s, i) ? CombineSurrogates(s[i], s[i + 1]) : s[i];
}

// The units the code point at s[i] takes: 2 for a surrogate pair, else 1.
constexpr size_t CodePointLength(std::u16string_view s, size_t i) {
  return StartsSurrogatePair(s, i) ? 2 : 1;
}

}  // namespace vexo::rtl
