// Loading a page with a 20 KB style element into fresh documents: after the first load the style
// element cache answers, and each document only files the cached rules. Against litehtml's
// document::createFromString on the same page, which parses the sheet on every load and also
// computes every element's style (so it does more). Our path for a text the cache has not seen
// (a new text on every load: parsed, and cached until the cache's bounds are reached) is printed
// beside.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "litehtml_container.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/rtl/unicode.h"
#include "vexo/view/document/document.h"

namespace {

using vexo::String;
using vexo::THtDocument;

constexpr size_t kStyleBytes = 20 * 1024;

// About 20 KB of rules of the kinds pages carry: classes, descendants, ids, pseudo-classes.
std::string StyleText() {
  std::string css;
  for (int i = 0; css.size() < kStyleBytes; ++i) {
    const std::string n = std::to_string(i);
    css += ".card-" + n + " .title, #item" + n + " > p:hover { color: #" + std::to_string(100000 + i) +
           "; margin: " + std::to_string(i % 17) + "px 4px; padding: 2px " + std::to_string(i % 9) +
           "px; font-weight: bold }\n";
  }
  return css;
}

// The style element, then a small body the rules apply to.
std::string PageBytes(const std::string& Style) {
  std::string page = "<html><head><style>" + Style + "</style></head><body>";
  for (int i = 0; i < 20; ++i) {
    const std::string n = std::to_string(i);
    page += "<div class=\"card-" + n + "\" id=\"item" + n + "\"><h2 class=\"title\">Card " + n +
            "</h2><p>Text " + n + "</p></div>";
  }
  return page + "</body></html>";
}

const std::string& Page() {
  static const std::string page = PageBytes(StyleText());
  return page;
}

// Caches the page's style text once, before the unseen texts of the uncached case can fill the
// cache to its bounds: past them a text is no longer cached.
const String& CachedPage() {
  static const String page = [] {
    String text = vexo::rtl::UTF8Decode(Page());
    THtDocument().SetInnerHTML(text);
    return text;
  }();
  return page;
}

void BM_StyleElementCache_ours(benchmark::State& state) {
  const String& page = CachedPage();
  for (auto _ : state) {
    THtDocument doc;
    doc.SetInnerHTML(page);
    benchmark::DoNotOptimize(doc.Styles.get());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(Page().size()));
}
BENCHMARK(BM_StyleElementCache_ours)->Name("StyleElementCache/ours/page")->Unit(benchmark::kMicrosecond);

void BM_StyleElementCache_ours_uncached(benchmark::State& state) {
  const String& page = CachedPage();
  const size_t styleEnd = page.find(u"</style>");
  int64_t load = 0;
  for (auto _ : state) {
    // A comment at its end makes the style text one the cache has not seen.
    const String unseen =
        page.substr(0, styleEnd) + u"/*" + vexo::rtl::IntToStr(++load) + u"*/" + page.substr(styleEnd);
    THtDocument doc;
    doc.SetInnerHTML(unseen);
    benchmark::DoNotOptimize(doc.Styles.get());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(Page().size()));
}
BENCHMARK(BM_StyleElementCache_ours_uncached)
    ->Name("StyleElementCache/ours_uncached/page")
    ->Unit(benchmark::kMicrosecond);

void BM_StyleElementCache_litehtml(benchmark::State& state) {
  BenchLitehtmlContainer container;
  litehtml::context context;
  for (auto _ : state)
    benchmark::DoNotOptimize(litehtml::document::createFromString(Page().c_str(), &container, &context));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(Page().size()));
}
BENCHMARK(BM_StyleElementCache_litehtml)
    ->Name("StyleElementCache/litehtml/page")
    ->Unit(benchmark::kMicrosecond);

}  // namespace
