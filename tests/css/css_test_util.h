// Helpers of the CSS tests: tokens written as compact text.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "vexo/rtl/types.h"
#include "vexo/rtl/unicode.h"
#include "vexo/style/css/css_tokenizer.h"

namespace vexo::csstest {

inline const char* KindName(TCSSTokenType Kind) {
  static const char* const kNames[] = {
      "unknown", "ident",   "at", "string", "{", "}", "hash", "num", "pct",   "dim", "url", "cdo",
      "cdc",     "comment", "fn", ":",      ";", ",", "(",    ")",   "delim", "[",   "]",   "space"};
  return kNames[Kind];
}

// "kind'name'" per token, joined by blanks.
inline std::string Describe(const TCSSTokens& Tokens) {
  std::string out;
  for (const TCSSToken& t : Tokens) {
    if (!out.empty()) out += ' ';
    out += KindName(t.CType);
    out += '\'' + rtl::UTF8Encode(t.Name) + '\'';
  }
  return out;
}

// Every token of the text, as NextToken hands them out (a final white-space run included).
inline TCSSTokens Tokenize(const String& Text, bool ConvertNumbers = true) {
  TCSSTokenizer tokenizer(Text, ConvertNumbers);
  TCSSTokens tokens;
  while (true) {
    const bool more = tokenizer.NextToken();
    if (tokenizer.Empty) break;
    tokens.push_back(tokenizer.Token);
    if (!more) break;
  }
  return tokens;
}

inline String U(const char* Utf8) {
  return rtl::UTF8Decode(Utf8);
}

}  // namespace vexo::csstest
