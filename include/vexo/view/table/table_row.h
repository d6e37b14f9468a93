// TTableRow, the "tr" element: a row of its table's grid.
#pragma once

#include <cstdint>

#include "vexo/view/element/element.h"
#include "vexo/view/export.h"
#include "vexo/view/table/forward.h"

namespace vexo {

class VEXO_VIEW_API TTableRow : public TElement {
  VEXO_CLASS_META(TTableRow, TElementClass)

 public:
  TTableRow();
  // Takes itself out of its table's row lists: the table collects its rows again.
  ~TTableRow() override;
  // The table-row display.
  void AfterConstruction() override;

  // The owning table, not owned; null outside a table.
  TTableElement* Table = nullptr;
  // The index in header-then-body order.
  int32_t Row = 0;

  // The first placed cell covering column Index; null when none does.
  TTableCell* Cells(int32_t Index) const;
  // The cell covering column Index goes to the place of the cell covering NewIndex; nothing unless
  // both exist.
  void MoveCell(int32_t Index, int32_t NewIndex);

  TOwnStyleResult CalcOwnStyle(const TStyleStep& Step) override;

 private:
  // The container when it is a table, else the container's container when that is one.
  TTableElement* ContainerTable() const;
};

}  // namespace vexo
