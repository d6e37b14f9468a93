// Text on a TGraphics: drawing one line and measuring character ranges.
#include <cmath>
#include <limits>

#include "cairo_helpers.h"
#include "paint_target.h"
#include "text_line.h"
#include "vexo/gdiplus/graphics.h"
#include "vexo/gdiplus/solid_brush.h"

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
// bitmaps. Positions come from the shaper, so Cairo must not round them.
TCairoFontOptions FontOptionsFor(TTextRenderingHint hint) {
  TCairoFontOptions options(cairo_font_options_create());
  cairo_font_options_set_antialias(options.get(), CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options.get(), hint == TTextRenderingHint::ClearTypeGridFit
                                                       ? CAIRO_HINT_STYLE_FULL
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

// Draws the glyphs (solid colour) or adds their outlines to the path (any other brush); a
// synthetic bold also strokes the outlines.
void DrawRuns(cairo_t* cr, const TTextLine& line, const TFont& font, const TSolidBrush* solid) {
  double pen = 0;
  for (const gfx::TGlyphRun& run : line.Shaped->Runs) {
    SetRunFont(cr, run, font.SyntheticItalic());
    const std::vector<cairo_glyph_t> glyphs = run.CairoGlyphs(pen, 0);
    pen += run.Advance;
    if (solid && !font.SyntheticBold()) {
      cairo_show_glyphs(cr, glyphs.data(), static_cast<int>(glyphs.size()));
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
