/*
 * Changes ranges of an already laid-out text through its Layout; without one the setters do
 * nothing. Underlines are collected in Underlines instead, each with its own colour, for the
 * canvas to draw.
 */
#include "vexo/backends/d2d/text_object.h"

#include <algorithm>

#include "backends/d2d/colors.h"

namespace vexo {
namespace {

// The 0-based layout range of Length characters from the 1-based First.
d2d::DWRITE_TEXT_RANGE RangeOf(int32_t First, int32_t Length) {
  // First 3 and Length 4 give {2, 4}; a First of 0 also starts at 0.
  return {uint32_t(std::max(First - 1, 0)), uint32_t(std::max(Length, 0))};
}

// A range of a text object checks light before ultra-light, where a font checks ultra-light first.
int32_t RangeWeightOf(const THtFontStyles& Style) {
  if (Style.Contains(hfsBold)) return d2d::DWRITE_FONT_WEIGHT_BOLD;
  if (Style.Contains(hfsLight)) return d2d::DWRITE_FONT_WEIGHT_LIGHT;
  if (Style.Contains(hfsUltraLight)) return 200;
  return d2d::DWRITE_FONT_WEIGHT_NORMAL;
}

}  // namespace

void THtTextObjectDX::SetColor(uint32_t Color, int32_t FirstChar, int32_t Length) {
  if (!Layout) return;
  // Direct2D draws a range with its drawing effect, when that is a brush, in place of the default
  // brush.
  const rtl::TRefPtr<d2d::TSolidColorBrush> brush(
      new d2d::TSolidColorBrush(d2dcanvas::ColorValue(Color), d2d::D2D1_BRUSH_PROPERTIES{}));
  Layout->SetDrawingEffect(brush.Get(), RangeOf(FirstChar, Length));
}

void THtTextObjectDX::SetStyle(THtFontStyles Style, int32_t FirstChar, int32_t Length,
                               uint32_t AUnderlineColor) {
  if (!Layout) return;
  const d2d::DWRITE_TEXT_RANGE range = RangeOf(FirstChar, Length);
  // Weight, slant and strike-out are written even when unset, so a later call replaces an earlier
  // one on the same range; underlines add up.
  Layout->SetFontWeight(RangeWeightOf(Style), range);
  Layout->SetFontStyle(
      Style.Contains(hfsItalic) ? d2d::DWRITE_FONT_STYLE::ITALIC : d2d::DWRITE_FONT_STYLE::NORMAL, range);
  Layout->SetStrikethrough(Style.Contains(hfsStrikeOut), range);
  if (Style.Contains(hfsUnderline)) Underlines.push_back({FirstChar, Length, AUnderlineColor});
}

void THtTextObjectDX::SetAlignment(THAlign Align) {
  // Other alignments leave the layout as it is.
  if (Layout && Align == thJustify) Layout->SetTextAlignment(d2d::DWRITE_TEXT_ALIGNMENT::JUSTIFIED);
}

}  // namespace vexo
