// The HTML balloon hint: a new three-line description per iteration (bold text, a small table and
// an image) sized and painted onto a bitmap, against litehtml's createFromString, render and draw
// of the same fragment through the Pango and Cairo container. Neither side loads the image: it
// keeps its given size.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "litehtml_cairo_container.h"
#include "vexo/controls/hints/balloon_hint.h"
#include "vexo/gfx/bitmap32.h"
#include "vexo/rtl/unicode.h"
#include "vexo/view/initialization.h"

namespace {

constexpr int kWidth = 400;
constexpr int kHeight = 200;

std::string Description(int64_t N) {
  const std::string n = std::to_string(N);
  return "<b>Item " + n + "</b> is ready<br><table><tr><td>Size</td><td>" + n +
         " KB</td></tr></table><img src=\"_dialogicons/information\" width=\"16\" height=\"16\"> Open it";
}

void BalloonOurs(benchmark::State& State) {
  vexo::InitializeView();
  vexo::THtBalloonHint hint(nullptr);
  vexo::vcl::TCustomHintWindow window(nullptr, hint);
  vexo::gfx::TBitmap32 target(kWidth, kHeight);
  window.Canvas().BindBitmap(target);
  int64_t n = 0;
  for (auto _ : State) {
    hint.SetDescription(vexo::rtl::UTF8Decode(Description(++n)));
    hint.SetHintSize(window);
    hint.PaintHint(window);
    benchmark::DoNotOptimize(target.Pixel(0, 0));
  }
}

void BalloonLitehtml(benchmark::State& State) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
  cairo_t* cr = cairo_create(surface);
  {
    BenchLitehtmlCairoContainer container(cr, kWidth, kHeight);
    litehtml::context context;
    LoadOurDefaultSheet(context);
    int64_t n = 0;
    for (auto _ : State) {
      const std::string html =
          "<div style=\"margin: 8px; white-space: nowrap\">" + Description(++n) + "</div>";
      auto doc = litehtml::document::createFromString(html.c_str(), &container, &context);
      doc->render(kWidth);
      const litehtml::position clip(0, 0, kWidth, kHeight);
      cairo_set_source_rgb(cr, 0, 1, 0);
      cairo_paint(cr);
      doc->draw(reinterpret_cast<litehtml::uint_ptr>(cr), 0, 0, &clip);
      cairo_surface_flush(surface);
      benchmark::DoNotOptimize(cairo_image_surface_get_data(surface)[0]);
    }
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}

BENCHMARK(BalloonOurs)->Name("BalloonHint/ours/three-lines")->Unit(benchmark::kMicrosecond);
BENCHMARK(BalloonLitehtml)->Name("BalloonHint/litehtml/three-lines")->Unit(benchmark::kMicrosecond);

}  // namespace
