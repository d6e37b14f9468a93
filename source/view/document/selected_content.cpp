#include "../text/selection_order.h"
#include "vexo/core/base/fast_string.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/text/selection.h"
#include "vexo/view/text/text_element.h"

namespace vexo {

namespace {

bool EndsBlock(TDisplayStyle Display) {
  return Display == dsBlock || Display == dsTable || Display == dsTableRow || Display == dsListItem ||
         Display == dsFlex;
}

}  // namespace

void THtDocument::SelectionChanged() {
  NeedRepaint = true;
  fCacheReady = false;
}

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

String THtDocument::GetSelectedHTML() {
  if (Selection->Empty()) return {};
  // Cleared on every exit: a writer that raises must not leave later saves writing a part.
  const struct TWritingSelection {
    bool& Flag;
    explicit TWritingSelection(bool& AFlag) : Flag(AFlag) { Flag = true; }
    ~TWritingSelection() { Flag = false; }
  } writing(fWritingSelection);
  TFastString fs(65535);
  for (int32_t i = 0; i < GetCount(); ++i)
    if (const THtmlNode* child = Node(i)) child->FastInnerHTML(fs);
  return fs.AsString();
}

}  // namespace vexo
