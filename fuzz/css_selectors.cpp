// Drives selector matching over arbitrary style sheets: every selector is weighed, written as
// text and matched against every node of a fixed small tree in two states, and each compound's
// chosen routine must answer as TestAll. Nothing may raise, crash or hang.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "fuzz_styled_tree.h"
#include "fuzz_text.h"
#include "vexo/style/css/css_parser.h"
#include "vexo/style/css/css_section.h"
#include "vexo/style/css/css_selector.h"
#include "vexo/style/css/css_style_sheet.h"
#include "vexo/style/node/styled_html_node.h"

namespace {

using namespace vexo;

struct TFuzzTree {
  TFuzzStyledNode Root;
  std::vector<const TFuzzStyledNode*> Nodes;

  TFuzzTree() {
    for (TFuzzStyledNode* node : FuzzStyledTree(
             Root,
             u"<div id=a class='x y' lang=en-us><ul><li class=x>1</li> t <!--c--><li title='p q'>2</li></ul>"
             u"<p class=Y id=b>3<span>4</span></p><a href=u>5</a></div>")) {
      if (node->GetAttribute(u"id") == u"b") node->BaseStyle()->CurrentPC.Include(pcHover);
      Nodes.push_back(node);
    }
  }
};

void FuzzSelector(const TFuzzTree& Tree, const TCSSSelector& S) {
  S.CalcWeight();
  S.AsString();
  for (const TFuzzStyledNode* node : Tree.Nodes) {
    for (const TCSSPseudo state : {TCSSPseudo(), TCSSPseudo{pcBefore}}) {
      TCSSStyleSheet::TestElement(*node, S, state);
      const TCSSPseudo joined = state + node->CurrentPC();
      for (const TCSSSelector* C = &S; C; C = C->Parent.get())
        if ((C->*(C->Test))(*node, joined) != C->TestAll(*node, joined)) std::abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  static const TFuzzTree tree;
  FuzzText input;
  if (!FuzzTextFrom(Data, Size, input)) return 0;
  try {
    TCSSParser parser(input.Text, true);
    while (parser.NextSection()) {
      for (int32_t i = 0; i < parser.Section->Selectors->Count(); ++i)
        FuzzSelector(tree, *parser.Section->Selectors->GetSelector(i));
    }
  } catch (...) {
    std::abort();
  }
  return 0;
}
