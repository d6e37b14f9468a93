// Columns that "visibility: collapse", their own or their column group's, takes out of the table:
// they get no width and no spacing, and the cells wholly inside them show nothing.
#pragma once

#include <algorithm>
#include <cstdint>

#include "vexo/view/element/element_style.h"
#include "vexo/view/table/table_element.h"

namespace vexo {

inline bool CollapsesVisibility(const TElement* Part) {
  return Part && Part->Style() && Part->Style()->Visibility == cvCollapse;
}

inline bool ColumnCollapses(const TTableElement& Table, int32_t Col) {
  const TElement* column = Table.ColumnDescription(Col);
  if (!column) return false;
  const TElement* group = column->Parent();
  return CollapsesVisibility(column) || (group != &Table && CollapsesVisibility(group));
}

// The columns of [First, End) that collapse; only described columns can.
inline int32_t CollapsedColumnsBetween(const TTableElement& Table, int32_t First, int32_t End) {
  int32_t count = 0;
  for (int32_t i = std::max(First, 0); i < std::min(End, Table.ColDescCount); ++i)
    if (ColumnCollapses(Table, i)) ++count;
  return count;
}

// A cell that spans nothing but collapsed columns.
inline bool LiesInCollapsedColumns(const TTableElement& Table, int32_t Col, int32_t Span) {
  return CollapsedColumnsBetween(Table, Col, Col + Span) == Span;
}

// The column spacings across the table: one before each shown column and one after the last.
inline float TableSpacings(const TTableElement& Table) {
  const int32_t shown = Table.ColCount() - CollapsedColumnsBetween(Table, 0, Table.ColCount());
  return static_cast<float>(Table.HCellSpacing) * static_cast<float>(shown + 1);
}

}  // namespace vexo
