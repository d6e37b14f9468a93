// Test tool: reads a UTF-8 file of CSS and prints its tokens as JSON lines
// {"kind": ..., "text": ..., "value": ...}. With --sheet it reads each of the files given to the
// end instead, token by token and rule by rule, writing every declaration back as text, and prints
// nothing: a run that must simply not fail.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "vexo/rtl/unicode.h"
#include "vexo/style/css/css_parser.h"
#include "vexo/style/css/css_token_sequence.h"
#include "vexo/style/css/css_tokenizer.h"
#include "vexo/style/css/css_value_text.h"

namespace {

using namespace vexo;

const char* DumpKind(TCSSTokenType Kind) {
  static const char* const kNames[] = {"unknown", "ident",   "at",         "string",    "{",   "}",
                                       "hash",    "number",  "percentage", "dimension", "url", "cdo",
                                       "cdc",     "comment", "function",   ":",         ";",   ",",
                                       "(",       ")",       "delim",      "[",         "]",   "space"};
  return kNames[Kind];
}

std::string DumpJsonString(const String& Text) {
  std::string out = "\"";
  for (const char c : rtl::UTF8Encode(Text)) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (u < 0x20) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", u);
      out += escape;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

void DumpTokens(const String& Text) {
  TCSSTokenizer tokenizer(Text, true);
  while (true) {
    const bool more = tokenizer.NextToken();
    if (tokenizer.Empty) break;
    const TCSSToken& t = tokenizer.Token;
    char value[32];
    std::snprintf(value, sizeof value, "%.9g", static_cast<double>(t.AsFloat()));
    std::cout << "{\"kind\": \"" << DumpKind(t.CType) << "\", \"text\": " << DumpJsonString(t.Name)
              << ", \"value\": " << value << "}\n";
    if (!more) break;
  }
}

void ReadSheet(const String& Text) {
  TCSSParser parser(Text, true);
  while (parser.NextSection()) {
    for (const TCSSValue& v : parser.Section->Values) {
      TCSSTokenSequence ts;
      for (ts.Init(v.Value); !ts.Eof; ts.Next()) {
        uint32_t color = 0;
        ts.ReadColor(color);
      }
      CSSValuetoString(v);
    }
  }
}

String ReadFile(const char* Path) {
  std::ifstream in(Path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return rtl::UTF8Decode(bytes.str());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && std::string(argv[1]) == "--sheet") {
    for (int i = 2; i < argc; ++i) {
      const String text = ReadFile(argv[i]);
      TCSSTokenizer tokenizer(text, true);
      while (tokenizer.NextToken() || !tokenizer.Empty) {
      }
      ReadSheet(text);
    }
    return 0;
  }
  if (argc != 2) {
    std::cerr << "usage: css_dump FILE | css_dump --sheet FILE...\n";
    return 2;
  }
  DumpTokens(ReadFile(argv[1]));
  return 0;
}
