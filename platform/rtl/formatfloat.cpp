// FormatFloat: the value becomes a string of decimal digits, the picture a list of parts, and each
// digit place of the picture then takes its digit by position.
#include "vexo/rtl/formatfloat.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "vexo/rtl/sysutils.h"

namespace vexo::rtl {

namespace {

constexpr int32_t kFormatFloatSignificantDigits = 18;
constexpr int32_t kFormatFloatGeneralDigits = 15;
constexpr int32_t kFormatFloatMaxExponentDigits = 4;

// A magnitude as 0.Digits x 10^Exponent. Digits has neither leading nor trailing zeros and is empty for
// zero. All rounding works on these digits, never on the binary value.
struct FormatFloatDecimal {
  std::string Digits;
  int32_t Exponent = 0;

  bool IsZero() const { return Digits.empty(); }
  // The digit at 0-based `index` of the expansion; zero outside the stored digits.
  char DigitAt(int64_t index) const {
    return index >= 0 && index < static_cast<int64_t>(Digits.size()) ? Digits[index] : '0';
  }
};

void FormatFloatTrimTrailingZeros(FormatFloatDecimal& decimal) {
  decimal.Digits.erase(decimal.Digits.find_last_not_of('0') + 1);
  if (decimal.IsZero()) decimal.Exponent = 0;
}

// Keeps the first `count` digits (none when `count` <= 0), rounding half away from zero.
void FormatFloatKeepDigits(FormatFloatDecimal& decimal, int64_t count) {
  if (count >= static_cast<int64_t>(decimal.Digits.size())) return;
  const bool roundUp = count >= 0 && decimal.Digits[count] >= '5';
  decimal.Digits.resize(std::max<int64_t>(count, 0));
  if (roundUp) {
    while (!decimal.Digits.empty() && decimal.Digits.back() == '9') {
      decimal.Digits.pop_back();
    }
    if (decimal.Digits.empty()) {
      decimal.Digits = "1";
      ++decimal.Exponent;
    } else {
      ++decimal.Digits.back();
    }
  }
  FormatFloatTrimTrailingZeros(decimal);
}

// A finite, non-negative value at 18 significant digits.
FormatFloatDecimal FormatFloatToDecimal(long double magnitude) {
  char buffer[64];
  const char* end = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific,
                                  kFormatFloatSignificantDigits - 1)
                        .ptr;
  // "d.dddde+x" or "d.dddde-x"
  const std::string_view text(buffer, end - buffer);
  const size_t e = text.find('e');
  FormatFloatDecimal decimal;
  decimal.Digits = std::string(1, text[0]) + std::string(text.substr(2, e - 2));
  const size_t exponentStart = text[e + 1] == '+' ? e + 2 : e + 1;
  std::from_chars(text.data() + exponentStart, end, decimal.Exponent);
  ++decimal.Exponent;
  if (text[0] == '0') decimal.Digits.clear();
  FormatFloatTrimTrailingZeros(decimal);
  return decimal;
}

void FormatFloatAppendAscii(String& result, std::string_view text) {
  result.append(text.begin(), text.end());
}

void FormatFloatAppendSeparator(String& result, Char separator) {
  if (separator != 0) result.push_back(separator);
}

// The form without a picture: 15 significant digits, an exponent ("1E20", "1.5E-7") when the value
// needs more than 15 integer digits or is below 0.0001.
String FormatFloatGeneral(FormatFloatDecimal decimal, bool negative, const TFormatSettings& settings) {
  FormatFloatKeepDigits(decimal, kFormatFloatGeneralDigits);
  if (decimal.IsZero()) return u"0";
  String result = negative ? u"-" : u"";
  const std::string_view digits = decimal.Digits;
  if (decimal.Exponent > kFormatFloatGeneralDigits || decimal.Exponent < -3) {
    result.push_back(digits[0]);
    if (digits.size() > 1) {
      FormatFloatAppendSeparator(result, settings.DecimalSeparator);
      FormatFloatAppendAscii(result, digits.substr(1));
    }
    return result + u'E' + IntToStr(decimal.Exponent - 1);
  }
  if (decimal.Exponent <= 0) {
    result.push_back(u'0');
    FormatFloatAppendSeparator(result, settings.DecimalSeparator);
    result.append(-decimal.Exponent, u'0');
    FormatFloatAppendAscii(result, digits);
    return result;
  }
  for (int32_t i = 0; i < decimal.Exponent; ++i) {
    result.push_back(decimal.DigitAt(i));
  }
  if (static_cast<int64_t>(digits.size()) > decimal.Exponent) {
    FormatFloatAppendSeparator(result, settings.DecimalSeparator);
    FormatFloatAppendAscii(result, digits.substr(decimal.Exponent));
  }
  return result;
}

enum class FormatFloatPartKind { Literal, IntegerPlace, FractionPlace, DecimalPoint, Exponent };

struct FormatFloatPart {
  FormatFloatPartKind Kind;
  // Literal: the text. Exponent: its letter and sign, "E+" to "e-".
  String Text;
  // IntegerPlace, FractionPlace: the 0-based place from the left. Exponent: the least number of digits.
  int32_t Number = 0;
};

// One section of a picture, parsed.
struct FormatFloatSection {
  std::vector<FormatFloatPart> Parts;
  int32_t IntegerPlaces = 0;
  int32_t FractionPlaces = 0;
  // Integer places from the first "0" on, fraction places up to the last "0": these always show a digit.
  int32_t RequiredIntegerDigits = 0;
  int32_t RequiredFractionDigits = 0;
  bool Grouping = false;
  bool Scientific = false;

