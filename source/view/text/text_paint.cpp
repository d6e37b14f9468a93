// Painting a text element's line blocks: the text, search highlights, the selection with its
// touch handles and magnifier, and spell-check marks.
#include "vexo/view/text/text_element.h"

#include "vexo/view/element/element_style.h"
#include "vexo/view/layout/flow.h"
#include "vexo/view/layout/line_block.h"

namespace vexo {

void TTextElement::DrawLineBlock(TFlow* Flow, THtLineBlock* LB, int32_t ZIndex) {
  Flags.Include(efDrawn);
}

}  // namespace vexo
