// Parses the input up to its first zero byte as the content of a table, then runs the edits the
// rest decodes, four bytes each (operation, two indexes, a span), checking the grid invariants and
// the tab-separated text after each. Only a full grid may raise; nothing may crash or hang.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "table_grid_check.h"
#include "vexo/rtl/exceptions.h"
#include "vexo/view/document/document.h"
#include "vexo/view/table/table_cell.h"
#include "vexo/view/table/table_element.h"
#include "vexo/view/table/table_row.h"

namespace {

using namespace vexo;

TTableElement* FirstTable(THtDocument& Doc) {
  for (TElement* e = &Doc; e; e = e->NextElement())
    if (auto* table = dynamic_cast<TTableElement*>(e)) return table;
  return nullptr;
}

TTableCell* CellAt(const TTableElement& Table, int32_t Col, int32_t Row) {
  if (Table.RowCount() == 0 || Table.ColCount() == 0) return nullptr;
  return Table.GetCells(Col % Table.ColCount(), Row % Table.RowCount());
}

void Edit(TTableElement& Table, uint8_t Operation, int8_t A, int8_t B, uint8_t Span) {
  switch (Operation % 9) {
    case 0:
      Table.InsertRow(A, u"r");
      break;
    case 1:
      Table.InsertCol(A, u"c");
      break;
    case 2:
      Table.DeleteRow(A);
      break;
    case 3:
      Table.DeleteCol(A);
      break;
    case 4:
      if (TTableCell* cell = CellAt(Table, static_cast<uint8_t>(A), static_cast<uint8_t>(B)))
        cell->SetColSpan(Span);
      break;
    case 5:
      if (TTableCell* cell = CellAt(Table, static_cast<uint8_t>(A), static_cast<uint8_t>(B)))
        cell->SetRowSpan(static_cast<int8_t>(Span));
      break;
    case 6:
      Table.RemoveUnecessaryColspans();
      break;
    case 7:
      Table.MoveColumn(A, B);
      break;
    default:
      if (TTableRow* row = Table.Row(static_cast<uint8_t>(Span) % (Table.RowCount() + 1)))
        row->MoveCell(A, B);
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  size_t split = 0;
  while (split < Size && Data[split] != 0)
    ++split;
  try {
    THtDocument doc;
    doc.Parse(u"<table>" + String(Data, Data + split) + u"</table>");
    for (size_t at = split + 1; at + 4 <= Size; at += 4) {
      TTableElement* table = FirstTable(doc);
      if (!table) break;
      try {
        Edit(*table, Data[at], static_cast<int8_t>(Data[at + 1]), static_cast<int8_t>(Data[at + 2]),
             Data[at + 3]);
      } catch (const rtl::Exception&) {
        // A full grid refuses a new column.
      }
      if (TTableElement* edited = FirstTable(doc)) {
        if (!tests::TableGridViolations(*edited).empty()) std::abort();
        edited->AsCSV();
      }
    }
    doc.GetOuterHTML();
  } catch (...) {
    std::abort();
  }
  return 0;
}