  void AddLiteral(std::u16string_view text) {
    if (Parts.empty() || Parts.back().Kind != FormatFloatPartKind::Literal) {
      Parts.push_back({FormatFloatPartKind::Literal, {}, 0});
    }
    Parts.back().Text += text;
  }
};

bool FormatFloatIsQuote(Char c) {
  return c == u'\'' || c == u'"';
}

// The text quoted from `open` on, and where the format goes on after it. An unclosed quote runs to the
// end.
struct FormatFloatQuoted {
  std::u16string_view Text;
  size_t Next;
};

FormatFloatQuoted FormatFloatReadQuoted(std::u16string_view format, size_t open) {
  const size_t close = format.find(format[open], open + 1);
  if (close == std::u16string_view::npos) return {format.substr(open + 1), format.size()};
  return {format.substr(open + 1, close - open - 1), close + 1};
}

// Positive, negative and zero sections; a missing one is empty. ";" inside quotes does not split.
std::array<std::u16string_view, 3> FormatFloatSplitSections(std::u16string_view format) {
  std::array<std::u16string_view, 3> sections;
  size_t count = 0;
  size_t start = 0;
  size_t i = 0;
  while (count < sections.size()) {
    if (i == format.size() || format[i] == u';') {
      sections[count++] = format.substr(start, i - start);
      if (i == format.size()) break;
      start = ++i;
    } else if (FormatFloatIsQuote(format[i])) {
      i = FormatFloatReadQuoted(format, i).Next;
    } else {
      ++i;
    }
  }
  return sections;
}

FormatFloatSection FormatFloatParseSection(std::u16string_view format) {
  FormatFloatSection section;
  int32_t firstIntegerZero = -1;
  bool afterPoint = false;
  size_t i = 0;
  while (i < format.size()) {
    const Char c = format[i];
    if (FormatFloatIsQuote(c)) {
      const FormatFloatQuoted quoted = FormatFloatReadQuoted(format, i);
      section.AddLiteral(quoted.Text);
      i = quoted.Next;
      continue;
    }
    ++i;
    if (c == u'0' || c == u'#') {
      if (afterPoint) {
        section.Parts.push_back({FormatFloatPartKind::FractionPlace, {}, section.FractionPlaces++});
        if (c == u'0') section.RequiredFractionDigits = section.FractionPlaces;
      } else {
        if (c == u'0' && firstIntegerZero < 0) firstIntegerZero = section.IntegerPlaces;
        section.Parts.push_back({FormatFloatPartKind::IntegerPlace, {}, section.IntegerPlaces++});
      }
    } else if (c == u'.') {
      if (!afterPoint) section.Parts.push_back({FormatFloatPartKind::DecimalPoint, {}, 0});
      afterPoint = true;
    } else if (c == u',') {
      section.Grouping = true;
    } else if ((c == u'E' || c == u'e') && !section.Scientific && i < format.size() &&
               (format[i] == u'+' || format[i] == u'-')) {
      String text{c, format[i++]};
      int32_t digits = 0;
      for (; digits < kFormatFloatMaxExponentDigits && i < format.size() && format[i] == u'0'; ++i) {
        ++digits;
      }
      section.Parts.push_back({FormatFloatPartKind::Exponent, std::move(text), digits});
      section.Scientific = true;
    } else {
      section.AddLiteral(std::u16string_view(&c, 1));
    }
  }
  if (firstIntegerZero >= 0) section.RequiredIntegerDigits = section.IntegerPlaces - firstIntegerZero;
  return section;
}

// Where the value has more digits than the picture shows, the last shown place rounds.
void FormatFloatRoundForSection(FormatFloatDecimal& decimal, const FormatFloatSection& section) {
  const int64_t shownDigits = section.Scientific ? int64_t{section.IntegerPlaces} + section.FractionPlaces
                                                 : int64_t{decimal.Exponent} + section.FractionPlaces;
  FormatFloatKeepDigits(decimal, shownDigits);
}

// Writes a rounded value through a section.
class FormatFloatWriter {
 public:
  FormatFloatWriter(const FormatFloatSection& section, const FormatFloatDecimal& decimal,
                    const TFormatSettings& settings)
      : fSection(section), fSettings(settings) {
    // Without an exponent the point stays where the value has it; with one, it follows as many digits
    // as the picture has integer places.
    const int32_t point = section.Scientific ? section.IntegerPlaces : decimal.Exponent;
    if (!decimal.IsZero()) {
      for (int32_t i = 0; i < point; ++i) {
        fInteger.push_back(static_cast<Char>(decimal.DigitAt(i)));
      }
      if (section.Scientific) fExponent = decimal.Exponent - section.IntegerPlaces;
    }
    if (static_cast<int32_t>(fInteger.size()) < section.RequiredIntegerDigits) {
      fInteger.insert(0, section.RequiredIntegerDigits - fInteger.size(), u'0');
    }
    fShownFractionDigits = section.RequiredFractionDigits;
    for (int32_t j = 0; j < section.FractionPlaces; ++j) {
      fFraction.push_back(static_cast<Char>(decimal.DigitAt(int64_t{point} + j)));
      if (fFraction.back() != u'0') fShownFractionDigits = std::max(fShownFractionDigits, j + 1);
    }
  }

