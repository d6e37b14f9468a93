// The device-context layer against the libraries it stands on, called directly. Cases are
// Group/side/case: a 60-character DrawText against hb_shape and cairo_show_glyphs on the same face.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <string>

#include "bench_text_line.h"
#include "vexo/gdi/dc.h"
#include "vexo/gdi/fonts.h"
#include "vexo/gdi/text.h"
#include "vexo/gfx/bitmap32.h"

namespace {

using namespace vexo;

constexpr int32_t kEm = 15;
constexpr rtl::TRect kBox{2, 2, 598, 38};

struct TDrawTextBench {
  gfx::TBitmap32 Target{600, 40};
  std::unique_ptr<gdi::TDC> DC = gdi::TDC::Bitmap(Target);

  TDrawTextBench() {
    DC->SelectFont(gdi::CreateFontIndirect({.Height = -kEm, .FaceName = u"Liberation Sans"}));
    DC->SetBkMode(gdi::TBackgroundMode::Transparent);
    DC->SetTextColor(gdi::RGB(32, 32, 32));
  }
  void Draw(const std::u16string& line) {
    gdi::DrawText(*DC, line, kBox, {gdi::TDrawTextFlag::SingleLine, gdi::TDrawTextFlag::NoPrefix});
    cairo_surface_flush(Target.Surface());
  }
};

// The same line paint after paint, as a document repaints.
void DrawTextRepeated(benchmark::State& state) {
  TDrawTextBench bench;
  for (auto _ : state)
    bench.Draw(bench::kSixtyCharacters);
}

// A line not drawn before every time: nothing shaped to reuse.
void DrawTextFirstTime(benchmark::State& state) {
  TDrawTextBench bench;
  std::u16string line = bench::kSixtyCharacters;
  uint32_t serial = 0;
  for (auto _ : state) {
    bench::SpellSerial(line, serial++);
    bench.Draw(line);
  }
}

// HarfBuzz shapes the line every time and Cairo draws the glyphs with the same face, hinting and
// anti-aliasing.
void HarfBuzzAndCairo(benchmark::State& state) {
  const gdi::TFont font({.Height = -kEm, .FaceName = u"Liberation Sans"});
  bench::HarfBuzzAndCairoLine(state, font.Face()->CairoFontFace(), "Liberation Sans", kEm, kBox.Left,
                              kBox.Top + font.Metric().Ascent, CAIRO_HINT_STYLE_SLIGHT);
}

BENCHMARK(DrawTextRepeated)->Name("DrawText/ours/line60");
BENCHMARK(HarfBuzzAndCairo)->Name("DrawText/hb+cairo/line60");
BENCHMARK(DrawTextFirstTime)->Name("DrawText/ours/line60-new");
BENCHMARK(HarfBuzzAndCairo)->Name("DrawText/hb+cairo/line60-new");

}  // namespace
