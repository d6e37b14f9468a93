// Format of sysutils.h: "%" ["index:"] ["-"] ["0"] [width] ["." precision] type.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "vexo/rtl/exceptions.h"
#include "vexo/rtl/sysutils.h"

namespace vexo::rtl {

namespace {

struct FormatSpecifier {
  // Zero-based position given as "index:"; when absent, the argument after the last one used is
  // taken.
  std::optional<size_t> index;
  bool leftAligned = false;
  bool zeroPadded = false;
  size_t width = 0;
  // Means the longest text for s, the fewest digits for d, u and x, and the number of decimals for
  // f.
  std::optional<size_t> precision;
  Char type = 0;
};

// Walks the format once, copying plain text and turning each specifier into padded output. fPos is
// the shared read position, which the small reading methods move forward.
class FormatWriter {
 public:
  FormatWriter(std::u16string_view format, std::initializer_list<TVarRec> args)
      : fFormat(format), fArgs(args) {}

  // Call once per writer, as the result is moved out.
  String Run() {
    while (fPos < fFormat.size()) {
      const Char c = fFormat[fPos++];
      if (c != u'%') {
        fResult.push_back(c);
      } else if (Skip(u'%')) {
        fResult.push_back(u'%');
      } else {
        Write(ReadSpecifier());
      }
    }
    return std::move(fResult);
  }

 private:
  bool At(Char c) const { return fPos < fFormat.size() && fFormat[fPos] == c; }
  bool Skip(Char c) {
    if (!At(c)) return false;
    ++fPos;
    return true;
  }
  bool AtDigit() const { return fPos < fFormat.size() && fFormat[fPos] >= u'0' && fFormat[fPos] <= u'9'; }

  // A run of digits; large values saturate rather than overflow.
  std::optional<size_t> ReadNumber() {
    // No digits is told apart from the number 0, which ReadSpecifier needs to find a missing
    // precision.
    if (!AtDigit()) return std::nullopt;
    size_t value = 0;
    for (; AtDigit(); ++fPos) {
      value = std::min<size_t>(value * 10 + (fFormat[fPos] - u'0'), INT32_MAX);
    }
    return value;
  }

  FormatSpecifier ReadSpecifier() {
    FormatSpecifier directive;
    const size_t start = fPos;
    // Digits at the start may be an index or a width, and only a colon tells which. In "%05d" the
    // 05 is read, no colon follows, and the position goes back so that 0 is read as the flag and 5
    // as the width.
    if (const auto index = ReadNumber(); index && At(u':')) {
      directive.index = index;
      ++fPos;
    } else {
      fPos = start;
    }
    directive.leftAligned = Skip(u'-');
    directive.zeroPadded = Skip(u'0');
    directive.width = ReadNumber().value_or(0);
    if (At(u'.')) {
      ++fPos;
      directive.precision = ReadNumber();
      if (!directive.precision) RaiseInvalid();
    }
    // Catches a format that ends inside a specifier, such as a lone "%" at the end.
    if (fPos == fFormat.size()) RaiseInvalid();
    directive.type = fFormat[fPos++];
    return directive;
  }

  const TVarRec& NextArgument(const FormatSpecifier& directive) {
    const size_t index = directive.index.value_or(fNextArg);
    if (index >= fArgs.size()) {
      throw EConvertError(u"No argument for format '" + String(fFormat) + u"'");
    }
    // An explicit index also moves the sequence: after "%1:s" a plain "%s" takes argument 2.
    fNextArg = index + 1;
    return fArgs.begin()[index];
  }

  // The argument is taken before the type is looked at, so a missing argument is reported ahead of
  // an unknown type.
  void Write(const FormatSpecifier& directive) {
    const TVarRec& arg = NextArgument(directive);
    switch (directive.type) {
      case u's':
      case u'S':
        return WriteText(directive, arg);
      case u'd':
      case u'D':
      case u'u':
      case u'U':
      case u'x':
      case u'X':
        return WriteInteger(directive, arg);
      case u'f':
      case u'F':
        return WriteFixed(directive, arg);
      default:
        RaiseInvalid();
    }
  }

  void WriteText(const FormatSpecifier& directive, const TVarRec& arg) {
    const String* text = std::get_if<String>(&arg);
    if (!text) RaiseInvalid();
    // Precision cuts the text in UTF-16 units: "%.3s" with "abcdef" gives "abc".
    Pad(directive, std::u16string_view(*text).substr(0, directive.precision.value_or(text->size())));
  }

  void WriteInteger(const FormatSpecifier& directive, const TVarRec& arg) {
    // Text and floating-point values are refused here, before std::get below could throw an
    // exception of its own.
    if (std::holds_alternative<String>(arg) || std::holds_alternative<double>(arg)) RaiseInvalid();
    const bool isSigned = std::holds_alternative<int64_t>(arg);
    const uint64_t bits = isSigned ? static_cast<uint64_t>(std::get<int64_t>(arg)) : std::get<uint64_t>(arg);
    const Char type = static_cast<Char>(directive.type | 0x20);  // d, u or x in lower case
    // Only d shows a sign; u and x print the bits as unsigned, so -1 under u gives
    // 18446744073709551615.
    const bool negative = type == u'd' && isSigned && std::get<int64_t>(arg) < 0;
    // Negating as unsigned is defined for the lowest int64_t too, whose magnitude
    // 9223372036854775808 does not fit the signed type.
    String digits = type == u'x' ? IntToHex(bits, 0) : UnsignedToStr(negative ? 0 - bits : bits);
    // Precision counts digits without the sign, so this comes before the minus is added: -5 with
    // "%.4d" gives "-0005".
    if (directive.precision && digits.size() < *directive.precision) {
      digits.insert(0, *directive.precision - digits.size(), u'0');
    }
    if (negative) digits.insert(0, 1, u'-');
    const bool zeroFill = directive.zeroPadded && !directive.leftAligned && !directive.precision;
    if (zeroFill && digits.size() < directive.width) {
      // Zeros go after the sign and the sign counts toward the width: -5 with "%05d" gives
      // "-0005".
      digits.insert(negative ? 1 : 0, directive.width - digits.size(), u'0');
    }
    Pad(directive, digits);
  }

