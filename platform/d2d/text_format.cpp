/*
 * Holds the font and paragraph settings of a text and the font features of a typography.
 * TTextLayout derives from TTextFormat and copies these settings when it is built, so a later
 * change to the source format does not reach it.
 */
#include "vexo/d2d/text_format.h"

#include <algorithm>

namespace vexo::d2d {

HRESULT TTypography::AddFontFeature(DWRITE_FONT_FEATURE feature) {
  fFeatures.push_back(feature);
  return S_OK;
}

// Searches from the back so that the last kern entry wins: 1 followed by 0 turns kerning off.
// Without such an entry kerning is on.
bool TTypography::Kerning() const {
  const uint32_t kern = DWRITE_MAKE_OPENTYPE_TAG('k', 'e', 'r', 'n');
  auto last = std::find_if(fFeatures.rbegin(), fFeatures.rend(),
                           [kern](const DWRITE_FONT_FEATURE& f) { return f.nameTag == kern; });
  return last == fFeatures.rend() || last->parameter != 0;
}

TTextFormat::TTextFormat(String family, rtl::TRefPtr<TFontCollection> collection, int32_t weight,
                         DWRITE_FONT_STYLE style, float size, String locale)
    : fFamily(std::move(family)),
      fCollection(std::move(collection)),
      fWeight(weight),
      fStyle(style),
      fSize(size),
      fLocale(std::move(locale)) {}

HRESULT TTextFormat::SetTextAlignment(DWRITE_TEXT_ALIGNMENT alignment) {
  fParagraph.Alignment = alignment;
  return S_OK;
}

HRESULT TTextFormat::SetReadingDirection(DWRITE_READING_DIRECTION direction) {
  fParagraph.Direction = direction;
  return S_OK;
}

HRESULT TTextFormat::SetWordWrapping(DWRITE_WORD_WRAPPING wrapping) {
  fParagraph.Wrapping = wrapping;
  return S_OK;
}

HRESULT TTextFormat::SetLineSpacing(DWRITE_LINE_SPACING_METHOD method, float lineSpacing, float baseline) {
  // The negated form refuses NaN too. Checking before the first write leaves the old spacing whole
  // when the call fails.
  if (method == DWRITE_LINE_SPACING_METHOD::UNIFORM && !(lineSpacing > 0 && baseline >= 0))
    return E_INVALIDARG;
  fParagraph.SpacingMethod = method;
  fParagraph.LineSpacing = lineSpacing;
  fParagraph.Baseline = baseline;
  return S_OK;
}

}  // namespace vexo::d2d
