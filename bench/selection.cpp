// The selection written as HTML: the generated news page laid out 1000 pixels wide with everything
// selected, through GetSelectedHTML (every element asks the selection what of it to write), against
// the plain writer (GetInnerHTML) of the same document and libxml2's htmlDocDumpMemory of the same
// page parsed by libxml2.
#include <benchmark/benchmark.h>
#include <libxml/HTMLparser.h>
#include <libxml/HTMLtree.h>

#include <memory>

#include "generated_page.h"
#include "layout_document.h"
#include "vexo/view/document/document.h"
#include "vexo/view/text/selection.h"

namespace {

vexo::THtDocument& SelectedPage() {
  static const std::unique_ptr<vexo::THtDocument> doc = [] {
    auto made = std::make_unique<vexo::THtDocument>();
    made->Parse(GeneratedNewsPageText(), vexo::heUTF8, 0);
    vexo::tests::LayOut(*made, 1000);
    made->Selection->SelectAll();
    return made;
  }();
  return *doc;
}

void SelectedHTMLOurs(benchmark::State& State) {
  vexo::THtDocument& doc = SelectedPage();
  for (auto _ : State)
    benchmark::DoNotOptimize(doc.GetSelectedHTML());
  State.counters["chars"] = static_cast<double>(doc.GetSelectedHTML().size());
}

void SelectedHTMLPlainWriter(benchmark::State& State) {
  vexo::THtDocument& doc = SelectedPage();
  for (auto _ : State)
    benchmark::DoNotOptimize(doc.GetInnerHTML());
}

void SelectedHTMLLibxml2(benchmark::State& State) {
  const std::string& bytes = GeneratedNewsPageBytes();
  htmlDocPtr doc = htmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), nullptr, "utf-8",
                                  HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET);
  for (auto _ : State) {
    xmlChar* out = nullptr;
    int size = 0;
    htmlDocDumpMemory(doc, &out, &size);
    benchmark::DoNotOptimize(out);
    xmlFree(out);
  }
  xmlFreeDoc(doc);
}

}  // namespace

BENCHMARK(SelectedHTMLOurs)->Name("SelectedHTML/ours/news")->Unit(benchmark::kMillisecond);
BENCHMARK(SelectedHTMLPlainWriter)->Name("SelectedHTML/plain-writer/news")->Unit(benchmark::kMillisecond);
BENCHMARK(SelectedHTMLLibxml2)->Name("SelectedHTML/libxml2/news")->Unit(benchmark::kMillisecond);
