// Moving columns: each row moves the cell of one column to the place of another, and the table
// keeps its sort column on the header cell that moved.
#include <cstdint>

#include "vexo/view/document/document.h"
#include "vexo/view/table/table_cell.h"
#include "vexo/view/table/table_element.h"
#include "vexo/view/table/table_row.h"

namespace vexo {

// The columns set here are a first guess: the placement that follows corrects them. They keep the
// row's columns whole: the cells passed over shift by the moved cell's span, and a cell moved
// right ends where the target ended.
void TTableRow::MoveCell(int32_t Index, int32_t NewIndex) {
  TTableCell* moved = Cells(Index);
  TTableCell* target = Cells(NewIndex);
  if (!moved || !target || moved == target) return;
  const int32_t from = moved->IndexInParent();
  const int32_t to = target->IndexInParent();
  const int32_t span = moved->ColSpan();
  const int32_t movedCol = from < to ? target->Col() + target->ColSpan() - span : target->Col();
  // The cells between the two places, the target included, shift towards the gap.
  const int32_t step = from < to ? -span : span;
  const int32_t first = from < to ? from + 1 : to;
  const int32_t last = from < to ? to : from - 1;
  for (int32_t k = first; k <= last; ++k)
    if (auto* cell = dynamic_cast<TTableCell*>(GetNode(k)); cell && cell->Placed())
      cell->fCol = static_cast<uint16_t>(cell->fCol + step);
  moved->fCol = static_cast<uint16_t>(movedCol);
  if (from < to)
    InsertAfter(target, moved);
  else
    InsertBefore(target, moved);
}

void TTableElement::MoveColumn(int32_t Index, int32_t NewIndex) {
  if (Index < 0 || Index >= fColCount || NewIndex < 0 || NewIndex >= fColCount) return;
  const TTableCell* sorted = fSortColumn >= 0 ? HeaderCell(fSortColumn) : nullptr;
  for (int32_t i = 0; i < Header->Count(); ++i)
    static_cast<TTableRow*>(Header->GetElement(i))->MoveCell(Index, NewIndex);
  if (sorted) fSortColumn = static_cast<int16_t>(sorted->Col());
  for (int32_t i = 0; i < Body->Count(); ++i) {
    auto* row = static_cast<TTableRow*>(Body->GetElement(i));
    if (!row->HasClass(u"group")) row->MoveCell(Index, NewIndex);
  }
  SetCellsColRow();
  THtDocument* doc = Document;
  if (doc && doc->AfterTableColumnMoved) doc->AfterTableColumnMoved(this, Index, NewIndex);
  MarkChanged(doc);
}

}  // namespace vexo
