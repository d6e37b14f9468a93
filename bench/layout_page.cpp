// Page layout against litehtml, stage by stage: (1) parse and style, against createFromString;
// (2) layout alone, a parsed and styled document laid out again at widths 800 and 801 in turn,
// against litehtml's render of a document made once; (3) relayout after a width change, 800 and
// 600 in turn; (4) the first layout, parse, style and layout together, against createFromString and
// render. Pages: the real documentation pages kept in bench/pages/ with their own sheets (width
// media queries) and images, the R extensions manual (r-doc-html) and the bash reference
// (bash-doc) where installed, every *.html in $VEXO_BENCH_PAGES, and two generated pages (10,000
// paragraphs; one paragraph of 100,000 words). litehtml measures text through our default canvas
// class and reads the same sheets and images. Ours counts the line blocks and flows a page keeps;
// the first layout of both sides counts the heap bytes a laid-out page holds (page_bytes).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench_heap.h"
#include "bench_page_document.h"
#include "bench_pages.h"
#include "layout_document.h"
#include "litehtml_font_container.h"
#include "litehtml_page_container.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element.h"
#include "vexo/view/layout/flow.h"
#include "vexo/view/layout/line_block.h"

namespace {

std::string ParagraphsPage(int Paragraphs) {
  std::string page = "<!DOCTYPE html><html><body>";
  for (int i = 0; i < Paragraphs; ++i)
    page +=
        "<p>Paragraph " + std::to_string(i) + " holds a few words of text that wrap <b>now</b> and then.</p>";
  return page + "</body></html>";
}

std::string LongParagraphPage(int Words) {
  std::string page = "<!DOCTYPE html><html><body><p>";
  for (int i = 0; i < Words; ++i)
    page += "word" + std::to_string(i % 100) + " ";
  return page + "</p></body></html>";
}

std::vector<TBenchPage> LayoutPages() {
  std::vector<TBenchPage> pages = StyledBenchPages();
  for (const char* path : {"/usr/share/R/doc/manual/R-exts.html", "/usr/share/doc/bash/bashref.html"})
    if (std::filesystem::exists(path))
      pages.push_back({std::filesystem::path(path).filename().string(), BenchPageBytes(path)});
  if (const char* extra = std::getenv("VEXO_BENCH_PAGES"))
    for (TBenchPage& page : BenchPagesIn(extra))
      pages.push_back(std::move(page));
  pages.push_back({"paragraphs-10000", ParagraphsPage(10000)});
  pages.push_back({"one-paragraph-100000-words", LongParagraphPage(100000)});
  return pages;
}

std::unique_ptr<vexo::THtDocument> Parsed(const TBenchPage& Page) {
  auto doc = std::make_unique<vexo::THtDocument>();
  ParseBenchPage(*doc, Page);
  return doc;
}

// litehtml measuring through our default canvas class, reading the page's files.
class TPeer {
 public:
  explicit TPeer(const TBenchPage& Page)
      : fContainer(Page.File.parent_path(), *fCanvasOwner.CanvasClass()), fBytes(Page.Bytes) {}
  litehtml::document::ptr Parsed() {
    fContainer.ForgetImages();
    return litehtml::document::createFromString(fBytes.c_str(), &fContainer, &fContext);
  }
  // A page laid out at Width whose images go with it.
  std::shared_ptr<litehtml::document> LaidOut(int Width) {
    litehtml::document::ptr doc = Parsed();
    doc->render(Width);
    return fContainer.WithImages(std::move(doc));
  }

