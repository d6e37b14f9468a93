#include "vexo/core/html/html_charset.h"

#include <array>
#include <string>

#include "vexo/rtl/codepages.h"
#include "vexo/rtl/sysutils.h"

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

enum class TCharsetWalk { Valid, Broken, Ends };

// Checks the sequence whose lead byte is at Bytes[i]; on Valid, i moves behind it.
TCharsetWalk CharsetReadSequence(std::string_view Bytes, size_t& i) {
  const uint8_t lead = static_cast<uint8_t>(Bytes[i]);
  const TCharsetLead rule = CharsetLeadOf(lead);
  if (rule.Follow < 0) return TCharsetWalk::Ends;
  const size_t length = 2 + static_cast<size_t>(rule.Follow);
  const bool twoByte = rule.Follow == 0;
  if (i + 1 >= Bytes.size()) return twoByte ? TCharsetWalk::Broken : TCharsetWalk::Ends;
  const uint8_t second = static_cast<uint8_t>(Bytes[i + 1]);
  // A broken two-byte sequence rules UTF-8 out; a broken longer one only ends the walk.
  if (second < rule.Low || second > rule.High) return twoByte ? TCharsetWalk::Broken : TCharsetWalk::Ends;
  for (size_t k = 2; k < length; ++k) {
    if (i + k >= Bytes.size() || !CharsetIsContinuation(static_cast<uint8_t>(Bytes[i + k])))
      return TCharsetWalk::Ends;
  }
  i += length;
  return TCharsetWalk::Valid;
}

bool CharsetIsUtf8Bytes(std::string_view Bytes) {
  bool sawSequence = false;
  for (size_t i = 0; i < Bytes.size();) {
    const uint8_t b = static_cast<uint8_t>(Bytes[i]);
    if (b == 0) break;
    if (b < 0x80) {
      ++i;
      continue;
    }
    if (b == 0xC0 || b == 0xC1) return false;
    const TCharsetWalk walk = CharsetReadSequence(Bytes, i);
    if (walk == TCharsetWalk::Broken) return false;
    if (walk == TCharsetWalk::Ends) break;
    sawSequence = true;
  }
  return sawSequence;
}

uint32_t CharsetWindowsPage(std::u16string_view Charset, size_t NumberAt) {
  int32_t number = 0;
  if (!rtl::TryStrToInt(Charset.substr(NumberAt, 4), number) || number < 0) return 0;
  return static_cast<uint32_t>(number);
}

}  // namespace

bool IsUTF8(std::u16string_view p) {
  if (p.empty()) return false;
  return CharsetIsUtf8Bytes(rtl::StringToBytes(p, rtl::CP_ACP));
}

int32_t Utf8ByteOrderMarkLength(std::u16string_view s) {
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
