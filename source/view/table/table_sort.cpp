// Sorting a table's body rows by a column: the header anchors show the direction, the rows are
// ordered in Body by keys read once per sort, and the tree follows when the table is written.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "vexo/core/base/conversions.h"
#include "vexo/core/base/date_reader.h"
#include "vexo/rtl/exceptions.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element_list.h"
#include "vexo/view/table/table_cell.h"
#include "vexo/view/table/table_element.h"
#include "vexo/view/table/table_row.h"
#include "view/table/table_sort_keys.h"

namespace vexo {
namespace {

int32_t Sign(auto A, auto B) {
  return A < B ? -1 : (B < A ? 1 : 0);
}

int32_t CompareFlags(bool A, bool B) {
  return static_cast<int32_t>(A) - static_cast<int32_t>(B);
}

bool IsDataRow(const TElement& Row) {
  const String rowClass = Row.GetAttribute(u"class");
  return rowClass != u"group" && rowClass != u"total";
}

TSortColumnKind KindOfCell(const TTableCell& Cell) {
  const String cellClass = Cell.GetAttribute(u"class");
  if (cellClass.find(u"float") != String::npos) return TSortColumnKind::Float;
  if (cellClass.find(u"date") != String::npos) return TSortColumnKind::Date;
  return TSortColumnKind::Text;
}

// Every blank dropped; unreadable text and NaN count 0.
double CellNumber(const String& Text) {
  String digits = Text;
  std::erase(digits, u' ');
  const double value = static_cast<double>(iStrtoFloat(digits));
  return std::isnan(value) ? 0 : value;
}

// The date the automatic pattern reads; false when it raises.
bool ReadCellDate(const String& Text, double& Value) {
  try {
    Value = StrtoDateFmt(Text, String());
    return !std::isnan(Value);
  } catch (const rtl::Exception&) {
    return false;
  }
}

// The direct "a" child of the header cell of column Col; null when none.
TElement* HeaderAnchor(const TTableElement& Table, int32_t Col) {
  const TTableCell* cell = Table.HeaderCell(Col);
  if (!cell) return nullptr;
  for (int32_t k = 0; k < cell->GetCount(); ++k)
    if (TElement* child = cell->E_(k); child->Tag() == u"a") return child;
  return nullptr;
}

}  // namespace

TRowSortKeys::TRowSortKeys(const TElementList& Body, int32_t Col, bool Ascending)
    : fKind(KindOf(Body, Col)), fAscending(Ascending) {
  fKeys.resize(static_cast<size_t>(Body.Count()));
  int32_t group = 0;
  for (int32_t i = 0; i < Body.Count(); ++i) {
    auto& row = *static_cast<TTableRow*>(Body.GetElement(i));
    TRowSortKey& key = fKeys[static_cast<size_t>(i)];
    key.Row = &row;
    const String rowClass = row.GetAttribute(u"class");
    key.Heading = rowClass == u"group";
    key.Total = rowClass == u"total";
    if (key.Heading) group = i;
    key.Group = group;
    const TTableCell* cell = row.Cells(Col);
    key.MissingCell = !cell;
    if (cell && !key.Heading && !key.Total) ReadCell(key, cell->CellText());
  }
}

TSortColumnKind TRowSortKeys::KindOf(const TElementList& Body, int32_t Col) {
  for (int32_t i = 0; i < Body.Count(); ++i) {
    const auto& row = *static_cast<TTableRow*>(Body.GetElement(i));
    if (!IsDataRow(row)) continue;
    if (const TTableCell* cell = row.Cells(Col)) return KindOfCell(*cell);
  }
  return TSortColumnKind::Text;
}

void TRowSortKeys::ReadCell(TRowSortKey& Key, const String& Text) const {
  switch (fKind) {
    case TSortColumnKind::Float:
      Key.Readable = true;
      Key.Value = CellNumber(Text);
      return;
    case TSortColumnKind::Date:
      Key.Readable = ReadCellDate(Text, Key.Value);
      if (!Key.Readable) Key.Collation = rtl::AnsiSortKey(Text);
      return;
    case TSortColumnKind::Text:
      Key.Collation = rtl::AnsiSortKey(Text);
      return;
  }
}

// Heading and totals rows are never compared by their cells: a group has one heading, and its
// totals rows are equal among themselves.
int32_t TRowSortKeys::Compare(const TRowSortKey& A, const TRowSortKey& B) const {
  if (const int32_t group = Sign(A.Group, B.Group)) return group;
  if (const int32_t heading = CompareFlags(B.Heading, A.Heading)) return heading;
  if (const int32_t total = CompareFlags(A.Total, B.Total)) return total;
  if (A.Total || A.Heading) return 0;
  if (A.MissingCell || B.MissingCell) return CompareFlags(B.MissingCell, A.MissingCell);
  const int32_t cells = CompareCells(A, B);
  return fAscending ? cells : -cells;
}

// A date column: the readable cells by date, then the others by text.
int32_t TRowSortKeys::CompareCells(const TRowSortKey& A, const TRowSortKey& B) const {
  if (fKind != TSortColumnKind::Text) {
    if (const int32_t readable = CompareFlags(B.Readable, A.Readable)) return readable;
    if (A.Readable) return Sign(A.Value, B.Value);
  }
  return Sign(A.Collation, B.Collation);
}

std::vector<TElement*> TRowSortKeys::SortedRows() {
  std::stable_sort(fKeys.begin(), fKeys.end(),
                   [this](const TRowSortKey& A, const TRowSortKey& B) { return Compare(A, B) < 0; });
  std::vector<TElement*> rows;
  rows.reserve(fKeys.size());
  for (const TRowSortKey& key : fKeys)
    rows.push_back(key.Row);
  return rows;
}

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
