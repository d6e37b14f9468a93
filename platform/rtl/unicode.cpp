#include "vexo/rtl/unicode.h"

#include <algorithm>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "vexo/rtl/characters.h"

namespace vexo::rtl {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one code point at bytes[i]; returns its length, 0 when ill-formed.
size_t DecodeUtf8At(std::string_view bytes, size_t i, char32_t& cp) {
  const auto b0 = static_cast<uint8_t>(bytes[i]);
  if (b0 < 0x80) {
    cp = b0;
    return 1;
  }
  size_t len;
  char32_t min;
  if ((b0 & 0xE0) == 0xC0) {
    len = 2, cp = b0 & 0x1F, min = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    len = 3, cp = b0 & 0x0F, min = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    len = 4, cp = b0 & 0x07, min = 0x10000;
  } else {
    return 0;
  }
  if (i + len > bytes.size()) return 0;
  for (size_t k = 1; k < len; ++k) {
    const auto b = static_cast<uint8_t>(bytes[i + k]);
    if ((b & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (b & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || IsSurrogate(cp)) return 0;
  return len;
}

// Widens the run of ASCII bytes at bytes[i] to out, 16 at a time; gives how many it took.
size_t WidenAsciiRun([[maybe_unused]] std::string_view bytes, [[maybe_unused]] size_t i,
                     [[maybe_unused]] Char* out) {
  size_t taken = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  for (; i + taken + 16 <= bytes.size(); taken += 16) {
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes.data() + i + taken));
    if (_mm_movemask_epi8(chunk) != 0) break;
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + taken), _mm_unpacklo_epi8(chunk, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + taken + 8), _mm_unpackhi_epi8(chunk, zero));
  }
#endif
  return taken;
}

// Appends the run of ASCII units at s[i] to out as bytes, 16 at a time; gives how many it took.
// The string grows a window at a time, so a text with many short runs is not filled over and over.
size_t AppendAsciiRun([[maybe_unused]] std::string& out, [[maybe_unused]] std::u16string_view s,
                      [[maybe_unused]] size_t i) {
  size_t taken = 0;
#if defined(__SSE2__)
  constexpr size_t kWindow = 1024;
  const __m128i nonAscii = _mm_set1_epi16(static_cast<short>(0xFF80));
  const __m128i zero = _mm_setzero_si128();
  while (s.size() - i - taken >= 16) {
    const size_t at = out.size();
    const size_t window = std::min(kWindow, (s.size() - i - taken) & ~size_t{15});
    out.resize(at + window);
    size_t run = 0;
    for (; run < window; run += 16) {
      const Char* units = s.data() + i + taken + run;
      const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units));
      const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + 8));
      const __m128i ascii = _mm_cmpeq_epi16(_mm_and_si128(_mm_or_si128(low, high), nonAscii), zero);
      if (_mm_movemask_epi8(ascii) != 0xFFFF) break;
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out.data() + at + run), _mm_packus_epi16(low, high));
    }
    out.resize(at + run);
    taken += run;
    if (run < window) break;
  }
#endif
  return taken;
}

}  // namespace

std::string UTF8Encode(std::u16string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    // ASCII, most of most texts, needs no encoding.
    i += AppendAsciiRun(out, s, i);
    if (i == s.size()) break;
    char32_t cp = s[i];
    if (StartsSurrogatePair(s, i)) {
      cp = CombineSurrogates(cp, s[i + 1]);
      ++i;
    } else if (IsSurrogate(cp)) {
      cp = kReplacement;
    }
    AppendUTF8(out, cp);
  }
  return out;
}

// No sequence gives more units than it has bytes, so the text is written into room of the byte
// count and cut to size at the end.
String UTF8Decode(std::string_view bytes) {
  String out(bytes.size(), u'\0');
  Char* o = out.data();
  for (size_t i = 0; i < bytes.size();) {
    // ASCII, most of most texts, needs no decoding.
    const size_t run = WidenAsciiRun(bytes, i, o);
    i += run;
    o += run;
    if (i == bytes.size()) break;
    if (static_cast<unsigned char>(bytes[i]) < 0x80) {
      *o++ = static_cast<Char>(bytes[i++]);
      continue;
    }
    char32_t cp;
    const size_t len = DecodeUtf8At(bytes, i, cp);
    if (len == 0) {
      o = WriteUTF16(o, kReplacement);
      ++i;
    } else {
      o = WriteUTF16(o, cp);
      i += len;
    }
  }
  out.resize(static_cast<size_t>(o - out.data()));
  return out;
}

bool IsValidUTF8(std::string_view bytes) {
  for (size_t i = 0; i < bytes.size();) {
    char32_t cp;
    const size_t len = DecodeUtf8At(bytes, i, cp);
    if (len == 0) return false;
    i += len;
  }
  return true;
}

}  // namespace vexo::rtl
