#include "vexo/core/html/html_charset.h"

#include <algorithm>
#include <array>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "vexo/rtl/characters.h"
#include "vexo/rtl/codepages.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/rtl/unicode.h"

namespace vexo {
namespace {

// The UTF-8 byte-order mark EF BB BF as code page 1251 reads it.
constexpr std::u16string_view kCharsetBom1251 = u"\u043F\u00BB\u0457";
constexpr std::string_view kCharsetBomBytes = "\xEF\xBB\xBF";

bool CharsetIsContinuation(uint8_t b) {
  return b >= 0x80 && b <= 0xBF;
}

// The range the byte after a lead byte must lie in, and how many more continuation bytes follow;
// a lead byte that starts no sequence has Follow 0.
struct TCharsetLead {
  uint8_t Low;
  uint8_t High;
  int Follow;
};

TCharsetLead CharsetLeadOf(uint8_t b) {
  if (b >= 0xC2 && b <= 0xDF) return {0x80, 0xBF, 0};
  if (b == 0xE0) return {0xA0, 0xBF, 1};
  if (b == 0xED) return {0x80, 0x9F, 1};
  if (b >= 0xE1 && b <= 0xEF) return {0x80, 0xBF, 1};
  if (b == 0xF0) return {0x90, 0xBF, 2};
  if (b >= 0xF1 && b <= 0xF3) return {0x80, 0xBF, 2};
  if (b == 0xF4) return {0x80, 0x8F, 2};
  return {0, 0, -1};
}

// The end of the run of ASCII characters other than U+0000 that starts at From; whole pages of
// ASCII are common, so the run is scanned 16 characters at a time.
size_t CharsetAsciiRunEnd(std::u16string_view Text, size_t From) {
  size_t i = From;
#if defined(__SSE2__)
  const __m128i notAscii = _mm_set1_epi16(static_cast<short>(0xFF80));
  const __m128i zero = _mm_setzero_si128();
  for (; i + 16 <= Text.size(); i += 16) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Text.data() + i));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Text.data() + i + 8));
    const __m128i outside = _mm_and_si128(_mm_or_si128(a, b), notAscii);
    const __m128i zeros = _mm_or_si128(_mm_cmpeq_epi16(a, zero), _mm_cmpeq_epi16(b, zero));
    if (_mm_movemask_epi8(_mm_cmpeq_epi16(outside, zero)) != 0xFFFF || _mm_movemask_epi8(zeros) != 0) break;
  }
#endif
  while (i < Text.size() && Text[i] != 0 && Text[i] < 0x80)
    ++i;
  return i;
}

// The bytes the system ANSI code page makes of a text, encoded a few characters at a time as the
// walk asks for them: a walk mostly ends at the first character outside ASCII, and the rest of the
// text is then never encoded. Every supported page writes U+0001..U+007F as the same bytes.
class TCharsetAnsiBytes {
 public:
  explicit TCharsetAnsiBytes(std::u16string_view Text) : fText(Text) {}

  // Steps over ASCII characters other than U+0000 that are not encoded yet.
  void SkipAscii() {
    if (fNext == fBytes.size()) fChar = CharsetAsciiRunEnd(fText, fChar);
  }
  // The byte Ahead places after the current one; -1 past the end of the text.
  int Peek(size_t Ahead) {
    while (fNext + Ahead >= fBytes.size()) {
      if (!EncodeMore()) return -1;
    }
    return static_cast<uint8_t>(fBytes[fNext + Ahead]);
  }
  void Skip(size_t Count) { fNext += Count; }

 private:
  // Characters encoded at once; a surrogate pair is never split.
  static constexpr size_t kChunk = 16;

  bool EncodeMore() {
    if (fChar >= fText.size()) return false;
    size_t end = std::min(fText.size(), fChar + kChunk);
    if (end < fText.size() && rtl::IsHighSurrogate(fText[end - 1])) ++end;
    fBytes.erase(0, fNext);
    fNext = 0;
    fBytes += rtl::StringToBytes(fText.substr(fChar, end - fChar), rtl::CP_ACP);
    fChar = end;
    return true;
  }

  std::u16string_view fText;
  size_t fChar = 0;  // the first character not encoded yet
  std::string fBytes;
  size_t fNext = 0;  // the first byte of fBytes not walked yet
};

enum class TCharsetWalk { Valid, Broken, Ends };

// Checks the sequence whose lead byte is the current one; on Valid, the walk moves behind it.
TCharsetWalk CharsetReadSequence(TCharsetAnsiBytes& Bytes, uint8_t Lead) {
  const TCharsetLead rule = CharsetLeadOf(Lead);
  if (rule.Follow < 0) return TCharsetWalk::Ends;
  const size_t length = 2 + static_cast<size_t>(rule.Follow);
  const bool twoByte = rule.Follow == 0;
  const int second = Bytes.Peek(1);
  // A broken two-byte sequence rules UTF-8 out; a broken longer one only ends the walk.
  if (second < rule.Low || second > rule.High) return twoByte ? TCharsetWalk::Broken : TCharsetWalk::Ends;
  for (size_t k = 2; k < length; ++k) {
    const int next = Bytes.Peek(k);
    if (next < 0 || !CharsetIsContinuation(static_cast<uint8_t>(next))) return TCharsetWalk::Ends;
  }
  Bytes.Skip(length);
  return TCharsetWalk::Valid;
}

