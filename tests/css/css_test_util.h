// Helpers of the CSS tests: tokens written as compact text, sheets parsed whole.
#pragma once

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "fixtures_dir.h"
#include "vexo/rtl/enuminfo.h"
#include "vexo/rtl/types.h"
#include "vexo/rtl/unicode.h"
#include "vexo/style/css/css_parser.h"
#include "vexo/style/css/css_selector.h"
#include "vexo/style/css/css_selector_builder.h"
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

// One selector's tokens as the parser hands them over (comments and trailing blanks gone), built.
inline std::unique_ptr<TCSSSelector> BuildSelector(const String& Text) {
  TCSSTokens tokens;
  for (const TCSSToken& t : Tokenize(Text)) {
    if (t.CType != ctComment) tokens.push_back(t);
  }
  while (!tokens.empty() && tokens.back().CType == ctSpace)
    tokens.pop_back();
  return CSSBuildSelector(tokens);
}

inline std::vector<std::unique_ptr<TCSSSection>> ParseSheet(const String& Text) {
  TCSSParser parser(Text, true);
  std::vector<std::unique_ptr<TCSSSection>> sections;
  while (parser.NextSection())
    sections.push_back(std::move(parser.Section));
  return sections;
}

// One compound as "tag#id.class[cond|cond]:Member(param):not(...)".
inline std::string DescribeCompound(const TCSSSelector& S) {
  std::string out = rtl::UTF8Encode(S.Tag);
  if (!S.ID.empty()) out += "#" + rtl::UTF8Encode(S.ID);
  for (const TCSSClassRec& c : S.Classes)
    out += "." + rtl::UTF8Encode(c.s);
  if (!S.Condition.empty()) {
    String condition = S.Condition;
    for (Char& c : condition) {
      if (c == kCSSConditionSeparator) c = u'|';
    }
    out += "[" + rtl::UTF8Encode(condition) + "]";
  }
  const rtl::TEnumInfo& names = rtl::EnumInfo<TCSSPseudoClass>();
  for (int32_t pc = 0; pc < names.Count(); ++pc) {
    if (S.Pseudo.Contains(static_cast<TCSSPseudoClass>(pc)))
      out += ":" + rtl::UTF8Encode(names.Name(pc).substr(2));
  }
  if (S.Pseudo.Contains(pcNthChild)) out += "(" + std::to_string(S.PseudoParam) + ")";
  for (const auto& negation : S.SNot)
    out += ":not(" + DescribeCompound(*negation) + ")";
  return out;
}

// The whole chain, left to right, with its combinators; "-" for none.
inline std::string DescribeSelector(const TCSSSelector* S) {
  if (!S) return "-";
  std::string out = DescribeCompound(*S);
  for (; S->Parent; S = S->Parent.get()) {
    static const char* const kCombinators[] = {" ", " >", " +", " ~"};
    out = DescribeCompound(*S->Parent) + kCombinators[S->Position] + out;
  }
  return out;
}

// Selectors joined by ", ", then each declaration as " name=token token" with "!" when important.
inline std::string DescribeSection(const TCSSSection& Section) {
  std::string out;
  for (int32_t i = 0; i < Section.Selectors->Count(); ++i) {
    if (i > 0) out += ", ";
    out += DescribeSelector(Section.Selectors->GetSelector(i));
  }
  out += " {";
  for (const TCSSValue& v : Section.Values) {
    out += " " + rtl::UTF8Encode(v.Name) + "=";
    for (size_t i = 0; i < v.Value.size(); ++i)
      out += (i ? " " : "") + rtl::UTF8Encode(v.Value[i].Name);
    if (v.Important) out += "!";
  }
  return out + " }";
}

inline std::string DescribeSheet(const String& Text) {
  std::string out;
  for (const auto& section : ParseSheet(Text))
    out += (out.empty() ? "" : " ") + DescribeSection(*section);
  return out;
}

// A file of tests/fixtures/css as text.
inline String ReadFixture(const std::string& Name) {
  std::ifstream in(vexo::tests::FixturesDir() + "/css/" + Name, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return rtl::UTF8Decode(bytes.str());
}

inline String U(const char* Utf8) {
  return rtl::UTF8Decode(Utf8);
}

// The one declaration of "p{x:Value}", as a style sheet keeps it.
inline TCSSValue ParseValue(const String& Value) {
  auto sections = ParseSheet(u"p{x:" + Value + u"}");
  if (sections.size() != 1 || sections[0]->Values.size() != 1) return {};
  return sections[0]->Values[0];
}

}  // namespace vexo::csstest
