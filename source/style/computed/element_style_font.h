// The font properties the style's property table shares with the "font" shorthand.
#pragma once

#include <string_view>
#include <vector>

#include "vexo/rtl/types.h"
#include "vexo/style/css/css_token.h"
#include "vexo/style/css/css_token_sequence.h"
#include "vexo/style/draw/font.h"
#include "vexo/style/values/measure.h"

namespace vexo {

// The family as the fonts layer knows it: the generic names monospace, serif and sans-serif
// (ASCII case ignored) become the fonts that stand for them; others stay as written.
String StyleFontFamilyName(std::u16string_view Family);

// The family a list of families settles on, as browsers pick: the first, generic names mapped,
// that has installed faces; when none has, Fallback (the document's default family).
String StyleFontFamilyOfList(const std::vector<String>& Families, const String& Fallback);

// "normal": the font's own spacing, 1.2 times the font size where layout has no font.
void StyleSetNormalLineHeight(TMeasure& LineHeight);

// Size takes the parent's font size Parent; sizes relative to the parent's parent are resolved
// into pixels first.
void StyleTakeParentFontSize(TMeasure& Size, const TMeasure& Parent);

// Height takes the parent's line height Parent: a height relative to a font size is the parent's in
// pixels, so a child of another size keeps the spacing; a plain number stays a factor of the child's.
void StyleTakeParentLineHeight(TMeasure& Height, const TMeasure& Parent);

// Whether the family list TS stands on is the generic monospace alone (an unquoted name).
bool StyleFamilyIsGenericMonospace(TCSSTokenSequence TS);

// "font-weight": bold and bolder add bold, lighter swaps it for light, a number chooses by its
// range; anything else removes bold. The light bits are never removed here.
void StyleApplyFontWeight(THtFontStyles& Style, const TCSSToken& T);

}  // namespace vexo
