// Builds a styled tree from arbitrary text with the tree rules, reads every attribute of every
// element as a presentational attribute once its style exists, then takes the tree's inner text,
// runs a few fixed queries and the text itself as a query, from the root and from an element
// inside. Nothing may raise, crash or hang.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

#include "fuzz_styled_tree.h"
#include "fuzz_text.h"
#include "vexo/core/html/html_attributes.h"
#include "vexo/style/node/styled_html_node.h"

namespace {

using namespace vexo;

void FuzzPresentationalAttributes(TFuzzStyledNode& Node) {
  if (!Node.Attributes()) return;
  std::vector<std::pair<String, String>> attributes;
  for (const THtAttribute& attribute : Node.Attributes()->List())
    attributes.emplace_back(attribute.Name, attribute.Value);
  for (const auto& [name, value] : attributes)
    Node.ParseAttribute(name, value);
}

void FuzzQueries(TStyledHTMLNode& From, const String& Text) {
  for (const char16_t* query : {u"p", u"div > span", u".a", u"li:first-child", u"*", u"[href]", u"td + td"})
    From.GetJQueryList(query, false);
  From.GetJQueryList(Text, false);
  From.JQuery(Text, true);
  int32_t calls = 0;
  From.JQuery(Text, [&calls](THtNode*, bool& ContinueFlag) { ContinueFlag = ++calls < 3; });
  if (calls > 3) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  FuzzText input;
  if (!FuzzTextFrom(Data, Size, input)) return 0;
  try {
    TFuzzStyledNode root;
    const std::vector<TFuzzStyledNode*> nodes = FuzzStyledTree(root, input.Text);
    for (TFuzzStyledNode* node : nodes)
      FuzzPresentationalAttributes(*node);
    root.GetInnerText();
    FuzzQueries(root, input.Text);
    FuzzQueries(*nodes[nodes.size() / 2], input.Text);
  } catch (...) {
    std::abort();
  }
  return 0;
}
