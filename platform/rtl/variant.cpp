/*
 * Holds a tagged value and converts it between numbers, text, booleans and dates. The code in
 * fType decides how fData is read: as a 64-bit word, or as one of two string types. Numeric
 * conversions widen the word with VariantNumberOf, text is parsed, and what cannot be converted
 * ends in VariantCastError. Empty converts to zero, False or empty text, while Null fails these
 * conversions.
 */
#include "vexo/rtl/variant.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

#include "vexo/rtl/codepages.h"
#include "vexo/rtl/formatdatetime.h"
#include "vexo/rtl/sysutils.h"

namespace vexo::rtl {

namespace {

// Codes whose value lives in the data word.
bool VariantIsInPlace(uint16_t type) {
  // The first comparison takes in Empty and Null as well as the numeric codes up to Date. Their
  // word carries no number, so VariantNumberOf still returns nothing for them.
  return type <= varDate || type == varError || type == varBoolean ||
         (type >= varShortInt && type <= varScriptRange);
}

bool VariantIsUnicodeText(uint16_t type) {
  return type == varOleStr || type == varUString;
}

[[noreturn]] void VariantCastError(uint16_t from, uint16_t to) {
  throw EVariantTypeCastError(Format(u"Could not convert variant of type (%s) into type (%s)",
                                     {VarTypeAsText(from), VarTypeAsText(to)}));
}

// A number held in the data word, in the widest form of its kind; nothing for other values.
using VariantNumber = std::variant<int64_t, uint64_t, double>;

// Each case narrows the word to the stored width before widening it, which restores the sign: a
// word of 0xFF is -1 as a ShortInt but 255 as a Byte.
std::optional<VariantNumber> VariantNumberOf(const Variant& v) {
  if (!VariantIsInPlace(v.VarType())) return std::nullopt;
  const uint64_t bits = v.DataWord();
  switch (v.VarType()) {
    case varShortInt:
      return static_cast<int64_t>(static_cast<int8_t>(bits));
    case varSmallint:
      return static_cast<int64_t>(static_cast<int16_t>(bits));
    case varInteger:
      return static_cast<int64_t>(static_cast<int32_t>(bits));
    case varInt64:
      return static_cast<int64_t>(bits);
    case varByte:
      return static_cast<uint64_t>(static_cast<uint8_t>(bits));
    case varWord:
      return static_cast<uint64_t>(static_cast<uint16_t>(bits));
    case varLongWord:
      return static_cast<uint64_t>(static_cast<uint32_t>(bits));
    case varUInt64:
      return bits;
    case varSingle:
      return static_cast<double>(std::bit_cast<float>(static_cast<uint32_t>(bits)));
    case varDouble:
    case varDate:
      return std::bit_cast<double>(bits);
    case varCurrency:
      // Currency is an integer scaled by 10000, so a word of 12345 yields 1.2345.
      return static_cast<double>(static_cast<int64_t>(bits)) / 10000;
    case varBoolean:
      // True counts as -1, whichever nonzero word is stored.
      return int64_t{bits != 0 ? -1 : 0};
    default:
      return std::nullopt;
  }
}

// Rounds halves to even; values outside Integer's range fail as conversions.
template <class Integer>
Integer VariantRoundFloat(double value, uint16_t from, uint16_t to) {
  // The minimum is a power of two and converts to double exactly. The 64-bit maximum would not,
  // which is why the upper bound is derived by negating the minimum.
  constexpr double kLow = static_cast<double>(std::numeric_limits<Integer>::min());
  constexpr double kEnd = -kLow;  // the first value past the top: 2^31 or 2^63
  // Written as a negated range so that NaN, which fails every comparison, is rejected too. The
  // extra 1 at the bottom admits -2147483648.5, which rounds to the smallest int32_t.
  if (!(value >= kLow - 1 && value < kEnd)) VariantCastError(from, to);
  const int64_t rounded = Round(value);
  // Rounding can still step outside the range: for int32_t, 2147483647.5 passes the first test and
  // becomes 2147483648.
  if (rounded < std::numeric_limits<Integer>::min() || rounded > std::numeric_limits<Integer>::max()) {
    VariantCastError(from, to);
  }
  return static_cast<Integer>(rounded);
}

// The integer parse comes first because a double cannot hold every 64-bit integer exactly. Text
// that fails it is tried as a floating-point number and rounded, so a parsed 2.5 gives 2.
template <class Integer>
Integer VariantTextToInteger(std::u16string_view text, uint16_t from, uint16_t to) {
  Integer value = 0;
  bool converted = false;
  if constexpr (sizeof(Integer) == sizeof(int32_t)) {
    converted = TryStrToInt(text, value);
  } else {
    converted = TryStrToInt64(text, value);
  }
  if (converted) return value;
  double number = 0;
  if (!TryStrToFloat(text, number)) VariantCastError(from, to);
  return VariantRoundFloat<Integer>(number, from, to);
}

// The shortest text that reads back as the same Single, in FloatToStr's form.
String VariantSingleToStr(float value) {
  if (!std::isfinite(value)) return FloatToStr(value);
  char buffer[32];
  // Widening 0.1f directly would show digits such as 0.10000000149. Writing the float's shortest
  // form, "0.1", and reading that as a double gives FloatToStr the short value.
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
  double shortest = 0;
  std::from_chars(buffer, written.ptr, shortest);
  return FloatToStr(shortest);
}

// Exact: the scaled integer's digits with the point before the last four, trailing zeros dropped.
String VariantCurrencyToStr(int64_t scaled) {
  // Negating in unsigned arithmetic also works for the smallest int64_t, whose magnitude does not
  // fit the signed type.
  const uint64_t magnitude = scaled < 0 ? 0 - static_cast<uint64_t>(scaled) : static_cast<uint64_t>(scaled);
  // The sign comes from the scaled value, not from the whole part, so -5000 becomes "-0.5"
  // although its whole part is 0.
  const String text = Format(scaled < 0 ? u"-%u" : u"%u", {magnitude / 10000});
  const uint64_t fraction = magnitude % 10000;
  if (fraction == 0) return text;
  // Padding to four digits keeps leading zeros: 10500 splits into 1 and 500, giving "0500", then
  // "05" and finally "1.05". The fraction is nonzero here, so the search below finds a digit to
  // stop at.
  String digits = Format(u"%.4u", {fraction});
  digits.erase(digits.find_last_not_of(u'0') + 1);
  return text + u"." + digits;
}

// Text and floating-point values go through the rounding helpers, so a Currency word of 25000
// becomes 2.5 and then 2. The target code in `to` serves only for the error message.
template <class Integer>
Integer VariantToInteger(const Variant& v, uint16_t to) {
  const uint16_t type = v.VarType();
  if (type == varEmpty) return 0;
  if (VariantIsUnicodeText(type) || type == varString) {
    return VariantTextToInteger<Integer>(v.AsString(), type, to);
  }
  const auto number = VariantNumberOf(v);
  if (!number) VariantCastError(type, to);
  if (const double* d = std::get_if<double>(&*number)) return VariantRoundFloat<Integer>(*d, type, to);
  if (const int64_t* i = std::get_if<int64_t>(&*number)) return static_cast<Integer>(*i);
  return static_cast<Integer>(std::get<uint64_t>(*number));
}

}  // namespace

// The float's 32 bits sit in the low half of the word, where VariantNumberOf and AsString look for
// them.
Variant::Variant(float value) : fType(varSingle), fData(uint64_t{std::bit_cast<uint32_t>(value)}) {}

Variant::Variant(double value) : fType(varDouble), fData(std::bit_cast<uint64_t>(value)) {}

Variant Variant::Null() {
  Variant v;
  v.fType = varNull;
  return v;
}

// Only the code is changed after construction; readers take a Date's word as the bits of a double.
Variant Variant::FromDateTime(TDateTime value) {
  Variant v(value);
  v.fType = varDate;
  return v;
}

// Only the address is kept, so the variant does not extend the object's life.
Variant Variant::ScriptObject(const void* object) {
  Variant v(static_cast<uint64_t>(reinterpret_cast<uintptr_t>(object)));
  v.fType = varScriptObject;
  return v;
}

Variant Variant::ScriptRange(int32_t first, int32_t last) {
  // Both ends become unsigned before they are combined; otherwise a negative last would
  // sign-extend over first. The range 1 to -1 packs as 0x00000001FFFFFFFF.
  Variant v((uint64_t{static_cast<uint32_t>(first)} << 32) | static_cast<uint32_t>(last));
  v.fType = varScriptRange;
  return v;
}

// Relabels the value without converting it: an Int64 word of 5 marked as Boolean then reads as
// True. Text may only move between the two Unicode codes, because varString keeps its bytes in a
// different alternative of fData.
void Variant::SetVarType(TVarType type) {
  if (type == fType) return;
  if (VariantIsInPlace(fType) && VariantIsInPlace(type)) {
    // Clears the word so that a later change to a numeric code starts from zero instead of
    // reviving the old bits.
    if (type == varEmpty || type == varNull) fData = uint64_t{0};
  } else if (!(VariantIsUnicodeText(fType) && VariantIsUnicodeText(type))) {
    throw EVariantBadVarTypeError("Invalid variant type");
  }
  fType = type;
}

uint64_t Variant::DataWord() const {
  if (!VariantIsInPlace(fType)) throw EVariantBadVarTypeError("Invalid variant type");
  return std::get<uint64_t>(fData);
}

int32_t Variant::AsInteger() const {
  return VariantToInteger<int32_t>(*this, varInteger);
}

int64_t Variant::AsInt64() const {
  return VariantToInteger<int64_t>(*this, varInt64);
}

double Variant::AsDouble() const {
  if (fType == varEmpty) return 0;
  if (VariantIsUnicodeText(fType) || fType == varString) {
    double value = 0;
    if (!TryStrToFloat(AsString(), value)) VariantCastError(fType, varDouble);
    return value;
  }
  const auto number = VariantNumberOf(*this);
  if (!number) VariantCastError(fType, varDouble);
  // Integers beyond 2^53 in magnitude may lose their low digits here.
  return std::visit([](auto n) { return static_cast<double>(n); }, *number);
}

// Text is matched against the two words first, ignoring case, and then read as a number, so "0" is
// False and "2" is True.
bool Variant::AsBoolean() const {
  if (fType == varEmpty) return false;
  if (VariantIsUnicodeText(fType) || fType == varString) {
    const String text = AsString();
    if (SameText(text, u"True")) return true;
    if (SameText(text, u"False")) return false;
    double value = 0;
    if (!TryStrToFloat(text, value)) VariantCastError(fType, varBoolean);
    return value != 0;
  }
  const auto number = VariantNumberOf(*this);
  if (!number) VariantCastError(fType, varBoolean);
  return std::visit([](auto n) { return n != 0; }, *number);
}

// The types handled in the switch would read wrongly through VariantNumberOf: a Boolean would
// print as -1, a Date as a plain number, and Currency would pass through a double.
String Variant::AsString() const {
  switch (fType) {
    case varEmpty:
      return String();
    case varOleStr:
    case varUString:
      return std::get<String>(fData);
    case varString:
      return BytesToString(std::get<RawByteString>(fData), CP_ACP);
    case varBoolean:
      return DataWord() != 0 ? u"True" : u"False";
    case varSingle:
      return VariantSingleToStr(std::bit_cast<float>(static_cast<uint32_t>(DataWord())));
    case varCurrency:
      return VariantCurrencyToStr(static_cast<int64_t>(DataWord()));
    case varDate:
      return FormatDateTime(u"c", std::bit_cast<double>(DataWord()));
    default:
      break;
  }
  const auto number = VariantNumberOf(*this);
  if (!number) VariantCastError(fType, varUString);
  if (const double* d = std::get_if<double>(&*number)) return FloatToStr(*d);
  if (const int64_t* i = std::get_if<int64_t>(&*number)) return IntToStr(*i);
  return Format(u"%u", {std::get<uint64_t>(*number)});
}

String VarTypeAsText(uint16_t type) {
  // The position in the table is the type code, so the entry for code 15 must stay to keep
  // ShortInt at 16.
  static const char16_t* const kVariantTypeNames[] = {
      u"Empty",    u"Null",     u"Smallint", u"Integer",  u"Single",  u"Double",  u"Currency", u"Date",
      u"OleStr",   u"Dispatch", u"Error",    u"Boolean",  u"Variant", u"Unknown", u"Decimal",  u"$000F",
      u"ShortInt", u"Byte",     u"Word",     u"LongWord", u"Int64",   u"UInt64"};
  // Drops the flag bits above the base type; varArray is tested separately and only adds the
  // prefix.
  const uint16_t base = type & 0x0FFF;
  String text;
  if (base <= varUInt64) {
    text = kVariantTypeNames[base];
  } else if (base == varString) {
    text = u"String";
  } else if (base == varUString) {
    text = u"UnicodeString";
  } else {
    text = u"$" + IntToHex(base, 4);
  }
  return (type & varArray) != 0 ? u"Array " + text : text;
}

// Turns Null into empty text, where AsString would raise a cast error.
String VarToStr(const Variant& value) {
  return value.IsNull() ? String() : value.AsString();
}

}  // namespace vexo::rtl
