// Documents with tables laid out by the document's own driver, with their border boxes in
// document coordinates.
#pragma once

#include "table_columns_fixture.h"

namespace vexo::tests {

class TableLayoutTest : public TableColumnsTest {
 protected:
  // Body, in a document without margins and with a pinned font, laid out Width pixels wide.
  void LayOutBody(const String& Body, float Width = 800) {
    Doc = ParseAndStyle(
        u"<!DOCTYPE html><style>body{margin:0;font:16px 'Liberation Sans'}</style><body>" + Body, Width);
    LayOut(*Doc, Width);
  }
  // The border box in document coordinates.
  rtl::TRectF Box(const String& Id) { return DocRect(Get(Id)); }
  float BoxWidth(const String& Id) {
    const rtl::TRectF box = Box(Id);
    return box.Right - box.Left;
  }
};

}  // namespace vexo::tests
