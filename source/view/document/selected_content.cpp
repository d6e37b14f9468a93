#include "../text/selection_order.h"
#include "vexo/style/computed/element_style.h"
#include "vexo/view/document/document.h"
#include "vexo/view/text/selection.h"
#include "vexo/view/text/text_element.h"

namespace vexo {

namespace {

bool EndsBlock(TDisplayStyle Display) {
  return Display == dsBlock || Display == dsTable || Display == dsTableRow || Display == dsListItem ||
         Display == dsFlex;
}

}  // namespace

String THtDocument::GetSelectedText() const {
  const TDocSelection& selection = *Selection;
  String text;
  if (selection.Empty()) return text;
  // A block's line break is written only between texts: a selection starting at a block opens
  // with no empty line.
  bool pendingBreak = false;
  const int64_t lastKey = selection_order::LastDescendant(*selection.RealEndElement())->Index;
  for (TElement* E = selection.RealStartElement(); E && E->Index <= lastKey; E = E->NextElement()) {
    if (!selection.InSelection(E)) continue;
    if (E->IsLineBreak()) {
      text += u"\r\n";
      pendingBreak = false;
    } else if (E->IsText()) {
      const String selected = static_cast<TTextElement*>(E)->SelectedText();
      if (selected.empty()) continue;
      if (pendingBreak && !text.empty()) text += u"\r\n";
      text += selected;
      pendingBreak = false;
    } else if (const TElementStyle* style = E->Style()) {
      if (EndsBlock(style->Display())) pendingBreak = true;
      if (style->Display() == dsTableCell) text += u" ";
    }
  }
  return text;
}

}  // namespace vexo
