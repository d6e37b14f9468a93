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
#include "vexo/gfx/line_painter.h"

namespace vexo::gdip {

namespace {

// How large a world unit is on the device: the square root of the linear part's determinant.
double DeviceScale(const TMatrix& transform) {
  // Scales of 2 and 8 give 4, and a pure rotation gives 1. The absolute value admits mirrored
  // transforms; a transform that flattens everything gives 0, which the callers turn away.
  return std::sqrt(std::abs(static_cast<double>(transform.Determinant())));
}

// The strike-out stroke in world units, where gfx's metrics put it.
rtl::TRectF StrikeoutRect(const TTextLine& line, const TFont& font) {
  const gfx::TLineStroke stroke = gfx::StrikeoutStroke(font.Face()->Metrics(), font.EmPixels(), line.Scale);
  const double top = line.Baseline + stroke.Offset;
  return {static_cast<float>(line.Left), static_cast<float>(top),
          static_cast<float>(line.Left + line.Width()), static_cast<float>(top + stroke.Thickness)};
}

}  // namespace

// Lays the line out for the device scale but paints it in world units. With a solid brush
// PaintLine fills the glyphs from the source colour set here. For other brushes it has to leave
// the outlines as the current path, which brush.Fill then fills as it does in FillPath.
void TGraphics::DrawString(std::u16string_view text, const TFont& font, const rtl::TRectF& layout,
                           const TStringFormat& format, const TBrush& brush) {
  const double scale = DeviceScale(fState.Transform);
  // Written as a negation so that a NaN scale is turned away too.
  if (text.empty() || !font.Face() || !(scale > 0)) return;
  const TTextLine line = LayOutLine(text, font, layout, format, scale);
  const auto* solid = dynamic_cast<const TSolidBrush*>(&brush);
  BeginShape();
  // Ends the layout clip with this string, so later drawing is not confined to it.
  cairo_save(fCr);
  if (!format.FormatFlags().Contains(TStringFormatFlag::NoClip)) {
    cairo_rectangle(fCr, layout.Left, layout.Top, layout.Right - layout.Left, layout.Bottom - layout.Top);
    cairo_clip(fCr);
  }
  if (solid) SetSourceArgb(fCr, solid->Color());
  gfx::TLinePaint paint;
  paint.Hinted = fState.TextHint == TTextRenderingHint::ClearTypeGridFit;
  paint.SyntheticItalic = font.SyntheticItalic();
  paint.SyntheticBold = font.SyntheticBold();
  paint.FillWithSource = solid != nullptr;
  gfx::PaintLine(fCr, line, line.Left, line.Baseline, paint);
  TPaintTarget target{fCr, CAIRO_FILTER_BILINEAR};
  if (!solid) brush.Fill(target);
  if (font.Style().Contains(TFontStyleFlag::Strikeout)) {
    const rtl::TRectF strike = StrikeoutRect(line, font);
    // Drops glyph outlines that may still be in the path; they would be filled a second time along
    // with the bar.
    cairo_new_path(fCr);
    cairo_rectangle(fCr, strike.Left, strike.Top, strike.Right - strike.Left, strike.Bottom - strike.Top);
    brush.Fill(target);
  }
  cairo_restore(fCr);
}

// Adds up glyph advances in run order and gives each range one region, from its lowest to its
// highest matching glyph edge. Where text directions mix, that span can also cover glyphs outside
// the range. Without a face or a usable scale the list is empty.
std::vector<TRegion> TGraphics::MeasureCharacterRanges(std::u16string_view text, const TFont& font,
                                                       const rtl::TRectF& layout,
                                                       const TStringFormat& format) const {
  std::vector<TRegion> regions;
  const double scale = DeviceScale(fState.Transform);
  if (!font.Face() || !(scale > 0)) return regions;
  const TTextLine line = LayOutLine(text, font, layout, format, scale);
  size_t measuredEnd = line.Text.size();
  if (!format.FormatFlags().Contains(TStringFormatFlag::MeasureTrailingSpaces)) {
    // For "ab" followed by two spaces measuredEnd drops to 2, so a range of First 0 and Length 4
    // covers just the letters.
    while (measuredEnd > 0 && line.Text[measuredEnd - 1] == u' ')
      --measuredEnd;
  }
  const auto top = layout.Top, bottom = layout.Top + font.GetHeight();
  for (const TCharacterRange& range : format.MeasurableCharacterRanges()) {
    // The sum is taken in 64 bits so that a very large Length does not wrap before it is cut to
    // the text.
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
    // No glyph matched; a region of zero width at the line's left edge keeps the results in step
    // with the ranges.
    if (low > high) low = high = 0;
    // Advances are at device scale: at scale 2, with advances of 10, a range over the second and
    // third glyph runs from 10 to 30 and becomes Left + 5 to Left + 15.
    regions.emplace_back(rtl::TRectF{static_cast<float>(line.Left + low / scale), top,
                                     static_cast<float>(line.Left + high / scale), bottom});
  }
  return regions;
}

}  // namespace vexo::gdip
