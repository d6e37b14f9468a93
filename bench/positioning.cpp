// Element origins, read per element on every paint and hit test: GetRealLeft and GetRealTop of every
// element of a generated page (10,000 elements in chains 30 deep, static, relative and absolute
// mixed) laid out once, against litehtml's element::get_placement over the elements of the same page
// rendered by litehtml.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "litehtml_container.h"
#include "vexo/rtl/unicode.h"
#include "vexo/view/document/document.h"

namespace {

constexpr int kPositioningElements = 10000;
constexpr int kPositioningDepth = 30;

// Chains of nested divs; each level static, relative or absolute in turn, with a little box model.
std::string PositioningPage() {
  std::string page =
      "<!DOCTYPE html><html><head><style>div { margin: 1px 2px; padding: 3px; border: 1px solid }"
      ".r { position: relative; left: 4px; top: 5px }"
      ".a { position: absolute; left: 6px; top: 7px; width: 50px }</style></head><body>";
  static const char* const kKinds[] = {"", " class=\"r\"", " class=\"a\""};
  for (int made = 0; made < kPositioningElements;) {
    int depth = 0;
    for (; depth < kPositioningDepth && made < kPositioningElements; ++depth, ++made)
      page += std::string("<div") + kKinds[(made + depth) % 3] + ">";
    page += "x";
    for (; depth > 0; --depth)
      page += "</div>";
  }
  return page + "</body></html>";
}

const std::string& Page() {
  static const std::string page = PositioningPage();
  return page;
}

void OriginsOurs(benchmark::State& State) {
  vexo::THtDocument document;
  document.Parse(vexo::rtl::UTF8Decode(Page()), vexo::heUTF8, 0);
  document.Container = &document;
  document.OuterRect = {0, 0, 1024, 0};
  document.InnerWidth = 1024;
  document.CalcBoxes(nullptr);
  document.BeforeCalcLayout();
  document.UpdateOutOfFlowPosition();
  std::vector<vexo::TElement*> elements;
  for (vexo::TElement* e = document.NextElement(); e; e = e->NextElement())
    elements.push_back(e);
  for (auto _ : State) {
    float sum = 0;
    for (const vexo::TElement* e : elements)
      sum += e->GetRealLeft() + e->GetRealTop();
    benchmark::DoNotOptimize(sum);
  }
  State.SetItemsProcessed(State.iterations() * static_cast<int64_t>(elements.size()));
}

void CollectLitehtml(const litehtml::element::ptr& Root, std::vector<litehtml::element::ptr>& Elements) {
  std::vector<litehtml::element::ptr> pending{Root};
  while (!pending.empty()) {
    litehtml::element::ptr e = pending.back();
    pending.pop_back();
    Elements.push_back(e);
    for (size_t i = e->get_children_count(); i > 0; --i)
      pending.push_back(e->get_child(static_cast<int>(i - 1)));
  }
}

void OriginsLitehtml(benchmark::State& State) {
  BenchLitehtmlContainer container;
  litehtml::context context;
  const litehtml::document::ptr document =
      litehtml::document::createFromString(Page().c_str(), &container, &context);
  document->render(1024);
  std::vector<litehtml::element::ptr> elements;
  CollectLitehtml(document->root(), elements);
  for (auto _ : State) {
    int sum = 0;
    for (const litehtml::element::ptr& e : elements) {
      const litehtml::position p = e->get_placement();
      sum += p.x + p.y;
    }
    benchmark::DoNotOptimize(sum);
  }
  State.SetItemsProcessed(State.iterations() * static_cast<int64_t>(elements.size()));
}

BENCHMARK(OriginsOurs)->Name("Positioning/ours/origins")->Unit(benchmark::kMicrosecond);
BENCHMARK(OriginsLitehtml)->Name("Positioning/litehtml/origins")->Unit(benchmark::kMicrosecond);

}  // namespace
