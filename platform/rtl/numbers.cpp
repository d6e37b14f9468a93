// Number routines of sysutils.h: rounding and the conversions between numbers and text.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "vexo/rtl/characters.h"
#include "vexo/rtl/exceptions.h"
#include "vexo/rtl/sysutils.h"

namespace vexo::rtl {

namespace {

// The bounds of int64_t as doubles: -2^63 is exact, 2^63 is the first value past the top.
constexpr double kNumbersInt64Low = -9223372036854775808.0;
constexpr double kNumbersInt64End = 9223372036854775808.0;

int64_t NumbersToInt64(double whole) {
  if (!(whole >= kNumbersInt64Low && whole < kNumbersInt64End)) {
    throw ERangeError("Invalid floating point operation");
  }
  return static_cast<int64_t>(whole);
}

// The integer syntax: leading spaces, one optional sign, then decimal digits or hexadecimal digits
// after "$", "0x" or "0X", and nothing after them. `magnitude` is the value without its sign.
struct NumbersParsedInteger {
  uint64_t magnitude = 0;
  bool negative = false;
  bool hexadecimal = false;
};

std::optional<NumbersParsedInteger> NumbersParseInteger(std::u16string_view s) {
  NumbersParsedInteger result;
  size_t i = s.find_first_not_of(u' ');
  if (i == std::u16string_view::npos) return std::nullopt;
  if (s[i] == u'+' || s[i] == u'-') result.negative = s[i++] == u'-';
  if (s.substr(i, 1) == u"$") {
    result.hexadecimal = true;
    i += 1;
  } else if (s.substr(i, 2) == u"0x" || s.substr(i, 2) == u"0X") {
    result.hexadecimal = true;
    i += 2;
  }
  const int base = result.hexadecimal ? 16 : 10;
  if (i == s.size()) return std::nullopt;
  for (; i < s.size(); ++i) {
    const int digit = DigitValue(s[i], base);
    if (digit < 0 || result.magnitude > (std::numeric_limits<uint64_t>::max() - digit) / base) {
      return std::nullopt;
    }
    result.magnitude = result.magnitude * base + digit;
  }
  return result;
}

// Decimal text must fit the signed range; hexadecimal text may use every bit of the type, so "$FFFFFFFF"
// reads as -1 into an int32_t.
template <class T>
bool NumbersTryStrToInteger(std::u16string_view s, T& value) {
  using Unsigned = std::make_unsigned_t<T>;
  const auto parsed = NumbersParseInteger(s);
  if (!parsed) return false;
  const uint64_t limit = parsed->hexadecimal ? std::numeric_limits<Unsigned>::max()
                                             : static_cast<Unsigned>(std::numeric_limits<T>::max()) +
                                                   static_cast<uint64_t>(parsed->negative);
  if (parsed->magnitude > limit) return false;
  Unsigned bits = static_cast<Unsigned>(parsed->magnitude);
  if (parsed->negative) bits = static_cast<Unsigned>(0u - bits);
  value = static_cast<T>(bits);
  return true;
}

[[noreturn]] void NumbersRaiseNotInteger(std::u16string_view s) {
  throw EConvertError(u"'" + String(s) + u"' is not a valid integer value");
}

// The float syntax: spaces, an optional sign, digits with an optional "." and fraction (at least one
// digit in all), an optional exponent, spaces. Returns the number part as ASCII without a "+" sign, which
// std::from_chars does not take; nullopt for anything else ("inf" and "nan" included).
std::optional<std::string> NumbersFloatText(std::u16string_view s) {
  const size_t first = s.find_first_not_of(u' ');
  if (first == std::u16string_view::npos) return std::nullopt;
  const size_t last = s.find_last_not_of(u' ');
  s = s.substr(first, last - first + 1);
  std::string text;
  size_t i = 0;
  auto isDigit = [&] { return i < s.size() && s[i] >= u'0' && s[i] <= u'9'; };
  auto takeDigits = [&] {
    const size_t start = i;
    for (; isDigit(); ++i) {
      text.push_back(static_cast<char>(s[i]));
    }
    return i > start;
  };
  if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) {
    if (s[i] == u'-') text.push_back('-');
    ++i;
  }
  bool hasDigits = takeDigits();
  if (i < s.size() && s[i] == u'.') {
    text.push_back('.');
    ++i;
    hasDigits = takeDigits() || hasDigits;
  }
  if (!hasDigits) return std::nullopt;
  if (i < s.size() && (s[i] == u'e' || s[i] == u'E')) {
    text.push_back('e');
    ++i;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) text.push_back(static_cast<char>(s[i++]));
    if (!takeDigits()) return std::nullopt;
  }
  if (i != s.size()) return std::nullopt;
  return text;
}

