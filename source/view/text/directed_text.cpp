/*
 * Tests characters by their Unicode bidirectional class and puts an override control in front of
 * text. ReadsAgainst finds text that would resolve against a given direction; Overridden builds
 * the string that forces one.
 */
#include "view/text/directed_text.h"

#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include <algorithm>

#include "view/text/bidi_controls.h"

namespace vexo {

namespace {

// Characters whose level would come out even: letters and numbers, which an override alone puts
// at an odd level.
bool ReadsLeftToRight(UChar32 c) {
  const UCharDirection d = u_charDirection(c);
  return d == U_LEFT_TO_RIGHT || d == U_EUROPEAN_NUMBER || d == U_ARABIC_NUMBER;
}

bool ReadsRightToLeft(UChar32 c) {
  const UCharDirection d = u_charDirection(c);
  return d == U_RIGHT_TO_LEFT || d == U_RIGHT_TO_LEFT_ARABIC;
}

}  // namespace

bool ReadsAgainst(std::u16string_view Text, bool RightToLeft) {
  const auto length = static_cast<int32_t>(Text.size());
  for (int32_t i = 0; i < length;) {
    UChar32 c = 0;
    U16_NEXT(Text.data(), i, length, c);
    // Code points below 0x0590 skip the class lookup, as none of them is right to left. Spaces and
    // punctuation match neither test, so they never count as reading against.
    if (RightToLeft ? ReadsLeftToRight(c) : c >= bidi::kFirstRightToLeft && ReadsRightToLeft(c)) return true;
  }
  return false;
}

bool OnlyBidiControls(std::u16string_view Text) {
  // all_of is true for an empty range, so emptiness is ruled out first.
  return !Text.empty() && std::all_of(Text.begin(), Text.end(), [](Char c) {
    return c == bidi::kALM || c == bidi::kLRM || c == bidi::kRLM || (c >= bidi::kLRE && c <= bidi::kRLO) ||
           (c >= bidi::kLRI && c <= bidi::kPDI);
  });
}

String Overridden(std::u16string_view Text, bool RightToLeft) {
  String text(1, RightToLeft ? bidi::kRLO : bidi::kLRO);
  text += Text;
  return text;
}

}  // namespace vexo
