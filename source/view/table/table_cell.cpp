// The cell: its place in the grid and among its neighbours, its "colspan", and what it takes from
// its table, row and column description when it is styled.
#include "vexo/view/table/table_cell.h"

#include <algorithm>
#include <cstdint>

#include "vexo/core/base/conversions.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/style/values/background.h"
#include "vexo/style/values/border.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/table/table_element.h"
#include "vexo/view/table/table_row.h"
#include "view/layout/layout_elements.h"
#include "view/table/collapsed_columns.h"

namespace vexo {

VEXO_IMPLEMENT_CLASS_OF(TTableCell, TElement, TElementClass)

namespace {

constexpr uint32_t kDefaultCellBorderColor = 0xFF818181;

TTableCell* CellSibling(const TElement& E, TElement* (TElement::*Step)() const) {
  for (TElement* e = (E.*Step)(); e; e = (e->*Step)())
    if (auto* cell = dynamic_cast<TTableCell*>(e)) return cell;
  return nullptr;
}

// Value, unit and auto flag; the percentage base stays the target's.
void CopyLength(const TMeasure& From, TMeasure& To) {
  if (From.GetAuto()) return;
  To.SetMUnit(From.MUnit());
  To.SetValue(From.Value());
  To.SetAuto(false);
}

// Text that white-space processing removes whole: blanks only, line breaks among them unless
// pre-line keeps them. A "br" always stays.
bool CollapsesAway(const TElement& Text) {
  if (Text.IsLineBreak()) return false;
  const TWhiteSpace whiteSpace = StyleOf(Text).WhiteSpace;
  if (!CollapsesSpaces(whiteSpace)) return false;
  const bool keepsBreaks = whiteSpace == wsPreLine;
  return std::ranges::all_of(Text.Content(), [keepsBreaks](Char c) {
    const bool lineBreak = c == u'\n' || c == u'\r' || c == u'\f';
    return c == u' ' || c == u'\t' || (lineBreak && !keepsBreaks);
  });
}

// Content that gives a cell something to show: a box, even an empty or floating one, that is not
// positioned out of the cell, or text that stays.
bool ShowsInCell(TElement& E) {
  if (E.IsText()) return !CollapsesAway(E);
  const TElementStyle* style = E.Style();
  return !style || (style->Display() != dsNone && !IsAbsolutelyPositioned(*style));
}

}  // namespace

bool TTableCell::HiddenAsEmpty() const {
  const TTableElement* table = Table();
  if (!Style() || Style()->EmptyCells != ecsHide || (table && table->Collapsed)) return false;
  for (int32_t i = 0; i < Count(); ++i)
    if (ShowsInCell(*E_(i))) return false;
  return true;
}

TTableCell::TTableCell() = default;

void TTableCell::AfterConstruction() {
  TElement::AfterConstruction();
  Style()->fDisplay = dsBlock;
}

bool TTableCell::Placed() const {
  return InGrid() && Style() && Style()->fDisplay != dsNone;
}

void TTableCell::Place(uint16_t Col, uint16_t Span) {
  fCol = Col;
  fColSpan = Span;
  fOutsideGrid = false;
}

void TTableCell::PlaceOutsideGrid() {
  fOutsideGrid = true;
  fCol = 0;
  if (TElementStyle* S = Style()) S->fDisplay = dsNone;
}

String TTableCell::CellText() const {
  return rtl::TrimRight(InnerText());
}

TTableRow* TTableCell::ParentRow() const {
  return dynamic_cast<TTableRow*>(Parent());
}

int32_t TTableCell::GetRow() const {
  const TTableRow* row = ParentRow();
  return row ? row->Row : 0;
}

int32_t TTableCell::GetRowSpan() const {
  return RowSpanIn(ParentRow());
}

int32_t TTableCell::RowSpanIn(const TTableRow* Row) const {
  int32_t span = iStrtoInt(GetAttribute(u"rowspan"));
  if (span < 1) span = 1;
  if (Row && Row->Table) span = std::min(span, Row->Table->RowCount() - Row->Row);
  return std::max(span, 1);
}

TTableElement* TTableCell::Table() const {
  const TTableRow* row = ParentRow();
  if (row && row->Table && row->Style() && row->Style()->fDisplay == dsTableRow) return row->Table;
  for (TElement* e = Parent(); e; e = e->Parent())
    if (e->Tag() == u"table") return dynamic_cast<TTableElement*>(e);
  return nullptr;
}

TTableCell* TTableCell::NextRowCell() const {
  return CellSibling(*this, &TElement::Next);
}

TTableCell* TTableCell::PreviousRowCell() const {
  return CellSibling(*this, &TElement::Previous);
}

TTableCell* TTableCell::NextCell() const {
  if (TTableCell* cell = NextRowCell()) return cell;
  const TTableElement* table = Table();
  const TTableRow* next = table ? table->Row(GetRow() + 1) : nullptr;
  return next ? next->Cells(0) : nullptr;
}

TTableCell* TTableCell::PreviousCell() const {
  if (TTableCell* cell = PreviousRowCell()) return cell;
  const TTableElement* table = Table();
  const TTableRow* previous = table ? table->Row(GetRow() - 1) : nullptr;
  return previous ? previous->Cells(table->ColCount() - 1) : nullptr;
}

void TTableCell::ParseAttribute(const String& Param, const String& Value) {
  TElement::ParseAttribute(Param, Value);
  int64_t span = 0;
  // Clamped, never wrapped: the grid has no room for more anyway.
  if (Param == u"colspan" && rtl::TryStrToInt64(Value, span))
    fColSpan = static_cast<uint16_t>(std::clamp<int64_t>(span, 1, kMaxTableColumns));
}

void TTableCell::ResetStyle() {
  TElement::ResetStyle();
  const TTableElement* table = Table();
  if (!table || !Style()) return;
  ApplyCellBorder(*table);
  CopyColumnDescription(*table);
}

void TTableCell::ApplyCellBorder(const TTableElement& Table) {
  if (Table.CellBorderWidth == 0) return;
  uint32_t color = Table.Style() ? Table.Style()->BorderSideColor(0) : 0;
  if (color == 0 || color == kBorderColorUnset) color = kDefaultCellBorderColor;
  Style()->SetSolidBorder(Table.CellBorderWidth, color);
}

void TTableCell::CopyColumnDescription(const TTableElement& Table) {
  const TElement* description = InGrid() ? Table.ColumnDescription(fCol) : nullptr;
  const TElementStyle* from = description ? description->Style() : nullptr;
  if (!from) return;
  TElementStyle& S = *Style();
  CopyLength(from->Width, S.Width);
  CopyLength(from->MinWidth, S.MinWidth);
  CopyLength(from->MaxWidth, S.MaxWidth);
  S.VAlign = from->VAlign;
  S.HAlign = from->Align();
}

void TTableCell::CorrectOwnStyle() {
  TElementStyle& S = *Style();
  for (int32_t side = 0; side < 4; ++side)
    S.Margin[side].SetPixels(0);
  if (const TTableElement* table = Table())
    ApplyTableStyle(*table);
  else if (S.fDisplay != dsNone)
    S.fDisplay = dsBlock;
}

void TTableCell::ApplyTableStyle(const TTableElement& Table) {
  TElementStyle& S = *Style();
  for (int32_t side = 0; side < 4; ++side)
    if (S.Padding[side].GetAuto()) S.Padding[side].SetPixels(Table.CellPadding);
  for (const TMeasure* height : {&S.Height, &S.MinHeight})
    S.SetPercentBase(*height, &Table.InnerHeight);
  S.Float = fNone;
  if (!InGrid()) {
    S.fDisplay = dsNone;
    Flags.Exclude(efVisible);
  } else if (S.fDisplay != dsNone) {
    S.fDisplay = dsTableCell;
  }
  // Wholly inside collapsed columns, the cell collapses with them.
  if (InGrid() && LiesInCollapsedColumns(Table, fCol, fColSpan)) S.Visibility = cvCollapse;
  TakeTableBorderColor(Table);
}

// Sides still in the cells' default colour take the table's border colour; a colour the cell's own
// style gave a side stays.
void TTableCell::TakeTableBorderColor(const TTableElement& Table) {
  const uint32_t tableColor = Table.Style() ? Table.Style()->BorderColor() : 0;
  THtBorder* border = Style()->BorderObject();
  if (tableColor == 0 || tableColor == kBorderColorUnset || !border) return;
  for (THtBorderStyle& side : border->B)
    if (side.Color == kDefaultCellBorderColor) side.Color = tableColor;
}

// The background of the cell's row, row group, column or column group, the first that has one,
// shows through a cell without one of its own.
void TTableCell::FinishStyle() {
  TElement::FinishStyle();
  TElementStyle* S = Style();
  const TElementStyle* shown = BackgroundShownThrough();
  if (!S || S->fDisplay != dsTableCell || Flags.Contains(efHasBackground) || !shown) return;
  S->GetBackground().Assign(*shown->fBackground);
}

const TElementStyle* TTableCell::BackgroundShownThrough() const {
  const TTableRow* row = ParentRow();
  if (!row || !row->Style()) return nullptr;
  const TTableElement* table = row->Table;
  // Parts standing directly in the table belong to no group.
  const auto inGroup = [table](const TElement* Part) -> const TElement* {
    return Part && Part->Parent() != table ? Part->Parent() : nullptr;
  };
  const TElement* column = table && InGrid() ? table->ColumnDescription(fCol) : nullptr;
  for (const TElement* part : {static_cast<const TElement*>(row), inGroup(row), column, inGroup(column)})
    if (part && part->Style() && part->Style()->BackgroundPresent()) return part->Style();
  return nullptr;
}

}  // namespace vexo
