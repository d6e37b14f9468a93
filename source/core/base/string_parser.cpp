#include "vexo/core/base/string_parser.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "vexo/core/base/char_classes.h"
#include "vexo/rtl/characters.h"
#include "vexo/rtl/exceptions.h"

namespace vexo {
namespace {

constexpr Char kParserTab = 9;
constexpr Char kParserLf = 10;
constexpr Char kParserCr = 13;

// The integer part of ReadNum and ReadNumEx leaves 32-bit accumulation once it passes this.
constexpr uint32_t kParserWholeLimit = 214748364;
constexpr int kParserFractionDigits = 7;
// ReadNumEx ignores larger exponents unless it raises on malformed numbers.
constexpr int32_t kParserExponentLimit = 38;

constexpr long double kParserPowersOfTen[kParserFractionDigits + 1] = {1e0L, 1e1L, 1e2L, 1e3L,
                                                                       1e4L, 1e5L, 1e6L, 1e7L};

// The closing punctuation that stays with an ideograph before it.
constexpr std::u16string_view kParserClosingPunctuation =
    u"\u0021\u0029\u002C\u002E\u003A\u003B\u003F\u005D\u007D\uFF0C\u3001\u3002\u2014\u02C7"
    u"\u0401\u3003\u3005\uFF5E\u2026\u2019\u201D\u3015\u3009\u300B\u300D\u300F\u3017\u3011";

bool ParserIsDigit(Char c) {
  return c >= '0' && c <= '9';
}
uint32_t ParserDigit(Char c) {
  return c - '0';
}

bool ParserIsBlank(Char c) {
  return c <= ' ';
}

bool ParserEndsWord(Char c) {
  return c == kParserTab || c == kParserLf || c == kParserCr || c == ' ' || c == '(' || c == ')' || c == ',';
}

bool ParserEndsParam(Char c) {
  return c == '(' || c == ')' || c == ',';
}

bool ParserBreaksWord(Char c) {
  return c == ' ' || c == '-' || c == '/' || IsChinese(c);
}

bool ParserIsClosingPunctuation(Char c) {
  return kParserClosingPunctuation.find(c) != std::u16string_view::npos;
}

// Times 10^Exponent in constant time. A negative exponent divides by 10^-Exponent, so that small
// ones such as 1e-2 give the correctly rounded value.
long double ParserScale(long double Value, int32_t Exponent) {
  if (Exponent >= 0) return Value * std::pow(10.0L, static_cast<long double>(Exponent));
  return Value / std::pow(10.0L, -static_cast<long double>(Exponent));
}

[[noreturn]] void ParserRaiseIncorrectNumber() {
  throw rtl::EConvertError(u"Incorrect number");
}

}  // namespace

TStringParser::TStringParser(const String& A) {
  Init(A);
}

TStringParser::TStringParser(String&& A) {
  Init(std::move(A));
}

TStringParser::TStringParser(TTextInPlace A) {
  Init(A);
}

void TStringParser::Init(const String& A) {
  Init(String(A));
}

void TStringParser::Init(String&& A) {
  s = std::move(A);
  fStart = s.data();
  Place(0, s.size());
}

// The text's terminator is the U+0000 the end reads as.
void TStringParser::Init(TTextInPlace A) {
  s.clear();
  const size_t from = std::min(A.From, A.Text.size());
  fStart = A.Text.data() + from;
  Place(0, A.Text.size() - from);
}

void TStringParser::Place(size_t Index, size_t Length) {
  p = fStart + Index;
  pend = fStart + Length;
}

// The result is the text from the cursor up to To, where the cursor then stands.
void TStringParser::Step(const Char* To, String& Result) {
  Result.assign(p, To);
  p = To;
}

int32_t TStringParser::Line() const {
  return static_cast<int32_t>(std::count(fStart, p, kParserLf));
}

Char TStringParser::Next() {
  if (p < pend) ++p;
  return *p;
}

void TStringParser::Skip(int32_t n) {
  if (n > 0) p += std::min<ptrdiff_t>(n, pend - p);
}

void TStringParser::Skipto(Char c) {
  while (p < pend && *p != c)
    ++p;
}

void TStringParser::SkipBlanks() {
  while (p < pend && ParserIsBlank(*p))
    ++p;
}

void TStringParser::SkipEndBlanks() {
  if (Empty()) return;
  const size_t Index = p - fStart;
  // The text is cut, so a caller's text read in place becomes the cursor's own.
  if (fStart != s.data()) {
    s.assign(fStart, pend);
    fStart = s.data();
  }
  size_t Length = s.size();
  while (Length > 1 && (s[Length - 1] == kParserCr || s[Length - 1] == kParserLf || s[Length - 1] == ' '))
    --Length;
  s.resize(Length);
  fStart = s.data();
  // A cursor that stood on a removed blank stays at the new end, never past it.
  Place(std::min(Index, Length), Length);
}

int32_t TStringParser::CharPos(Char c) const {
  const Char* Found = std::find(p, pend, c);
  return Found == pend ? 0 : static_cast<int32_t>(Found - p) + 1;
}

bool TStringParser::StartsWith(std::u16string_view Prefix) const {
  if (Prefix.empty() || static_cast<size_t>(pend - p) < Prefix.size()) return false;
  for (size_t i = 0; i < Prefix.size(); ++i) {
    Char c = p[i];
    if (c >= 'A' && c <= 'Z') c += 'a' - 'A';
    if (c != Prefix[i]) return false;
  }
  return true;
}

void TStringParser::ReadWord(String& Result, bool DoSkipBlanks) {
  if (DoSkipBlanks) SkipBlanks();
  const Char* q = p;
  if (q < pend) {
    ++q;
    while (q < pend && !ParserEndsWord(*q))
      ++q;
  }
  Step(q, Result);
}

bool TStringParser::ReadParam(String& Result) {
  SkipBlanks();
  if (Empty()) {
    Result.clear();
    return false;
  }
  if (*p == ',' || *p == '(') ++p;
  if (p < pend && *p == ')') {
    ++p;
    Result.clear();
    return false;
  }
  const Char* q = p;
  while (q < pend && !ParserEndsParam(*q))
    ++q;
  Step(q, Result);
  return true;
}

void TStringParser::ReadtoChar(Char c, String& Result, bool DoSkipBlanks) {
  if (DoSkipBlanks) SkipBlanks();
  const Char* q = p;
  while (q < pend && *q == c)
    ++q;
  while (q < pend && *q != c)
    ++q;
  Step(q, Result);
  if (!DoSkipBlanks) return;
  while (!Result.empty() && ParserIsBlank(Result.back()))
    Result.pop_back();
  if (p < pend) ++p;
}

void TStringParser::ReadtoChars(const rtl::TSysCharSet& Chars, String& Result) {
  SkipBlanks();
  const Char* q = p;
  while (q < pend && !Chars.Contains(*q))
    ++q;
  Step(q, Result);
}

void TStringParser::ReadLn(String& Result) {
  const Char* q = p;
  while (q < pend && *q != kParserCr && *q != kParserLf)
    ++q;
  Step(q, Result);
  if (p == pend) return;
  if (*p == kParserCr && p + 1 < pend && p[1] == kParserLf) ++p;
  ++p;
}

// Break characters and spaces attach to the front of the unit that follows them; an ideograph
// keeps the closing punctuation after it.
void TStringParser::ReadtoWordBreak(String& Result) {
  const Char* q = p;
  if (q < pend && (*q == '-' || *q == '/' || IsChinese(*q))) ++q;
  while (q < pend && *q == ' ')
    ++q;
  for (;;) {
    while (q < pend && !ParserBreaksWord(*q))
      ++q;
    if (q == pend || !IsChinese(*q) || !ParserIsClosingPunctuation(q[1])) break;
    ++q;
  }
  Step(q, Result);
}

// Digit, sign and letter tests below need no position test: none of them accepts the U+0000 that
// the end reads as.

void TStringParser::SkipNumberStart() {
  SkipBlanks();
  if (*p != ',') return;
  ++p;
  SkipBlanks();
}

bool TStringParser::ReadSign() {
  if (*p != '+' && *p != '-') return false;
  return *p++ == '-';
}

void TStringParser::CheckNumberStart() const {
  if (!RaiseException) return;
  if (!ParserIsDigit(*p) || (*p == '0' && ParserIsDigit(p[1]))) ParserRaiseIncorrectNumber();
}

// After the ".": the first digits count, the rest are consumed.
long double TStringParser::ReadFraction() {
  uint32_t Digits = 0;
  int Count = 0;
  for (; ParserIsDigit(*p); ++p) {
    if (Count == kParserFractionDigits) continue;
    Digits = Digits * 10 + ParserDigit(*p);
    ++Count;
  }
  return Digits / kParserPowersOfTen[Count];
}

bool TStringParser::AtExponent() const {
  return (*p == 'e' || *p == 'E') && (p[1] == '+' || p[1] == '-' || ParserIsDigit(p[1]));
}

int32_t TStringParser::ReadExponent() {
  ++p;
  return ReadInt();
}

int32_t TStringParser::ReadInt() {
  SkipNumberStart();
  if (Empty()) return 0;
  const bool Negative = ReadSign();
  if (RaiseException && !ParserIsDigit(*p)) ParserRaiseIncorrectNumber();
  uint32_t Value = 0;  // wraps in 32 bits: there is no overflow test
  for (; ParserIsDigit(*p); ++p)
    Value = Value * 10 + ParserDigit(*p);
  return static_cast<int32_t>(Negative ? 0u - Value : Value);
}

int64_t TStringParser::ReadHex() {
  SkipNumberStart();
  const bool Negative = ReadSign();
  uint64_t Value = 0;
  for (int Digit; (Digit = rtl::HexDigitValue(*p)) >= 0; ++p)
    Value = Value * 16 + static_cast<uint64_t>(Digit);
  return static_cast<int64_t>(Negative ? 0u - Value : Value);
}

int64_t TStringParser::ReadBin() {
  SkipBlanks();
  const bool Negative = ReadSign();
  uint64_t Value = 0;
  for (; *p == '0' || *p == '1'; ++p)
    Value = Value * 2 + ParserDigit(*p);
  return static_cast<int64_t>(Negative ? 0u - Value : Value);
}

double TStringParser::ReadNum() {
  SkipNumberStart();
  const bool Negative = ReadSign();
  // The digit that passes the limit still counts (in 64 bits, so it cannot overflow) and ends
  // the integer part.
  uint64_t Whole = 0;
  while (ParserIsDigit(*p) && Whole <= kParserWholeLimit)
    Whole = Whole * 10 + ParserDigit(*p++);
  long double Value = Whole;
  if (*p == '.') {
    ++p;
    Value += ReadFraction();
  }
  return static_cast<double>(Negative ? -Value : Value);
}

long double TStringParser::ReadNumEx() {
  SkipNumberStart();
  if (Empty()) {
    if (RaiseException) ParserRaiseIncorrectNumber();
    return 0;
  }
  const bool Negative = ReadSign();
  CheckNumberStart();
  // Up to 2147483649 the integer part is exact in 32 bits; longer ones go on in floating point.
  uint32_t Whole = 0;
  while (ParserIsDigit(*p) && Whole <= kParserWholeLimit)
    Whole = Whole * 10 + ParserDigit(*p++);
  long double Value = Whole;
  for (; ParserIsDigit(*p); ++p)
    Value = Value * 10 + ParserDigit(*p);
  if (*p == '.') {
    ++p;
    if (RaiseException && !ParserIsDigit(*p)) ParserRaiseIncorrectNumber();
    Value += ReadFraction();
  }
  if (AtExponent()) {
    const int32_t Exponent = ReadExponent();
    if (Exponent < kParserExponentLimit || RaiseException) Value = ParserScale(Value, Exponent);
  }
  return Negative ? -Value : Value;
}

bool TStringParser::ReadIntOrFloat(int64_t& IntValue, long double& ExtValue) {
  IntValue = 0;
  SkipBlanks();
  if (Empty()) {
    if (RaiseException) ParserRaiseIncorrectNumber();
    ExtValue = 0;
    return false;
  }
  const bool Negative = ReadSign();
  CheckNumberStart();
  constexpr uint64_t kMax = std::numeric_limits<int64_t>::max();
  uint64_t Whole = 0;
  while (ParserIsDigit(*p) && Whole <= (kMax - ParserDigit(*p)) / 10)
    Whole = Whole * 10 + ParserDigit(*p++);
  // A digit that would pass the largest integer turns the number into a real.
  bool IsReal = ParserIsDigit(*p);
  long double Real = Whole;
  for (; ParserIsDigit(*p); ++p)
    Real = Real * 10 + ParserDigit(*p);
  // ".." is a range: the number ends before it.
  if (!(p[0] == '.' && p[1] == '.')) {
    if (*p == '.') {
      ++p;
      if (RaiseException && !ParserIsDigit(*p)) ParserRaiseIncorrectNumber();
      Real += ReadFraction();
      IsReal = true;
    }
    if (AtExponent()) {
      Real = ParserScale(Real, ReadExponent());
      IsReal = true;
    }
  }
  if (IsReal) {
    ExtValue = Negative ? -Real : Real;
    return false;
  }
  const int64_t Value = static_cast<int64_t>(Whole);  // at most the largest int64_t: negating is safe
  IntValue = Negative ? -Value : Value;
  return true;
}

}  // namespace vexo
