// Style sheet parsing throughput: a large real sheet read rule by rule, against litehtml's style
// sheet parser on the same bytes; the HTML tokenizer's rate on a generated page for scale.
//
// VEXO_BENCH_CSS names the sheet (default: bootstrap.css of libjs-bootstrap5).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "generated_page.h"
#include "litehtml_container.h"
#include "vexo/core/html/html_tokenizer.h"
#include "vexo/rtl/unicode.h"
#include "vexo/style/css/css_parser.h"

namespace {

// Measures how many input bytes per second three readers get through: our sheet parser,
// litehtml's, and the HTML tokenizer. The sheet is read from disk once and shared as UTF-8 bytes,
// and an unreadable file gives an empty string, for which the two sheet benchmarks mark themselves
// as skipped.
const std::string& SheetBytes() {
  static const std::string bytes = [] {
    const char* path = std::getenv("VEXO_BENCH_CSS");
    std::ifstream in(path ? path : "/usr/share/javascript/bootstrap5/css/bootstrap.css", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }();
  return bytes;
}

void BM_CSSParseSheet(benchmark::State& state) {
  const std::string& bytes = SheetBytes();
  if (bytes.empty()) state.SkipWithError("no style sheet");
  for (auto _ : state) {
    // Decoding to UTF-16 happens inside the loop, so it is part of the measured rate, as litehtml
    // starts from the raw bytes.
    vexo::TCSSParser parser(vexo::rtl::UTF8Decode(bytes), true);
    int64_t rules = 0;
    while (parser.NextSection()) {
      // Taking the section over frees it at the end of the loop body, so its destruction is timed
      // and rules do not pile up.
      std::unique_ptr<vexo::TCSSSection> section = std::move(parser.Section);
      ++rules;
    }
    benchmark::DoNotOptimize(rules);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_CSSParseSheet)->Unit(benchmark::kMillisecond);

void BM_LitehtmlParseSheet(benchmark::State& state) {
  const std::string& bytes = SheetBytes();
  if (bytes.empty()) state.SkipWithError("no style sheet");
  BenchLitehtmlContainer container;
  litehtml::context context;
  const litehtml::document::ptr document =
      litehtml::document::createFromString("<html></html>", &container, &context);
  for (auto _ : state) {
    // A new sheet each time, because parsing into an existing one would add to its selectors.
    litehtml::css sheet;
    sheet.parse_stylesheet(bytes.c_str(), "", document, nullptr);
    benchmark::DoNotOptimize(sheet.selectors().size());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_LitehtmlParseSheet)->Unit(benchmark::kMillisecond);

void BM_HtmlTokenizerForScale(benchmark::State& state) {
  const vexo::String& page = GeneratedNewsPageText();
  for (auto _ : state) {
    vexo::THTMLTokenizer t(page);
    int64_t tokens = 0;
    while (t.NextToken(true))
      ++tokens;
    benchmark::DoNotOptimize(tokens);
  }
  // Uses the UTF-8 size although the tokenizer reads decoded text, so the rates share one unit.
  // Here the decoding is not timed.
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(GeneratedNewsPageBytes().size()));
}
BENCHMARK(BM_HtmlTokenizerForScale)->Unit(benchmark::kMillisecond);

}  // namespace
