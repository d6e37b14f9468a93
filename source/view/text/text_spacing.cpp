/*
 * Measures and cuts text for spacing: Of and PieceLength share one test for where a character
 * starts, so a base with its marks gets Letter once and stays whole when pieces are cut by letter.
 */
#include "view/text/text_spacing.h"

#include "vexo/core/base/char_classes.h"
#include "vexo/rtl/characters.h"
#include "vexo/style/values/measure.h"

#include <algorithm>

namespace vexo {

namespace {

bool IsSpacingSpace(char16_t c) {
  return c == u' ' || c == u'\u00A0';
}

// Text[i] starts a character: it is no low surrogate and no mark joining the one before.
bool StartsCharacter(std::u16string_view Text, size_t i) {
  const char32_t c = Text[i];
  if (rtl::IsLowSurrogate(c) && i > 0 && rtl::IsHighSurrogate(Text[i - 1])) return false;
  return !IsCombiningMark(rtl::CodePointAt(Text, i));
}

}  // namespace

float TTextSpacing::Of(std::u16string_view Text) const {
  float room = 0;
  for (size_t i = 0; i < Text.size(); ++i) {
    if (Letter != 0 && StartsCharacter(Text, i)) room += Letter;
    if (IsSpacingSpace(Text[i])) room += Word;
  }
  return room;
}

size_t TTextSpacing::PieceLength(std::u16string_view Text) const {
  if (Letter != 0) {
    // The first unit is taken untested, so text that opens with a combining mark still gives a
    // piece and a caller's loop moves on; the min below makes it 0 for empty text.
    size_t end = 1;
    while (end < Text.size() && !StartsCharacter(Text, end))
      ++end;
    return std::min(end, Text.size());
  }
  if (Word != 0)
    for (size_t i = 0; i < Text.size(); ++i)
      if (IsSpacingSpace(Text[i])) return i + 1;
  return Text.size();
}

float SpacingPixels(const TMeasure& Spacing, float Zoom) {
  return Spacing.GetAuto() ? 0 : Spacing.GetFPixels() * Zoom;
}

}  // namespace vexo
