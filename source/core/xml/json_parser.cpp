/*
 * Reads the name and colon of one object member from a tokenizer and stops on the first token of
 * its value; empty text leaves Tokenizer null, which callers must test first.
 */
#include "vexo/core/xml/json_parser.h"

#include "vexo/core/xml/json_parser_exception.h"

namespace vexo {

THtJSONParser::THtJSONParser(const String& s) {
  if (!s.empty()) Tokenizer = std::make_unique<THtJSONTokenizer>(s);
}

THtJSONParser::THtJSONParser(TTextInPlace s) {
  if (s.From < s.Text.size()) Tokenizer = std::make_unique<THtJSONTokenizer>(s);
}

THtJSONParser::~THtJSONParser() = default;

THtJSONTokenType THtJSONParser::NextNameValue() {
  THtJSONToken& Token = Tokenizer->Token;
  if (Token.CType != jtIdent && Token.CType != jtString) throw EHtJSONParserException(u"Name expected");
  // Copied now, because Token refers to the tokenizer's one token, which the reads below change.
  Name = Token.Name;
  if (!Tokenizer->NextNSToken() || Token.CType != jtColon) throw EHtJSONParserException(u"Name expected");
  if (!Tokenizer->NextNSToken()) throw EHtJSONParserException(u"Value expected");
  switch (Token.CType) {
    case jtIdent:
    case jtValue:
    case jtString:
      // Strings and literals share one result; Token.CType still tells them apart.
      return jtIdent;
    case jtObjectStart:
    case jtArrayStart:
    case jtNumber:
      return Token.CType;
    default:
      throw EHtJSONParserException(u"Value expected");
  }
}

}  // namespace vexo
