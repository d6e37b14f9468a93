#include "vexo/core/base/fast_raw_string.h"

namespace vexo {
namespace {

constexpr char32_t kRawStringReplacement = 0xFFFD;

bool RawStringIsHighSurrogate(char16_t c) {
  return c >= 0xD800 && c <= 0xDBFF;
}
bool RawStringIsLowSurrogate(char16_t c) {
  return c >= 0xDC00 && c <= 0xDFFF;
}

char32_t RawStringCombinePair(char16_t high, char16_t low) {
  return ((char32_t{high} - 0xD7C0) << 10) + (char32_t{low} ^ 0xDC00);
}

// Writes a code point below U+110000 and returns the end of what was written.
char* RawStringWriteUtf8(char* out, char32_t cp) {
  if (cp < 0x80) {
    *out++ = static_cast<char>(cp);
  } else if (cp < 0x800) {
    *out++ = static_cast<char>(0xC0 | (cp >> 6));
    *out++ = static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    *out++ = static_cast<char>(0xE0 | (cp >> 12));
    *out++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    *out++ = static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    *out++ = static_cast<char>(0xF0 | (cp >> 18));
    *out++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    *out++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    *out++ = static_cast<char>(0x80 | (cp & 0x3F));
  }
  return out;
}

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
    if (RawStringIsHighSurrogate(a) && lastUnit) break;  // a pair cut off at the end
    char32_t cp = a;
    ++i;
    if (RawStringIsHighSurrogate(a)) {
      cp = RawStringIsLowSurrogate(s[i]) ? RawStringCombinePair(a, s[i++]) : kRawStringReplacement;
    } else if (RawStringIsLowSurrogate(a)) {
      cp = !lastUnit && RawStringIsHighSurrogate(s[i]) ? RawStringCombinePair(s[i++], a)
                                                       : kRawStringReplacement;
    }
    out = RawStringWriteUtf8(out, cp);
  }
  Last->Len += static_cast<int32_t>(out - start);
  return *this;
}

}  // namespace vexo
