/*
 * Picks the family's face for the requested weight and slant, and records which of the two still
 * has to be synthesised.
 */
#include "vexo/gdiplus/font.h"

namespace vexo::gdip {

TFont::TFont(const TFontFamily& family, float emPixels, TFontStyle style)
    : fFamily(family), fEmPixels(emPixels), fStyle(style) {
  const bool bold = style.Contains(TFontStyleFlag::Bold), italic = style.Contains(TFontStyleFlag::Italic);
  fFace = family.FaceFor(bold, italic);
  if (!fFace) {
    fStatus = TStatus::GenericError;
    return;
  }
  if (!fFace->Metrics().Scalable) fStatus = TStatus::NotTrueTypeFont;
  fSyntheticBold = bold && !fFace->Bold();
  fSyntheticItalic = italic && !fFace->Italic();
}

// Scales the family's line spacing to the font size: spacing 2400 over em height 2000 at 10 pixels
// gives 12.
float TFont::GetHeight() const {
  const int32_t emHeight = fFamily.EmHeight();
  return emHeight ? static_cast<float>(fFamily.LineSpacing()) * fEmPixels / emHeight : 0;
}

}  // namespace vexo::gdip
