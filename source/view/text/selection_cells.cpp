/*
 * Turns a selection whose ends fall in different table cells into one of whole cells, and answers
 * which elements it covers, which cells open and close it, and how many rows and columns it spans.
 * UpdateSelection moves the ends onto cells and sets fCellMode and fSingleTable; the table, row
 * and column queries read that state, so it has to run after an end changes. Where document order
 * matters, the queries take RealStartElement and RealEndElement instead of the stored ends.
 */
#include "selection_order.h"
#include "vexo/view/table/table_cell.h"
#include "vexo/view/table/table_element.h"
#include "vexo/view/table/table_row.h"
#include "vexo/view/text/selection.h"
#include "view/layout/closed_range.h"

namespace vexo {

using namespace selection_order;

namespace {

TTableCell* AsCell(TElement* E) {
  return dynamic_cast<TTableCell*>(E);
}

const TTableElement* CellTable(TElement* E) {
  const TTableCell* cell = AsCell(E);
  return cell ? cell->Table() : nullptr;
}

// The nearest cell of Table holding E (E itself included).
TTableCell* EnclosingCellOf(TElement* E, const TTableElement* Table) {
  // A cell of a table nested in Table fails the second test, so the climb goes on to the cell of
  // Table around it.
  for (TElement* node = E; node; node = node->Parent())
    if (TTableCell* cell = AsCell(node); cell && cell->Table() == Table) return cell;
  return nullptr;
}

// The cell of the inner table is replaced by the nearest td or th around that table.
void LiftNestedCell(TElement*& Cell, const TTableElement* Outer) {
  if (!Outer || !selection_order::Inside(Cell, *Outer)) return;
  TElement* lifted = NearestCell(Cell->Parent());
  // Several levels of nesting take several steps; when no cell of Outer turns up, Cell stays as it
  // was.
  while (lifted && CellTable(lifted) != Outer)
    lifted = NearestCell(lifted->Parent());
  if (lifted) Cell = lifted;
}

}  // namespace

void TDocSelection::UpdateSelection() {
  if (!fStartElement || !fEndElement) {
    if (!fStartElement) fCellMode = false;
    fSingleTable = false;
    return;
  }
  TElement* startCell = NearestCell(fStartElement);
  TElement* endCell = NearestCell(fEndElement);
  if (startCell && endCell && startCell != endCell && AsCell(startCell) && AsCell(endCell)) {
    const TTableElement* startTable = CellTable(startCell);
    const TTableElement* endTable = CellTable(endCell);
    if (startTable != endTable) {
      // With the start in a table nested in one cell and the end in another cell of the outer
      // table, the start becomes that outer cell, so both ends share one table.
      LiftNestedCell(startCell, endTable);
      LiftNestedCell(endCell, startTable);
    }
    fCellMode = true;
    fStartElement = startCell;
    fEndElement = endCell;
    fSingleTable = CellTable(startCell) == CellTable(endCell);
    StartPos = 0;
    EndPos = 1;
  } else if (startCell && startCell == endCell && fCellMode) {
    // Both ends back in one cell keep that cell selected whole; without cell mode, a text
    // selection inside it is left alone.
    fStartElement = startCell;
    fEndElement = startCell;
    fSingleTable = true;
    StartPos = 0;
    EndPos = 1;
  } else if (!startCell && !endCell) {
    fCellMode = false;
    fSingleTable = false;
  }
  // Coming from outside any cell, the selection switches to cell mode once a neighbour of the end
  // cell is wholly selected.
  if (TTableCell* cell = AsCell(endCell); cell && !startCell && NeighbourCellSelected(*cell))
    fCellMode = true;
}

bool TDocSelection::NeighbourCellSelected(const TTableCell& Cell) const {
  TTableCell* next = Cell.NextCell();
  TTableCell* previous = Cell.PreviousCell();
  return (next && FullSelected(next)) || (previous && FullSelected(previous));
}

bool TDocSelection::InCellRange(TElement* E) const {
  TTableCell* first = AsCell(RealStartElement());
  TTableCell* last = AsCell(RealEndElement());
  if (!first || !last) return false;
  const TTableElement* table = first->Table();
  if (E->Tag() == u"col" && E->UpTo(u"table") == table)
    return InClosedRange(E->TagIndex(), first->Col(), last->Col());
  // What the last cell holds has a greater Index than the cell itself, hence the Inside test.
  if (E->Index < first->Index || (E->Index > last->Index && !selection_order::Inside(E, *last))) return false;
  const int32_t firstRow = first->GetRow();
  const int32_t lastRow = last->GetRow();
  if (const auto* row = dynamic_cast<const TTableRow*>(E); row && row->Table == table)
    return InClosedRange(row->Row, firstRow, lastRow);
  const TTableCell* cell = EnclosingCellOf(E, table);
  // The last cell counts with its span: at Col 2 with ColSpan 2 it reaches column 3.
  return cell && InClosedRange(cell->GetRow(), firstRow, lastRow) &&
         InClosedRange(cell->Col(), first->Col(), last->Col() + last->ColSpan() - 1);
}

bool TDocSelection::IsTopSelectedCell(TElement* E) const {
  const TTableCell* cell = AsCell(E);
  if (!fCellMode || !cell) return false;
  const TTableElement* table = cell->Table();
  const TTableElement* startTable = CellTable(fStartElement);
  const TTableElement* endTable = CellTable(fEndElement);
  if (table == startTable || table == endTable) return true;
  // A cell inside either table but belonging to another one is nested, and so not a top cell.
  return !(startTable && selection_order::Inside(E, *startTable)) &&
         !(endTable && selection_order::Inside(E, *endTable));
}

TTableCell* TDocSelection::FirstCell() const {
  TElement* last = RealEndElement();
  if (!last) return nullptr;
  // When both ends are one element the loop does not run, and that element is the answer if it is
  // a cell.
  for (TElement* E = RealStartElement(); E && E->Index < last->Index; E = E->NextElement())
    if (TTableCell* cell = AsCell(E)) return cell;
  return AsCell(last);
}

TTableCell* TDocSelection::LastCell() const {
  TElement* last = RealEndElement();
  TTableCell* cell = FirstCell();
  // FirstCell gives null when there is no end element, so last is not read then.
  while (cell && cell->Index < last->Index) {
    TTableCell* next = cell->NextCell();
    if (!next || next->Index > last->Index) break;
    cell = next;
  }
  return cell;
}

TTableElement* TDocSelection::SelectedTable() const {
  const TTableCell* cell = fCellMode && fSingleTable ? AsCell(fStartElement) : nullptr;
  return cell ? cell->Table() : nullptr;
}

int32_t TDocSelection::SelectedRows() const {
  const TTableCell* first = fCellMode && fSingleTable ? AsCell(RealStartElement()) : nullptr;
  const TTableCell* last = fCellMode && fSingleTable ? AsCell(RealEndElement()) : nullptr;
  return first && last ? last->GetRow() - first->GetRow() + 1 : 0;
}

int32_t TDocSelection::SelectedCols() const {
  const TTableCell* first = fCellMode && fSingleTable ? AsCell(RealStartElement()) : nullptr;
  const TTableCell* last = fCellMode && fSingleTable ? AsCell(RealEndElement()) : nullptr;
  if (!first || !last) return 0;
  if (first == last) return 1;
  // From Col 1 to a cell at Col 3 with ColSpan 2 this gives 3 + 2 - 1 = 4 columns.
  return last->Col() + last->ColSpan() - first->Col();
}

}  // namespace vexo
