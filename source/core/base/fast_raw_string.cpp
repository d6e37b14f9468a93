#include "vexo/core/base/fast_raw_string.h"

#include "vexo/rtl/characters.h"
#include "vexo/rtl/unicode.h"

namespace vexo {
namespace {

constexpr char32_t kRawStringReplacement = 0xFFFD;

}  // namespace

TFastRawString& TFastRawString::AddUTF8(std::u16string_view s) {
  if (s.empty()) return *this;
  // Three bytes per unit always suffice: a pair takes four bytes for two units, a lone
  // surrogate three (U+FFFD) for one.
  char* const start = Room(3 * static_cast<int64_t>(s.size()));
  char* out = start;
  const size_t n = s.size();
  size_t i = 0;
  while (i < n) {
    const char16_t a = s[i];
    if (a < 0x80 && i + 1 < n && s[i + 1] < 0x80) {
      out[0] = static_cast<char>(a);
      out[1] = static_cast<char>(s[i + 1]);
      out += 2;
      i += 2;
      continue;
    }
    const bool lastUnit = i + 1 == n;
    if (rtl::IsHighSurrogate(a) && lastUnit) break;  // a pair cut off at the end
    char32_t cp = a;
    ++i;
    if (rtl::IsHighSurrogate(a)) {
      cp = rtl::IsLowSurrogate(s[i]) ? rtl::CombineSurrogates(a, s[i++]) : kRawStringReplacement;
    } else if (rtl::IsLowSurrogate(a)) {
      cp =
          !lastUnit && rtl::IsHighSurrogate(s[i]) ? rtl::CombineSurrogates(s[i++], a) : kRawStringReplacement;
    }
    out = rtl::WriteUTF8(out, cp);
  }
  Last->Len += static_cast<int32_t>(out - start);
  return *this;
}

}  // namespace vexo
