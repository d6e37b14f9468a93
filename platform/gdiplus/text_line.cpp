#include "text_line.h"

namespace vexo::gdip {

double AscentShare(const TFont& font) {
  const TFontFamily& family = font.Family();
  const double cell = static_cast<double>(family.CellAscent()) + family.CellDescent();
  if (cell <= 0 || family.EmHeight() <= 0) return 0;
  return font.EmPixels() * family.CellAscent() * family.LineSpacing() / (cell * family.EmHeight());
}

TTextLine LayOutLine(std::u16string_view text, const TFont& font, const rtl::TRectF& layout,
                     const TStringFormat& format, double scale) {
  const bool rightToLeft = format.FormatFlags().Contains(TStringFormatFlag::DirectionRightToLeft);
  const bool trimmed = format.Trimming() == TStringTrimming::EllipsisCharacter;
  // Design advances, not the sized face's: text is as wide as a browser lays it out, and the pen
  // positions drawn are the ones measured.
  gfx::TShapeOptions options;
  options.GridFit = false;
  options.SmallCaps = font.Style().Contains(TFontStyleFlag::SmallCaps);
  TTextLine line;
  static_cast<gfx::TScaledLine&>(line) =
      gfx::ShapeLine(font.Face(), font.EmPixels(), text, rightToLeft, scale, trimmed ? u"\u2026" : u"",
                     layout.Right - layout.Left, options);
  line.Left = rightToLeft ? layout.Right - line.Width() : layout.Left;
  line.Baseline = layout.Top + AscentShare(font);
  return line;
}

}  // namespace vexo::gdip
