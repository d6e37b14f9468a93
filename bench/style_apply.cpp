// The per-element cost of starting a style computation: Reset and Inherit from the parent's style
// over a page of 10,000 elements, against litehtml's parse_styles over the same page without
// author styles. Then the snapshot a transition check takes (SaveOldStyle and both Same modes),
// which no peer keeps.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench_styled_node.h"
#include "litehtml_container.h"
#include "vexo/core/tree/node.h"
#include "vexo/rtl/unicode.h"
#include "vexo/style/css/element_style.h"
#include "vexo/style/node/styled_html_node.h"

namespace {

using namespace vexo;

using bench::TBenchStyledNode;

constexpr int kBenchBlocks = 1000;

// 2 + 1000 blocks of 10 elements: a little over 10,000 elements with text between them.
const std::string& PageBytes() {
  static const std::string page = [] {
    std::string html = "<html><body>";
    for (int i = 0; i < kBenchBlocks; ++i)
      html +=
          "<div class=\"item\"><h2>Title <a href=\"#\">link</a></h2><p>Some <b>bold</b> and <i>italic</i> "
          "text</p><ul><li>one</li><li>two <span>three</span></li></ul></div>";
    return html + "</body></html>";
  }();
  return page;
}

struct TBenchTree {
  std::unique_ptr<TBenchStyledNode> Root = std::make_unique<TBenchStyledNode>();
  // Every element in document order with its parent's style (null for the root).
  std::vector<std::pair<TBenchStyledNode*, const TBaseElementStyle*>> Elements;

  TBenchTree() {
    Root->Parse(rtl::UTF8Decode(PageBytes()));
    for (THtNode* node = Root.get(); node; node = node->NextNode()) {
      if (node != Root.get() && node->Tag().empty()) continue;
      auto* element = static_cast<TBenchStyledNode*>(node);
      element->CreateStyle();
      element->Container = element == Root.get() ? element : static_cast<TBenchStyledNode*>(node->Parent());
    }
    for (THtNode* node = Root.get(); node; node = node->NextNode()) {
      auto* element = static_cast<TBenchStyledNode*>(node);
      if (!element->BaseStyle()) continue;
      const auto* parent = static_cast<TBenchStyledNode*>(node->Parent());
      Elements.emplace_back(element, parent ? parent->BaseStyle() : nullptr);
    }
    TBaseElementStyle& root = *Root->BaseStyle();
    root.FontSize.SetPixels(16);
    root.FontName = u"Times New Roman";
    root.fTextColor = 0xFF000000;
    root.LineHeight.Parse(u"1.2");
  }
};

void BM_StyleResetInherit(benchmark::State& state) {
  TBenchTree tree;
  for (auto _ : state) {
    for (const auto& [element, parent] : tree.Elements) {
      TBaseElementStyle& style = *element->BaseStyle();
      if (!parent) continue;
      style.Reset();
      style.Inherit(*parent);
    }
    benchmark::ClobberMemory();
  }
  // The tree's root stands for the document and computes nothing.
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(tree.Elements.size() - 1));
}
BENCHMARK(BM_StyleResetInherit)->Name("StyleApply/ours/reset_inherit")->Unit(benchmark::kMicrosecond);

void BM_LitehtmlParseStyles(benchmark::State& state) {
  BenchLitehtmlContainer container;
  litehtml::context context;  // no master style sheet: no author or default styles
  const litehtml::document::ptr document =
      litehtml::document::createFromString(PageBytes().c_str(), &container, &context);
  std::vector<litehtml::element::ptr> elements;
  std::vector<litehtml::element::ptr> pending{document->root()};
  while (!pending.empty()) {
    litehtml::element::ptr element = pending.back();
    pending.pop_back();
    if (!std::dynamic_pointer_cast<litehtml::html_tag>(element)) continue;  // text and spaces
    elements.push_back(element);
    for (size_t i = element->get_children_count(); i > 0; --i)
      pending.push_back(element->get_child(static_cast<int>(i - 1)));
  }
  for (auto _ : state) {
    for (const litehtml::element::ptr& element : elements)
      element->parse_styles(true);  // a restyle, as ours
    benchmark::ClobberMemory();
  }
  state.counters["elements"] = static_cast<double>(elements.size());
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(elements.size()));
}
BENCHMARK(BM_LitehtmlParseStyles)->Name("StyleApply/litehtml/reset_inherit")->Unit(benchmark::kMicrosecond);

void BM_StyleSnapshotAndCompare(benchmark::State& state) {
  TBenchTree tree;
  int64_t same = 0;
  for (auto _ : state) {
    for (const auto& [element, parent] : tree.Elements) {
      element->SaveOldStyle();
      const TBaseElementStyle& style = *element->BaseStyle();
      same += style.Same(*style.Old, true) + style.Same(*style.Old, false);
    }
    benchmark::DoNotOptimize(same);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(tree.Elements.size()));
}
BENCHMARK(BM_StyleSnapshotAndCompare)->Name("StyleSnapshot/ours/save_same")->Unit(benchmark::kMicrosecond);

}  // namespace
