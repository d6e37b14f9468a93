// THtJSONTokenizer: cuts JSON text into tokens, one table look-up per code unit.
//
// The reader is lenient where JSON is strict: bare words of lower-case letters, digits, "_" and
// "-" read as identifiers (and as names and values later). It never reads comments: a "/" starts a
// token of type jtUnknown like every other character of class "other".
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "vexo/core/base/string_parser.h"
#include "vexo/core/export.h"
#include "vexo/rtl/object.h"
#include "vexo/rtl/types.h"

namespace vexo {

enum THtJSONTokenType {
  jtUnknown,
  jtIdent,
  jtValue,  // true, false, null
  jtSpace,
  jtString,
  jtComma,
  jtObjectStart,
  jtObjectEnd,
  jtArrayStart,
  jtArrayEnd,
  jtColon,
  jtNumber,
  jtComment,
};

// StartPos and EndPos are 0-based offsets of the token's first unit and of the unit after it.
struct VEXO_CORE_API THtJSONToken {
  THtJSONTokenType CType = jtUnknown;
  // An identifier, an unescaped string, a number as written, or a run of blanks longer than one.
  String Name;
  long double AsFloat = 0;  // numbers only
  int32_t StartPos = 0;
  int32_t EndPos = 0;
};

enum THtJSONCharClass : uint8_t {
  jcOther,  // everything not listed below: "A"-"Z", "'" and "/" included
  jcSpace,  // TAB, LF, CR, space
  jcString,
  jcComma,
  jcNumber,  // "-", ".", "0"-"9"
  jcColon,
  jcArrayStart,
  jcArrayEnd,
  jcObjectStart,
  jcObjectEnd,
  jcIdent,  // "_", "a"-"z"
};

namespace detail {

constexpr std::array<THtJSONCharClass, 256> MakeJSONCharClasses() {
  std::array<THtJSONCharClass, 256> table{};
  table.fill(jcOther);
  for (char c : {'\t', '\n', '\r', ' '})
    table[static_cast<uint8_t>(c)] = jcSpace;
  table['"'] = jcString;
  table[','] = jcComma;
  table['-'] = jcNumber;
  table['.'] = jcNumber;
  for (int c = '0'; c <= '9'; ++c)
    table[c] = jcNumber;
  table[':'] = jcColon;
  table['['] = jcArrayStart;
  table[']'] = jcArrayEnd;
  table['{'] = jcObjectStart;
  table['}'] = jcObjectEnd;
  table['_'] = jcIdent;
  for (int c = 'a'; c <= 'z'; ++c)
    table[c] = jcIdent;
  return table;
}

}  // namespace detail

// A constant table, so it needs no start-up, like the HTML character classes.
inline constexpr std::array<THtJSONCharClass, 256> HtJSONCharClasses = detail::MakeJSONCharClasses();

inline THtJSONCharClass HtJSONCharClass(Char c) {
  return c <= 0xFF ? HtJSONCharClasses[c] : jcOther;
}

class VEXO_CORE_API THtJSONTokenizer : public rtl::TObject {
 public:
  // Skips leading code units up to U+0020; positions still count them.
  // The text is copied, or read in place (the caller keeps it alive until the tokenizer goes).
  explicit THtJSONTokenizer(const String& s);
  explicit THtJSONTokenizer(TTextInPlace s);
  ~THtJSONTokenizer() override;

  // Reads one token into Token. False at the end of the text (Empty is then set), and also when a
  // run of blanks reaches the end. Malformed strings and numbers raise EHtJSONParserException.
  bool NextToken();
  // NextToken until it gives false or a token that is not jtSpace; gives the last result.
  bool NextNSToken();
  // The first unit and every following unit that is "-", "0"-"9", "A"-"Z", "_", "a"-"z" or from
  // U+0100 up.
  void ReadIdent();
  // The cursor on the opening quote; leaves it behind the closing one. "\u" takes exactly four
  // hexadecimal digits and gives that one UTF-16 unit (surrogates are not combined).
  void ReadString();
  // A line comment: skips two units, takes the rest of the line up to a CR as Name and skips a CR
  // and an LF after it. NextToken never calls it.
  void ReadComment();

  THtJSONToken Token;
  bool Empty = false;

 private:
  explicit THtJSONTokenizer(std::unique_ptr<TStringParser> Cursor);
  int32_t CursorIndex() const { return SP->Pos() - 1; }
  void ReadSpace();
  void ReadNumber();
  void ReadEscape(String& Result);
  [[noreturn]] void RaiseIncorrectEscape(const Char* At);

  // Raises the cursor's errors, so malformed numbers raise.
  std::unique_ptr<TStringParser> SP;
};

}  // namespace vexo