  String Write(bool withSign) {
    if (withSign) fResult.push_back(u'-');
    for (const FormatFloatPart& part : fSection.Parts) {
      switch (part.Kind) {
        case FormatFloatPartKind::Literal:
          fResult += part.Text;
          break;
        case FormatFloatPartKind::IntegerPlace:
          WriteIntegerPlace(part.Number);
          break;
        case FormatFloatPartKind::DecimalPoint:
          WriteDecimalPoint();
          break;
        case FormatFloatPartKind::FractionPlace:
          if (part.Number < fShownFractionDigits) fResult.push_back(fFraction[part.Number]);
          break;
        case FormatFloatPartKind::Exponent:
          WriteExponent(part);
          break;
      }
    }
    return std::move(fResult);
  }

 private:
  int32_t IntegerLength() const { return static_cast<int32_t>(fInteger.size()); }

  // `position` counts integer digits from the decimal point: 1 is the units digit.
  void WriteIntegerDigit(int32_t position) {
    fResult.push_back(fInteger[IntegerLength() - position]);
    if (fSection.Grouping && position > 1 && (position - 1) % 3 == 0) {
      FormatFloatAppendSeparator(fResult, fSettings.ThousandSeparator);
    }
  }

  // The first place also writes the digits that have no place of their own.
  void WriteIntegerPlace(int32_t place) {
    const int32_t position = fSection.IntegerPlaces - place;
    if (place == 0) {
      for (int32_t p = IntegerLength(); p > position; --p) {
        WriteIntegerDigit(p);
      }
    }
    if (position <= IntegerLength()) WriteIntegerDigit(position);
  }

  // A picture without integer places writes the integer digits at its decimal point.
  void WriteDecimalPoint() {
    if (fSection.IntegerPlaces == 0) {
      for (int32_t p = IntegerLength(); p >= 1; --p) {
        WriteIntegerDigit(p);
      }
    }
    if (fShownFractionDigits > 0) FormatFloatAppendSeparator(fResult, fSettings.DecimalSeparator);
  }

  void WriteExponent(const FormatFloatPart& part) {
    fResult.push_back(part.Text[0]);
    if (fExponent < 0) {
      fResult.push_back(u'-');
    } else if (part.Text[1] == u'+') {
      fResult.push_back(u'+');
    }
    const String digits = IntToStr(std::abs(fExponent));
    fResult.append(std::max<int64_t>(part.Number - static_cast<int64_t>(digits.size()), 0), u'0');
    fResult += digits;
  }

  const FormatFloatSection& fSection;
  const TFormatSettings& fSettings;
  String fInteger;
  String fFraction;
  int32_t fShownFractionDigits = 0;
  int32_t fExponent = 0;
  String fResult;
};

}  // namespace

String FormatFloat(std::u16string_view Format, long double Value, const TFormatSettings& Settings) {
  if (std::isnan(Value)) return u"NAN";
  if (std::isinf(Value)) return Value > 0 ? u"INF" : u"-INF";
  const auto sections = FormatFloatSplitSections(Format);
  const bool negative = Value < 0;
  // The negative section writes its own sign, if any.
  const bool negativeSection = negative && !sections[1].empty();
  FormatFloatDecimal decimal = FormatFloatToDecimal(std::fabs(Value));
  if (!decimal.IsZero()) {
    const std::u16string_view text = negativeSection ? sections[1] : sections[0];
    if (text.empty()) return FormatFloatGeneral(decimal, negative, Settings);
    const FormatFloatSection section = FormatFloatParseSection(text);
    if (!section.Scientific && decimal.Exponent > kFormatFloatSignificantDigits) {
      return FormatFloatGeneral(decimal, negative, Settings);
    }
    FormatFloatRoundForSection(decimal, section);
    if (!decimal.IsZero())
      return FormatFloatWriter(section, decimal, Settings).Write(negative && !negativeSection);
  }
  // Zero, also after rounding: the zero section, else the positive one, and never a sign.
  const std::u16string_view zeroText = sections[2].empty() ? sections[0] : sections[2];
  if (zeroText.empty()) return u"0";
  return FormatFloatWriter(FormatFloatParseSection(zeroText), FormatFloatDecimal{}, Settings).Write(false);
}

}  // namespace vexo::rtl
