// Parsing a page into a fresh document, as a host rebuilds it: the tree, the body, imports, fonts
// and the style pass. Shared by the benchmarks that measure the document's parse.
#pragma once

#include <benchmark/benchmark.h>

#include "bench_pages.h"
#include "vexo/rtl/unicode.h"
#include "vexo/view/document/document.h"

inline void BenchDocumentParse(benchmark::State& State, const TBenchPage& Page) {
  const vexo::String text = vexo::rtl::UTF8Decode(Page.Bytes);
  for (auto _ : State) {
    vexo::THtDocument document;
    document.Parse(text, vexo::heUTF8, 0);
    benchmark::DoNotOptimize(document.BodyElement);
  }
  State.SetBytesProcessed(State.iterations() * static_cast<int64_t>(Page.Bytes.size()));
}
