// Test tool: reads a UTF-8 file of CSS and prints its tokens as JSON lines
// {"kind": ..., "text": ..., "value": ...}. With --sheet it reads each of the files given to the
// end instead, token by token and rule by rule, writing every declaration back as text, and prints
// nothing: a run that must simply not fail. With --tags HTML it prints the tags of the page's
// elements in document order, one a line; with --match HTML SELECTORS, for each line of SELECTORS,
// the selector's weight, a tab and the document-order indexes of the elements it matches; with
// --query HTML SELECTORS, for each line the indexes of what the root's GetJQueryList finds, in its
// order; with --cascade HTML CSS MEDIA WIDTH, for each element of the page a line of
// "property=position" pairs (sorted by property): the winning declaration of each property, the
// last item of the element's weight list that sets it, by the 1-based position of its property
// name in the CSS text.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "styled_test_node.h"
#include "vexo/core/tree/node.h"
#include "vexo/rtl/unicode.h"
#include "vexo/style/css/css_ancestor_filter.h"
#include "vexo/style/css/css_parser.h"
#include "vexo/style/css/css_section.h"
#include "vexo/style/css/css_style_sheet.h"
#include "vexo/style/css/css_token_sequence.h"
#include "vexo/style/css/css_tokenizer.h"
#include "vexo/style/css/css_value_text.h"
#include "vexo/style/css/css_weight_list.h"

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

// Elements in document order: nodes with a tag that are neither comments nor directives.
std::vector<const tests::TTestStyledNode*> PageElements(const tests::TTestStyledNode& Root) {
  std::vector<const tests::TTestStyledNode*> elements;
  for (const THtNode* node = Root.NextNode(); node; node = node->NextNode()) {
    if (!node->Tag().empty() && node->Tag() != u"!" && node->Tag() != u"?")
      elements.push_back(static_cast<const tests::TTestStyledNode*>(node));
  }
  return elements;
}

void DumpMatches(const String& Html, const char* SelectorsPath) {
  const auto root = tests::TTestStyledNode::ParseTree(Html);
  const auto elements = PageElements(*root);
  std::ifstream selectors(SelectorsPath);
  for (std::string line; std::getline(selectors, line);) {
    TCSSParser parser(rtl::UTF8Decode(line) + u"{}", true);
    if (!parser.NextSection() || parser.Section->Selectors->Count() != 1) {
      std::cout << "-\n";
      continue;
    }
    const TCSSSelector& S = *parser.Section->Selectors->GetSelector(0);
    std::cout << S.CalcWeight() << '\t';
    for (size_t i = 0; i < elements.size(); ++i) {
      if (TCSSStyleSheet::TestElement(*elements[i], S)) std::cout << i << ' ';
    }
    std::cout << '\n';
  }
}

// For each line of SelectorsPath, the document-order indexes of what the root's query finds.
void DumpQueries(const String& Html, const char* SelectorsPath) {
  const auto root = tests::TTestStyledNode::ParseTree(Html);
  const auto elements = PageElements(*root);
  std::map<const THtNode*, size_t> position;
  for (size_t i = 0; i < elements.size(); ++i)
    position[elements[i]] = i;
  std::ifstream selectors(SelectorsPath);
  for (std::string line; std::getline(selectors, line);) {
    const auto found = root->GetJQueryList(rtl::UTF8Decode(line), false);
    for (int32_t i = 0; i < found->GetCount(); ++i)
      std::cout << position.at(found->GetNode(i)) << ' ';
    std::cout << '\n';
  }
}

void DumpCascade(const String& Html, const String& Css, const std::string& Media, int32_t Width) {
  const auto root = tests::TTestStyledNode::ParseTree(Html);
  TCSSStyleSheet sheet;
  sheet.Parse(Css);
  const TCSSMedia medium = Media == "print" ? cmPrint : cmScreen;
  TCSSWeightList list(64, nullptr);
  TCSSAncestorFilter ancestors;
  for (const auto* element : PageElements(*root)) {
    list.Clear();
    ancestors.MoveTo(*element);
    sheet.GetElementSelectors(*element, list, {}, medium, Width, 0, &ancestors);
    std::map<std::string, int32_t> winners;
    for (int32_t i = 0; i < list.Count(); ++i)
      winners[rtl::UTF8Encode(list.GetValue(i)->Name)] = list.GetValue(i)->Prop.StartPos;
    std::string line;
    for (const auto& [name, position] : winners)
      line += (line.empty() ? "" : " ") + name + "=" + std::to_string(position);
    std::cout << line << '\n';
  }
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
  if (argc == 3 && std::string(argv[1]) == "--tags") {
    const auto root = tests::TTestStyledNode::ParseTree(ReadFile(argv[2]));
    for (const auto* element : PageElements(*root))
      std::cout << rtl::UTF8Encode(element->Tag()) << '\n';
    return 0;
  }
  if (argc == 4 && std::string(argv[1]) == "--match") {
    DumpMatches(ReadFile(argv[2]), argv[3]);
    return 0;
  }
  if (argc == 4 && std::string(argv[1]) == "--query") {
    DumpQueries(ReadFile(argv[2]), argv[3]);
    return 0;
  }
  if (argc == 6 && std::string(argv[1]) == "--cascade") {
    DumpCascade(ReadFile(argv[2]), ReadFile(argv[3]), argv[4], std::atoi(argv[5]));
    return 0;
  }
  if (argc != 2) {
    std::cerr << "usage: css_dump FILE | css_dump --sheet FILE... | css_dump --tags HTML | css_dump --match "
                 "HTML SELECTORS | css_dump --query HTML SELECTORS | css_dump --cascade HTML CSS "
                 "screen|print WIDTH\n";
    return 2;
  }
  DumpTokens(ReadFile(argv[1]));
  return 0;
}
