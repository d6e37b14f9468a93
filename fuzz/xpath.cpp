// Compiles arbitrary paths and runs them, in all three walks, on a fixed small tree; checks that
// the walks agree on what matches and list every node once.
//
// Each step is bounded by the tree's size, but a path inside brackets runs once per candidate, so
// the work grows with the tree's size to the power of the nesting: paths with many brackets are
// skipped, as what they would add is time, not coverage.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "vexo/core/html/html_node.h"
#include "vexo/core/tree/xpath.h"

namespace {

constexpr size_t kFuzzXPathMaxBrackets = 3;

vexo::THtmlNode& FuzzXPathTree() {
  static vexo::THtmlNode* tree = [] {
    auto* root = new vexo::THtmlNode();
    root->Parse(
        u"<div id=a class=x n=5>t<p id=b n=7>u<b>v</b></p><!--c--><p id=c n=x></p></div>"
        u"<ul><li a=1>1</li> <li b=2>2</li></ul><?d?>");
    return root;
  }();
  return *tree;
}

void FuzzXPathCheckCompiled(const vexo::TXPathProcessor& Processor) {
  for (size_t i = 0; i < Processor.Nodes.size(); ++i) {
    const vexo::TXPathNode& step = Processor.Nodes[i];
    if (step.Processor != &Processor) std::abort();
    if (step.Next != (i + 1 < Processor.Nodes.size() ? &Processor.Nodes[i + 1] : nullptr)) std::abort();
  }
}

std::vector<vexo::THtNode*> FuzzXPathCollect(vexo::THtNode* Start, const vexo::String& Path, bool FirstOnly) {
  std::vector<vexo::THtNode*> nodes;
  const vexo::rtl::TRefPtr<vexo::IHtNodeList> found = Start->XPath(Path, FirstOnly);
  for (vexo::THtNode* node : *found)
    nodes.push_back(node);
  return nodes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  if (Size < 1) return 0;
  const vexo::String path(Data + 1, Data + Size);
  if (static_cast<size_t>(std::ranges::count(path, u'[')) > kFuzzXPathMaxBrackets) return 0;
  FuzzXPathCheckCompiled(vexo::TXPathProcessor(path));

  vexo::THtmlNode& root = FuzzXPathTree();
  // The first byte picks the start among the root and its first descendants.
  vexo::THtNode* start = &root;
  for (uint8_t n = Data[0] % 6; n > 0 && start->NextNode(); --n)
    start = start->NextNode();

  std::vector<vexo::THtNode*> all = FuzzXPathCollect(start, path, false);
  const std::vector<vexo::THtNode*> first = FuzzXPathCollect(start, path, true);
  if (first.size() != std::min<size_t>(all.size(), 1) || (!first.empty() && first[0] != all[0])) std::abort();

  std::vector<vexo::THtNode*> reported;
  start->XPath(path, [&](vexo::THtNode* Node, bool&) { reported.push_back(Node); });
  std::ranges::sort(all);
  std::ranges::sort(reported);
  if (all != reported || std::ranges::adjacent_find(all) != all.end()) std::abort();

  start->XPathValue(path);
  start->XPath(path, false, &root);
  return 0;
}
