// The keys a table sorts its body rows by: read once per sort from each row, so the comparison
// reads no text and orders the rows the same way whichever pair it is asked about. Rows keep their
// group (the section a "group" heading row opens), the heading leads its group, totals rows close
// it; then rows without a cell in the column come first, and the cells order by text, number or
// date as the column's kind says.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "vexo/rtl/types.h"
#include "vexo/view/element/forward.h"
#include "vexo/view/export.h"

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

class VEXO_VIEW_API TRowSortKeys {
 public:
  // The keys of Body's rows by column Col, in Body's order.
  TRowSortKeys(const TElementList& Body, int32_t Col, bool Ascending);

  TSortColumnKind Kind() const { return fKind; }
  const std::vector<TRowSortKey>& Keys() const { return fKeys; }
  // Negative when A goes first; a strict weak ordering whatever the rows hold.
  int32_t Compare(const TRowSortKey& A, const TRowSortKey& B) const;
  // The rows in sorted order; rows that compare equal keep their order.
  std::vector<TElement*> SortedRows();

 private:
  // The kind of the first data row's cell in the column; text when no data row has one.
  static TSortColumnKind KindOf(const TElementList& Body, int32_t Col);
  void ReadCell(TRowSortKey& Key, const String& Text) const;
  // The cells alone, for the direction to reverse.
  int32_t CompareCells(const TRowSortKey& A, const TRowSortKey& B) const;

  TSortColumnKind fKind;
  bool fAscending;
  std::vector<TRowSortKey> fKeys;
};

}  // namespace vexo
