// Selector matching: every selector of a large real sheet tested on every element of a page,
// against litehtml's select_all with each selector's text on the same page; then sibling-heavy
// lists and a selector that naive backtracking takes exponential time on.
//
// VEXO_BENCH_CSS names the sheet (default: bootstrap.css of libjs-bootstrap5).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bench_styled_node.h"
#include "generated_page.h"
#include "litehtml_container.h"
#include "vexo/core/tree/node.h"
#include "vexo/rtl/unicode.h"
#include "vexo/style/css/css_parser.h"
#include "vexo/style/css/css_section.h"
#include "vexo/style/css/css_style_sheet.h"
#include "vexo/style/node/styled_html_node.h"

namespace {

using namespace vexo;

using bench::TBenchStyledNode;

// The page's first elements: every selector is tried on each, so the whole 4 MB page would take
// minutes per iteration.
constexpr size_t kPageBytes = 64 * 1024;

// The cut falls at a fixed byte, possibly inside a tag. Both matchers start from this same string,
// so they see the same truncated page.
const std::string& PageBytes() {
  static const std::string bytes = GeneratedNewsPageBytes().substr(0, kPageBytes);
  return bytes;
}

// Selectors points into the sections that Sections owns, so the two must live and move together.
// Texts runs parallel to Selectors: the same index means the same selector.
struct TBenchSheet {
  std::vector<std::unique_ptr<TCSSSection>> Sections;
  std::vector<const TCSSSelector*> Selectors;
  std::vector<std::string> Texts;  // the source text of each selector, for the peer
};

const TBenchSheet& Sheet() {
  // Built on first use and kept for the whole run. A file that cannot be opened gives empty text
  // and therefore no selectors, which the benchmarks check for.
  static const TBenchSheet sheet = [] {
    const char* path = std::getenv("VEXO_BENCH_CSS");
    std::ifstream in(path ? path : "/usr/share/javascript/bootstrap5/css/bootstrap.css", std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    const String text = rtl::UTF8Decode(bytes.str());
    TBenchSheet result;
    TCSSParser parser(text, true);
    while (parser.NextSection()) {
      for (int32_t i = 0; i < parser.Section->Selectors->Count(); ++i) {
        const TCSSSelector* S = parser.Section->Selectors->GetSelector(i);
        result.Selectors.push_back(S);
        // Positions count from 1 and include the end. StartPos 5 and EndPos 9 become substr(4, 5),
        // the five characters at positions 5 to 9.
        result.Texts.push_back(rtl::UTF8Encode(text.substr(S->StartPos - 1, S->EndPos - S->StartPos + 1)));
      }
      // Taken over only after the loop above, since the move leaves the parser's pointer empty.
      // The section itself stays where it is, so the collected selector pointers remain valid.
      result.Sections.push_back(std::move(parser.Section));
    }
    return result;
  }();
  return sheet;
}

// Creates a style on each node and hands over its class attribute, which must happen before
// matching. The caller owns the tree and has to keep it while using pointers from Elements.
std::unique_ptr<TBenchStyledNode> StyledTree(const String& Html) {
  auto root = std::make_unique<TBenchStyledNode>();
  root->Parse(Html);
  for (THtNode* node = root.get(); node; node = node->NextNode()) {
    auto* styled = static_cast<TBenchStyledNode*>(node);
    styled->CreateStyle();
    if (styled->HasAttribute(u"class")) styled->SetStyleClass(styled->GetAttribute(u"class"));
  }
  return root;
}

// Leaves out the root, untagged nodes such as text, and nodes tagged with an exclamation mark.
std::vector<const TStyledHTMLNode*> Elements(const TBenchStyledNode& Root) {
  std::vector<const TStyledHTMLNode*> elements;
  for (const THtNode* node = Root.NextNode(); node; node = node->NextNode())
    if (!node->Tag().empty() && node->Tag() != u"!")
      elements.push_back(static_cast<const TStyledHTMLNode*>(node));
  return elements;
}

// Tests the full product: 3 selectors on 4 nodes are 12 tests, and the result is the number of
// pairs that match.
int64_t MatchAll(const std::vector<const TCSSSelector*>& Selectors,
                 const std::vector<const TStyledHTMLNode*>& Nodes) {
  int64_t matches = 0;
  for (const TCSSSelector* S : Selectors)
    for (const TStyledHTMLNode* node : Nodes)
      matches += TCSSStyleSheet::TestElement(*node, *S);
  return matches;
}

void BM_MatchSheetOnPage(benchmark::State& state) {
  const TBenchSheet& sheet = Sheet();
  // After this call the timed loop runs no iterations, so the rest of the function still executes
  // but reports 0 matches.
  if (sheet.Selectors.empty()) state.SkipWithError("no style sheet");
  const auto root = StyledTree(rtl::UTF8Decode(PageBytes()));
  const auto elements = Elements(*root);
  int64_t matches = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(matches = MatchAll(sheet.Selectors, elements));
  state.counters["matches"] = static_cast<double>(matches);
  // One item is one selector tested on one element, so the rate does not depend on the size of the
  // sheet or page.
  state.SetItemsProcessed(state.iterations() *
                          static_cast<int64_t>(sheet.Selectors.size() * elements.size()));
}
BENCHMARK(BM_MatchSheetOnPage)->Unit(benchmark::kMillisecond);

void BM_LitehtmlMatchSheetOnPage(benchmark::State& state) {
  const TBenchSheet& sheet = Sheet();
  if (sheet.Selectors.empty()) state.SkipWithError("no style sheet");
  BenchLitehtmlContainer container;
  litehtml::context context;
  const litehtml::document::ptr document =
      litehtml::document::createFromString(PageBytes().c_str(), &container, &context);
  int64_t matches = 0;
  for (auto _ : state) {
    matches = 0;
    for (const std::string& text : sheet.Texts)
      matches += static_cast<int64_t>(document->root()->select_all(text).size());
    benchmark::DoNotOptimize(matches);
  }
  state.counters["matches"] = static_cast<double>(matches);
}
BENCHMARK(BM_LitehtmlMatchSheetOnPage)->Unit(benchmark::kMillisecond);

void BM_MatchLongSiblingList(benchmark::State& state, const char16_t* Selector) {
  String html = u"<ul>";
  for (int i = 0; i < 10000; ++i)
    html += u"<li>x</li>";
  const auto root = StyledTree(html + u"</ul>");
  const auto elements = Elements(*root);
  // The parser reads whole rules, so the selector gets an empty block. The section remains owned
  // by the parser, which therefore has to outlive the loop.
  TCSSParser parser(String(Selector) + u"{}", true);
  parser.NextSection();
  const std::vector<const TCSSSelector*> selectors = {parser.Section->Selectors->GetSelector(0)};
  for (auto _ : state)
    benchmark::DoNotOptimize(MatchAll(selectors, elements));
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(elements.size()));
}
// Both sibling selectors pick 9999 of the 10000 items, all but the first. A match needs just the
// nearest preceding item, although the last one has 9999 before it.
BENCHMARK_CAPTURE(BM_MatchLongSiblingList, adjacent, u"li + li")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MatchLongSiblingList, general, u"li ~ li")->Unit(benchmark::kMillisecond);
// Depends on an item's position in the list. Counting it afresh from the front for each item would
// take about 50 million steps per pass.
BENCHMARK_CAPTURE(BM_MatchLongSiblingList, nth_child, u"li:nth-child(odd)")->Unit(benchmark::kMillisecond);

// Eleven descendant compounds whose leftmost matches nowhere, on 512 nested divs.
void BM_MatchHostileBacktracking(benchmark::State& state) {
  String html;
  // The divs are left open, so each nests in the one before and the paragraph ends up inside all
  // 512.
  for (int i = 0; i < 512; ++i)
    html += u"<div>";
  const auto root = StyledTree(html + u"<p>x</p>");
  const auto elements = Elements(*root);
  TCSSParser parser(u"x div div div div div div div div div div p{}", true);
  parser.NextSection();
  const TCSSSelector& S = *parser.Section->Selectors->GetSelector(0);
  for (auto _ : state)
    benchmark::DoNotOptimize(TCSSStyleSheet::TestElement(*elements.back(), S));
}
BENCHMARK(BM_MatchHostileBacktracking);

}  // namespace
