// Documents with pinned fonts whose text elements are laid out into line blocks, and a compact
// dump of a text element's blocks.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "layout_document.h"
#include "vexo/core/base/fast_string.h"
#include "vexo/rtl/characters.h"
#include "vexo/rtl/unicode.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element.h"
#include "vexo/view/layout/line_block.h"
#include "vexo/view/text/text_element.h"

namespace vexo::tests {

// kMonoCell px per character, line height 22.65625, ascent 17 on the default canvas.
inline constexpr char16_t kMono[] = u"font:20px 'Liberation Mono'";
inline constexpr char16_t kSans[] = u"font:16px 'Liberation Sans'";

// Each block as [text width count flags]: blanks as '_', line feeds as '/', returns as '<'; flags
// c collapsible, L line break, h hidden.
inline std::string Dump(const TTextElement& Text) {
  std::string out;
  for (int32_t i = 0; i < Text.LineBlocks.Count(); ++i) {
    const THtLineBlock& b = *Text.LineBlocks.GetBlock(i);
    out += '[';
    for (Char c : b.DisplayText())
      out += c == u' '    ? '_'
             : c == u'\n' ? '/'
             : c == u'\r' ? '<'
             : c == u'\t' ? 't'
             : c == 0xA0  ? '~'
                          : static_cast<char>(c);
    char number[32];
    std::snprintf(number, sizeof number, " %g %d ", b.Width, b.Count);
    out += number;
    if (b.Flags.Contains(trfCollapsible)) out += 'c';
    if (b.Flags.Contains(trfLineBreak)) out += 'L';
    if (b.Flags.Contains(trfHidden)) out += 'h';
    out += ']';
  }
  return out;
}

// The blocks of every text child of Parent, each child's closed by " |".
inline std::string DumpChildren(TElement& Parent) {
  std::string all;
  for (int32_t i = 0; i < Parent.GetCount(); ++i)
    if (auto* text = dynamic_cast<TTextElement*>(Parent.E_(i))) all += Dump(*text) + " |";
  return all;
}

class TextTest : public ::testing::Test {
 protected:
  // Body inside a margin-less body in Font, boxes built.
  void Build(const String& Body, const String& Font = kMono, float Width = 800) {
    Doc = ParseAndStyle(u"<body style=\"margin:0;" + Font + u"\">" + Body, Width);
    BuildBoxes(*Doc);
  }
  TElement& E(const String& Id) {
    TElement* element = Doc->GetElementbyId(Id);
    EXPECT_NE(element, nullptr) << rtl::UTF8Encode(Id);
    return *element;
  }
  // The Index-th child of the element Id, a text element.
  TTextElement& Text(const String& Id, int32_t Index = 0) {
    auto* text = dynamic_cast<TTextElement*>(E(Id).E_(Index));
    EXPECT_NE(text, nullptr);
    return *text;
  }
  static THtLineBlock& Block(TElement& Element, int32_t Index) { return *Element.LineBlocks.GetBlock(Index); }

  std::unique_ptr<THtDocument> Doc;
};

}  // namespace vexo::tests
