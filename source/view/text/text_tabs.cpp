// Tabs in preserved white space: each advances to the next tab stop, so a stretch's width depends
// on where the line places it.
#include <cmath>
#include <string_view>

#include "vexo/style/draw/font.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/layout/flow.h"
#include "vexo/view/layout/line_block.h"
#include "vexo/view/text/text_element.h"
#include "view/layout/layout_elements.h"
#include "view/text/text_spacing.h"

namespace vexo {

namespace {

// Tab stops stand this many spaces apart.
constexpr float kTabSize = 8;

// Where laid-out Block starts from the start of its line: the blocks before it on the line stand
// side by side, the first line after the indent.
float LineOffsetOf(const THtLineBlock& Block) {
  float x = 0;
  for (const THtLineBlock* b = Block.PreviousBlock(); b && b->Line == Block.Line; b = b->PreviousBlock())
    if (b->InFlow()) x += b->Width;
  const TFlow* flow = Block.Flow();
  if (Block.Line == 0 && flow && flow->Owner) x += static_cast<float>(FirstLineIndent(*flow->Owner));
  return x;
}

}  // namespace

float TTextElement::TabbedWidth(const THtLineBlock& Block, int32_t Length, float X,
                                const TElement& Container) const {
  if (ZeroSizeFont()) return 0;
  const float spaceRoom = Font->SpaceWidth + Spacing().Of(u" ");
  // Stops are spaces of the container's font, whatever font the text inside it takes.
  const THtFont* containerFont = Container.Style() ? Container.Style()->GetFont() : nullptr;
  const float space = containerFont ? containerFont->SpaceWidth : Font->SpaceWidth;
  const float interval = kTabSize * space;
  const std::u16string_view text =
      std::u16string_view(Text()).substr(static_cast<size_t>(Block.Start - 1), static_cast<size_t>(Length));
  float pen = X;
  for (const char16_t c : text) {
    if (c != u'\t' || interval <= 0) {
      pen += spaceRoom;
      continue;
    }
    // A stop nearer than half a space is passed over, so that every tab shows.
    float advance = interval - (pen - std::floor(pen / interval) * interval);
    if (advance < space / 2) advance += interval;
    pen += advance;
  }
  return pen - X;
}

float TTextElement::PrefixWidth(const THtLineBlock& Block, int32_t Length) const {
  if (!Block.AdvancesToTabStop()) return TextWidth(Text(), Block.Start, Length);
  if (Length >= Block.Count) return Block.Width;
  const TFlow* flow = Block.Flow();
  const TElement& container = flow && flow->Owner ? *flow->Owner : static_cast<const TElement&>(*this);
  return TabbedWidth(Block, Length, LineOffsetOf(Block), container);
}

}  // namespace vexo
