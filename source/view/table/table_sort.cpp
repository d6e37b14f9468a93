// Sorting a table's body rows by a column: the header anchors show the direction, the rows are
// ordered in Body by keys read once per sort, and the tree follows when the table is written.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "vexo/view/document/document.h"
#include "vexo/view/element/element_list.h"
#include "vexo/view/table/table_cell.h"
#include "vexo/view/table/table_element.h"
#include "view/table/table_sort_keys.h"

namespace vexo {
namespace {

// The direct "a" child of the header cell of column Col; null when none.
TElement* HeaderAnchor(const TTableElement& Table, int32_t Col) {
  const TTableCell* cell = Table.HeaderCell(Col);
  if (!cell) return nullptr;
  for (int32_t k = 0; k < cell->GetCount(); ++k)
    if (TElement* child = cell->E_(k); child->Tag() == u"a") return child;
  return nullptr;
}

}  // namespace

void TTableElement::SetSortColumn(int16_t Value) {
  Sort(Value, true);
}

// The direction toggles on the sorted column and starts ascending on another: Asc has no say.
void TTableElement::Sort(int32_t Col, bool /*Asc*/) {
  SortAscending = Col == fSortColumn ? !SortAscending : true;
  if (Header->Count() > 0) {
    if (TElement* anchor = fSortColumn >= 0 ? HeaderAnchor(*this, fSortColumn) : nullptr) {
      anchor->RemoveClass(u"sort-up");
      anchor->RemoveClass(u"sort-down");
    }
    if (TElement* anchor = Col >= 0 ? HeaderAnchor(*this, Col) : nullptr)
      anchor->AddClass(SortAscending ? u"sort-up" : u"sort-down");
  }
  fSortColumn = static_cast<int16_t>(std::clamp<int32_t>(Col, INT16_MIN, INT16_MAX));
  if (Col >= 0) {
    const std::vector<TElement*> sorted = TRowSortKeys(*Body, Col, SortAscending).SortedRows();
    for (int32_t i = 0; i < static_cast<int32_t>(sorted.size()); ++i)
      Body->PutNode(i, sorted[static_cast<size_t>(i)]);
  }
  if (Document) Document->RecalcIndexes();
  SetCellsColRow();
  RowsReordered = true;
  MarkChanged(Document);
}

}  // namespace vexo
