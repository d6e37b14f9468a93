// Parsed documents with tables: typed look-ups by id and the grid read back as text.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "document_fixture.h"
#include "table_grid_check.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/table/table_cell.h"
#include "vexo/view/table/table_element.h"
#include "vexo/view/table/table_row.h"

namespace vexo::tests {

class TableTest : public ::testing::Test {
 public:
  template <class T = TElement>
  T& Get(const String& Id) {
    auto* element = dynamic_cast<T*>(Doc.GetElementbyId(Id));
    if (!element) throw std::runtime_error("no element " + Utf8(Id) + " of that class");
    return *element;
  }
  TTableElement& Table(const String& Id = u"t") { return Get<TTableElement>(Id); }
  TTableCell& Cell(const String& Id) { return Get<TTableCell>(Id); }
  bool Restyle() { return Doc.CalcStyle(Doc.Styles.get()); }

  // Each cell of each row as "id:Col/ColSpan@Row*RowSpan" ("id:-" when it takes no slot), then the
  // column count and the slots no cell answers for.
  static std::string Grid(const TTableElement& T) {
    std::string cells;
    std::string empty;
    for (int32_t r = 0; r < T.RowCount(); ++r) {
      const TTableRow& row = *T.Row(r);
      for (int32_t k = 0; k < row.GetCount(); ++k) {
        const auto* cell = dynamic_cast<const TTableCell*>(row.GetNode(k));
        if (!cell) continue;
        cells += Utf8(cell->GetAttribute(u"id")) + ":";
        cells += cell->Placed()
                     ? std::to_string(cell->Col()) + "/" + std::to_string(cell->ColSpan()) + "@" +
                           std::to_string(cell->GetRow()) + "*" + std::to_string(cell->GetRowSpan())
                     : "-";
        cells += " ";
      }
      for (int32_t c = 0; c < T.ColCount(); ++c)
        if (!T.GetCells(c, r)) empty += " " + std::to_string(r) + "," + std::to_string(c);
    }
    return cells + "| cols=" + std::to_string(T.ColCount()) + " | empty:" + empty;
  }

  THtDocument Doc;
};

}  // namespace vexo::tests
