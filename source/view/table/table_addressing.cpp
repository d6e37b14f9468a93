// Addressing: rows by index (header rows first), cells by grid position, and the header, body and
// last cells that selection and the editors ask for.
#include "vexo/rtl/exceptions.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/table/table_cell.h"
#include "vexo/view/table/table_element.h"
#include "vexo/view/table/table_row.h"

namespace vexo {
namespace {

TTableRow* RowOf(const TElementList& List, int32_t Index) {
  return static_cast<TTableRow*>(List.GetElement(Index));
}

}  // namespace

TTableRow* TTableElement::Row(int32_t Index) const {
  if (Index < 0) return nullptr;
  if (Index < Header->Count()) return RowOf(*Header, Index);
  Index -= Header->Count();
  return Index < Body->Count() ? RowOf(*Body, Index) : nullptr;
}

TTableCell* TTableElement::GetCells(int32_t Col, int32_t RowIndex) const {
  if (RowIndex < 0 || RowIndex >= fRowCount) throw rtl::ERangeError(u"Table row index out of range");
  const TTableRow* row = Row(RowIndex);
  return row ? row->Cells(Col) : nullptr;
}

TElement* TTableElement::ColumnDescription(int32_t Col) const {
  return Col >= 0 && Col < ColDescCount && Col < static_cast<int32_t>(ColDesc.size()) ? ColDesc[Col]
                                                                                      : nullptr;
}

TTableCell* TTableElement::HeaderCell(int32_t Col) const {
  const int32_t count = Header->Count();
  if (count == 1) return RowOf(*Header, 0)->Cells(Col);
  // Several header rows: the lowest cell that starts exactly at Col.
  for (int32_t i = count - 1; i >= 0; --i) {
    const TTableRow& row = *RowOf(*Header, i);
    for (int32_t k = 0; k < row.GetCount(); ++k) {
      const auto* cell = dynamic_cast<TTableCell*>(row.GetNode(k));
      if (cell && cell->InGrid() && cell->Style() && cell->Style()->fDisplay == dsTableCell &&
          cell->Col() == Col)
        return const_cast<TTableCell*>(cell);
    }
  }
  return nullptr;
}

TTableCell* TTableElement::BodyCell(int32_t Col) const {
  for (int32_t i = Body->Count() - 1; i >= 0; --i)
    if (TTableCell* cell = RowOf(*Body, i)->Cells(Col)) return cell;
  return nullptr;
}

TTableCell* TTableElement::GetLastCell() const {
  if (fRowCount == 0 || fColCount == 0) return nullptr;
  const TTableRow* last = Row(fRowCount - 1);
  return last ? last->Cells(fColCount - 1) : nullptr;
}

TTableCell* TTableRow::Cells(int32_t Index) const {
  for (int32_t k = 0; k < GetCount(); ++k) {
    auto* cell = dynamic_cast<TTableCell*>(GetNode(k));
    // The column test first: it reads the cell alone, Placed reads its style.
    if (cell && cell->Covers(Index) && cell->Placed()) return cell;
  }
  return nullptr;
}

}  // namespace vexo
