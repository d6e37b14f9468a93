// Merging and splitting cells: a cell's column and row spans set by the editors, and the clean-up
// of spans no column needs.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "vexo/view/table/table_cell.h"
#include "vexo/view/table/table_element.h"
#include "vexo/view/table/table_row.h"

namespace vexo {

void TTableCell::SetColSpan(uint16_t Value) {
  TTableElement* table = Table();
  if (!table || Value == 0 || Value == fColSpan) return;
  Value = static_cast<uint16_t>(std::clamp<int32_t>(Value, 1, std::max(table->ColCount() - fCol, 1)));
  if (Value > fColSpan)
    AbsorbFollowingCells(Value - fColSpan);
  else if (Value < fColSpan)
    SplitFreedColumns(*table, fColSpan - Value);
  StoreColSpan(Value);
  table->RegridAfterEdit(true, true);
}

// The following cells of the row, whole, until Columns are taken; a wider one gives up the rest.
void TTableCell::AbsorbFollowingCells(int32_t Columns) {
  TElement* row = Parent();
  for (TElement* next = Next(); next && Columns > 0;) {
    auto* other = dynamic_cast<TTableCell*>(next);
    next = next->Next();
    if (!other) continue;
    if (other->ColSpan() > Columns) {
      other->StoreColSpan(static_cast<uint16_t>(other->ColSpan() - Columns));
      return;
    }
    // A text element (the one kind without a tag) gets a blank to set the merged texts apart.
    if (TElement* last = GetCount() > 0 ? E_(GetCount() - 1) : nullptr; last && last->Tag().empty())
      last->SetContent(last->Content() + u" ");
    AppendChildrenOf(*other);
    Columns -= other->ColSpan();
    row->DeleteChild(other);
  }
}

// Every spanned row gets a cell per freed column where those columns lie: right after this cell in
// its own row, after the cells left of them in the others.
void TTableCell::SplitFreedColumns(TTableElement& Table, int32_t Freed) {
  const int32_t firstFreed = fCol + fColSpan - Freed;
  const int32_t top = GetRow();
  const int32_t rows = GetRowSpan();
  for (int32_t r = top; r < top + rows; ++r) {
    TTableRow* row = Table.Row(r);
    if (!row) continue;
    TElement* after = r == top ? this : TTableElement::CellBefore(*row, firstFreed);
    for (int32_t k = 0; k < Freed; ++k)
      after = row->InsertAfter(after, Table.NewCell(*row, Tag(), u"\u00A0"));
  }
}

void TTableCell::SetRowSpan(int32_t Value) {
  TTableElement* table = Table();
  const int32_t span = GetRowSpan();
  if (!table || Value <= 0 || Value == span) return;
  Value = std::clamp(Value, 1, std::max(table->RowCount() - GetRow(), 1));
  if (Value > span) {
    if (!CellsBelowAlign(*table, Value)) return;
    Value = span + AbsorbCellsBelow(*table, Value - span);
  } else if (Value < span) {
    SplitFreedRows(*table, span - Value);
  }
  // A row merged across the whole table is one row: the rows it would span go.
  if (fCol == 0 && fColSpan == table->ColCount()) {
    StoreRowSpan(1);
    for (int32_t k = 1; k < Value; ++k)
      table->DeleteRow(GetRow() + 1);
    Value = 1;
  }
  StoreRowSpan(Value);
  table->RegridAfterEdit(true, true);
}

// The cells that growing to Rows would absorb whole or in part sit exactly in this cell's columns.
bool TTableCell::CellsBelowAlign(const TTableElement& Table, int32_t Rows) const {
  for (int32_t r = GetRow() + GetRowSpan(); r < GetRow() + Rows; ++r)
    if (const TTableCell* other = Table.Row(r)->Cells(fCol);
        other && (other->Col() != fCol || other->ColSpan() != fColSpan))
      return false;
  return true;
}

int32_t TTableCell::AbsorbCellsBelow(TTableElement& Table, int32_t Rows) {
  int32_t merged = 0;
  for (int32_t r = GetRow() + GetRowSpan(); merged < Rows;) {
    TTableCell* other = Table.Row(r)->Cells(fCol);
    // A row without a cell here ends the merge.
    if (!other) break;
    const int32_t otherSpan = other->GetRowSpan();
    if (otherSpan > Rows - merged) {
      // The rest of a taller cell starts below the merged rows.
      const int32_t taken = Rows - merged;
      other->StoreRowSpan(otherSpan - taken);
      TTableElement::MoveCellInto(*other, *Table.Row(r + taken));
      return Rows;
    }
    if (other->GetCount() > 0) {
      Table.NewElement(*this, u"br", TElement::StaticClass());
      AppendChildrenOf(*other);
    }
    other->Parent()->DeleteChild(other);
    merged += otherSpan;
    r += otherSpan;
  }
  return merged;
}

// From the last spanned row up, each freed row gets a cell in this cell's columns.
void TTableCell::SplitFreedRows(TTableElement& Table, int32_t Rows) {
  const int32_t last = GetRow() + GetRowSpan() - 1;
  for (int32_t r = last; r > last - Rows; --r) {
    TTableRow& row = *Table.Row(r);
    TTableCell* cell = Table.NewCell(row, u"td", u"");
    if (fColSpan > 1) cell->StoreColSpan(fColSpan);
    row.InsertAfter(TTableElement::CellBefore(row, fCol), cell);
  }
}

void TTableElement::RemoveUnecessaryColspans() {
  std::vector<TTableCell*> cells;
  for (int32_t r = 0; r < fRowCount; ++r) {
    const TTableRow& row = *Row(r);
    for (int32_t k = 0; k < row.GetCount(); ++k)
      if (auto* cell = dynamic_cast<TTableCell*>(row.GetNode(k)); cell && cell->Placed())
        cells.push_back(cell);
  }
  std::vector<int32_t> smallest(fColCount, 9999);
  std::vector<int32_t> largest(fColCount, 1);
  std::vector<bool> starts(fColCount, false);
  for (const TTableCell* cell : cells) {
    smallest[cell->Col()] = std::min<int32_t>(smallest[cell->Col()], cell->ColSpan());
    largest[cell->Col()] = std::max<int32_t>(largest[cell->Col()], cell->ColSpan());
    starts[cell->Col()] = true;
  }
  // A column narrows only when no cell starts in a column it would free.
  std::vector<bool> narrows(fColCount, false);
  for (int32_t c = 0; c < fColCount; ++c) {
    if (smallest[c] != largest[c] || largest[c] <= 1) continue;
    const auto freed = starts.begin() + c;
    narrows[c] =
        std::none_of(freed + 1, freed + std::min<int32_t>(largest[c], fColCount - c), std::identity());
  }
  bool changed = false;
  for (TTableCell* cell : cells)
    if (narrows[cell->Col()]) {
      cell->StoreColSpan(1);
      changed = true;
    }
  if (changed) SetCellsColRow();
}

}  // namespace vexo
