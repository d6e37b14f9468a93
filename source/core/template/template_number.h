// Whether a template value converts to a number.
#pragma once

#include <string_view>

#include "vexo/rtl/sysutils.h"
#include "vexo/rtl/types.h"

namespace vexo::detail {

// True when iStrtoFloat reads s as a number, false where it answers 0 for a failure: s starts
// with a sign, a point or a digit and converts with its first "," read as the point.
inline bool TemplateReadsAsNumber(std::u16string_view s) {
  if (s.empty()) return false;
  const Char First = s[0];
  if (First != u'+' && First != u'-' && First != u'.' && !(First >= u'0' && First <= u'9')) return false;
  String Text(s);
  if (const size_t Comma = Text.find(u','); Comma != String::npos) Text[Comma] = u'.';
  long double Value;
  return rtl::TryStrToFloat(Text, Value);
}

}  // namespace vexo::detail
