// Grid placement: every displayed cell gets the first column its row leaves free, rows in
// header-then-body order. Row spans hold columns for the rows below through one counter per
// column. The grid never grows past kMaxTableColumns: spans are cut to the room left, and a cell
// that finds no room stays outside the grid, so no page can make placement fail.
#include <algorithm>
#include <array>
#include <cstdint>

#include "vexo/rtl/exceptions.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/table/table_cell.h"
#include "vexo/view/table/table_element.h"
#include "vexo/view/table/table_row.h"

namespace vexo {
namespace {

// Per grid column, the rows below the current one that a cell above still covers.
using TCoveredRows = std::array<int32_t, kMaxTableColumns>;

// Placement sees displayed cells, and cells it left outside the grid before (their display is
// none because of that), which may find room now.
bool TakesPart(const TTableCell& Cell) {
  const TElementStyle* S = Cell.Style();
  return !Cell.InGrid() || !S || S->fDisplay != dsNone;
}

}  // namespace

void TTableElement::SetColCount(uint16_t Value) {
  if (Value > kMaxTableColumns) throw rtl::Exception(u"Too many table columns");
  fColCount = Value;
}

void TTableElement::SetCellsColRow() {
  TCoveredRows covered{};
  fColCount = 0;
  int32_t r = 0;
  for (TElementList* rows : {Header.get(), Body.get()})
    for (int32_t i = 0; i < rows->Count(); ++i) {
      auto& row = *static_cast<TTableRow*>(rows->GetElement(i));
      row.Row = r++;
      int32_t c = -1;
      for (int32_t k = 0; k < row.GetCount(); ++k) {
        auto* cell = dynamic_cast<TTableCell*>(row.GetNode(k));
        if (!cell || !TakesPart(*cell)) continue;
        // Advance past the columns held from above, consuming one row of each.
        for (++c; c < fColCount && covered[c] > 0; ++c)
          --covered[c];
        if (c >= kMaxTableColumns) {
          cell->PlaceOutsideGrid();
          continue;
        }
        const int32_t span = std::min<int32_t>(cell->ColSpan(), kMaxTableColumns - c);
        cell->Place(static_cast<uint16_t>(c), static_cast<uint16_t>(span));
        const int32_t rowSpan = cell->RowSpanIn(&row);
        std::fill_n(covered.begin() + c, span, rowSpan - 1);
        c += span - 1;
        fColCount = static_cast<uint16_t>(std::max<int32_t>(fColCount, c + 1));
        if (span > 1) TableFlags.Include(tfHasColspans);
        if (rowSpan > 1) TableFlags.Include(tfHasRowspans);
      }
      // The row consumes every column held from above right of its last cell, as it does those
      // it advanced past: a short row does not stretch the spans above it.
      for (int32_t k = std::max(c + 1, 0); k < fColCount; ++k)
        if (covered[k] > 0) --covered[k];
    }
}

}  // namespace vexo
