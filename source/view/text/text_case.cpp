#include "view/text/text_case.h"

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

String CaseTransformed(const String& s, TCSSTextTransform Transform) {
  switch (Transform) {
    case cttLowerCase:
      return LowerCaseKeepingLength(s);
    case cttUpperCase:
      return UpperCaseKeepingLength(s);
    default:
      return s;
  }
}

}  // namespace vexo
