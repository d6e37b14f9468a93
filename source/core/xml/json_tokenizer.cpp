/*
 * Cuts JSON text into tokens on demand, one per call. NextToken looks at the class of the current
 * unit and hands over to a reader, which fills the shared Token and moves the cursor behind what
 * it took; NextNSToken repeats this until the token is not blank space. Token is reused, so a
 * caller copies what it needs before the next read. Malformed strings, escapes and numbers end in
 * EHtJSONParserException.
 */
#include "vexo/core/xml/json_tokenizer.h"

#include <string_view>
#include <utility>

#include "vexo/core/xml/json_parser_exception.h"
#include "vexo/rtl/characters.h"
#include "vexo/rtl/exceptions.h"
#include "vexo/rtl/sysutils.h"

namespace vexo {
namespace {

// Units from 0x100 up all continue a name; below that only ASCII letters, digits, '-' and '_' do.
bool JSONIsIdentTail(Char c) {
  return c >= 0x100 || c == u'-' || c == u'_' || (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') ||
         (c >= u'a' && c <= u'z');
}

// The unit a one-character escape stands for, or 0 when the character starts none.
Char JSONSimpleEscape(Char c) {
  switch (c) {
    case u'"':
    case u'/':
    case u'\\':
      return c;
    case u'b':
      return 8;
    case u'f':
      return 12;
    case u'n':
      return 10;
    case u'r':
      return 13;
    case u't':
      return 9;
    default:
      // Zero is free to mean none, since no one-character escape yields it.
      return 0;
  }
}

THtJSONTokenType JSONSingleUnitType(THtJSONCharClass Class) {
  switch (Class) {
    case jcComma:
      return jtComma;
    case jcColon:
      return jtColon;
    case jcArrayStart:
      return jtArrayStart;
    case jcArrayEnd:
      return jtArrayEnd;
    case jcObjectStart:
      return jtObjectStart;
    // NextToken has dealt with names, blanks, strings and numbers before it calls this, and
    // whatever is not listed above counts as the object end.
    default:
      return jtObjectEnd;
  }
}

}  // namespace

THtJSONTokenizer::THtJSONTokenizer(const String& s) : THtJSONTokenizer(std::make_unique<TStringParser>(s)) {}

THtJSONTokenizer::THtJSONTokenizer(TTextInPlace s) : THtJSONTokenizer(std::make_unique<TStringParser>(s)) {}

THtJSONTokenizer::THtJSONTokenizer(std::unique_ptr<TStringParser> Cursor) : SP(std::move(Cursor)) {
  SP->RaiseException = true;
  SP->SkipBlanks();
}

THtJSONTokenizer::~THtJSONTokenizer() = default;

// Fields that a token does not set keep their old values: in {"a":1} the colon arrives with Name
// still "a".
bool THtJSONTokenizer::NextToken() {
  if (SP->Empty()) {
    Empty = true;
    return false;
  }
  Token.StartPos = CursorIndex();
  const THtJSONCharClass Class = HtJSONCharClass(SP->Current());
  switch (Class) {
    case jcIdent:
      ReadIdent();
      // The match is exact, so True stays a jtIdent.
      if (Token.Name == u"true" || Token.Name == u"false" || Token.Name == u"null") Token.CType = jtValue;
      break;
    case jcOther:
      ReadIdent();
      // Replaces the jtIdent that ReadIdent has just set.
      Token.CType = jtUnknown;
      break;
    case jcSpace:
      ReadSpace();
      Token.EndPos = CursorIndex();
      // Blanks that reach the end of the text count as the end: "1 " gives a number, then false.
      // Empty is set by the call after that.
      return !SP->Empty();
    case jcString:
      ReadString();
      break;
    case jcNumber:
      ReadNumber();
      break;
    default:
      Token.CType = JSONSingleUnitType(Class);
      SP->Next();
      break;
  }
  Token.EndPos = CursorIndex();
  return true;
}

bool THtJSONTokenizer::NextNSToken() {
  bool Result;
  do {
    Result = NextToken();
  } while (Result && Token.CType == jtSpace);
  return Result;
}

void THtJSONTokenizer::ReadIdent() {
  const Char* Start = SP->p;
  // The first unit is taken untested, so the cursor moves on even when that unit cannot be part of
  // a name.
  const Char* p = Start + 1;
  while (p < SP->pend && JSONIsIdentTail(*p))
    ++p;
  Token.CType = jtIdent;
  Token.Name.assign(Start, p);
  SP->p = p;
}

void THtJSONTokenizer::ReadSpace() {
  const Char* Start = SP->p;
  const Char* p = Start + 1;
  while (p < SP->pend && *p <= u' ')
    ++p;
  Token.CType = jtSpace;
  // After a single blank, Name still holds the text of an earlier token.
  if (p - Start > 1) Token.Name.assign(Start, p);
  SP->p = p;
}

// Gathers the text in a local, so Token changes only once the closing quote is found. For a\nb the
// first run gives a, the escape adds unit 10 and the next run gives b.
void THtJSONTokenizer::ReadString() {
  String Result;
  const Char* p = SP->p + 1;
  for (;;) {
    // Runs without escapes are copied whole.
    const Char* Run = p;
    while (p < SP->pend && *p != u'"' && *p != u'\\' && *p >= u' ')
      ++p;
    Result.append(Run, p);
    if (p >= SP->pend) {
      SP->p = p;
      throw EHtJSONParserException(u"Unterminated string");
    }
    if (*p == u'"') break;
    if (*p != u'\\') {
      SP->p = p;
      throw EHtJSONParserException(u"Unescaped control symbol");
    }
    // ReadEscape works on the shared cursor, so the position is passed through SP->p and fetched
    // back.
    SP->p = p;
    ReadEscape(Result);
    p = SP->p;
  }
  SP->p = p + 1;
  Token.CType = jtString;
  Token.Name = std::move(Result);
}

// The cursor on the backslash; leaves it behind the escape.
void THtJSONTokenizer::ReadEscape(String& Result) {
  const Char* Backslash = SP->p;
  // The unit after the text is the terminator, which starts no escape.
  const Char Kind = Backslash[1];
  if (const Char Simple = JSONSimpleEscape(Kind); Simple != 0) {
    Result += Simple;
    SP->p = Backslash + 2;
    return;
  }
  if (Kind != u'u') RaiseIncorrectEscape(Backslash);
  uint32_t Unit = 0;
  const Char* p = Backslash + 2;
  for (int i = 0; i < 4; ++i, ++p) {
    // The bound is tested before the unit is read, so an escape cut off by the end of the text
    // fails like a wrong digit.
    const int Digit = p < SP->pend ? rtl::HexDigitValue(*p) : -1;
    if (Digit < 0) RaiseIncorrectEscape(Backslash);
    Unit = Unit * 16 + static_cast<uint32_t>(Digit);
  }
  // Four digits fill one 16-bit unit: 00E9 runs through 0, 0, 14 and 233. A surrogate pair comes
  // as two escapes, whose halves are appended in turn.
  Result += static_cast<Char>(Unit);
  SP->p = p;
}

void THtJSONTokenizer::RaiseIncorrectEscape(const Char* At) {
  SP->p = At;
  throw EHtJSONParserException(rtl::Format(u"Incorrect unicode escape at line %d", {SP->Line()}));
}

// Malformed numbers ("01", "-", "1.") are the cursor's conversion error, raised again as this
// reader's own exception so that every JSON error has one class.
void THtJSONTokenizer::ReadNumber() {
  const Char* Start = SP->p;
  try {
    Token.AsFloat = SP->ReadNumEx();
  } catch (const rtl::EConvertError& E) {
    throw EHtJSONParserException(E.Message());
  }
  Token.CType = jtNumber;
  // The number is also kept as written, so 1.50 does not lose its last zero; the tree reader
  // stores this text, not AsFloat.
  Token.Name.assign(Start, SP->p);
}

void THtJSONTokenizer::ReadComment() {
  SP->Skip(2);
  const Char* Start = SP->p;
  const Char* p = Start;
  while (p < SP->pend && *p != u'\r')
    ++p;
  Token.CType = jtComment;
  Token.Name.assign(Start, p);
  if (p < SP->pend && *p == u'\r') ++p;
  if (p < SP->pend && *p == u'\n') ++p;
  SP->p = p;
}

}  // namespace vexo
