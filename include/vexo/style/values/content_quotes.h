// Quote marks in generated content. The "content" value keeps one marker character per quote
// keyword; the marks themselves are known only in document order, where the nesting depth of the
// quotes before them and the "quotes" pairs of the element that shows them decide each one.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "vexo/core/export.h"
#include "vexo/rtl/types.h"

namespace vexo {

// Private-use characters that stand for open-quote, close-quote, no-open-quote and
// no-close-quote until they are resolved.
inline constexpr Char kOpenQuoteMark = u'\uE000';
inline constexpr Char kCloseQuoteMark = u'\uE001';
inline constexpr Char kNoOpenQuoteMark = u'\uE002';
inline constexpr Char kNoCloseQuoteMark = u'\uE003';

// The "quotes" value: open and close mark of each level, outermost first. Empty for none.
using TQuotePairs = std::vector<String>;

// The marker of a content keyword ("open-quote", ...); 0 when the keyword names none.
VEXO_CORE_API Char QuoteMarker(std::u16string_view Keyword);
VEXO_CORE_API bool HasQuoteMarkers(std::u16string_view Content);
// Content with each marker replaced by its mark. Quotes null means the initial marks. Depth is
// the number of quotes open before the content, and after it on return; a close-quote with none
// open shows nothing and leaves the depth at 0.
VEXO_CORE_API String ResolveQuoteMarkers(std::u16string_view Content, const TQuotePairs* Quotes,
                                         int32_t& Depth);

}  // namespace vexo
