// The grid as tab-separated text, the form spreadsheets take from the clipboard.
#include <cstdint>

#include "vexo/view/table/table_cell.h"
#include "vexo/view/table/table_element.h"
#include "vexo/view/table/table_row.h"

namespace vexo {
namespace {

// The cell's text, quoted, inner quotes doubled.
String QuotedField(const TTableCell& Cell) {
  String field = u"\"";
  for (const char16_t c : Cell.CellText()) {
    field += c;
    if (c == u'"') field += c;
  }
  return field + u"\"";
}

}  // namespace

String TTableElement::AsCSV() const {
  String text;
  for (int32_t r = 0; r < fRowCount; ++r) {
    if (r > 0) text += u"\r\n";
    const TTableRow& row = *Row(r);
    for (int32_t c = 0; c < fColCount; ++c) {
      if (c > 0) text += u'\t';
      if (const TTableCell* cell = row.Cells(c)) text += QuotedField(*cell);
    }
  }
  return text;
}

}  // namespace vexo
