/*
 * Joins a base URL with a relative reference, and escapes or unescapes URL text. CombineUrl works
 * on slices of the base found by the scheme and authority helpers, and copies the relative part as
 * it stands, without resolving dot segments. HtEncodeUrl turns text into UTF-8 escapes taken from
 * the shared table, so InitializeUtils must have run before it. HTTPDecode needs no table and
 * works on single code units.
 */
#include "vexo/core/base/urls.h"

#include "core/base/utils_tables.h"
#include "vexo/rtl/characters.h"
#include "vexo/rtl/unicode.h"

namespace vexo {
namespace {

bool UrlIsSchemeChar(Char c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'+' ||
         c == u'-' || c == u'.';
}

// Length of the scheme when `url` starts with "scheme://", else 0.
size_t UrlSchemeLength(std::u16string_view url) {
  const size_t colon = url.find(u':');
  // A colon at index 0 would mean an empty scheme. This test also ensures that url[0] exists
  // below.
  if (colon == 0 || colon == url.npos || !url.substr(colon).starts_with(u"://")) return 0;
  const Char first = url[0];
  if (!((first >= u'a' && first <= u'z') || (first >= u'A' && first <= u'Z'))) return 0;
  for (size_t i = 1; i < colon; ++i) {
    if (!UrlIsSchemeChar(url[i])) return 0;
  }
  return colon;
}

// Where the host starts: after "scheme://", else 0.
size_t UrlAuthorityStart(std::u16string_view url) {
  const size_t scheme = UrlSchemeLength(url);
  return scheme ? scheme + 3 : 0;
}

// Characters kept as they are. "/", ":", "?" and "%" are not among them, so a whole URL passed to
// HtEncodeUrl loses its structure and existing escapes are escaped again.
bool UrlIsSafeChar(Char c) {
  if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9')) return true;
  return std::u16string_view(u"!()*-.\\_~").find(c) != std::u16string_view::npos;
}

void UrlAppendEscape(String& out, const detail::TUrlEscape& escape) {
  out.append(escape.data(), escape.size());
}

// The UTF-8 bytes of a code point, each as "%xx".
void UrlAppendUtf8(String& out, const std::array<detail::TUrlEscape, 256>& escapes, char32_t cp) {
  // Four bytes hold the longest UTF-8 sequence of a code point.
  char bytes[4];
  const char* end = rtl::WriteUTF8(bytes, cp);
  // The cast keeps bytes from 0x80 up from becoming negative indexes where char is signed.
  for (const char* p = bytes; p != end; ++p)
    UrlAppendEscape(out, escapes[static_cast<uint8_t>(*p)]);
}

}  // namespace

String CombineUrl(const String& base, const String& relative) {
  const std::u16string_view baseView = base;
  // The base's query and fragment never take part, except that a fragment keeps the query.
  const std::u16string_view basePath = baseView.substr(0, baseView.find_first_of(u"?#"));
  if (relative.starts_with(u"//")) {
    const size_t scheme = UrlSchemeLength(baseView);
    return (scheme ? String(baseView.substr(0, scheme + 1)) : String(u"http:")) + relative;
  }
  if (relative.starts_with(u'/')) {
    // Searching from the host on steps over the slashes of "://". If the base has no path, slash
    // is npos and the whole of basePath is kept.
    const size_t slash = basePath.find(u'/', UrlAuthorityStart(basePath));
    return String(basePath.substr(0, slash)) + relative;
  }
  if (relative.starts_with(u'#')) return String(baseView.substr(0, baseView.find(u'#'))) + relative;
  if (relative.starts_with(u'?')) return String(basePath) + relative;
  const size_t authority = UrlAuthorityStart(basePath);
  const size_t lastSlash = basePath.rfind(u'/');
  if (authority && (lastSlash == basePath.npos || lastSlash < authority)) {
    return String(basePath) + u'/' + relative;
  }
  return String(basePath.substr(0, lastSlash == basePath.npos ? basePath.size() : lastSlash + 1)) + relative;
}

String HtEncodeUrl(std::u16string_view s) {
  const auto& escapes = detail::UrlEscapes();
  String result;
  result.reserve(s.size() * 3);
  for (size_t i = 0; i < s.size(); ++i) {
    const Char c = s[i];
    if (UrlIsSafeChar(c)) {
      result += c;
    } else if (c == u' ') {
      result += u'+';
    } else if (c < 0x80) {
      UrlAppendEscape(result, escapes[c]);
    } else if (rtl::StartsSurrogatePair(s, i)) {
      // A pair is one code point, so both units are encoded together and the second is skipped.
      UrlAppendUtf8(result, escapes, rtl::CombineSurrogates(c, s[i + 1]));
      ++i;
    } else if (rtl::IsSurrogate(c)) {
      // A lone surrogate has no UTF-8 form; the replacement character is written instead, as
      // "%ef%bf%bd".
      UrlAppendUtf8(result, escapes, 0xFFFD);
    } else {
      UrlAppendUtf8(result, escapes, c);
    }
  }
  return result;
}

String HTTPDecode(std::u16string_view s) {
  String result;
  result.reserve(s.size());
  // Decoding stops at the first U+0000 in the input. "+" is copied, not turned into a space.
  for (size_t i = 0; i < s.size() && s[i] != 0; ++i) {
    const Char c = s[i];
    if (c == u'%' && i + 1 < s.size() && s[i + 1] == u'%') {
      result += u'%';
      ++i;
    } else if (c == u'%' && i + 2 < s.size() && rtl::HexDigitValue(s[i + 1]) >= 0 &&
               rtl::HexDigitValue(s[i + 2]) >= 0) {
      // Each escape yields one unit from 0 to 0xFF, and UTF-8 sequences are not joined: "%C3%A9"
      // gives U+00C3 and U+00A9.
      result += static_cast<Char>(rtl::HexDigitValue(s[i + 1]) << 4 | rtl::HexDigitValue(s[i + 2]));
      i += 2;
    } else {
      result += c;
    }
  }
  return result;
}

}  // namespace vexo
