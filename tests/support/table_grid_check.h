// The grid invariants of a table after placement, checked through its public interface: shared by
// the grid tests and the grid fuzz target. An empty answer means every invariant holds.
#pragma once

#include <string>

#include "vexo/view/table/table_cell.h"
#include "vexo/view/table/table_element.h"
#include "vexo/view/table/table_row.h"

namespace vexo::tests {

inline std::string TableGridViolations(const TTableElement& Table) {
  std::string found;
  const auto fail = [&found](const std::string& What) { found += What + "; "; };
  const int32_t colCount = Table.ColCount();
  if (colCount > kMaxTableColumns) fail("ColCount " + std::to_string(colCount) + " past the limit");
  if (Table.RowCount() != Table.Header->Count() + Table.Body->Count())
    fail("RowCount is not header + body rows");
  for (int32_t r = 0; r < Table.RowCount(); ++r) {
    const TTableRow* row = Table.Row(r);
    if (!row) {
      fail("row " + std::to_string(r) + " missing");
      continue;
    }
    if (row->Row != r) fail("row " + std::to_string(r) + " numbered " + std::to_string(row->Row));
    for (int32_t k = 0; k < row->GetCount(); ++k) {
      const auto* cell = dynamic_cast<const TTableCell*>(row->GetNode(k));
      if (cell && cell->Placed() && cell->Col() + cell->ColSpan() - 1 >= colCount)
        fail("cell at row " + std::to_string(r) + " column " + std::to_string(cell->Col()) +
             " past ColCount");
    }
    for (int32_t c = 0; c < colCount; ++c) {
      const TTableCell* cell = Table.GetCells(c, r);
      if (cell && (!cell->Placed() || !cell->Covers(c)))
        fail("slot " + std::to_string(r) + "," + std::to_string(c) +
             " answers a cell that does not cover it");
    }
  }
  return found;
}

}  // namespace vexo::tests
