// Tables laid out up to their column widths: parsed, styled, boxes built, then the columns
// distributed over the width the table has.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "layout_document.h"
#include "vexo/rtl/unicode.h"
#include "vexo/view/table/table_cell.h"
#include "vexo/view/table/table_columns.h"
#include "vexo/view/table/table_element.h"

namespace vexo::tests {

class TableColumnsTest : public ::testing::Test {
 protected:
  // Body laid out in a root Width pixels wide; every table of it gets its columns.
  void Layout(const String& Body, float Width = 800) {
    Doc = ParseAndStyle(u"<body style='margin:0'>" + Body, Width);
    Relayout();
  }
  void Relayout() {
    BuildBoxes(*Doc);
    for (TTableElement* table : Tables(*Doc))
      table->CalcTableColumns();
  }
  template <class T = TElement>
  T& Get(const String& Id) {
    auto* element = dynamic_cast<T*>(Doc->GetElementbyId(Id));
    if (!element) throw std::runtime_error("no element " + rtl::UTF8Encode(Id) + " of that class");
    return *element;
  }
  TTableElement& Table(const String& Id = u"t") { return Get<TTableElement>(Id); }
  TTableColumns& Columns(const String& Id = u"t") { return *Table(Id).Columns; }
  // Each column's width in pixels.
  static std::vector<float> Widths(const TTableColumns& Columns) {
    std::vector<float> widths;
    for (const TTableColumn& c : Columns.Cols)
      widths.push_back(c.GetPixels());
    return widths;
  }
  static std::vector<TTableElement*> Tables(TElement& Root) {
    std::vector<TTableElement*> tables;
    for (THtNode* node = Root.NextNode(); node; node = node->NextNode())
      if (auto* table = dynamic_cast<TTableElement*>(node)) tables.push_back(table);
    return tables;
  }

  std::unique_ptr<THtDocument> Doc;
};

}  // namespace vexo::tests
