/*
 * Holds a font's description and colours, and packs its style set into a bit mask.
 */
#include "vexo/style/draw/font.h"

namespace vexo {

VEXO_IMPLEMENT_CLASS_OF(THtFont, rtl::TObject, THtFontClass)

uint8_t HtFontStyleBits(const THtFontStyles& Style) {
  uint8_t bits = 0;
  // Each style's enum value is its bit number, so values must stay below 8.
  for (uint8_t member = hfsBold; member <= hfsSmallCaps; ++member) {
    if (Style.Contains(static_cast<THtFontStyle>(member))) bits |= static_cast<uint8_t>(1u << member);
  }
  return bits;
}

void THtFont::AfterConstruction() {
  SetColor(0xFF000000, 1, 0);
}

void THtFont::SetFont(const String& NewFamily, float NewHeight, THtFontStyles NewStyle, float AScale) {
  fFamily = NewFamily;
  Height = NewHeight;
  // Pixels to points at 96 pixels per inch: 16 becomes 12.
  Size = NewHeight * 72 / 96;
  Style = NewStyle;
  // A scale of 0 keeps the previous one.
  if (AScale != 0) Scale = AScale;
}

void THtFont::SetColor(uint32_t NewColor, float NewOpacity, uint32_t NewTextDecorationColor) {
  Color = NewColor;
  Opacity = NewOpacity;
  TextDecorationColor = NewTextDecorationColor != 0 ? NewTextDecorationColor : NewColor;
}

}  // namespace vexo
