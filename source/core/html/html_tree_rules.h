// The fixed tag sets and the nesting limit that the HTML tree builder and the HTML writer share.
#pragma once

#include <cstdint>
#include <string_view>

namespace vexo {

// An element at this level below the node a parse started on still gets content; an element that
// would open one level deeper is added there empty, and what follows stays at this level. It keeps
// the builder's recursion, and every recursive walk of a parsed tree, within a fixed stack budget.
inline constexpr int32_t HtMaxParseDepth = 512;

// "br", "img", "link", "col", "hr", "frame", "input", "meta", "wbr": elements that never hold
// content.
constexpr bool IsHtmlVoidElement(std::u16string_view Tag) {
  switch (Tag.size()) {
    case 2:
      return Tag == u"br" || Tag == u"hr";
    case 3:
      return Tag == u"img" || Tag == u"col" || Tag == u"wbr";
    case 4:
      return Tag == u"link" || Tag == u"meta";
    case 5:
      return Tag == u"frame" || Tag == u"input";
    default:
      return false;
  }
}

// The inline formatting elements that a misplaced end tag closes and the builder opens again.
constexpr bool IsHtmlFormattingElement(std::u16string_view Tag) {
  switch (Tag.size()) {
    case 1:
      return Tag == u"a" || Tag == u"b" || Tag == u"i" || Tag == u"s" || Tag == u"u";
    case 2:
      return Tag == u"em" || Tag == u"tt";
    case 3:
      return Tag == u"big";
    case 4:
      return Tag == u"code" || Tag == u"font" || Tag == u"nobr";
    case 5:
      return Tag == u"small";
    case 6:
      return Tag == u"strike" || Tag == u"strong";
    default:
      return false;
  }
}

// "pre", "listing", "textarea": a line break right after the start tag only lays out the source,
// so the parser drops it and the writer puts one back where the content itself starts with one.
constexpr bool IsHtmlLeadingNewlineDropped(std::u16string_view Tag) {
  return Tag == u"pre" || Tag == u"listing" || Tag == u"textarea";
}

// "tr", "td", "th".
constexpr bool IsHtmlRowOrCell(std::u16string_view Tag) {
  return Tag.size() == 2 && Tag[0] == u't' && (Tag[1] == u'r' || Tag[1] == u'd' || Tag[1] == u'h');
}

// "table", "tr", "td", "th".
constexpr bool IsHtmlTableFamily(std::u16string_view Tag) {
  return IsHtmlRowOrCell(Tag) || Tag == u"table";
}

}  // namespace vexo
