// Where the line layout puts an element's box once its line is placed.
#include "style/node/box_values.h"
#include "vexo/view/element/element.h"
#include "vexo/view/layout/line_block.h"
#include "view/layout/layout_styles.h"

namespace vexo {

namespace {

// Boxes that follow their first line box; inline content and table parts are placed by others.
bool PlacedByLineBox(TElement& E) {
  switch (E.Style()->Display()) {
    case dsInline:
    case dsNone:
    case dsTableRow:
    case dsTableRowGroup:
    case dsTableCell:
      return E.IsReplacedElement();
    default:
      return true;
  }
}

}  // namespace

void TElement::CalcPosition(TFlow* Flow) {
  if (IsText() || LineBlocks->Count() == 0 || !Style() || !PlacedByLineBox(*this)) return;
  const TElementStyle& style = *Style();
  if (Flow) {
    const THtLineBlock& box = *LineBlocks->GetBlock(0);
    float top = box.Top;
    if (IsInlineLevelBox(style.Display())) top -= static_cast<float>(style.Margin[bsTop].GetPixels());
    OffsetRects(box.Left - OuterRect.Left, top - OuterRect.Top);
  }
  OuterRect.Right = OuterRect.Left + InnerWidth + static_cast<float>(InnerDeltaX() + OuterDeltaX());
  OuterRect.Bottom = OuterRect.Top + InnerHeight + static_cast<float>(InnerDeltaY() + OuterDeltaY());
  CalcRects();
}

}  // namespace vexo
