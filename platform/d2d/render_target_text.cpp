/*
 * Draws a laid-out line of text through Cairo, one cairo_show_glyphs call per shaped glyph run.
 * The layout supplies runs with their X offsets, and a pen position moves through the glyph runs
 * by their advances. Clip, source and font options are set between a save and a restore, so they
 * don't leak into later drawing.
 */
#include <cairo.h>

#include "vexo/d2d/render_target.h"
#include "vexo/d2d/text_layout.h"

namespace vexo::d2d {
namespace {

// Glyph outlines as designed: no hinting of shapes or metrics, greyscale coverage.
void UseUnhintedGreyscaleText(cairo_t* cr) {
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  // Cairo copies the options, so the local object can be destroyed right after.
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
}

}  // namespace

void TRenderTarget::DrawTextLayout(TD2D_POINT_2F origin, TTextLayout& layout, TBrush& defaultBrush,
                                   D2D1_DRAW_TEXT_OPTIONS options) {
  if (!PrepareToDraw()) return;
  cairo_save(fContext);
  if (options == D2D1_DRAW_TEXT_OPTIONS::CLIP) {
    cairo_rectangle(fContext, origin.x, origin.y, layout.GetMaxWidth(), layout.GetMaxHeight());
    cairo_clip(fContext);
  }
  UseUnhintedGreyscaleText(fContext);
  const double baseline = origin.y + layout.Baseline();
  const double left = origin.x + layout.Left();
  for (const TPlacedRun& run : layout.Runs()) {
    TBrush& brush = run.Brush ? *run.Brush : defaultBrush;
    double x = left + run.X;
    for (const gfx::TGlyphRun& glyphs : run.Shaped.Runs) {
      if (!glyphs.Face) continue;
      SetSource(brush);
      cairo_set_font_face(fContext, glyphs.Face->CairoFontFace());
      cairo_set_font_size(fContext, glyphs.EmPixels);
      const std::vector<cairo_glyph_t> placed = glyphs.CairoGlyphs(x, baseline);
      cairo_show_glyphs(fContext, placed.data(), int(placed.size()));
      if (run.Strikethrough) {
        const gfx::TFontMetrics& m = glyphs.Face->Metrics();
        const double position = m.Scale(m.StrikeoutPosition, glyphs.EmPixels);
        const double thickness = m.Scale(m.StrikeoutThickness, glyphs.EmPixels);
        // The position is a height above the baseline while y grows downwards, so it is
        // subtracted: baseline 20 and position 5 put the bar's top at 15. The run's brush is still
        // the source here.
        cairo_rectangle(fContext, x, baseline - position, glyphs.Advance, thickness);
        cairo_fill(fContext);
      }
      x += glyphs.Advance;
    }
  }
  cairo_restore(fContext);
}

}  // namespace vexo::d2d
