#include "vexo/style/css/css_tokenizer.h"

#include <cmath>
#include <numbers>
#include <string_view>

#include "style/css/css_chars.h"
#include "vexo/core/base/conversions.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/rtl/unicode.h"

namespace vexo {
namespace {

constexpr Char kTokCR = 13;
constexpr Char kTokLF = 10;
constexpr int32_t kTokMaxEscapeDigits = 6;
// Larger magnitudes do not fit the token's float: they read as 0.
constexpr long double kTokMaxNumber = 1e38L;

Char TokLowerAscii(Char c) {
  return c >= u'A' && c <= u'Z' ? static_cast<Char>(c + 32) : c;
}

// The unit of a dimension from its first letters; muNone when they name none.
TMeasureUnit TokUnitOf(Char First, Char Second, Char Third) {
  const Char a = TokLowerAscii(First);
  const Char b = TokLowerAscii(Second);
  const bool thirdEndsUnit = !CSSIsLetter(Third) && !CSSIsDigit(Third);
  switch (a << 8 | b) {
    case u'p' << 8 | u'x':
      return muPX;
    case u'p' << 8 | u't':
      return muPt;
    case u'p' << 8 | u'c':
      return muPC;
    case u'c' << 8 | u'm':
      return thirdEndsUnit ? muCM : muNone;
    case u'm' << 8 | u'm':
      return muMM;
    case u'i' << 8 | u'n':
      return thirdEndsUnit ? muIN : muNone;
    case u'e' << 8 | u'm':
      return thirdEndsUnit ? muEM : muNone;
    case u'e' << 8 | u'x':
      return muEX;
    case u'm' << 8 | u's':
      return muMS;
    case u'd' << 8 | u'e':
      return Third == u'g' ? muDeg : muNone;
    case u'r' << 8 | u'e':
      return Third == u'm' ? muREM : muNone;
    case u'v' << 8 | u'w':
      return muVW;
    default:
      break;
  }
  if (a == u's') return muS;
  if (a == u'v') return muVH;
  return muNone;
}

// Degrees in one of the other angle units when Letters spell it whole ("turn", "grad", "rad", any
// case); 0 otherwise. Angles are kept in degrees, the one angle unit of a measure.
double TokDegreesPerUnit(std::u16string_view Letters) {
  static constexpr struct {
    std::u16string_view unit;
    double degrees;
  } kAngleUnits[] = {{u"turn", 360}, {u"grad", 0.9}, {u"rad", 180 / std::numbers::pi}};
  for (const auto& known : kAngleUnits) {
    if (rtl::SameText(Letters, known.unit)) return known.degrees;
  }
  return 0;
}

}  // namespace

TCSSTokenizer::TCSSTokenizer(const String& Text, bool ConvertNumbers)
    : SP(std::make_unique<TStringParser>(Text)), fConvertNumbers(ConvertNumbers) {
  SP->SkipBlanks();
}

TCSSTokenizer::~TCSSTokenizer() = default;

String TCSSTokenizer::Text(int32_t First, int32_t Last) const {
  const Char* start = SP->p - (SP->Pos() - 1);
  if (First < 1 || Last < First || start + Last > SP->pend) return String();
  return String(start + First - 1, start + Last);
}

bool TCSSTokenizer::NextToken() {
  if (SP->Empty()) {
    Empty = true;
    return false;
  }
  Token.Name.clear();
  Token.Flags = 0;
  Token.Slot = 0;
  Token.MUnit = muNone;
  Token.StartPos = SP->Pos();
  bool more = true;
  const Char c = *SP->p;
  switch (c) {
    case u'\t':
    case kTokLF:
    case kTokCR:
    case u' ':
      ReadSpace();
      more = !SP->Empty();
      break;
    case u'"':
    case u'\'':
      ReadString();
      break;
    case u'#':
      ReadHash();
      break;
    case u'(':
      Next(ctOpenPar);
      break;
    case u')':
      Next(ctClosePar);
      break;
    case u',':
      Next(ctComma);
      break;
    case u':':
      Next(ctColon);
      break;
    case u';':
      Next(ctSemicolon);
      break;
    case u'[':
      Next(ctOpenBr);
      break;
    case u']':
      Next(ctCloseBr);
      break;
    case u'{':
      Next(ctBlockStart);
      break;
    case u'}':
      Next(ctBlockEnd);
      break;
    case u'-':
      if (CSSIsDigit(Ahead(1)) || Ahead(1) == u'.') {
        ReadNumber();
      } else {
        ReadIdent();
      }
      break;
    case u'+':
      // A sign before a number belongs to it, as in "+30px"; elsewhere (a sibling combinator) it
      // stands alone.
      if (CSSIsDigit(Ahead(1)) || (Ahead(1) == u'.' && CSSIsDigit(Ahead(2)))) {
        ReadNumber();
      } else {
        Next(ctDelimiter);
      }
      break;
    case u'.':
      if (CSSIsDigit(Ahead(1))) {
        ReadNumber();
      } else {
        Next(ctDelimiter);
      }
      break;
    case u'/':
      if (Ahead(1) == u'*') {
        ReadComment();
      } else {
        Next(ctDelimiter);
      }
      break;
    case u'@':
      ReadAt();
      break;
    case u'_':
    case u'\\':
      ReadIdent();
      break;
    default:
      if (CSSIsDigit(c)) {
        ReadNumber();
      } else if (CSSIsLetter(c) || c >= 0x80) {
        ReadIdent();
      } else {
        Next(ctDelimiter);
      }
  }
  Token.EndPos = SP->Pos() - 1;
  return more;
}

void TCSSTokenizer::Next(TCSSTokenType Kind) {
  Token.CType = Kind;
  Token.Name.assign(1, *SP->p);
  ++SP->p;
}

void TCSSTokenizer::ReadSpace() {
  const Char* start = SP->p;
  const Char* p = start + 1;
  while (p < SP->pend && *p <= u' ')
    ++p;
  Token.CType = ctSpace;
  Token.Name.assign(start, p);
  SP->p = p;
}

// Copies characters while Plain holds, resolving escapes; plain runs go in one piece.
template <class TPlain>
void TCSSTokenizer::ReadRun(TPlain Plain) {
  const Char* run = SP->p;
  const Char* p = run;
  while (p < SP->pend) {
    if (Plain(*p)) {
      ++p;
      continue;
    }
    if (*p != u'\\') break;
    Token.Name.append(run, p);
    SP->p = p;
    const bool more = Escape(Token.Name);
    p = run = SP->p;
    if (!more) break;
  }
  Token.Name.append(run, p);
  SP->p = p;
}

void TCSSTokenizer::ReadName() {
  ReadRun(CSSIsNameChar);
}

void TCSSTokenizer::ReadIdent() {
  Token.CType = ctIdent;
  ReadName();
  if (!Available(0) || *SP->p != u'(') return;
  if (rtl::SameText(Token.Name, u"url")) {
    ReadURI();
  } else {
    Token.CType = ctFunction;
  }
}

// After "url": a quoted URL leaves the cursor on the next ")", so that ")" is a token of its own;
// so does an empty URL. An unquoted URL is trimmed and takes its ")".
void TCSSTokenizer::ReadURI() {
  Token.CType = ctURI;
  Token.Name.clear();
  const Char* p = SP->p + 1;
  const Char* end = SP->pend;
  while (p < end && *p <= u' ')
    ++p;
  if (p < end && (*p == u'"' || *p == u'\'')) {
    const Char quote = *p++;
    const Char* start = p;
    while (p < end && *p != quote)
      ++p;
    Token.Name.assign(start, p);
    while (p < end && *p != u')')
      ++p;
  } else if (p < end && *p != u')') {
    const Char* start = p;
    while (p < end && *p != u')')
      ++p;
    Token.Name = rtl::Trim(std::u16string_view(start, static_cast<size_t>(p - start)));
    if (p < end) ++p;
  }
  SP->p = p;
}

// Up to the same quote (taken), a line break (left) or the end. A text with LF line ends breaks
// lines as one with CR LF does, so an unclosed string never runs on into the rules below it.
void TCSSTokenizer::ReadString() {
  Token.CType = ctString;
  const Char quote = *SP->p++;
  ReadRun([quote](Char c) { return c != quote && c != kTokCR && c != kTokLF && c != u'\\'; });
  if (!SP->Empty() && *SP->p == quote) ++SP->p;
}

// At a backslash: appends what the escape stands for. False when the text ends after the backslash.
bool TCSSTokenizer::Escape(String& Text) {
  const Char* p = ++SP->p;
  const Char* end = SP->pend;
  if (p >= end) return false;
  if (CSSIsHexDigit(*p)) {
    const Char* start = p;
    while (p < end && p - start < kTokMaxEscapeDigits && CSSIsHexDigit(*p))
      ++p;
    const auto code =
        static_cast<uint32_t>(HexToDec(std::u16string_view(start, static_cast<size_t>(p - start))));
    rtl::AppendUTF16(Text, code <= kCSSMaxCodePoint ? code : kCSSReplacementChar);
  } else if (*p == kTokCR) {
    ++p;
    if (p < end && *p == kTokLF) ++p;
  } else if (*p == kTokLF) {
    ++p;
  } else {
    Text += *p++;
  }
  SP->p = p;
  return true;
}

void TCSSTokenizer::ReadNumber() {
  Token.CType = ctNumber;
  const Char* start = SP->p;
  if (fConvertNumbers) {
    SP->RaiseException = false;
    long double value = SP->ReadNumEx();
    if (!(std::fabs(value) < kTokMaxNumber)) value = 0;
    Token.SetAsFloat(static_cast<float>(value));
  } else {
    const Char* p = SP->p;
    while (p < SP->pend && (CSSIsDigit(*p) || *p == u'+' || *p == u'-' || *p == u'.'))
      ++p;
    SP->p = p;
  }
  if (Available(0) && *SP->p == u'%') {
    Token.CType = ctPercentage;
    Token.MUnit = muPercent;
    SP->p += 1;
  } else if (Available(1) && SP->p[1] == u'%') {
    Token.CType = ctPercentage;
    Token.MUnit = muPercent;
    SP->p += 2;
  } else if (Available(0) && CSSIsLetter(*SP->p)) {
    ReadUnit();
  }
  Token.Name.assign(start, SP->p);
}

// After a recognised unit its remaining letters go with it; letters that are no unit make the
// token an identifier of the number and the hexadecimal digits after it.
void TCSSTokenizer::ReadUnit() {
  const TMeasureUnit unit = TokUnitOf(Ahead(0), Ahead(1), Ahead(2));
  const Char* p = SP->p;
  while (p < SP->pend && CSSIsLetter(*p))
    ++p;
  const bool wholeWord = p == SP->pend || !CSSIsDigit(*p);
  const double degrees = wholeWord ? TokDegreesPerUnit(std::u16string_view(SP->p, p)) : 0;
  if (unit != muNone) {
    Token.CType = ctDimension;
    Token.MUnit = unit;
  } else if (degrees != 0) {
    Token.CType = ctDimension;
    Token.MUnit = muDeg;
    Token.SetAsFloat(static_cast<float>(Token.AsFloat() * degrees));
  } else {
    p = SP->p;
    Token.CType = ctIdent;
    Token.SetAsFloat(0);
    while (p < SP->pend && CSSIsHexDigit(*p))
      ++p;
  }
  SP->p = p;
}

void TCSSTokenizer::ReadComment() {
  Token.CType = ctComment;
  const Char* start = SP->p + 2;
  const Char* p = start;
  while (p + 1 < SP->pend && !(p[0] == u'*' && p[1] == u'/'))
    ++p;
  if (p + 1 < SP->pend) {
    Token.Name.assign(start, p);
    SP->p = p + 2;
  } else {
    Token.Name.assign(start, SP->pend);
    SP->p = SP->pend;
  }
}

void TCSSTokenizer::ReadAt() {
  Token.CType = ctAtKeyword;
  Token.Name = u"@";
  ++SP->p;
  ReadName();
}

void TCSSTokenizer::ReadHash() {
  Token.CType = ctHash;
  ++SP->p;
  ReadName();
}

}  // namespace vexo
