// Heap bytes that a large table takes, ours against litehtml: rows of 100 cells, empty or of one
// short word, parsed, styled and laid out at 1000 pixels, measured from glibc's allocation totals.
// The empty table gives the bytes per element; the table of words, less the empty one, those per
// text node (one in each cell). The object sizes show where an element's bytes go: the element,
// its computed style, and what the style and layout allocate beside them.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench_heap.h"
#include "layout_document.h"
#include "litehtml_container.h"
#include "vexo/rtl/unicode.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/text/text_element.h"

namespace {

constexpr int kColumns = 100;

std::string TablePage(int64_t Rows, bool Words) {
  std::string page = "<!DOCTYPE html><html><body><table>";
  for (int64_t r = 0; r < Rows; ++r) {
    page += "<tr>";
    for (int c = 0; c < kColumns; ++c)
      page += Words ? "<td>cell</td>" : "<td></td>";
    page += "</tr>";
  }
  return page + "</table></body></html>";
}

// Elements the page makes: html, head, body, table, tbody, the rows and the cells.
double Elements(int64_t Rows) {
  return 5.0 + static_cast<double>(Rows) * (kColumns + 1);
}

double TextNodes(int64_t Rows) {
  return static_cast<double>(Rows) * kColumns;
}

int64_t OursGrowth(const std::string& Page) {
  const vexo::String page = vexo::rtl::UTF8Decode(Page);
  const int64_t before = HeapBytesInUse();
  auto doc = std::make_unique<vexo::THtDocument>();
  doc->Parse(page, vexo::heUTF8, 0);
  vexo::tests::LayOut(*doc, 1000);
  return HeapBytesInUse() - before;
}

int64_t LitehtmlGrowth(const std::string& Page) {
  BenchLitehtmlContainer container;
  const int64_t before = HeapBytesInUse();
  litehtml::context context;
  auto doc = litehtml::document::createFromString(Page.c_str(), &container, &context);
  doc->render(1000);
  return HeapBytesInUse() - before;
}

void BM_TableMemory(benchmark::State& state, int64_t (*Growth)(const std::string&)) {
  const int64_t rows = state.range(0);
  const std::string empty = TablePage(rows, false);
  const std::string words = TablePage(rows, true);
  double emptyBytes = 0, wordBytes = 0;
  for (auto _ : state) {
    emptyBytes = static_cast<double>(Growth(empty));
    wordBytes = static_cast<double>(Growth(words));
  }
  state.counters["per_element"] = emptyBytes / Elements(rows);
  state.counters["per_text_node"] = (wordBytes - emptyBytes) / TextNodes(rows);
  state.counters["MB"] = wordBytes / 1e6;
}

void BM_TableMemoryOurs(benchmark::State& state) {
  BM_TableMemory(state, OursGrowth);
  state.counters["element_object"] = sizeof(vexo::TElement);
  state.counters["text_object"] = sizeof(vexo::TTextElement);
  state.counters["style_object"] = sizeof(vexo::TElementStyle);
}

void BM_TableMemoryLitehtml(benchmark::State& state) {
  BM_TableMemory(state, LitehtmlGrowth);
}

// 10,000 rows make the 5 MB page; 1,000 rows show the same bytes per node in a tenth of the heap.
BENCHMARK(BM_TableMemoryOurs)->Arg(1000)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TableMemoryLitehtml)->Arg(1000)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
