// Text routines of sysutils.h: 1-based substrings, trimming, case mapping and comparison.
#include "vexo/rtl/sysutils.h"

#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include <algorithm>

namespace vexo::rtl {

namespace {

// Takes in tabs, line breaks and the other control characters below the space, but not U+00A0.
bool SysUtilsIsBlank(Char c) {
  return c <= u' ';
}

int32_t SysUtilsCompareLengths(size_t a, size_t b) {
  return a < b ? -1 : (a > b ? 1 : 0);
}

Char SysUtilsAsciiLower(Char c) {
  return c >= u'A' && c <= u'Z' ? static_cast<Char>(c + 32) : c;
}
Char SysUtilsAsciiUpper(Char c) {
  return c >= u'a' && c <= u'z' ? static_cast<Char>(c - 32) : c;
}

// Maps every code point of `s` with `map`; a surrogate pair is one code point, a lone surrogate stays.
// Case mapping of ASCII letters, which never needs ICU: Upper maps a-z, otherwise A-Z is lowered.
Char SysUtilsMapAscii(Char c, bool Upper) {
  if (Upper) return c >= u'a' && c <= u'z' ? static_cast<Char>(c - (u'a' - u'A')) : c;
  return c >= u'A' && c <= u'Z' ? static_cast<Char>(c + (u'a' - u'A')) : c;
}

String SysUtilsMapCodePoints(std::u16string_view s, UChar32 (*map)(UChar32), bool Upper) {
  String result;
  result.reserve(s.size());
  const int32_t length = static_cast<int32_t>(s.size());
  for (int32_t i = 0; i < length;) {
    // No half of a surrogate pair is below 0x80, so an ASCII unit can be handled without looking
    // at its neighbours.
    if (s[i] < 0x80) {
      result.push_back(SysUtilsMapAscii(s[i++], Upper));
      continue;
    }
    UChar32 c;
    // Advances i by one unit or, for a pair, by two. A lone surrogate comes back as itself.
    U16_NEXT(s.data(), i, length, c);
    const UChar32 mapped = map(c);
    if (U_IS_BMP(mapped)) {
      result.push_back(static_cast<Char>(mapped));
    } else {
      result.push_back(static_cast<Char>(U16_LEAD(mapped)));
      result.push_back(static_cast<Char>(U16_TRAIL(mapped)));
    }
  }
  return result;
}

}  // namespace

// An index below 1 counts as 1 without shortening count: index -2 with count 2 on "abcd" gives
// "ab". Comparing count with the units left, instead of adding it to start, avoids overflow for a
// huge count.
String Copy(std::u16string_view s, int64_t index, int64_t count) {
  const int64_t start = std::max<int64_t>(index, 1) - 1;
  const int64_t length = static_cast<int64_t>(s.size());
  if (start >= length || count <= 0) return String();
  return String(s.substr(start, std::min(count, length - start)));
}

// Both offset and result are 1-based from the start of s: looking for "b" in "abcb" from offset 3
// gives 4. An empty sub or an offset outside s gives 0, the same as not found.
int32_t Pos(std::u16string_view sub, std::u16string_view s, int32_t offset) {
  if (sub.empty() || offset < 1 || static_cast<size_t>(offset) > s.size()) return 0;
  const size_t found = s.find(sub, offset - 1);
  return found == std::u16string_view::npos ? 0 : static_cast<int32_t>(found) + 1;
}

// Unlike Copy, an index outside the string changes nothing. Index 3 with count 9 on five units
// removes the last three.
void Delete(String& s, int64_t index, int64_t count) {
  const int64_t length = static_cast<int64_t>(s.size());
  if (index < 1 || index > length || count <= 0) return;
  s.erase(index - 1, std::min(count, length - index + 1));
}

void Insert(std::u16string_view source, String& s, int64_t index) {
  // An index out of range is moved to the nearer end, so index 9 on "abc" appends.
  const int64_t at = std::clamp<int64_t>(index, 1, static_cast<int64_t>(s.size()) + 1) - 1;
  s.insert(at, source);
}

String Trim(std::u16string_view s) {
  // The temporary string from TrimRight lives until the full expression ends, so the view TrimLeft
  // reads stays valid.
  return TrimLeft(TrimRight(s));
}

String TrimLeft(std::u16string_view s) {
  const auto first = std::find_if_not(s.begin(), s.end(), SysUtilsIsBlank);
  return String(first, s.end());
}

String TrimRight(std::u16string_view s) {
  // base() points just past the last non-blank unit, or to the beginning when all are blank, which
  // gives an empty string.
  const auto last = std::find_if_not(s.rbegin(), s.rend(), SysUtilsIsBlank).base();
  return String(s.begin(), last);
}

String StringOfChar(Char c, int32_t count) {
  // The test keeps a negative count from turning into a huge unsigned length.
  return count > 0 ? String(count, c) : String();
}

String LowerCase(std::u16string_view s) {
  String result(s);
  std::transform(result.begin(), result.end(), result.begin(), SysUtilsAsciiLower);
  return result;
}

String UpperCase(std::u16string_view s) {
  String result(s);
  std::transform(result.begin(), result.end(), result.begin(), SysUtilsAsciiUpper);
  return result;
}

int32_t CompareText(std::u16string_view a, std::u16string_view b) {
  const size_t common = std::min(a.size(), b.size());
  for (size_t i = 0; i < common; ++i) {
    // Folding to upper case decides where the characters between Z and a sort: "a" against "_"
    // gives 65 - 95 = -30, so the letter comes first.
    const int32_t difference = SysUtilsAsciiUpper(a[i]) - SysUtilsAsciiUpper(b[i]);
    if (difference != 0) return difference;
  }
  return SysUtilsCompareLengths(a.size(), b.size());
}

bool SameText(std::u16string_view a, std::u16string_view b) {
  // ASCII folding keeps the length, so unequal lengths settle the answer without a scan.
  return a.size() == b.size() && CompareText(a, b) == 0;
}

// Orders by UTF-16 unit, not code point, so surrogate pairs sort below U+E000 to U+FFFF. When one
// string is a prefix of the other, the shorter comes first.
int32_t CompareStr(std::u16string_view a, std::u16string_view b) {
  const auto [ia, ib] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
  if (ia != a.end() && ib != b.end()) return static_cast<int32_t>(*ia) - static_cast<int32_t>(*ib);
  return SysUtilsCompareLengths(a.size(), b.size());
}

String AnsiLowerCase(std::u16string_view s) {
  return SysUtilsMapCodePoints(s, u_tolower, false);
}

String AnsiUpperCase(std::u16string_view s) {
  return SysUtilsMapCodePoints(s, u_toupper, true);
}

int32_t AnsiCompareText(std::u16string_view a, std::u16string_view b) {
  // Folding to lower case puts "_" (95) before "a" (97), the opposite of CompareText, so lists
  // sorted by one should not be searched with the other.
  return CompareStr(AnsiLowerCase(a), AnsiLowerCase(b));
}

bool AnsiSameText(std::u16string_view a, std::u16string_view b) {
  return AnsiCompareText(a, b) == 0;
}

}  // namespace vexo::rtl
