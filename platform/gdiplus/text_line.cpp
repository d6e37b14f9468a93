#include "text_line.h"

#include <algorithm>
#include <set>

#include "shape_cache.h"

namespace vexo::gdip {

std::vector<uint32_t> ClusterStarts(const gfx::TShapedText& shaped) {
  std::set<uint32_t> starts;
  for (const gfx::TGlyphRun& run : shaped.Runs) {
    for (const gfx::TShapedGlyph& glyph : run.Glyphs)
      starts.insert(glyph.Cluster);
  }
  return {starts.begin(), starts.end()};
}

namespace {

constexpr char16_t kEllipsis = u'\u2026';

// Drops whole clusters from the end until the rest and "…" fit `available` device pixels.
std::u16string TrimmedWithEllipsis(std::u16string_view text, const gfx::TShapedText& shaped,
                                   const TFont& font, double emDevice, double available) {
  const double ellipsis = gfx::Shape(font.Face(), emDevice, std::u16string_view(&kEllipsis, 1), false).Width;
  const std::vector<uint32_t> starts = ClusterStarts(shaped);
  for (auto cut = starts.rbegin(); cut != starts.rend(); ++cut) {
    if (shaped.AdvanceWidth(0, *cut) + ellipsis <= available) {
      return std::u16string(text.substr(0, *cut)) + kEllipsis;
    }
  }
  return std::u16string(1, kEllipsis);
}

}  // namespace

double AscentShare(const TFont& font) {
  const TFontFamily& family = font.Family();
  const double cell = static_cast<double>(family.CellAscent()) + family.CellDescent();
  if (cell <= 0 || family.EmHeight() <= 0) return 0;
  return font.EmPixels() * family.CellAscent() * family.LineSpacing() / (cell * family.EmHeight());
}

TTextLine LayOutLine(std::u16string_view text, const TFont& font, const rtl::TRectF& layout,
                     const TStringFormat& format, double scale) {
  const bool rightToLeft = format.FormatFlags().Contains(TStringFormatFlag::DirectionRightToLeft);
  const double emDevice = font.EmPixels() * scale;
  TTextLine line;
  line.Scale = scale;
  line.Text = text;
  line.Shaped = ShapeCached(font.Face(), emDevice, line.Text, rightToLeft);
  const double available = (layout.Right - layout.Left) * scale;
  if (format.Trimming() == TStringTrimming::EllipsisCharacter && line.Shaped->Width > available) {
    line.Text = TrimmedWithEllipsis(text, *line.Shaped, font, emDevice, available);
    line.Shaped = ShapeCached(font.Face(), emDevice, line.Text, rightToLeft);
  }
  line.Left = rightToLeft ? layout.Right - line.Width() : layout.Left;
  line.Baseline = layout.Top + AscentShare(font);
  return line;
}

}  // namespace vexo::gdip
