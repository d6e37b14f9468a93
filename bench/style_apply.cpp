// The per-element cost of a style computation over a page of 10,000 elements: Reset and Inherit
// from the parent's style, then the same with about 20 declarations applied, each against
// litehtml's parse_styles over the same page carrying the same declarations (none for the first).
// Then the snapshot a transition check takes (SaveOldStyle and both Same modes), which no peer
// keeps. The program counts its allocations, so that applying shows what it allocates per element.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "bench_styled_node.h"
#include "litehtml_container.h"
#include "vexo/core/tree/node.h"
#include "vexo/rtl/unicode.h"
#include "vexo/style/css/css_style_sheet.h"
#include "vexo/style/css/css_weight_list.h"
#include "vexo/style/computed/element_style.h"
#include "vexo/style/node/styled_html_node.h"

namespace {

// Allocations while Counting is set.
struct TStyleApplyMemory {
  bool Counting = false;
  int64_t Allocations = 0;
} StyleApplyMemory;

void* StyleApplyAllocate(size_t Size) {
  if (StyleApplyMemory.Counting) ++StyleApplyMemory.Allocations;
  void* block = std::malloc(Size == 0 ? 1 : Size);
  if (!block) throw std::bad_alloc();
  return block;
}

}  // namespace

void* operator new(size_t Size) {
  return StyleApplyAllocate(Size);
}
void* operator new[](size_t Size) {
  return StyleApplyAllocate(Size);
}
void operator delete(void* Block) noexcept {
  std::free(Block);
}
void operator delete[](void* Block) noexcept {
  std::free(Block);
}
void operator delete(void* Block, size_t) noexcept {
  std::free(Block);
}
void operator delete[](void* Block, size_t) noexcept {
  std::free(Block);
}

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

// Twenty declarations on every element of the page, for both engines.
constexpr const char kStyleApplyCss[] =
    "html, body, div, h2, a, p, b, i, ul, li, span { margin: 2px 4px; padding: 1px; color: #333; "
    "background-color: #fafafa; font-size: 14px; font-family: Arial, sans-serif; font-weight: normal; "
    "line-height: 1.4; text-align: left; border: 1px solid #ccc; width: auto; height: auto; "
    "white-space: normal; vertical-align: baseline; text-decoration: none; list-style-type: disc; "
    "position: static; overflow: visible; z-index: auto; cursor: default }";

void BM_StyleApply(benchmark::State& state) {
  TBenchTree tree;
  TCSSStyleSheet sheet;
  sheet.Parse(rtl::UTF8Decode(kStyleApplyCss));
  // The cascade is measured on its own: each element's list is made once.
  std::vector<std::unique_ptr<TCSSWeightList>> lists;
  int64_t declarations = 0;
  for (const auto& [element, parent] : tree.Elements) {
    auto& list = lists.emplace_back(std::make_unique<TCSSWeightList>(32, nullptr));
    sheet.GetElementSelectors(*element, *list);
    declarations += list->Count();
  }
  const auto run = [&] {
    for (size_t i = 0; i < tree.Elements.size(); ++i) {
      const auto& [element, parent] = tree.Elements[i];
      if (!parent) continue;
      TBaseElementStyle& style = *element->BaseStyle();
      style.Reset();
      style.Inherit(*parent);
      style.ApplyValue(*lists[i]);
    }
  };
  run();  // value objects are made on first use
  StyleApplyMemory.Allocations = 0;
  StyleApplyMemory.Counting = true;
  for (auto _ : state) {
    run();
    benchmark::ClobberMemory();
  }
  StyleApplyMemory.Counting = false;
  const auto elements = static_cast<int64_t>(tree.Elements.size() - 1);
  state.counters["declarations_per_element"] =
      static_cast<double>(declarations) / static_cast<double>(tree.Elements.size());
  state.counters["allocs_per_element"] =
      static_cast<double>(StyleApplyMemory.Allocations) / static_cast<double>(state.iterations() * elements);
  state.SetItemsProcessed(state.iterations() * elements);
}
BENCHMARK(BM_StyleApply)->Name("StyleApply/ours/apply_20")->Unit(benchmark::kMicrosecond);

// litehtml's elements in document order, without text and spaces.
std::vector<litehtml::element::ptr> LitehtmlElements(litehtml::document& Document) {
  std::vector<litehtml::element::ptr> elements;
  std::vector<litehtml::element::ptr> pending{Document.root()};
  while (!pending.empty()) {
    litehtml::element::ptr element = pending.back();
    pending.pop_back();
    if (!std::dynamic_pointer_cast<litehtml::html_tag>(element)) continue;
    elements.push_back(element);
    for (size_t i = element->get_children_count(); i > 0; --i)
      pending.push_back(element->get_child(static_cast<int>(i - 1)));
  }
  return elements;
}

// MasterCss holds every declaration the elements get: none when empty.
void BM_LitehtmlParseStyles(benchmark::State& state, const char* MasterCss) {
  BenchLitehtmlContainer container;
  litehtml::context context;
  if (*MasterCss) context.load_master_stylesheet(MasterCss);
  const litehtml::document::ptr document =
      litehtml::document::createFromString(PageBytes().c_str(), &container, &context);
  const std::vector<litehtml::element::ptr> elements = LitehtmlElements(*document);
  for (auto _ : state) {
    for (const litehtml::element::ptr& element : elements)
      element->parse_styles(true);  // a restyle, as ours
    benchmark::ClobberMemory();
  }
  state.counters["elements"] = static_cast<double>(elements.size());
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(elements.size()));
}
BENCHMARK_CAPTURE(BM_LitehtmlParseStyles, reset_inherit, "")
    ->Name("StyleApply/litehtml/reset_inherit")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LitehtmlParseStyles, apply_20, kStyleApplyCss)
    ->Name("StyleApply/litehtml/apply_20")
    ->Unit(benchmark::kMicrosecond);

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