  void WriteFixed(const FormatSpecifier& directive, const TVarRec& arg) {
    const double* value = std::get_if<double>(&arg);
    if (!value) RaiseInvalid();
    // These have no digits for FixedText to work on, and are padded with blanks even when zeros
    // are asked for.
    if (!std::isfinite(*value)) {
      return Pad(directive, std::isnan(*value) ? u"NAN" : *value < 0 ? u"-INF" : u"INF");
    }
    constexpr size_t kMaxDecimals = 18;
    // Two decimals unless the format says otherwise, and a request above 18 is cut to 18.
    String digits = FixedText(*value, std::min(directive.precision.value_or(2), kMaxDecimals));
    const bool negative = digits[0] == u'-';
    const bool zeroFill = directive.zeroPadded && !directive.leftAligned;
    if (zeroFill && digits.size() < directive.width) {
      digits.insert(negative ? 1 : 0, directive.width - digits.size(), u'0');
    }
    Pad(directive, digits);
  }

  // The platform's fixed notation: the value to 17 significant digits, then rounded to `decimals`
  // with halves away from zero (2.5 gives "3", 1.0005 gives "1.000").
  static String FixedText(double value, size_t decimals) {
    constexpr int kSignificant = 17;
    char scientific[32];
    const auto written = std::to_chars(scientific, scientific + sizeof scientific, std::fabs(value),
                                       std::chars_format::scientific, kSignificant - 1);
    // Joins the digit before the point and the 16 after it into one string of 17 digits without
    // the point.
    std::string mantissa(1, scientific[0]);
    mantissa.append(scientific + 2, scientific + 1 + kSignificant);
    // After the mantissa: "e", a sign ("+" is not read by from_chars) and the digits.
    const char* exponentText = scientific + 2 + kSignificant;
    if (*exponentText == '+') ++exponentText;
    int exponent = 0;
    std::from_chars(exponentText, written.ptr, exponent);

    // The digits of |value| x 10^decimals, rounded to a whole number.
    const int64_t keep = exponent + 1 + static_cast<int64_t>(decimals);
    std::string whole;
    if (keep <= 0) {
      // With keep at 0 the first digit alone decides: 0.05 with one decimal gives "1", later
      // "0.1". Below 0 the value is too small to round up.
      whole = keep == 0 && mantissa[0] >= '5' ? "1" : "0";
    } else if (keep >= kSignificant) {
      whole = mantissa + std::string(keep - kSignificant, '0');
    } else {
      whole = mantissa.substr(0, keep);
      if (mantissa[keep] >= '5') {
        size_t i = whole.size();
        // Carries through trailing nines. For 9.99 the next digit is 9, so "99" turns to "00",
        // gains a leading 1 and ends as "10.0".
        for (; i > 0 && whole[i - 1] == '9'; --i)
          whole[i - 1] = '0';
        if (i == 0) {
          whole.insert(0, 1, '1');
        } else {
          ++whole[i - 1];
        }
      }
    }
    // Leaves at least one digit before the point: "1" with one decimal becomes "01", then "0.1".
    if (whole.size() <= decimals) whole.insert(0, decimals + 1 - whole.size(), '0');
    if (decimals > 0) whole.insert(whole.size() - decimals, 1, '.');
    // Tested after rounding, so -0.001 with two decimals gives "0.00" without a minus sign.
    const bool zero = whole.find_first_not_of("0.") == std::string::npos;
    if (std::signbit(value) && !zero) whole.insert(0, 1, '-');
    return String(whole.begin(), whole.end());
  }

  static String UnsignedToStr(uint64_t value) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return String(buffer, result.ptr);
  }

  // Blanks up to the width, before the text or, left-aligned, after it.
  void Pad(const FormatSpecifier& directive, std::u16string_view text) {
    // Text longer than the width is kept whole, and the test keeps the unsigned subtraction from
    // wrapping.
    const size_t padding = directive.width > text.size() ? directive.width - text.size() : 0;
    if (!directive.leftAligned) fResult.append(padding, u' ');
    fResult.append(text);
    if (directive.leftAligned) fResult.append(padding, u' ');
  }

  [[noreturn]] void RaiseInvalid() const {
    throw EConvertError(u"Format '" + String(fFormat) + u"' invalid or incompatible with argument");
  }

  // The format and the arguments are views of the caller's data, so the writer must not outlive
  // the call to Format.
  std::u16string_view fFormat;
  std::initializer_list<TVarRec> fArgs;
  String fResult;
  size_t fPos = 0;
  size_t fNextArg = 0;
};

}  // namespace

String Format(std::u16string_view format, std::initializer_list<TVarRec> args) {
  return FormatWriter(format, args).Run();
}

}  // namespace vexo::rtl