 private:
  vexo::THtDocument fCanvasOwner;
  BenchLitehtmlPageContainer<BenchLitehtmlFontContainer> fContainer;
  litehtml::context fContext;
  const std::string& fBytes;
};

void CountLayoutObjects(benchmark::State& State, vexo::THtDocument& Doc) {
  int64_t blocks = 0, flows = 0;
  for (vexo::TElement* e = Doc.NextElement(); e; e = e->NextElement()) {
    blocks += e->LineBlocks.Count();
    flows += e->SelfFlow != nullptr;
  }
  State.counters["line_blocks"] = static_cast<double>(blocks);
  State.counters["flows"] = static_cast<double>(flows);
}

void LayoutOnlyOurs(benchmark::State& State, const TBenchPage& Page) {
  auto doc = Parsed(Page);
  // Styled as litehtml's document is before its loop: a page styled by width waits for its first layout.
  vexo::tests::LayOut(*doc, 801);
  int width = 800;
  for (auto _ : State) {
    vexo::tests::LayOut(*doc, static_cast<float>(width));
    width = width == 800 ? 801 : 800;
  }
  CountLayoutObjects(State, *doc);
}

void LayoutOnlyLitehtml(benchmark::State& State, const TBenchPage& Page) {
  TPeer peer(Page);
  auto doc = peer.Parsed();
  int width = 800;
  for (auto _ : State) {
    benchmark::DoNotOptimize(doc->render(width));
    width = width == 800 ? 801 : 800;
  }
}

void ParseStyleOurs(benchmark::State& State, const TBenchPage& Page) {
  for (auto _ : State) {
    auto doc = Parsed(Page);
    // A page styled by width waits for the width of its first layout; the stage styles it all the same.
    if (doc->Changed()) doc->CalcStyle(doc->Styles.get());
    benchmark::DoNotOptimize(doc);
  }
}

void ParseStyleLitehtml(benchmark::State& State, const TBenchPage& Page) {
  TPeer peer(Page);
  for (auto _ : State)
    benchmark::DoNotOptimize(peer.Parsed());
}

// Laid out at 800 first; each step changes the width, 600 and 800 in turn.
void RelayoutOurs(benchmark::State& State, const TBenchPage& Page) {
  auto doc = Parsed(Page);
  vexo::tests::LayOut(*doc, 800);
  int width = 600;
  for (auto _ : State) {
    vexo::tests::LayOut(*doc, static_cast<float>(width));
    width = width == 800 ? 600 : 800;
  }
}

void RelayoutLitehtml(benchmark::State& State, const TBenchPage& Page) {
  TPeer peer(Page);
  auto doc = peer.Parsed();
  doc->render(800);
  int width = 600;
  for (auto _ : State) {
    benchmark::DoNotOptimize(doc->render(width));
    width = width == 800 ? 600 : 800;
  }
}

void FirstLayoutOurs(benchmark::State& State, const TBenchPage& Page) {
  CountPageBytes(State, [&] {
    auto doc = Parsed(Page);
    vexo::tests::LayOut(*doc, 800);
    return doc;
  });
  for (auto _ : State) {
    auto doc = Parsed(Page);
    vexo::tests::LayOut(*doc, 800);
    benchmark::DoNotOptimize(doc->OuterRect);
  }
}

void FirstLayoutLitehtml(benchmark::State& State, const TBenchPage& Page) {
  TPeer peer(Page);
  CountPageBytes(State, [&] { return peer.LaidOut(800); });
  for (auto _ : State)
    benchmark::DoNotOptimize(peer.Parsed()->render(800));
}

bool LayoutPageRegister() {
  static const std::vector<TBenchPage> pages = LayoutPages();
  for (const TBenchPage& page : pages) {
    benchmark::RegisterBenchmark(("ParseStyle/ours/" + page.Name).c_str(), ParseStyleOurs, page)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("ParseStyle/litehtml/" + page.Name).c_str(), ParseStyleLitehtml, page)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("LayoutOnly/ours/" + page.Name).c_str(), LayoutOnlyOurs, page)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("LayoutOnly/litehtml/" + page.Name).c_str(), LayoutOnlyLitehtml, page)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("Relayout/ours/" + page.Name).c_str(), RelayoutOurs, page)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("Relayout/litehtml/" + page.Name).c_str(), RelayoutLitehtml, page)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("FirstLayout/ours/" + page.Name).c_str(), FirstLayoutOurs, page)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("FirstLayout/litehtml/" + page.Name).c_str(), FirstLayoutLitehtml, page)
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}

const bool LayoutPageRegistered = LayoutPageRegister();

}  // namespace
