// The user's sizing of tables: a row's bottom edge dragged (not where a cell spanning rows
// crosses it), a cell's edge dragged to widen its column in this table and in every other table of
// the document with the same id, and the sizes written back at drag end.
#include <cmath>

#include "vexo/core/html/html_attributes.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/table/table_cell.h"
#include "vexo/view/table/table_columns.h"
#include "vexo/view/table/table_element.h"
#include "vexo/view/table/table_row.h"

namespace vexo {
namespace {

// Within this many pixels of a row's bottom, the edge is being pointed at.
constexpr float kEdgeReach = 5;

// The cell of Table answering for column Col: its header cell, else its body cell.
TTableCell* ColumnCell(const TTableElement& Table, int32_t Col) {
  return Table.Header->Count() > 0 ? Table.HeaderCell(Col) : Table.BodyCell(Col);
}

}  // namespace

// ---- Rows.

bool TTableRow::AllowVSizing(float X, float Y) const {
  const float left = GetRealLeft(), top = GetRealTop();
  if (std::abs(Y - (top + OuterRect.Bottom)) > kEdgeReach) return true;
  if (X < left + BorderRect.Left || X > left + BorderRect.Right) return true;
  for (int32_t k = 0; k < GetCount(); ++k) {
    const auto* cell = dynamic_cast<const TTableCell*>(GetNode(k));
    if (!cell || !cell->Placed()) continue;
    if (X >= left + cell->BorderRect.Left && X < left + cell->BorderRect.Right)
      return cell->GetRowSpan() <= 1;
  }
  return true;
}

void TTableRow::BeginSizing(bool Horizontal, bool Vertical, float X, float Y) {
  if (AllowVSizing(X, Y)) TElement::BeginSizing(Horizontal, Vertical, X, Y);
}

bool TTableRow::MouseMove(int32_t X, int32_t Y, rtl::TShiftState State, int32_t ZIndex, bool Outside) {
  const bool result = TElement::MouseMove(X, Y, State, ZIndex, Outside);
  const TElementStyle* style = Style();
  if (!Document || !style) return result;
  const bool vertical = style->Resize == erBoth || style->Resize == erVertical;
  if (vertical && Document->EnableResize() && !AllowVSizing(static_cast<float>(X), static_cast<float>(Y)))
    Document->Cursor = rtl::crDefault;
  return result;
}

// ---- Cells.

void TTableCell::SetUserWidth(float Value) {
  if (Value == FUserWidth) return;
  DoSetUserWidth(Value);
  TTableElement* table = Table();
  if (!table || !Document || ColSpan() != 1) return;
  const String id = table->GetAttribute(u"id");
  if (id.empty()) return;
  const int32_t col = Col();
  for (TElement* e = Document->NextElement(); e; e = e->NextElement()) {
    auto* other = dynamic_cast<TTableElement*>(e);
    if (!other || other == table || other->GetAttribute(u"id") != id) continue;
    if (TTableCell* cell = ColumnCell(*other, col)) cell->DoSetUserWidth(Value);
  }
}

void TTableCell::DoSetUserWidth(float Value) {
  if (Value == FUserWidth) return;
  TTableElement* table = Table();
  if (!table || !table->Columns || !InGrid()) return;
  TTableColumns& columns = *table->Columns;
  const int32_t last = Col() + ColSpan() - 1;
  if (last >= columns.Count()) return;
  if (!columns.Cols[last].ColDesc) columns.PrepareColTags();
  if (FUserWidth == 0) FUserWidth = static_cast<float>(rtl::SaturatedRound(CalcWidth()));
  const TElementStyle& style = *Style();
  const float borders = static_cast<float>(style.GetBorder(1).W() + style.GetBorder(3).W());
  columns.SetColumnWidth(last, columns.Cols[last].GetPixels() + Value - FUserWidth + borders +
                                   static_cast<float>(InnerDeltaX()));
  FUserWidth = 0;
}

void TTableCell::ApplyUserSize() {
  FUserWidth = FUserHeight = 0;
  TTableElement* table = Table();
  if (table && InGrid() && Col() + ColSpan() >= table->ColCount()) {
    table->ClearCSS(u"width", true);
    if (table->Attributes()) table->Attributes()->ClearAttr(u"width");
  }
  ChangeNotification(this, hcoSize, 0);
}

// ---- The table.

void TTableElement::ApplyUserSize() {
  TElement::ApplyUserSize();
  if (Columns) Columns->PrepareColTags();
  ClearCSS(u"width", false);
}

}  // namespace vexo
