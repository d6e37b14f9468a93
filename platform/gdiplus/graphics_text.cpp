// Text on a TGraphics: drawing one line and measuring character ranges.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "cairo_helpers.h"
#include "paint_target.h"
#include "text_line.h"
#include "vexo/gdiplus/graphics.h"
#include "vexo/gdiplus/solid_brush.h"
#include "vexo/rtl/unicode.h"

namespace vexo::gdip {

namespace {

// How large a world unit is on the device: the square root of the linear part's determinant.
double DeviceScale(const TMatrix& transform) {
  return std::sqrt(std::abs(static_cast<double>(transform.Determinant())));
}

// The slant fontconfig prescribes for a synthetic oblique.
constexpr double kSyntheticSlant = 0.2;
// How far a synthetic bold grows each stroke, in ems.
constexpr double kSyntheticBoldWidth = 1.0 / 24;

// Grayscale anti-aliasing always: subpixel rendering would colour the edges of alpha-carrying
// bitmaps. Positions come from the shaper, so Cairo must not round them. Grid fitting is the slight
// kind, vertical only, as browsers on Linux hint: stems keep their heights and glyphs their widths.
TCairoFontOptions FontOptionsFor(TTextRenderingHint hint) {
  TCairoFontOptions options(cairo_font_options_create());
  cairo_font_options_set_antialias(options.get(), CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options.get(), hint == TTextRenderingHint::ClearTypeGridFit
                                                       ? CAIRO_HINT_STYLE_SLIGHT
                                                       : CAIRO_HINT_STYLE_NONE);
  return options;
}

void SetRunFont(cairo_t* cr, const gfx::TGlyphRun& run, bool slanted) {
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

TRunText RunTextOf(const gfx::TGlyphRun& run, std::u16string_view text, const std::vector<uint32_t>& starts) {
  TRunText result;
  const size_t count = run.Glyphs.size();
  uint32_t previous = 0;
  for (size_t n = 0; n < count;) {
    // Logical order: right-to-left runs hold their glyphs from the end.
    const auto glyphAt = [&](size_t k) -> const gfx::TShapedGlyph& {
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

// The glyphs with the text they stand for where the surface keeps text (a PDF page), so readers
// of the document find its own characters; the glyphs alone elsewhere.
void ShowGlyphs(cairo_t* cr, const gfx::TGlyphRun& run, const std::vector<cairo_glyph_t>& glyphs,
                std::u16string_view text, const std::vector<uint32_t>& starts) {
  if (cairo_surface_has_show_text_glyphs(cairo_get_target(cr))) {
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

// Draws the glyphs (solid colour) or adds their outlines to the path (any other brush); a
// synthetic bold also strokes the outlines.
void DrawRuns(cairo_t* cr, const TTextLine& line, const TFont& font, const TSolidBrush* solid) {
  const std::vector<uint32_t> starts = ClusterStarts(*line.Shaped);
  double pen = 0;
  for (const gfx::TGlyphRun& run : line.Shaped->Runs) {
    SetRunFont(cr, run, font.SyntheticItalic());
    const std::vector<cairo_glyph_t> glyphs = run.CairoGlyphs(pen, 0);
    pen += run.Advance;
    if (solid && !font.SyntheticBold()) {
      ShowGlyphs(cr, run, glyphs, line.Text, starts);
      continue;
    }
    cairo_glyph_path(cr, glyphs.data(), static_cast<int>(glyphs.size()));
    if (font.SyntheticBold() && solid) {
      cairo_set_line_width(cr, run.EmPixels * kSyntheticBoldWidth);
      cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
      cairo_fill_preserve(cr);
      cairo_stroke(cr);
    }
  }
}

// The strike-out stroke in world units, where gfx's metrics put it.
rtl::TRectF StrikeoutRect(const TTextLine& line, const TFont& font) {
  const gfx::TFontMetrics& m = font.Face()->Metrics();
  const double top = line.Baseline - m.Scale(m.StrikeoutPosition, font.EmPixels());
  const double thickness = std::max(m.Scale(m.StrikeoutThickness, font.EmPixels()), 1 / line.Scale);
  return {static_cast<float>(line.Left), static_cast<float>(top),
          static_cast<float>(line.Left + line.Width()), static_cast<float>(top + thickness)};
}

}  // namespace

void TGraphics::DrawString(std::u16string_view text, const TFont& font, const rtl::TRectF& layout,
                           const TStringFormat& format, const TBrush& brush) {
  const double scale = DeviceScale(fState.Transform);
  if (text.empty() || !font.Face() || !(scale > 0)) return;
  const TTextLine line = LayOutLine(text, font, layout, format, scale);
  const auto* solid = dynamic_cast<const TSolidBrush*>(&brush);
  BeginShape();
  cairo_save(fCr);
  if (!format.FormatFlags().Contains(TStringFormatFlag::NoClip)) {
    cairo_rectangle(fCr, layout.Left, layout.Top, layout.Right - layout.Left, layout.Bottom - layout.Top);
    cairo_clip(fCr);
  }
  if (solid) SetSourceArgb(fCr, solid->Color());
  // Text space: one unit per device pixel, so glyphs are hinted at the size they are seen.
  cairo_translate(fCr, line.Left, line.Baseline);
  cairo_scale(fCr, 1 / scale, 1 / scale);
  cairo_set_font_options(fCr, FontOptionsFor(fState.TextHint).get());
  DrawRuns(fCr, line, font, solid);
  const cairo_matrix_t world = ToCairoMatrix(fState.Transform);
  cairo_set_matrix(fCr, &world);
  TPaintTarget target{fCr, CAIRO_FILTER_BILINEAR};
  if (!solid) brush.Fill(target);
  if (font.Style().Contains(TFontStyleFlag::Strikeout)) {
    const rtl::TRectF strike = StrikeoutRect(line, font);
    cairo_new_path(fCr);
    cairo_rectangle(fCr, strike.Left, strike.Top, strike.Right - strike.Left, strike.Bottom - strike.Top);
    brush.Fill(target);
  }
  cairo_restore(fCr);
}

std::vector<TRegion> TGraphics::MeasureCharacterRanges(std::u16string_view text, const TFont& font,
                                                       const rtl::TRectF& layout,
                                                       const TStringFormat& format) const {
  std::vector<TRegion> regions;
  const double scale = DeviceScale(fState.Transform);
  if (!font.Face() || !(scale > 0)) return regions;
  const TTextLine line = LayOutLine(text, font, layout, format, scale);
  size_t measuredEnd = line.Text.size();
  if (!format.FormatFlags().Contains(TStringFormatFlag::MeasureTrailingSpaces)) {
    while (measuredEnd > 0 && line.Text[measuredEnd - 1] == u' ')
      --measuredEnd;
  }
  const auto top = layout.Top, bottom = layout.Top + font.GetHeight();
  for (const TCharacterRange& range : format.MeasurableCharacterRanges()) {
    const int64_t first = range.First, end = std::min<int64_t>(first + range.Length, measuredEnd);
    double low = std::numeric_limits<double>::max(), high = std::numeric_limits<double>::lowest(), pen = 0;
    for (const gfx::TGlyphRun& run : line.Shaped->Runs) {
      for (const gfx::TShapedGlyph& glyph : run.Glyphs) {
        if (glyph.Cluster >= first && glyph.Cluster < end) {
          low = std::min(low, pen);
          high = std::max(high, pen + glyph.XAdvance);
        }
        pen += glyph.XAdvance;
      }
    }
    if (low > high) low = high = 0;
    regions.emplace_back(rtl::TRectF{static_cast<float>(line.Left + low / scale), top,
                                     static_cast<float>(line.Left + high / scale), bottom});
  }
  return regions;
}

}  // namespace vexo::gdip
