// The Direct2D canvas's text: measuring 50,000 words (10,000 distinct) with the width cache cold and
// warm against bare HarfBuzz (kerning off, design units, advances summed) and the GDI+ canvas, and
// drawing runs of 60 characters (2,000 to a scene) against HarfBuzz shaping them and Cairo showing the
// glyphs. A last case measures 100,000 distinct words and reports what the font's widths then hold.
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <hb.h>

#include <memory>
#include <string>
#include <vector>

#include "bench_measure_words.h"
#include "bench_text_line.h"
#include "vexo/gfx/font_match.h"
#include "vexo/rtl/sysutils.h"

namespace {

using namespace vexo;

constexpr int32_t kRuns = 2000;

const THtCanvasClass& DX() {
  return THtCanvasDX::StaticClass();
}

void MeasureCold(benchmark::State& state, const THtCanvasClass* Class) {
  bench::MeasureStringCold(state, *Class, 1);
}

void MeasureWarm(benchmark::State& state, const THtCanvasClass* Class) {
  bench::MeasureAgainAndAgain(state, *Class, bench::kDistinct, 1);
}

// Every word shaped every time, kerning off, at the design size: the advances summed and scaled.
void HarfBuzzUnkerned(benchmark::State& state) {
  const std::vector<String> words = bench::Words(bench::kDistinct);
  hb_blob_t* blob = hb_blob_create_from_file(bench::FontFileOf(bench::kFamily).c_str());
  hb_face_t* face = hb_face_create(blob, 0);
  hb_font_t* font = hb_font_create(face);
  const double scale = bench::kHeight / hb_face_get_upem(face);
  hb_buffer_t* buffer = hb_buffer_create();
  hb_feature_t noKerning;
  hb_feature_from_string("kern=0", -1, &noKerning);
  for (auto _ : state) {
    double total = 0;
    for (const String& word : words) {
      hb_buffer_clear_contents(buffer);
      hb_buffer_add_utf16(buffer, reinterpret_cast<const uint16_t*>(word.data()), int(word.size()), 0, -1);
      hb_buffer_guess_segment_properties(buffer);
      hb_shape(font, buffer, &noKerning, 1);
      unsigned count = 0;
      const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
      int64_t advance = 0;
      for (unsigned i = 0; i < count; ++i)
        advance += positions[i].x_advance;
      total += double(advance) * scale;
    }
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations() * bench::kWords);
  hb_buffer_destroy(buffer);
  hb_font_destroy(font);
  hb_face_destroy(face);
  hb_blob_destroy(blob);
}

// Runs of 60 characters, kRuns to a scene on a bitmap.
void DrawRuns(benchmark::State& state) {
  gfx::TBitmap32 target(600, 40);
  const std::unique_ptr<THtCanvas> canvas(DX().CreateFromCanvas(&target));
  const std::unique_ptr<THtFont> font = bench::NewFont(DX());
  const String line(bench::kSixtyCharacters);
  int32_t drawn = 0;
  canvas->BeginScene({0, 0, 600, 40}, {0, 0, 600, 40}, 0, 0, 1);
  for (auto _ : state) {
    canvas->DrawString(line, {2, 2, 598, 38}, *font, 1, -1, false, false);
    if (++drawn % kRuns == 0) {
      canvas->EndScene();
      canvas->BeginScene({0, 0, 600, 40}, {0, 0, 600, 40}, 0, 0, 1);
    }
  }
  canvas->EndScene();
}

// The same run shaped by HarfBuzz and shown by Cairo, unhinted, on the same font face.
void HarfBuzzAndCairo(benchmark::State& state) {
  const std::shared_ptr<gfx::TFontFace> face = gfx::MatchFace(u"Liberation Sans", false, false);
  bench::HarfBuzzAndCairoLine(state, face->CairoFontFace(), bench::kFamily, int32_t(bench::kHeight), 2, 16,
                              CAIRO_HINT_STYLE_NONE);
}

// 100,000 distinct words: the widths are emptied whenever they pass the limit, so the font stays
// small.
void MeasureManyDistinct(benchmark::State& state) {
  std::vector<String> words;
  for (int32_t i = 0; i < 100000; ++i)
    words.push_back(u"word" + rtl::IntToStr(i));
  std::unique_ptr<THtFont> font;
  for (auto _ : state) {
    font = bench::NewFont(DX());
    for (const String& word : words)
      benchmark::DoNotOptimize(DX().MeasureString(word, *font, 1, 1, -1));
  }
  // The entries and their texts; the table's slots come on top.
  int64_t entries = 0, bytes = 0;
  static_cast<const THtFontDX&>(*font).Widths.Traverse(nullptr, [&](void*, rtl::TObject* item) {
    ++entries;
    bytes +=
        int64_t(sizeof(TWidthRec) + static_cast<const TWidthRec*>(item)->s.capacity() * sizeof(char16_t));
  });
  state.counters["width_entries"] = double(entries);
  state.counters["width_bytes"] = double(bytes);
}

BENCHMARK_CAPTURE(MeasureCold, ours, &DX())->Name("D2DMeasureWords/ours/cold")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MeasureCold, gdiplus, &THtCanvasGP::StaticClass())
    ->Name("D2DMeasureWords/gdiplus/cold")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(HarfBuzzUnkerned)->Name("D2DMeasureWords/harfbuzz/cold")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MeasureWarm, ours, &DX())->Name("D2DMeasureWords/ours/warm")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MeasureWarm, gdiplus, &THtCanvasGP::StaticClass())
    ->Name("D2DMeasureWords/gdiplus/warm")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(HarfBuzzUnkerned)->Name("D2DMeasureWords/harfbuzz/warm")->Unit(benchmark::kMillisecond);
BENCHMARK(DrawRuns)->Name("D2DDrawString/ours/60-characters");
BENCHMARK(HarfBuzzAndCairo)->Name("D2DDrawString/harfbuzz+cairo/60-characters");
BENCHMARK(MeasureManyDistinct)->Name("D2DMeasureDistinct/ours/100000")->Unit(benchmark::kMillisecond);

}  // namespace