template <class T>
bool NumbersTryStrToFloat(std::u16string_view s, T& value) {
  const auto text = NumbersFloatText(s);
  if (!text) return false;
  T result;
  const char* end = text->data() + text->size();
  const auto [ptr, error] = std::from_chars(text->data(), end, result, std::chars_format::general);
  if (error != std::errc() || ptr != end) return false;
  value = result;
  return true;
}

// The platform writes exponents as "E20" and "E-5"; std::to_chars writes "e+20" and "e-05".
String NumbersPlatformExponent(std::string text) {
  const size_t e = text.find('e');
  if (e == std::string::npos) return String(text.begin(), text.end());
  std::string exponent = text.substr(e + 1);
  const bool negative = exponent[0] == '-';
  exponent.erase(0, exponent.find_first_not_of("+-0"));
  text.resize(e);
  text += negative ? "E-" : "E";
  text += exponent;
  return String(text.begin(), text.end());
}

}  // namespace

int64_t Round(double x) {
  double whole = std::trunc(x);
  const double fraction = std::fabs(x - whole);
  const double away = std::copysign(1.0, x);
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0)) whole += away;
  return NumbersToInt64(whole);
}

int64_t Trunc(double x) {
  return NumbersToInt64(std::trunc(x));
}

String IntToStr(int64_t value) {
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return String(buffer, result.ptr);
}

String IntToHex(uint64_t value, int32_t digits) {
  char buffer[16];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, 16);
  const int32_t length = static_cast<int32_t>(result.ptr - buffer);
  String text(std::max<int64_t>(int64_t{digits} - length, 0), u'0');
  for (const char* p = buffer; p != result.ptr; ++p) {
    text.push_back(*p >= 'a' ? static_cast<Char>(*p - 'a' + 'A') : static_cast<Char>(*p));
  }
  return text;
}

bool TryStrToInt(std::u16string_view s, int32_t& value) {
  return NumbersTryStrToInteger(s, value);
}

bool TryStrToInt64(std::u16string_view s, int64_t& value) {
  return NumbersTryStrToInteger(s, value);
}

int32_t StrToInt(std::u16string_view s) {
  int32_t value;
  if (!TryStrToInt(s, value)) NumbersRaiseNotInteger(s);
  return value;
}

int64_t StrToInt64(std::u16string_view s) {
  int64_t value;
  if (!TryStrToInt64(s, value)) NumbersRaiseNotInteger(s);
  return value;
}

int32_t StrToIntDef(std::u16string_view s, int32_t fallback) {
  int32_t value;
  return TryStrToInt(s, value) ? value : fallback;
}

bool TryStrToFloat(std::u16string_view s, double& value) {
  return NumbersTryStrToFloat(s, value);
}

bool TryStrToFloat(std::u16string_view s, long double& value) {
  return NumbersTryStrToFloat(s, value);
}

double StrToFloat(std::u16string_view s) {
  double value;
  if (!TryStrToFloat(s, value)) {
    throw EConvertError(u"'" + String(s) + u"' is not a valid floating point value");
  }
  return value;
}

String FloatToStr(double value) {
  if (std::isnan(value)) return u"NAN";
  if (std::isinf(value)) return value > 0 ? u"INF" : u"-INF";
  // The shortest digits that read back exactly, laid out as the platform's general format: fixed
  // while the integer part has at most 15 digits and the value is at least 0.0001.
  char buffer[400];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
  const std::string scientific(buffer, result.ptr);
  const int exponent = std::stoi(scientific.substr(scientific.find('e') + 1));
  if (value != 0 && (exponent >= 15 || exponent < -4)) return NumbersPlatformExponent(scientific);
  result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  return String(buffer, result.ptr);
}

}  // namespace vexo::rtl
