// A line of text for the drawing layers' benchmarks, and its peer: HarfBuzz shaping it every time
// and Cairo drawing the glyphs.
#pragma once

#include <benchmark/benchmark.h>
#include <cairo.h>
#include <hb.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bench_fonts.h"

namespace vexo::bench {

inline const std::u16string kSixtyCharacters =
    u"Sixty characters of running text, drawn on one line: abc 123";

// Its last six characters spell `serial`: a line not drawn before, nothing shaped to reuse.
inline void SpellSerial(std::u16string& line, uint32_t serial) {
  for (size_t i = line.size() - 6; i < line.size(); ++i)
    line[i] = u'a' + (serial >> (4 * (line.size() - 1 - i)) & 15);
}

// kSixtyCharacters shaped by HarfBuzz on the family's file and drawn with cairo_show_glyphs on
// `face` at `em` pixels, the pen starting at (left, baseline), grey-scale anti-aliased.
inline void HarfBuzzAndCairoLine(benchmark::State& state, cairo_font_face_t* face, const char* family,
                                 int32_t em, double left, double baseline, cairo_hint_style_t hinting) {
  cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 600, 40);
  cairo_t* cr = cairo_create(target);
  hb_blob_t* blob = hb_blob_create_from_file(FontFileOf(family).c_str());
  hb_face_t* hbFace = hb_face_create(blob, 0);
  hb_font_t* hbFont = hb_font_create(hbFace);
  hb_font_set_scale(hbFont, em * 64, em * 64);
  hb_buffer_t* buffer = hb_buffer_create();
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, hinting);
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  const std::u16string& line = kSixtyCharacters;
  std::vector<cairo_glyph_t> glyphs;
  for (auto _ : state) {
    hb_buffer_clear_contents(buffer);
    hb_buffer_add_utf16(buffer, reinterpret_cast<const uint16_t*>(line.data()), static_cast<int>(line.size()),
                        0, -1);
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(hbFont, buffer, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, nullptr);
    glyphs.clear();
    double x = left;
    for (unsigned i = 0; i < count; ++i) {
      glyphs.push_back(
          {infos[i].codepoint, x + positions[i].x_offset / 64.0, baseline - positions[i].y_offset / 64.0});
      x += positions[i].x_advance / 64.0;
    }
    cairo_set_font_face(cr, face);
    cairo_set_font_size(cr, em);
    cairo_set_font_options(cr, options);
    cairo_set_source_rgb(cr, 0.125, 0.125, 0.125);
    cairo_show_glyphs(cr, glyphs.data(), static_cast<int>(glyphs.size()));
    cairo_surface_flush(target);
  }
  cairo_font_options_destroy(options);
  hb_buffer_destroy(buffer);
  hb_font_destroy(hbFont);
  hb_face_destroy(hbFace);
  hb_blob_destroy(blob);
  cairo_destroy(cr);
  cairo_surface_destroy(target);
}

}  // namespace vexo::bench
