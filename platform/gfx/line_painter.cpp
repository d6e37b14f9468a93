#include "vexo/gfx/line_painter.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "glyph_masks.h"
#include "vexo/rtl/unicode.h"

namespace vexo::gfx {

namespace {

// The slant fontconfig prescribes for a synthetic oblique.
constexpr double kSyntheticSlant = 0.2;
// How far a synthetic bold grows each stroke, in ems.
constexpr double kSyntheticBoldWidth = 1.0 / 24;

// Grayscale anti-aliasing always: subpixel rendering would colour the edges of alpha-carrying
// bitmaps. Positions come from the shaper, so Cairo must not round them. Grid fitting is the slight
// kind, vertical only, as browsers on Linux hint: stems keep their heights and glyphs their widths.
void SetFontOptions(cairo_t* cr, bool hinted) {
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, hinted ? CAIRO_HINT_STYLE_SLIGHT : CAIRO_HINT_STYLE_NONE);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
}

constexpr double kLargestDrawableEm = 1 << 23;

void SetRunFont(cairo_t* cr, const TGlyphRun& run, bool slanted) {
  cairo_set_font_face(cr, run.Face->CairoFontFace());
  cairo_matrix_t size;
  cairo_matrix_init(&size, run.EmPixels, 0, slanted ? -kSyntheticSlant * run.EmPixels : 0, run.EmPixels, 0,
                    0);
  cairo_set_font_matrix(cr, &size);
}

// The text of a run in logical order, with the clusters that tie it to the run's glyphs; empty
// when the glyphs' clusters do not follow the text in order (cairo rejects such a mapping and
// would stop drawing on the context).
struct TRunText {
  std::string Utf8;
  std::vector<cairo_text_cluster_t> Clusters;
};

TRunText RunTextOf(const TGlyphRun& run, std::u16string_view text, const std::vector<uint32_t>& starts) {
  TRunText result;
  const size_t count = run.Glyphs.size();
  uint32_t previous = 0;
  for (size_t n = 0; n < count;) {
    // Logical order: right-to-left runs hold their glyphs from the end.
    const auto glyphAt = [&](size_t k) -> const TShapedGlyph& {
      return run.Glyphs[run.RightToLeft ? count - 1 - k : k];
    };
    const uint32_t cluster = glyphAt(n).Cluster;
    if ((n > 0 && cluster <= previous) || cluster >= text.size()) return {};
    size_t glyphs = 0;
    while (n < count && glyphAt(n).Cluster == cluster) {
      ++glyphs;
      ++n;
    }
    const auto next = std::upper_bound(starts.begin(), starts.end(), cluster);
    const size_t end = next == starts.end() ? text.size() : std::min<size_t>(*next, text.size());
    const std::string bytes = rtl::UTF8Encode(String(text.substr(cluster, end - cluster)));
    result.Utf8 += bytes;
    result.Clusters.push_back({static_cast<int>(bytes.size()), static_cast<int>(glyphs)});
    previous = cluster;
  }
  return result;
}

// The glyphs with the text they stand for where the surface keeps text (a PDF page: `starts` holds
// the clusters), so readers of the document find its own characters; the glyphs alone elsewhere.
void ShowGlyphs(cairo_t* cr, const TGlyphRun& run, const std::vector<cairo_glyph_t>& glyphs,
                std::u16string_view text, const std::vector<uint32_t>& starts) {
  if (!starts.empty()) {
    const TRunText runText = RunTextOf(run, text, starts);
    if (!runText.Clusters.empty()) {
      cairo_show_text_glyphs(
          cr, runText.Utf8.data(), static_cast<int>(runText.Utf8.size()), glyphs.data(),
          static_cast<int>(glyphs.size()), runText.Clusters.data(), static_cast<int>(runText.Clusters.size()),
          run.RightToLeft ? CAIRO_TEXT_CLUSTER_FLAG_BACKWARD : cairo_text_cluster_flags_t{});
      return;
    }
  }
  cairo_show_glyphs(cr, glyphs.data(), static_cast<int>(glyphs.size()));
}

}  // namespace

void PaintLine(cairo_t* cr, const TScaledLine& line, double left, double baseline, const TLinePaint& paint) {
  cairo_matrix_t user;
  cairo_get_matrix(cr, &user);
  // Text space: one unit per device pixel of the line's size.
  cairo_translate(cr, left, baseline);
  cairo_scale(cr, 1 / line.Scale, 1 / line.Scale);
  SetFontOptions(cr, paint.Hinted);
  // Only a surface that keeps text needs the clusters.
  const std::vector<uint32_t> starts = cairo_surface_has_show_text_glyphs(cairo_get_target(cr))
                                           ? ClusterStarts(*line.Shaped)
                                           : std::vector<uint32_t>();
  double pen = 0;
  for (const TGlyphRun& run : line.Shaped->Runs) {
    // Cairo cannot make a font larger than its fixed-point range and leaks the failed attempt.
    if (!(std::abs(run.EmPixels) < kLargestDrawableEm)) {
      pen += run.Advance;
      continue;
    }
    SetRunFont(cr, run, paint.SyntheticItalic);
    const std::vector<cairo_glyph_t> glyphs = run.CairoGlyphs(pen, 0);
    pen += run.Advance;
    if (paint.FillWithSource && !paint.SyntheticBold) {
      if (starts.empty() && detail::FillGlyphMasks(cr, run, glyphs, paint.Hinted, paint.SyntheticItalic))
        continue;
      ShowGlyphs(cr, run, glyphs, line.Text, starts);
      continue;
    }
    cairo_glyph_path(cr, glyphs.data(), static_cast<int>(glyphs.size()));
    if (paint.SyntheticBold && paint.FillWithSource) {
      cairo_set_line_width(cr, run.EmPixels * kSyntheticBoldWidth);
      cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
      cairo_fill_preserve(cr);
      cairo_stroke(cr);
    }
  }
  cairo_set_matrix(cr, &user);
}

}  // namespace vexo::gfx
