// Escaping of text for HTML text nodes and double-quoted attribute values.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "vexo/core/base/forward.h"
#include "vexo/core/export.h"
#include "vexo/rtl/types.h"

namespace vexo {

using THtmlEncodeTable = std::array<uint8_t, 256>;

namespace detail {

constexpr THtmlEncodeTable MakeHtmlEncodeTable(bool ForAttribute) {
  THtmlEncodeTable table{};
  table['&'] = 4;                    // &amp;
  table['<'] = 3;                    // &lt;
  table['>'] = 3;                    // &gt;
  table[0xA0] = 5;                   // &nbsp;
  if (ForAttribute) table['"'] = 5;  // &quot;
  return table;
}

}  // namespace detail

// The number of characters escaping a character below U+0100 adds. Constant tables, so they need
// no start-up.
inline constexpr THtmlEncodeTable HtmlEncodeTable = detail::MakeHtmlEncodeTable(false);
inline constexpr THtmlEncodeTable HtmlEncodeAttrTable = detail::MakeHtmlEncodeTable(true);

// Text for an HTML text node: "&", "<", ">" and U+00A0 as references, characters above U+00FF that
// have a named reference by that name, a surrogate pair as "&#x" + six upper-case hex digits + ";".
// Everything else, the double quote included, is copied; so is a high surrogate without its low
// partner. Extra, a count of added characters worked out by a caller, is accepted but not trusted:
// the encoder finds what to change itself, so the result never depends on it. The rvalue form hands
// its input back without a copy when nothing needs escaping.
VEXO_CORE_API String HtmlEncode(const String& s, int32_t Extra = -1);
VEXO_CORE_API String HtmlEncode(String&& s, int32_t Extra = -1);
// HtmlEncode(s) appended to Out.
VEXO_CORE_API void HtmlEncodeTo(TFastString& Out, std::u16string_view s);
// Text for a double-quoted attribute value: only '"', "&", "<", ">" and U+00A0 change.
VEXO_CORE_API String HtmlEncodeAttr(const String& s, int32_t Extra = -1);
VEXO_CORE_API String HtmlEncodeAttr(String&& s, int32_t Extra = -1);
// HtmlEncodeAttr(s) appended to Out.
VEXO_CORE_API void HtmlEncodeAttrTo(TFastString& Out, std::u16string_view s);
// The number of characters HtmlEncode adds to s.
VEXO_CORE_API int32_t HtmlEncodeNodeOverhead(const String& s);

}  // namespace vexo
