// Quote markers of generated content and their resolution by nesting depth.
#include "vexo/style/values/content_quotes.h"

#include <algorithm>

#include "vexo/rtl/sysutils.h"

namespace vexo {

namespace {

// The marks of "quotes: auto" for text without a language.
const TQuotePairs& InitialQuotes() {
  static const TQuotePairs kPairs{u"\u201C", u"\u201D", u"\u2018", u"\u2019"};
  return kPairs;
}

// The open (Close false) or close mark of the level Depth, the deepest pair serving all deeper
// levels.
String QuoteAt(const TQuotePairs& Pairs, int32_t Depth, bool Close) {
  const size_t levels = Pairs.size() / 2;
  if (levels == 0) return {};
  const size_t level = std::min(static_cast<size_t>(Depth), levels - 1);
  return Pairs[level * 2 + (Close ? 1 : 0)];
}

}  // namespace

Char QuoteMarker(std::u16string_view Keyword) {
  static constexpr std::pair<std::u16string_view, Char> kKeywords[] = {
      {u"open-quote", kOpenQuoteMark},
      {u"close-quote", kCloseQuoteMark},
      {u"no-open-quote", kNoOpenQuoteMark},
      {u"no-close-quote", kNoCloseQuoteMark}};
  for (const auto& [name, marker] : kKeywords)
    if (rtl::SameText(Keyword, name)) return marker;
  return 0;
}

bool HasQuoteMarkers(std::u16string_view Content) {
  return std::ranges::any_of(Content, [](Char c) { return c >= kOpenQuoteMark && c <= kNoCloseQuoteMark; });
}

String ResolveQuoteMarkers(std::u16string_view Content, const TQuotePairs* Quotes, int32_t& Depth) {
  const TQuotePairs& pairs = Quotes ? *Quotes : InitialQuotes();
  String text;
  for (const Char c : Content) {
    switch (c) {
      case kOpenQuoteMark:
        text += QuoteAt(pairs, Depth++, false);
        break;
      case kNoOpenQuoteMark:
        ++Depth;
        break;
      case kCloseQuoteMark:
        if (Depth > 0) text += QuoteAt(pairs, --Depth, true);
        break;
      case kNoCloseQuoteMark:
        if (Depth > 0) --Depth;
        break;
      default:
        text += c;
    }
  }
  return text;
}

}  // namespace vexo
