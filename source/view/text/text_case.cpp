#include "view/text/text_case.h"

#include <unicode/ubrk.h>
#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include <memory>
#include <string_view>

#include "vexo/rtl/characters.h"
#include "vexo/rtl/sysutils.h"

namespace vexo {

namespace {

using TCaseMap = String (*)(std::u16string_view);

// The text through Map, one code point for one: a code point whose mapping would change the
// length in UTF-16 units keeps its character.
String MapKeepingLength(const String& s, TCaseMap Map) {
  String whole = Map(s);
  if (whole.size() == s.size()) return whole;
  String result;
  result.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    const size_t length = rtl::CodePointLength(s, i);
    const std::u16string_view one(s.data() + i, length);
    const String mapped = Map(one);
    result += mapped.size() == length ? std::u16string_view(mapped) : one;
    i += length;
  }
  return result;
}

}  // namespace

String LowerCaseKeepingLength(const String& s) {
  return MapKeepingLength(s, rtl::AnsiLowerCase);
}

String UpperCaseKeepingLength(const String& s) {
  return MapKeepingLength(s, rtl::AnsiUpperCase);
}

// Words are the spans between ICU's word boundaries that hold letters or numbers; the character
// before the text takes part, so that text continuing a word is not capitalized.
String CapitalizedKeepingLength(const String& s, char16_t Before) {
  const String context = Before ? String(1, Before) + s : s;
  const int32_t offset = Before ? 1 : 0;
  const auto length = static_cast<int32_t>(context.size());
  UErrorCode status = U_ZERO_ERROR;
  const std::unique_ptr<UBreakIterator, decltype(&ubrk_close)> words(
      ubrk_open(UBRK_WORD, "", context.data(), length, &status), &ubrk_close);
  if (U_FAILURE(status)) return s;
  String result = s;
  for (int32_t k = ubrk_first(words.get()); k != UBRK_DONE && k < length; k = ubrk_next(words.get())) {
    if (k < offset) continue;
    int32_t next = k;
    UChar32 c = 0;
    U16_NEXT(context.data(), next, length, c);
    const UChar32 title = u_totitle(c);
    if (title == c || U16_LENGTH(title) != next - k) continue;
    int32_t at = k - offset;
    U16_APPEND_UNSAFE(result.data(), at, title);
  }
  return result;
}

String CaseTransformed(const String& s, TCSSTextTransform Transform, char16_t Before) {
  switch (Transform) {
    case cttLowerCase:
      return LowerCaseKeepingLength(s);
    case cttUpperCase:
      return UpperCaseKeepingLength(s);
    case cttCapitalize:
      return CapitalizedKeepingLength(s, Before);
    default:
      return s;
  }
}

}  // namespace vexo
