// Parses arbitrary text as the content of a table in a document, styles it, prepares every table
// again, checks the grid invariants and asks every addressing and navigation question, then writes
// the document. Nothing but the row index error may raise; nothing may crash or hang.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz_text.h"
#include "table_grid_check.h"
#include "vexo/rtl/exceptions.h"
#include "vexo/view/document/document.h"
#include "vexo/view/table/table_cell.h"
#include "vexo/view/table/table_element.h"
#include "vexo/view/table/table_row.h"

namespace {

using namespace vexo;

void FuzzAddressing(const TTableElement& Table) {
  for (const int32_t row : {-1, Table.RowCount()}) {
    try {
      Table.GetCells(0, row);
      std::abort();
    } catch (const rtl::ERangeError&) {
    }
  }
  for (int32_t c = -1; c <= Table.ColCount(); ++c) {
    Table.HeaderCell(c);
    Table.BodyCell(c);
  }
  Table.GetLastCell();
  for (int32_t r = 0; r < Table.RowCount(); ++r) {
    const TTableRow& row = *Table.Row(r);
    for (int32_t k = 0; k < row.GetCount(); ++k)
      if (const auto* cell = dynamic_cast<const TTableCell*>(row.GetNode(k))) {
        cell->NextCell();
        cell->PreviousCell();
        cell->GetRowSpan();
        cell->Table();
      }
  }
}

void FuzzTable(TTableElement& Table) {
  for (int32_t round = 0; round < 2; ++round) {
    if (!tests::TableGridViolations(Table).empty()) std::abort();
    FuzzAddressing(Table);
    Table.Prepare();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  FuzzText input;
  if (!FuzzTextFrom(Data, Size, input)) return 0;
  try {
    THtDocument doc;
    doc.Parse(u"<table>" + input.Text + u"</table>");
    for (TElement* e = &doc; e; e = e->NextElement())
      if (auto* table = dynamic_cast<TTableElement*>(e)) FuzzTable(*table);
    doc.CalcStyle(doc.Styles.get());
    doc.GetOuterHTML();
  } catch (...) {
    std::abort();
  }
  return 0;
}
