// The row: its table found through its container, and its table told when it goes or when its
// display changes.
#include "vexo/view/table/table_row.h"

#include "vexo/view/element/element_style.h"
#include "vexo/view/table/table_element.h"

namespace vexo {

VEXO_IMPLEMENT_CLASS_OF(TTableRow, TElement, TElementClass)

TTableRow::TTableRow() = default;

TTableRow::~TTableRow() {
  if (!Table) return;
  for (TElementList* rows : {Table->Header.get(), Table->Body.get()})
    if (const int32_t i = rows->IndexOfNode(this); i >= 0) {
      rows->Delete(i);
      --Table->fRowCount;
    }
  Table->TableFlags.Include(tfNeedPrepare);
}

void TTableRow::AfterConstruction() {
  TElement::AfterConstruction();
  Style()->fDisplay = dsTableRow;
}

TTableElement* TTableRow::ContainerTable() const {
  if (auto* table = dynamic_cast<TTableElement*>(Container)) return table;
  return Container ? dynamic_cast<TTableElement*>(Container->Container) : nullptr;
}

TOwnStyleResult TTableRow::CalcOwnStyle(const TStyleStep& Step) {
  TElementStyle* S = Style();
  const TDisplayStyle displayBefore = S ? S->fDisplay : dsNone;
  const TOwnStyleResult result = TElement::CalcOwnStyle(Step);
  if (result.Next != TOwnStyleResult::ChildrenFinish || !S) return result;
  if (Table && S->fDisplay != displayBefore) Table->TableFlags.Include(tfNeedPrepare);
  return result;
}

void TTableRow::CorrectOwnStyle() {
  TElementStyle& S = *Style();
  if (!Table) Table = ContainerTable();
  if (!Table) {
    S.fDisplay = dsBlock;
    return;
  }
  S.Width.SetAuto(true);
  // A row has no padding: its cells hold the content. Nor margins: the table's spacing alone
  // parts its rows.
  for (TMeasure& padding : S.Padding)
    padding.SetAuto(true);
  for (TMeasure& margin : S.Margin)
    margin.SetPixels(0);
  if (S.fDisplay != dsNone) S.fDisplay = dsTableRow;
  if (S.Height.Relative()) S.Height.SetAuto(true);
}

}  // namespace vexo
