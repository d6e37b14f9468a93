// Parsing whole pages into a document (THtDocument::Parse: the tree, the body found or made, keys
// renumbered, imports and fonts) against building the plain HTML node tree of the same text, which
// is the work the document adds to. Both are handed the page decoded from UTF-8. Pages: those of
// bench_pages.h. The document is made and freed in every iteration, as a host rebuilds it.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench_document_parse.h"
#include "bench_pages.h"
#include "vexo/core/html/html_node.h"
#include "vexo/rtl/unicode.h"
#include "vexo/view/document/document.h"

namespace {

void DocumentParseNodeTree(benchmark::State& State, const TBenchPage& Page) {
  const vexo::String text = vexo::rtl::UTF8Decode(Page.Bytes);
  for (auto _ : State) {
    vexo::THtmlNode root;
    root.ParseDecoded(text, vexo::heUTF8);
    benchmark::DoNotOptimize(root.GetCount());
  }
  State.SetBytesProcessed(State.iterations() * static_cast<int64_t>(Page.Bytes.size()));
}

bool DocumentParseRegister() {
  static const std::vector<TBenchPage> pages = BenchPages();
  for (const TBenchPage& page : pages) {
    benchmark::RegisterBenchmark(("DocumentParse/ours/" + page.Name).c_str(), BenchDocumentParse, page)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("DocumentParse/node-tree/" + page.Name).c_str(), DocumentParseNodeTree,
                                 page)
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}

const bool DocumentParseRegistered = DocumentParseRegister();

}  // namespace
