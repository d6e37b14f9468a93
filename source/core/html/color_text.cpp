/*
 * Converts between colour text and 32-bit values with alpha in the top byte, then red, green and
 * blue. Parsing tries the special words, "#" digits, the colour name dictionary, the system colour
 * table and finally bare digits. The name tables and the dictionary must be built before a name is
 * looked up. Formatting goes the other way and chooses its notation by the alpha.
 */
#include "vexo/core/html/color_text.h"

#include <algorithm>

#include "core/base/lower_case.h"
#include "vexo/core/base/string_dictionaries.h"
#include "vexo/core/html/color_names.h"
#include "vexo/rtl/characters.h"
#include "vexo/rtl/formatfloat.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/win/system.h"

namespace vexo {
namespace {

// Returned for unreadable text. Its alpha is 0, so it differs from the opaque "#000001", which is
// 0xFF000001.
constexpr uint32_t kColorTextNotAColor = 1;
constexpr uint32_t kColorTextNone = 0x1FFFFFFF;
constexpr uint32_t kColorTextTransparent = 0x00FFFFFF;
constexpr uint32_t kColorTextOpaque = 0xFF000000;

// The digits are known to be hexadecimal.
uint32_t ColorTextReadHex(std::u16string_view Digits) {
  uint32_t Value = 0;
  for (Char c : Digits)
    Value = Value << 4 | static_cast<uint32_t>(rtl::HexDigitValue(c));
  return Value;
}

// The digits that follow "#".
uint32_t ColorTextFromDigits(std::u16string_view Digits) {
  if (!std::all_of(Digits.begin(), Digits.end(), [](Char c) { return rtl::HexDigitValue(c) >= 0; })) {
    return kColorTextNotAColor;
  }
  // The length decides the form; 0, 4 or 5 digits are no colour.
  switch (Digits.size()) {
    case 3: {
      // Times 17 doubles a hex digit: F gives 15 * 17 = 255, and 8 gives 136, which is 0x88.
      const uint32_t Red = ColorTextReadHex(Digits.substr(0, 1)) * 17;
      const uint32_t Green = ColorTextReadHex(Digits.substr(1, 1)) * 17;
      const uint32_t Blue = ColorTextReadHex(Digits.substr(2, 1)) * 17;
      return kColorTextOpaque | Red << 16 | Green << 8 | Blue;
    }
    case 6:
    case 7:
      // A seventh digit is ignored.
      return kColorTextOpaque | ColorTextReadHex(Digits.substr(0, 6));
    default:
      // The first two of eight digits are the alpha, so "80FF0000" is red at alpha 0x80. Digits
      // past the eighth are ignored.
      return Digits.size() >= 8 ? ColorTextReadHex(Digits.substr(0, 8)) : kColorTextNotAColor;
  }
}

// The binary search needs the table sorted by name, with names in lower case. The result points
// into the table, or is null.
const TColorPair* FindSysColorName(const String& LowerName) {
  const std::span<const TColorPair> Table = HtSysColorNameTable();
  const auto Row =
      std::lower_bound(Table.begin(), Table.end(), LowerName,
                       [](const TColorPair& Pair, const String& Name) { return Pair.Name < Name; });
  return Row != Table.end() && Row->Name == LowerName ? &*Row : nullptr;
}

// The window system gives 0x00BBGGRR.
uint32_t ColorTextFromSysColor(int32_t Index) {
  const uint32_t c = win::GetSysColor(Index);
  // Swaps red and blue and adds full alpha: 0x00CC8844 becomes 0xFF4488CC.
  return kColorTextOpaque | (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF);
}

}  // namespace

uint32_t htmlHextoColor(std::u16string_view s) {
  int32_t SysColor;
  return htmlHextoColorSys(s, SysColor);
}

// SysColor becomes 1 only when the name comes from the system table, and is 0 on every other path.
// Empty text gives opaque black.
uint32_t htmlHextoColorSys(std::u16string_view s, int32_t& SysColor) {
  SysColor = 0;
  if (s.empty()) return kColorTextOpaque;
  if (s == u"transparent") return kColorTextTransparent;
  if (s == u"none") return kColorTextNone;
  if (s.front() == u'#') return ColorTextFromDigits(s.substr(1));
  String Name(s);
  hLower(Name);
  if (const auto* Row = static_cast<const TColorPair*>(HtColorNames->Get(Name))) {
    return kColorTextOpaque | Row->value;
  }
  if (const TColorPair* Row = FindSysColorName(Name)) {
    SysColor = 1;
    return ColorTextFromSysColor(static_cast<int32_t>(Row->value));
  }
  // Text that is no known name may still be digits without "#", such as "ff0000".
  return ColorTextFromDigits(Name);
}

String htmlColortoHex(uint32_t c) {
  return rtl::IntToHex(c & 0xFFFFFF, 6);
}

String htmlColortoStr(uint32_t c) {
  const uint32_t Alpha = c >> 24;
  if (Alpha == 0xFF) return u'#' + htmlColortoHex(c);
  // Alpha is scaled to 0..1 with at most two decimals: 0x80FF0000 gives 128 / 255, written as
  // "rgba(255,0,0,0.5)".
  return u"rgba(" + rtl::IntToStr(c >> 16 & 0xFF) + u',' + rtl::IntToStr(c >> 8 & 0xFF) + u',' +
         rtl::IntToStr(c & 0xFF) + u',' + rtl::FormatFloat(u"0.0#", Alpha / 255.0L) + u')';
}

}  // namespace vexo
