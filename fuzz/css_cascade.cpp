// Drives style sheets as a document uses a cached one: the input is parsed into A, A is assigned
// into B and C, B also parses the input and then loses its first rule by selector text and its
// first property; every node of a fixed tree is queried in each sheet, as itself, for its before
// and after boxes and while hovered. Every weight list must stay in cascade order, A must be left
// exactly as it was parsed, and nothing may raise, crash or hang.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz_styled_tree.h"
#include "fuzz_text.h"
#include "vexo/rtl/classes.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/style/css/css_section.h"
#include "vexo/style/css/css_style_sheet.h"
#include "vexo/style/css/css_weight_list.h"
#include "vexo/style/node/styled_html_node.h"

namespace {

using namespace vexo;

struct TFuzzTree {
  TFuzzStyledNode Root;
  std::vector<TFuzzStyledNode*> Nodes = FuzzStyledTree(
      Root,
      u"<div id=a class='x y' lang=en-us><ul><li class=x>1</li> t <!--c--><li title='p q'>2</li></ul>"
      u"<p class=Y id=b data-hint=h>3<span class='hint--top z'>4</span></p><a href=u>5</a>"
      u"<input type=text></div>");
};

// Each rule's text, selector weights and creation indexes.
std::vector<std::u16string> Snapshot(const TCSSStyleSheet& Sheet) {
  std::vector<std::u16string> out;
  for (const auto& section : Sheet.Sections()) {
    std::u16string rule = section->AsString();
    for (int32_t i = 0; i < section->Selectors->Count(); ++i) {
      const TCSSSelector* S = section->Selectors->GetSelector(i);
      rule += u'|' + rtl::IntToStr(static_cast<int64_t>(S->Weight)) + u'/' + rtl::IntToStr(S->CreationIndex);
    }
    out.push_back(rule);
  }
  return out;
}

void CheckOrder(const TCSSWeightList& WL) {
  for (int32_t i = 1; i < WL.Count(); ++i) {
    const uint32_t before = WL.GetWeight(i - 1), weight = WL.GetWeight(i);
    if (before > weight || (before == weight && WL.GetSelectorIndex(i - 1) > WL.GetSelectorIndex(i)))
      std::abort();
  }
}

void QueryAll(const TCSSStyleSheet& Sheet, TFuzzTree& Tree) {
  TCSSWeightList list(16, nullptr);
  for (TFuzzStyledNode* node : Tree.Nodes) {
    for (const bool hover : {false, true}) {
      if (hover) node->BaseStyle()->CurrentPC.Include(pcHover);
      for (const TCSSPseudo pseudo : {TCSSPseudo(), TCSSPseudo{pcBefore}, TCSSPseudo{pcAfter}}) {
        list.Clear();
        Sheet.GetElementSelectors(*node, list, pseudo, cmScreen, 800, 0);
        CheckOrder(list);
      }
      node->BaseStyle()->CurrentPC.Exclude(pcHover);
    }
  }
  std::vector<int32_t> steps;
  Sheet.GetAnimationSteps(u"k", steps);
  list.Clear();
  Sheet.GetAnimationSelectors(u"k", 50, list);
  rtl::TStringList names;
  Sheet.GetAllClasses(names);
  Sheet.GetAllIds(names);
  Sheet.AsInlineString();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  static TFuzzTree tree;
  FuzzText input;
  if (!FuzzTextFrom(Data, Size, input)) return 0;
  try {
    TCSSStyleSheet A, B, C;
    A.Parse(input.Text);
    const auto parsed = Snapshot(A);
    B.Assign(A);
    C.Assign(A);
    B.Parse(input.Text);
    const auto& own = B.Sections();
    for (const auto& section : own) {
      if (section->Selectors->Count() == 0) continue;
      B.ClearSection(section->Selectors->GetSelector(0)->AsString());
      break;
    }
    if (!own.empty() && !own.front()->Values.empty()) B.ClearProp(own.front()->Values.front().Name);
    for (const TCSSStyleSheet* sheet : {&A, &B, &C})
      QueryAll(*sheet, tree);
    if (Snapshot(A) != parsed) std::abort();
  } catch (...) {
    std::abort();
  }
  return 0;
}
