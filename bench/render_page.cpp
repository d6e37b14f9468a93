// A whole page: parse, style, layout at 1024 pixels and paint into a 1024 x 4000 bitmap, against
// litehtml's createFromString, render(1024) and draw of the same page. Pages: the Debian
// documentation pages the parsing benchmarks read where installed, the generated news page and
// every *.html in $VEXO_BENCH_PAGES. Images are skipped on both sides. litehtml measures and draws
// text with Pango and fills with Cairo, into a Cairo image surface of the same size.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench_pages.h"
#include "litehtml_cairo_container.h"
#include "vexo/gfx/bitmap32.h"
#include "vexo/rtl/unicode.h"
#include "vexo/view/document/document.h"
#include "vexo/view/initialization.h"

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 4000;

void RenderOurs(benchmark::State& State, const TBenchPage& Page) {
  vexo::InitializeView();
  const vexo::String text = vexo::rtl::UTF8Decode(Page.Bytes);
  vexo::gfx::TBitmap32 target(kWidth, kHeight);
  for (auto _ : State) {
    vexo::THtDocument doc;
    doc.SetShowImages(false);
    doc.Parse(text, vexo::heUTF8, 0);
    doc.CalcSize(kWidth, 0);
    doc.Draw(&target, vexo::rtl::TRect{0, 0, kWidth, kHeight});
    benchmark::DoNotOptimize(target.Pixel(0, 0));
  }
}

void RenderLitehtml(benchmark::State& State, const TBenchPage& Page) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
  cairo_t* cr = cairo_create(surface);
  {
    BenchLitehtmlCairoContainer container(cr, kWidth, kHeight);
    litehtml::context context;
    LoadOurDefaultSheet(context);
    const litehtml::position clip(0, 0, kWidth, kHeight);
    for (auto _ : State) {
      cairo_set_source_rgb(cr, 1, 1, 1);
      cairo_paint(cr);
      auto doc = litehtml::document::createFromString(Page.Bytes.c_str(), &container, &context);
      doc->render(kWidth);
      doc->draw(reinterpret_cast<litehtml::uint_ptr>(cr), 0, 0, &clip);
      cairo_surface_flush(surface);
      benchmark::DoNotOptimize(cairo_image_surface_get_data(surface)[0]);
    }
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}

bool RenderPageRegister() {
  static const std::vector<TBenchPage> pages = BenchPages();
  for (const TBenchPage& page : pages) {
    benchmark::RegisterBenchmark(("RenderPage/ours/" + page.Name).c_str(), RenderOurs, page)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("RenderPage/litehtml/" + page.Name).c_str(), RenderLitehtml, page)
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}

const bool RenderPageRegistered = RenderPageRegister();

}  // namespace
