// Inserting and deleting rows and columns. Spans that reach across the edited row or column grow
// or shrink with it, so the grid stays rectangular and keeps the merged content.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "vexo/rtl/exceptions.h"
#include "vexo/view/document/document.h"
#include "vexo/view/table/table_cell.h"
#include "vexo/view/table/table_element.h"
#include "vexo/view/table/table_row.h"

namespace vexo {
namespace {

std::vector<TTableCell*> PlacedCells(const TTableRow& Row) {
  std::vector<TTableCell*> cells;
  for (int32_t k = 0; k < Row.GetCount(); ++k)
    if (auto* cell = dynamic_cast<TTableCell*>(Row.GetNode(k)); cell && cell->Placed()) cells.push_back(cell);
  return cells;
}

// The cell of the nearest row from Last upwards that has one covering Col.
TTableCell* NearestCellAbove(const TTableElement& Table, int32_t Last, int32_t Col) {
  for (int32_t r = Last; r >= 0; --r)
    if (TTableCell* cell = Table.Row(r)->Cells(Col)) return cell;
  return nullptr;
}

}  // namespace

void TTableElement::InsertRow(int32_t NewRowIndex, const String& CellContent) {
  NewRowIndex = std::clamp(NewRowIndex, 0, fRowCount);
  const int32_t headerRows = Header->Count();
  TTableRow* before = NewRowIndex > 0 ? Row(NewRowIndex - 1) : nullptr;
  TTableRow* first = Row(0);
  TElement& parent = before ? *before->Parent() : first ? *first->Parent() : *this;
  auto* row = static_cast<TTableRow*>(NewElement(parent, u"tr", TTableRow::StaticClass()));
  row->Table = this;
  if (before) {
    parent.InsertAfter(before, row);
    if (NewRowIndex < headerRows)
      Header->InsertNode(NewRowIndex, row);
    else
      Body->InsertNode(NewRowIndex - headerRows, row);
  } else {
    if (first) parent.InsertBefore(first, row);
    (headerRows > 0 ? Header : Body)->InsertNode(0, row);
  }
  std::vector<TTableCell*> extended;
  for (int32_t c = 0; c < fColCount; ++c) {
    TTableCell* above = NewRowIndex > 0 ? NearestCellAbove(*this, NewRowIndex - 1, c) : nullptr;
    // Only a span that still reaches the new row grows over it; one that ended above leaves the
    // column to a new cell.
    const int32_t span = above ? above->GetRowSpan() : 1;
    if (span > 1 && above->GetRow() + span - 1 >= NewRowIndex) {
      if (std::find(extended.begin(), extended.end(), above) == extended.end()) {
        above->StoreRowSpan(span + 1);
        extended.push_back(above);
      }
      continue;
    }
    NewCell(*row, u"td", CellContent);
  }
  ++fRowCount;
  RegridAfterEdit(true, false);
  MarkChanged(Document);
  ChangeNotification(this, hcoRowAdded, NewRowIndex);
}

void TTableElement::InsertCol(int32_t NewColIndex, const String& CellContent) {
  // Raises before anything changes: a full grid keeps the rows and cells it had.
  if (fColCount >= kMaxTableColumns) SetColCount(fColCount + 1);
  NewColIndex = std::clamp<int32_t>(NewColIndex, 0, fColCount);
  for (int32_t r = 0; r < fRowCount; ++r) {
    TTableRow& row = *Row(r);
    if (NewColIndex == 0) {
      TTableCell* first = row.Cells(0);
      TTableCell* cell = NewCell(row, first ? first->Tag() : String(u"td"), CellContent);
      if (first)
        row.InsertBefore(first, cell);
      else
        row.InsertAfter(nullptr, cell);
      continue;
    }
    TTableCell* left = row.Cells(NewColIndex - 1);
    if (!left) continue;
    if (left->Col() + left->ColSpan() - 1 == NewColIndex - 1)
      row.InsertAfter(left, NewCell(row, left->Tag(), CellContent));
    else
      left->StoreColSpan(left->ColSpan() + 1);
  }
  SetColCount(fColCount + 1);
  RegridAfterEdit(true, true);
  MarkChanged(Document);
  ChangeNotification(this, hcoColumnAdded, NewColIndex);
}

void TTableElement::DeleteRow(int32_t RowIndex) {
  TTableRow* row = Row(RowIndex);
  if (!row) return;
  for (int32_t r = 0; r < RowIndex; ++r)
    for (TTableCell* cell : PlacedCells(*Row(r)))
      if (const int32_t span = cell->GetRowSpan(); cell->GetRow() + span - 1 >= RowIndex)
        cell->StoreRowSpan(span - 1);
  CarrySpansDown(*row, RowIndex);
  // The row takes itself out of the row lists as it goes.
  row->Parent()->DeleteChild(row);
  THtDocument* doc = Document;
  if (fRowCount > 0) {
    RegridAfterEdit(false, false);
    MarkChanged(doc);
    ChangeNotification(this, hcoRowDeleted, RowIndex);
    return;
  }
  // The table goes with its last row: told while still in the tree, then nothing of it is touched.
  ChangeNotification(this, hcoRowDeleted, RowIndex);
  TElement* parent = Parent();
  if (!parent) return;
  parent->DeleteChild(this);
  if (doc) doc->RecalcStyles();
  MarkChanged(doc);
}

void TTableElement::CarrySpansDown(TTableRow& Source, int32_t RowIndex) {
  TTableRow* next = Row(RowIndex + 1);
  if (!next) return;
  for (TTableCell* cell : PlacedCells(Source))
    if (const int32_t span = cell->GetRowSpan(); span > 1) {
      cell->StoreRowSpan(span - 1);
      MoveCellInto(*cell, *next);
    }
}

void TTableElement::DeleteCol(int32_t ColIndex) {
  if (ColIndex < 0 || ColIndex >= fColCount) return;
  for (int32_t r = 0; r < fRowCount; ++r) {
    TTableRow& row = *Row(r);
    TTableCell* cell = row.Cells(ColIndex);
    if (!cell) continue;
    if (cell->ColSpan() > 1)
      cell->StoreColSpan(cell->ColSpan() - 1);
    else
      row.DeleteChild(cell);
  }
  SetColCount(fColCount - 1);
  RegridAfterEdit(false, false);
  MarkChanged(Document);
  ChangeNotification(this, hcoColumnDeleted, ColIndex);
}

}  // namespace vexo
