// Collapsing borders: where cells, rows, row groups, columns and the table meet on one grid line,
// one border shows.
#pragma once

#include <cstdint>
#include <vector>

#include "vexo/style/values/border.h"

namespace vexo {

class TElement;
class TTableCell;
class TTableElement;

// A table's grid read once: which cell covers each slot, and the row, row group and column
// element of each row and column.
class TBorderGrid {
 public:
  explicit TBorderGrid(const TTableElement& Table);

  const std::vector<TTableCell*>& Cells() const { return fCells; }
  int32_t Rows() const { return fRows; }
  int32_t Cols() const { return fCols; }
  // The cell covering the slot; null outside the grid or where no cell reaches.
  TTableCell* At(int32_t Row, int32_t Col) const {
    return Row < 0 || Row >= fRows || Col < 0 || Col >= fCols ? nullptr : fSlots[Index(Row, Col)];
  }
  TElement* RowAt(int32_t Row) const;
  // The row group holding the row; null for a row directly in the table.
  TElement* GroupAt(int32_t Row) const;
  const TElement* ColumnAt(int32_t Col) const;
  // The column group holding the column's description; null when it stands in the table itself.
  const TElement* ColumnGroupAt(int32_t Col) const;
  const TTableElement& Table() const { return fTable; }

 private:
  size_t Index(int32_t Row, int32_t Col) const {
    return static_cast<size_t>(Row) * static_cast<size_t>(fCols) + static_cast<size_t>(Col);
  }

  const TTableElement& fTable;
  int32_t fRows;
  int32_t fCols;
  std::vector<TTableCell*> fSlots;
  std::vector<TTableCell*> fCells;
};

// The order of line styles between borders of one width: double strongest, inset weakest.
inline int32_t LineStyleStrength(TLineStyle Style) {
  switch (Style) {
    case lsDouble:
      return 8;
    case lsSolid:
      return 7;
    case lsDashed:
      return 6;
    case lsDotted:
      return 5;
    case lsRidge:
      return 4;
    case lsOutset:
      return 3;
    case lsGroove:
      return 2;
    case lsInset:
      return 1;
    default:
      return 0;
  }
}

// Whether Challenger takes a grid line from Holder: "hidden" beats everything and "none" nothing;
// else the wider border, then the stronger line style. Equal borders stay with Holder, so callers
// offer the candidates in the order that wins ties.
inline bool CollapsedBorderBeats(const THtBorderStyle& Challenger, const THtBorderStyle& Holder) {
  if (Holder.LineStyle == lsHidden) return false;
  if (Challenger.LineStyle == lsHidden) return true;
  if (Challenger.LineStyle == lsNone) return false;
  if (Holder.LineStyle == lsNone) return true;
  const float challenger = Challenger.FW(), holder = Holder.FW();
  if (challenger != holder) return challenger > holder;
  return LineStyleStrength(Challenger.LineStyle) > LineStyleStrength(Holder.LineStyle);
}

}  // namespace vexo
