// Grouping a table by a column: heading rows before each run of equal cell texts, the column
// hidden; ungrouping undoes both; and column-wide inline styles.
#include <algorithm>
#include <cstdint>

#include "vexo/core/base/string_utils.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element_list.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/table/table_cell.h"
#include "vexo/view/table/table_element.h"
#include "vexo/view/table/table_row.h"

namespace vexo {
namespace {

TTableRow& RowAt(const TElementList& Rows, int32_t Index) {
  return *static_cast<TTableRow*>(Rows.GetElement(Index));
}

bool IsGroupHeading(const TElement& Row) {
  return Row.GetAttribute(u"class") == u"group";
}

// A cell of the grouped column: out of sight under a tag no layout shows.
void HideGroupedCell(TTableCell& Cell) {
  Cell.SetTag(u"desc");
  if (TElementStyle* S = Cell.Style()) S->fDisplay = dsNone;
}

// Hides the row's cell in Col; its text, empty without one.
String TakeGroupedCell(TTableRow& Row, int32_t Col) {
  TTableCell* cell = Row.Cells(Col);
  if (!cell) return String();
  String text = cell->CellText();
  HideGroupedCell(*cell);
  return text;
}

// Cells only: a text node among the row's children never takes a cell's tag.
void RetagField(TTableRow& Row, const String& ColName, const String& Tag, bool FirstOnly,
                TTableCell** Found) {
  for (int32_t k = 0; k < Row.GetCount(); ++k) {
    auto* cell = dynamic_cast<TTableCell*>(Row.GetNode(k));
    if (!cell || cell->GetAttribute(u"field") != ColName) continue;
    cell->SetTag(Tag);
    if (Found && !*Found) *Found = cell;
    if (FirstOnly) return;
  }
}

}  // namespace

void TTableElement::Group(int32_t Col) {
  if (Body->Count() == 0) return;
  for (int32_t i = 0; i < Header->Count(); ++i)
    if (TTableCell* cell = RowAt(*Header, i).Cells(Col)) {
      HideGroupedCell(*cell);
      cell->SetStyleClass(String());
    }
  // What writing SortColumn does, without narrowing Col first.
  if (Col != fSortColumn) Sort(Col, true);
  const TTableCell* first = RowAt(*Body, 0).Cells(Col);
  String current = first ? first->CellText() : String();
  InsertGroupHeading(0, current);
  for (int32_t i = 1; i < Body->Count(); ++i) {
    TTableRow& row = RowAt(*Body, i);
    const bool total = row.GetAttribute(u"class") == u"total";
    const String text = TakeGroupedCell(row, Col);
    if (total || text == current) continue;
    current = text;
    InsertGroupHeading(i, current);
    ++i;
  }
  RegridAfterGrouping();
}

// Built from nodes, the text set as text: a cell reading like markup stays text in the heading.
void TTableElement::InsertGroupHeading(int32_t Position, const String& Text) {
  TElement& before = RowAt(*Body, Position);
  TElement& parent = *before.Parent();
  auto* heading = static_cast<TTableRow*>(NewElement(parent, u"tr", TTableRow::StaticClass()));
  parent.InsertBefore(&before, heading);
  heading->Table = this;
  Body->InsertNode(Position, heading);
  heading->SetAttribute(u"class", u"group");
  TTableCell* cell = NewCell(*heading, u"td", BlankString(Text) ? String(u"-") : Text);
  cell->SetAttribute(u"colspan", rtl::IntToStr(fColCount));
  cell->fColSpan = static_cast<uint16_t>(std::max<int32_t>(fColCount, 1));
}

void TTableElement::Ungroup(const String& ColName, int32_t NewIndex) {
  TTableCell* target = HeaderCell(NewIndex);
  TTableCell* restored = nullptr;
  for (int32_t i = 0; i < Header->Count(); ++i)
    RetagField(RowAt(*Header, i), ColName, u"th", true, &restored);
  for (int32_t i = Body->Count() - 1; i >= 0; --i) {
    TTableRow& row = RowAt(*Body, i);
    if (!IsGroupHeading(row)) continue;
    // Out of Body by hand, so the rows left keep their sorted order: a row freed from a table
    // would have the table collect its rows again in tree order.
    Body->Delete(i);
    row.Table = nullptr;
    row.Parent()->DeleteChild(&row);
  }
  for (int32_t i = 0; i < Body->Count(); ++i)
    RetagField(RowAt(*Body, i), ColName, u"td", false, nullptr);
  RegridAfterGrouping();
  if (target && restored) MoveColumn(restored->Col(), target->Col());
}

void TTableElement::RegridAfterGrouping() {
  fRowCount = Header->Count() + Body->Count();
  if (Document) Document->RecalcStyles();
  SetCellsColRow();
  if (Document) Document->Recalc();
}

// Class membership here, where sorting and ungrouping test the attribute exactly.
void TTableElement::SetColumnStyle(int32_t ColumnIndex, const String& AStyle) {
  for (int32_t i = 0; i < Body->Count(); ++i) {
    TTableRow& row = RowAt(*Body, i);
    if (row.HasClass(u"total") || row.HasClass(u"group")) continue;
    TTableCell* cell = row.Cells(ColumnIndex);
    if (!cell) continue;
    cell->SetSelfStyle(AStyle);
    cell->SetAttribute(u"style", AStyle);
    cell->ClearSelfStyleSheet();
    cell->Flags.Exclude(efSelfStyleProcessed);
  }
  SetStyleCalculated(false);
  MarkChanged(Document);
  if (Document) Document->NeedRepaint = true;
}

}  // namespace vexo