uint32_t CharsetWindowsPage(std::u16string_view Charset, size_t NumberAt) {
  int32_t number = 0;
  if (!rtl::TryStrToInt(Charset.substr(NumberAt, 4), number) || number < 0) return 0;
  return static_cast<uint32_t>(number);
}

}  // namespace

bool IsUTF8(std::u16string_view p) {
  TCharsetAnsiBytes bytes(p);
  bool sawSequence = false;
  for (;;) {
    bytes.SkipAscii();
    const int b = bytes.Peek(0);
    if (b <= 0) break;
    if (b < 0x80) {
      bytes.Skip(1);
      continue;
    }
    if (b == 0xC0 || b == 0xC1) return false;
    const TCharsetWalk walk = CharsetReadSequence(bytes, static_cast<uint8_t>(b));
    if (walk == TCharsetWalk::Broken) return false;
    if (walk == TCharsetWalk::Ends) break;
    sawSequence = true;
  }
  return sawSequence;
}

bool IsUTF8Bytes(std::string_view Bytes) {
  const bool outsideAscii =
      std::ranges::any_of(Bytes, [](char b) { return static_cast<uint8_t>(b) >= 0x80; });
  return outsideAscii && rtl::IsValidUTF8(Bytes);
}

int32_t Utf8ByteOrderMarkLength(std::u16string_view s) {
  // The mark read in any supported page starts outside ASCII.
  if (s.empty() || s[0] < 0x80) return 0;
  if (s.size() > kCharsetBom1251.size() && s.starts_with(kCharsetBom1251))
    return static_cast<int32_t>(kCharsetBom1251.size());
  const String ansiBom = rtl::BytesToString(kCharsetBomBytes, rtl::CP_ACP);
  if (s.size() > ansiBom.size() && s.starts_with(ansiBom)) return static_cast<int32_t>(ansiBom.size());
  return 0;
}

uint32_t MetaCharsetCodePage(std::u16string_view Charset) {
  struct TNamedPage {
    std::u16string_view Name;
    uint32_t CodePage;
  };
  // "iso-8859-1" comes first, so "iso-8859-15" (and "-10" .. "-16") give 1252 as well.
  static constexpr std::array<TNamedPage, 4> kPages = {{
      {u"iso-8859-1", 1252},
      {u"iso-8859-2", 28592},
      {u"iso-8859-9", 1254},
      {u"koi8", 20866},
  }};
  for (const TNamedPage& page : kPages) {
    if (Charset.find(page.Name) != std::u16string_view::npos) return page.CodePage;
  }
  constexpr std::u16string_view kWindows = u"windows-";
  if (const size_t at = Charset.find(kWindows); at != std::u16string_view::npos)
    return CharsetWindowsPage(Charset, at + kWindows.size());
  if (Charset.find(u"gb2312") != std::u16string_view::npos) return 936;
  return 0;
}

uint32_t DeclaredMetaCodePage(std::string_view Bytes) {
  constexpr size_t kPrescanBytes = 1024;
  std::string head(Bytes.substr(0, kPrescanBytes));
  std::ranges::transform(head, head.begin(),
                         [](char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; });
  for (size_t meta = head.find("<meta"); meta != std::string::npos; meta = head.find("<meta", meta + 1)) {
    const std::string_view tag = std::string_view(head).substr(meta, head.find('>', meta) - meta);
    size_t at = tag.find("charset");
    if (at == std::string_view::npos) continue;
    at = tag.find_first_not_of(" \t\r\n=\"'", at + 7);
    const size_t end = std::min(tag.find_first_of(" \t\r\n;\"'/", at), tag.size());
    if (at >= end) continue;
    const String name = rtl::UTF8Decode(tag.substr(at, end - at));
    return name.find(u"utf-8") != String::npos ? 0 : MetaCharsetCodePage(name);
  }
  return 0;
}

bool ReDecodeAnsiText(String& s, THtmlEncoding Encoding, uint32_t CodePage) {
  uint32_t target;
  switch (Encoding) {
    case heUTF8:
      target = rtl::CP_UTF8;
      break;
    case heANSI:
      target = CodePage;
      break;
    default:
      return false;
  }
  if (!rtl::IsCodePageSupported(target)) return false;
  const std::string bytes = rtl::StringToBytes(s, rtl::CP_ACP);
  // A character the ANSI page lacks would come back as "?": such a text was never read from bytes.
  if (rtl::BytesToString(bytes, rtl::CP_ACP) != s) return false;
  s = rtl::BytesToString(bytes, target);
  return true;
}

}  // namespace vexo
