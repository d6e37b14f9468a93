// The keys a table sorts its body rows by: read once per sort from each row, so the comparison
// reads no text and orders the rows the same way whichever pair it is asked about. Rows keep their
// group (the section a "group" heading row opens), the heading leads its group, totals rows close
// it; then rows without a cell in the column come first, and the cells order by text, number or
// date as the column's kind says. Inline: the library's sort and the tests of the ordering share it.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "vexo/core/base/conversions.h"
#include "vexo/core/base/date_reader.h"
#include "vexo/rtl/exceptions.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/rtl/types.h"
#include "vexo/view/element/element_list.h"
#include "vexo/view/table/table_cell.h"
#include "vexo/view/table/table_row.h"

namespace vexo {

// How a column's cells compare: decided once per sort.
enum class TSortColumnKind : uint8_t { Text, Float, Date };

struct TRowSortKey {
  TElement* Row = nullptr;
  // The position, before the sort, of the nearest heading row at or above this one; 0 when none.
  int32_t Group = 0;
  bool Heading = false;
  bool Total = false;
  bool MissingCell = false;
  // A date column's cell read as a date; a number column's always reads.
  bool Readable = false;
  // The number or date read from the cell.
  double Value = 0;
  // The cell text's collation key: text columns, and date cells that do not read.
  std::string Collation;
};

class TRowSortKeys {
 public:
  // The keys of Body's rows by column Col, in Body's order.
  TRowSortKeys(const TElementList& Body, int32_t Col, bool Ascending)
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

  TSortColumnKind Kind() const { return fKind; }
  const std::vector<TRowSortKey>& Keys() const { return fKeys; }

  // Negative when A goes first; a strict weak ordering whatever the rows hold. Heading and totals
  // rows are never compared by their cells: a group has one heading, and its totals rows are equal
  // among themselves.
  int32_t Compare(const TRowSortKey& A, const TRowSortKey& B) const {
    if (const int32_t group = Sign(A.Group, B.Group)) return group;
    if (const int32_t heading = CompareFlags(B.Heading, A.Heading)) return heading;
    if (const int32_t total = CompareFlags(A.Total, B.Total)) return total;
    if (A.Total || A.Heading) return 0;
    if (A.MissingCell || B.MissingCell) return CompareFlags(B.MissingCell, A.MissingCell);
    const int32_t cells = CompareCells(A, B);
    return fAscending ? cells : -cells;
  }

  // The rows in sorted order; rows that compare equal keep their order.
  std::vector<TElement*> SortedRows() const {
    // The keys stay in place: the sort moves pointers to them.
    std::vector<const TRowSortKey*> order;
    order.reserve(fKeys.size());
    for (const TRowSortKey& key : fKeys)
      order.push_back(&key);
    std::stable_sort(order.begin(), order.end(),
                     [this](const TRowSortKey* A, const TRowSortKey* B) { return Compare(*A, *B) < 0; });
    std::vector<TElement*> rows;
    rows.reserve(order.size());
    for (const TRowSortKey* key : order)
      rows.push_back(key->Row);
    return rows;
  }

 private:
  static int32_t Sign(auto A, auto B) { return A < B ? -1 : (B < A ? 1 : 0); }
  static int32_t CompareFlags(bool A, bool B) { return static_cast<int32_t>(A) - static_cast<int32_t>(B); }

  // The kind of the first data row's cell in the column; text when no data row has one.
  static TSortColumnKind KindOf(const TElementList& Body, int32_t Col) {
    for (int32_t i = 0; i < Body.Count(); ++i) {
      const auto& row = *static_cast<TTableRow*>(Body.GetElement(i));
      const String rowClass = row.GetAttribute(u"class");
      if (rowClass == u"group" || rowClass == u"total") continue;
      if (const TTableCell* cell = row.Cells(Col)) return KindOfCell(*cell);
    }
    return TSortColumnKind::Text;
  }

  static TSortColumnKind KindOfCell(const TTableCell& Cell) {
    const String cellClass = Cell.GetAttribute(u"class");
    if (cellClass.find(u"float") != String::npos) return TSortColumnKind::Float;
    if (cellClass.find(u"date") != String::npos) return TSortColumnKind::Date;
    return TSortColumnKind::Text;
  }

  // Text is the cell's own copy: the number reading drops its blanks in place.
  void ReadCell(TRowSortKey& Key, String Text) const {
    switch (fKind) {
      case TSortColumnKind::Float:
        Key.Readable = true;
        Key.Value = CellNumber(std::move(Text));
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

  // Every blank dropped; unreadable text and NaN count 0.
  static double CellNumber(String Text) {
    std::erase(Text, u' ');
    const double value = static_cast<double>(iStrtoFloat(Text));
    return std::isnan(value) ? 0 : value;
  }

  // The date the automatic pattern reads; false when it raises.
  static bool ReadCellDate(const String& Text, double& Value) {
    try {
      Value = StrtoDateFmt(Text, String());
      return !std::isnan(Value);
    } catch (const rtl::Exception&) {
      return false;
    }
  }

  // The cells alone, for the direction to reverse. A date column: the readable cells by date, then
  // the others by text.
  int32_t CompareCells(const TRowSortKey& A, const TRowSortKey& B) const {
    if (fKind != TSortColumnKind::Text) {
      if (const int32_t readable = CompareFlags(B.Readable, A.Readable)) return readable;
      if (A.Readable) return Sign(A.Value, B.Value);
    }
    return Sign(A.Collation, B.Collation);
  }

  TSortColumnKind fKind;
  bool fAscending;
  std::vector<TRowSortKey> fKeys;
};

}  // namespace vexo
