// A page from text to pixels against litehtml, stage by stage: (1) the first paint, layout at 1024
// pixels and paint into a 1024 x 4000 bitmap of a page just parsed and styled (the layout restyles
// what its width's media queries change), against render(1024) and draw of a document just made; (2) the
// whole page, parse, style, layout and paint, against createFromString, render and draw. Pages: the real
// documentation pages kept in bench/pages/ with their own sheets (width media queries) and images, which both
// sides read and draw; the Debian documentation pages the parsing benchmarks read where installed, the
// generated news page and every *.html in $VEXO_BENCH_PAGES, whose images are skipped on both sides. litehtml
// measures and draws text with Pango and fills with Cairo, into a Cairo image surface of the same size. Ours
// draws through the default canvas (GDI+); the side "gdi" draws the same through the GDI canvas.
// The whole page of both sides counts the heap bytes a drawn page holds (page_bytes).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench_heap.h"
#include "bench_page_document.h"
#include "bench_pages.h"
#include "litehtml_cairo_container.h"
#include "litehtml_page_container.h"
#include "vexo/backends/d2d/canvas.h"
#include "vexo/backends/gdi/canvas.h"
#include "vexo/backends/gdiplus/canvas.h"
#include "vexo/gfx/bitmap32.h"
#include "vexo/view/document/document.h"
#include "vexo/view/initialization.h"

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 4000;

// Through the canvas class; the default one (GDI+) when null.
std::unique_ptr<vexo::THtDocument> ParsedOurs(const TBenchPage& Page,
                                              const vexo::THtCanvasClass* CanvasClass) {
  auto doc = std::make_unique<vexo::THtDocument>(CanvasClass);
  doc->SetShowImages(!Page.File.empty());
  ParseBenchPage(*doc, Page);
  return doc;
}

void LayOutAndDraw(vexo::THtDocument& Doc, vexo::gfx::TBitmap32& Target) {
  Doc.CalcSize(kWidth, 0);
  Doc.Draw(&Target, vexo::rtl::TRect{0, 0, kWidth, kHeight});
  benchmark::DoNotOptimize(Target.Pixel(0, 0));
}

void FirstPaintOurs(benchmark::State& State, const TBenchPage& Page,
                    const vexo::THtCanvasClass* CanvasClass) {
  vexo::InitializeView();
  vexo::gfx::TBitmap32 target(kWidth, kHeight);
  for (auto _ : State) {
    State.PauseTiming();
    auto doc = ParsedOurs(Page, CanvasClass);
    // Styled as litehtml's document is once made; the layout restyles what its width's queries change.
    if (doc->Changed()) doc->CalcStyle(doc->Styles.get());
    State.ResumeTiming();
    LayOutAndDraw(*doc, target);
    State.PauseTiming();
    doc.reset();
    State.ResumeTiming();
  }
}

void WholeOurs(benchmark::State& State, const TBenchPage& Page, const vexo::THtCanvasClass* CanvasClass) {
  vexo::InitializeView();
  vexo::gfx::TBitmap32 target(kWidth, kHeight);
  CountPageBytes(State, [&] {
    auto doc = ParsedOurs(Page, CanvasClass);
    LayOutAndDraw(*doc, target);
    return doc;
  });
  for (auto _ : State)
    LayOutAndDraw(*ParsedOurs(Page, CanvasClass), target);
}

// litehtml drawing into a Cairo image surface; images only for pages read with their files.
class TPeer {
 public:
  explicit TPeer(const TBenchPage& Page)
      : fSurface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight)),
        fCr(cairo_create(fSurface)),
        fContainer(Page.File.parent_path(), fCr, kWidth, kHeight),
        fBytes(Page.Bytes) {
    LoadOurDefaultSheet(fContext);
  }
  ~TPeer() {
    cairo_destroy(fCr);
    cairo_surface_destroy(fSurface);
  }
  TPeer(const TPeer&) = delete;
  TPeer& operator=(const TPeer&) = delete;

  litehtml::document::ptr Parsed() {
    fContainer.ForgetImages();
    return litehtml::document::createFromString(fBytes.c_str(), &fContainer, &fContext);
  }
  void LayOutAndDraw(litehtml::document& Doc) {
    cairo_set_source_rgb(fCr, 1, 1, 1);
    cairo_paint(fCr);
    Doc.render(kWidth);
    const litehtml::position clip(0, 0, kWidth, kHeight);
    Doc.draw(reinterpret_cast<litehtml::uint_ptr>(fCr), 0, 0, &clip);
    cairo_surface_flush(fSurface);
    benchmark::DoNotOptimize(cairo_image_surface_get_data(fSurface)[0]);
  }
  // A page laid out and drawn whose images go with it.
  std::shared_ptr<litehtml::document> Drawn() {
    litehtml::document::ptr doc = Parsed();
    LayOutAndDraw(*doc);
    return fContainer.WithImages(std::move(doc));
  }

 private:
  cairo_surface_t* fSurface;
  cairo_t* fCr;
  BenchLitehtmlPageContainer<BenchLitehtmlCairoContainer> fContainer;
  litehtml::context fContext;
  const std::string& fBytes;
};

void FirstPaintLitehtml(benchmark::State& State, const TBenchPage& Page) {
  TPeer peer(Page);
  for (auto _ : State) {
    State.PauseTiming();
    auto doc = peer.Parsed();
    State.ResumeTiming();
    peer.LayOutAndDraw(*doc);
    State.PauseTiming();
    doc.reset();
    State.ResumeTiming();
  }
}

void WholeLitehtml(benchmark::State& State, const TBenchPage& Page) {
  TPeer peer(Page);
  CountPageBytes(State, [&] { return peer.Drawn(); });
  for (auto _ : State)
    peer.LayOutAndDraw(*peer.Parsed());
}

bool RenderPageRegister() {
  static const std::vector<TBenchPage> pages = [] {
    std::vector<TBenchPage> all = StyledBenchPages();
    for (TBenchPage& page : BenchPages())
      all.push_back(std::move(page));
    return all;
  }();
  const vexo::THtCanvasClass* gdi = &vexo::THtCanvasGDI::StaticClass();
  const vexo::THtCanvasClass* d2d = &vexo::THtCanvasDX::StaticClass();
  const vexo::THtCanvasClass* gdiplus = &vexo::THtCanvasGP::StaticClass();
  for (const TBenchPage& page : pages) {
    benchmark::RegisterBenchmark(("FirstPaint/ours/" + page.Name).c_str(), FirstPaintOurs, page, nullptr)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("FirstPaint/gdi/" + page.Name).c_str(), FirstPaintOurs, page, gdi)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("FirstPaint/litehtml/" + page.Name).c_str(), FirstPaintLitehtml, page)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("RenderPage/ours/" + page.Name).c_str(), WholeOurs, page, nullptr)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("RenderPage/gdi/" + page.Name).c_str(), WholeOurs, page, gdi)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("RenderPage/litehtml/" + page.Name).c_str(), WholeLitehtml, page)
        ->Unit(benchmark::kMillisecond);
    // The Direct2D canvas against the GDI+ canvas and the litehtml peer, as a group of its own.
    benchmark::RegisterBenchmark(("RenderPageD2D/ours/" + page.Name).c_str(), WholeOurs, page, d2d)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("RenderPageD2D/gdiplus/" + page.Name).c_str(), WholeOurs, page, gdiplus)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("RenderPageD2D/litehtml/" + page.Name).c_str(), WholeLitehtml, page)
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}

const bool RenderPageRegistered = RenderPageRegister();

}  // namespace
