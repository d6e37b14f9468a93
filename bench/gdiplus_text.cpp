// Text measuring of the GDI+-shaped canvas against bare HarfBuzz (shape, sum the advances) and
// Pango's layout size, on the same font and size: 50,000 words of which 10,000 differ, with the
// font's width cache cold and warm, at scales 1 and 1.25, and with 10,001 distinct words, one
// more than the cache keeps. The argument is the scale in hundredths.
#include <benchmark/benchmark.h>
#include <hb.h>
#include <pango/pangocairo.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench_fonts.h"
#include "vexo/rtl/unicode.h"
#include "vexo/view.h"

namespace {

using namespace vexo;

constexpr int kWords = 50000;
constexpr int kDistinct = 10000;
constexpr float kHeight = 16;
constexpr char kFamily[] = "Liberation Sans";

// kWords words: `distinct` different ones of 3 to 12 characters, coming round again and again.
std::vector<String> Words(int distinct) {
  std::mt19937 random(7);
  std::vector<String> vocabulary;
  for (int i = 0; i < distinct; ++i) {
    // Three letters spell i, so the words differ; up to nine more follow.
    String word{static_cast<char16_t>(u'a' + i % 26), static_cast<char16_t>(u'a' + i / 26 % 26),
                static_cast<char16_t>(u'a' + i / 676 % 26)};
    const int extra = static_cast<int>(random() % 10);
    for (int j = 0; j < extra; ++j)
      word += static_cast<char16_t>(u'a' + random() % 26);
    vocabulary.push_back(std::move(word));
  }
  std::vector<String> words;
  words.reserve(kWords);
  for (int i = 0; i < kWords; ++i)
    words.push_back(vocabulary[i % distinct]);
  return words;
}

float ScaleOf(const benchmark::State& state) {
  return static_cast<float>(state.range(0)) / 100;
}

std::unique_ptr<THtFont> NewFont() {
  std::unique_ptr<THtFont> font(THtFontGP::StaticClass().Create(&THtCanvasGP::StaticClass()));
  font->SetFont(rtl::UTF8Decode(kFamily), kHeight, {}, 1);
  return font;
}

float MeasureAll(const std::vector<String>& words, const THtFont& font, float scale) {
  float total = 0;
  for (const String& word : words)
    total += THtCanvasGP::StaticClass().MeasureString(word, font, scale, 1, -1);
  return total;
}

// Every iteration a new font: each distinct word is measured once, then found in the cache.
void BM_MeasureStringCold(benchmark::State& state) {
  const std::vector<String> words = Words(kDistinct);
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<THtFont> font = NewFont();
    state.ResumeTiming();
    benchmark::DoNotOptimize(MeasureAll(words, *font, ScaleOf(state)));
  }
  state.SetItemsProcessed(state.iterations() * kWords);
}

// The same font measures the words pass after pass.
void MeasureAgainAndAgain(benchmark::State& state, int distinct) {
  const std::vector<String> words = Words(distinct);
  const std::unique_ptr<THtFont> font = NewFont();
  MeasureAll(words, *font, ScaleOf(state));
  for (auto _ : state)
    benchmark::DoNotOptimize(MeasureAll(words, *font, ScaleOf(state)));
  state.SetItemsProcessed(state.iterations() * kWords);
}

void BM_MeasureStringWarm(benchmark::State& state) {
  MeasureAgainAndAgain(state, kDistinct);
}

// One distinct word more than the cache keeps: it empties itself just before each word comes round
// again, so every measurement shapes.
void BM_MeasureStringPastTheCache(benchmark::State& state) {
  MeasureAgainAndAgain(state, kDistinct + 1);
}

// HarfBuzz alone, at the scaled size as the canvas shapes, every word shaped every time.
void BM_HarfBuzzShape(benchmark::State& state) {
  const std::vector<String> words = Words(kDistinct);
  const float scale = ScaleOf(state);
  hb_blob_t* blob = hb_blob_create_from_file(bench::FontFileOf(kFamily).c_str());
  hb_face_t* face = hb_face_create(blob, 0);
  hb_font_t* font = hb_font_create(face);
  const int em = static_cast<int>(kHeight * scale * 64);
  hb_font_set_scale(font, em, em);
  hb_buffer_t* buffer = hb_buffer_create();
  for (auto _ : state) {
    double total = 0;
    for (const String& word : words) {
      total += bench::HarfBuzzAdvance(font, buffer, word) / 64.0 / scale;
    }
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations() * kWords);
  hb_buffer_destroy(buffer);
  hb_font_destroy(font);
  hb_face_destroy(face);
  hb_blob_destroy(blob);
}

// A Pango layout of each word, its size in pixels.
void BM_PangoLayoutSize(benchmark::State& state) {
  std::vector<std::string> words;
  for (const String& word : Words(kDistinct))
    words.push_back(rtl::UTF8Encode(word));
  PangoFontMap* fontMap = pango_cairo_font_map_new();
  PangoContext* context = pango_font_map_create_context(fontMap);
  pango_cairo_context_set_resolution(context, 96.0 * ScaleOf(state));
  PangoLayout* layout = pango_layout_new(context);
  PangoFontDescription* description = pango_font_description_from_string(kFamily);
  pango_font_description_set_absolute_size(description, kHeight * PANGO_SCALE);
  pango_layout_set_font_description(layout, description);
  for (auto _ : state) {
    int total = 0;
    for (const std::string& word : words) {
      pango_layout_set_text(layout, word.data(), static_cast<int>(word.size()));
      int width = 0, height = 0;
      pango_layout_get_pixel_size(layout, &width, &height);
      total += width;
    }
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations() * kWords);
  pango_font_description_free(description);
  g_object_unref(layout);
  g_object_unref(context);
  g_object_unref(fontMap);
}

BENCHMARK(BM_MeasureStringCold)->Arg(100)->Arg(125)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MeasureStringWarm)->Arg(100)->Arg(125)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MeasureStringPastTheCache)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HarfBuzzShape)->Arg(100)->Arg(125)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PangoLayoutSize)->Arg(100)->Arg(125)->Unit(benchmark::kMillisecond);

}  // namespace
