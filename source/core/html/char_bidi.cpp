/*
 * Sorts UTF-16 units into text direction classes by fixed ranges. CharBidi takes the first rule
 * that matches, so the order of its tests matters.
 */
#include "vexo/core/html/char_bidi.h"

namespace vexo {
namespace {

struct TBidiCharRange {
  Char First;
  Char Last;
};

constexpr TBidiCharRange kBidiArabicSymbols[] = {
    {0x0600, 0x06FF}, {0x0750, 0x077F}, {0x08A0, 0x08FF}, {0xFB50, 0xFDFF}, {0xFE70, 0xFEFF},
};

bool BidiIsHebrew(Char c) {
  return (c >= 0x0590 && c <= 0x05FF) || (c >= 0xFB1D && c <= 0xFB4F);
}

bool BidiIsArabicSymbol(Char c) {
  for (const TBidiCharRange& range : kBidiArabicSymbols) {
    if (c >= range.First && c <= range.Last) return true;
  }
  return false;
}

}  // namespace

THtTextRunBidi CharBidi(Char c) {
  if (c >= u'0' && c <= u'9') return bdWeakLRT;
  if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')) return bdLTR;
  if (c <= 0x7E) return bdNeutral;
  // Must come before the test against 0x2000: presentation forms such as U+FB1D lie above that
  // limit and would otherwise count as neutral.
  if (BidiIsHebrew(c) || BidiIsArabicSymbol(c)) return bdRTL;
  if (c > 0x2000) return bdNeutral;
  return bdLTR;
}

bool IsCharModifier(Char c) {
  return c >= 0x064B && c <= 0x0653;
}

}  // namespace vexo
