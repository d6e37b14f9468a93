// Text measuring through a canvas class against bare HarfBuzz (shape, sum the advances) and Pango's
// layout size, on the same font and size: 50,000 words of which 10,000 differ, with the font's width
// cache cold and warm.
#pragma once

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

namespace vexo::bench {

inline constexpr int kWords = 50000;
inline constexpr int kDistinct = 10000;
inline constexpr float kHeight = 16;
inline constexpr char kFamily[] = "Liberation Sans";

// kWords words: `distinct` different ones of 3 to 12 characters, coming round again and again.
inline std::vector<String> Words(int distinct) {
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

inline std::unique_ptr<THtFont> NewFont(const THtCanvasClass& Class) {
  std::unique_ptr<THtFont> font(Class.FontClass()->Create(&Class));
  font->SetFont(rtl::UTF8Decode(kFamily), kHeight, {}, 1);
  return font;
}

inline float MeasureAll(const THtCanvasClass& Class, const std::vector<String>& words, const THtFont& font,
                        float scale) {
  float total = 0;
  for (const String& word : words)
    total += Class.MeasureString(word, font, scale, 1, -1);
  return total;
}

// Every iteration a new font: each distinct word is measured once, then found in the cache.
inline void MeasureStringCold(benchmark::State& state, const THtCanvasClass& Class, float scale) {
  const std::vector<String> words = Words(kDistinct);
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<THtFont> font = NewFont(Class);
    state.ResumeTiming();
    benchmark::DoNotOptimize(MeasureAll(Class, words, *font, scale));
  }
  state.SetItemsProcessed(state.iterations() * kWords);
}

// The same font measures the words pass after pass.
inline void MeasureAgainAndAgain(benchmark::State& state, const THtCanvasClass& Class, int distinct,
                                 float scale) {
  const std::vector<String> words = Words(distinct);
  const std::unique_ptr<THtFont> font = NewFont(Class);
  MeasureAll(Class, words, *font, scale);
  for (auto _ : state)
    benchmark::DoNotOptimize(MeasureAll(Class, words, *font, scale));
  state.SetItemsProcessed(state.iterations() * kWords);
}

// HarfBuzz alone, at the scaled size as the canvas shapes, every word shaped every time.
inline void HarfBuzzShape(benchmark::State& state, float scale) {
  const std::vector<String> words = Words(kDistinct);
  hb_blob_t* blob = hb_blob_create_from_file(FontFileOf(kFamily).c_str());
  hb_face_t* face = hb_face_create(blob, 0);
  hb_font_t* font = hb_font_create(face);
  const int em = static_cast<int>(kHeight * scale * 64);
  hb_font_set_scale(font, em, em);
  hb_buffer_t* buffer = hb_buffer_create();
  for (auto _ : state) {
    double total = 0;
    for (const String& word : words) {
      total += HarfBuzzAdvance(font, buffer, word) / 64.0 / scale;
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
inline void PangoLayoutSize(benchmark::State& state, float scale) {
  std::vector<std::string> words;
  for (const String& word : Words(kDistinct))
    words.push_back(rtl::UTF8Encode(word));
  PangoFontMap* fontMap = pango_cairo_font_map_new();
  PangoContext* context = pango_font_map_create_context(fontMap);
  pango_cairo_context_set_resolution(context, 96.0 * scale);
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

}  // namespace vexo::bench
