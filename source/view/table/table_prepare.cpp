// Prepare: the table's caption, row groups, rows and column descriptions collected from its
// children, a "tbody" made when there is none, then the cells placed.
#include <algorithm>
#include <cstdint>

#include "vexo/rtl/sysutils.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element_registry.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/table/table_element.h"
#include "vexo/view/table/table_row.h"
#include "view/table/table_parts_by_display.h"

namespace vexo {
namespace {

bool IsRow(const TElement& E) {
  return E.Style() && E.Style()->fDisplay == dsTableRow && dynamic_cast<const TTableRow*>(&E);
}

// The table part an element was declared as: a caption, a header or footer group, a column or a
// column group; dsInline for anything else.
TDisplayStyle TablePartOf(const TElement& E) {
  return E.Style() ? E.Style()->TablePart : dsInline;
}

bool IsHeaderGroup(const TElement& E) {
  return E.Tag() == u"thead" || TablePartOf(E) == dsTableHeaderGroup;
}

// A footer group of no "tfoot" tag; a "tfoot"'s rows are body rows in document order.
bool IsDeclaredFooterGroup(const TElement& E) {
  return E.Tag() != u"tfoot" && TablePartOf(E) == dsTableFooterGroup;
}

bool IsFooterGroup(const TElement& E) {
  return E.Tag() == u"tfoot" || IsDeclaredFooterGroup(E);
}

// A row group of no header or footer: its rows are body rows.
bool IsBodyGroup(const TElement& E) {
  return E.Style() && E.Style()->fDisplay == dsTableRowGroup && !IsHeaderGroup(E) && !IsFooterGroup(E);
}

bool IsColumn(const TElement& E) {
  return E.Tag() == u"col" || TablePartOf(E) == dsTableColumn;
}

bool IsColumnGroup(const TElement& E) {
  return E.Tag() == u"colgroup" || TablePartOf(E) == dsTableColumnGroup;
}

TElement* CaptionIn(const TElement* Parent) {
  if (!Parent) return nullptr;
  for (int32_t i = 0; i < Parent->GetCount(); ++i)
    if (TElement* child = Parent->E_(i); child && IsTableCaption(*child)) return child;
  return nullptr;
}

// The "span" of a "col": 1 when missing or no integer.
int32_t ColumnSpan(const TElement& Col) {
  int32_t span = 1;
  if (Col.HasAttribute(u"span") && !rtl::TryStrToInt(Col.GetAttribute(u"span"), span)) span = 1;
  return span;
}

}  // namespace

void TTableElement::Prepare() {
  // The rows are collected from the tree: an order kept only in Body goes there first.
  if (RowsReordered) WriteBackBodyOrder();
  ForgetRowsAndParts();
  Caption = CaptionIn(this);
  // The rows of the first footer group by display follow the body rows wherever the group stands.
  TElement* footer = nullptr;
  for (int32_t i = 0; i < GetCount(); ++i) {
    auto* child = dynamic_cast<TElement*>(GetNode(i));
    if (!child) continue;
    if (IsRow(*child)) {
      AddRow(*static_cast<TTableRow*>(child), *Body);
    } else if (IsHeaderGroup(*child) && !THead) {
      THead = child;
      AddRows(*child, *Header);
    } else if (child->Tag() == u"tbody" || IsBodyGroup(*child) || IsHeaderGroup(*child) ||
               (IsDeclaredFooterGroup(*child) && footer)) {
      // Only the first header and the first footer group repeat: later ones are body groups.
      TBody = child;
      AddRows(*child, *Body);
    } else if (IsDeclaredFooterGroup(*child)) {
      TFoot = footer = child;
    } else if (child->Tag() == u"tfoot") {
      TFoot = child;
      AddRows(*child, *Body);
    } else if (IsColumn(*child)) {
      AddColumnDescription(*child);
    } else if (IsColumnGroup(*child)) {
      const int32_t columnsBefore = ColDescCount;
      for (int32_t k = 0; k < child->GetCount(); ++k)
        if (TElement* col = child->E_(k); col && IsColumn(*col)) AddColumnDescription(*col);
      // A group of no columns stands for its span of columns.
      if (ColDescCount == columnsBefore) AddColumnDescription(*child);
    }
  }
  if (!Caption) Caption = CaptionIn(THead);
  if (!Caption) Caption = CaptionIn(TBody);
  if (!TBody) MoveBodyRowsIntoNewTBody();
  if (footer) AddRows(*footer, *Body);
  SetCellsColRow();
}

void TTableElement::DropTableTagDefaults() {
  CellPadding = 0;
  fSpacingFromStyleOnly = true;
}

void TTableElement::AddRow(TTableRow& R, TElementList& List) {
  List.AddNode(&R);
  R.Table = this;
  ++fRowCount;
}

void TTableElement::AddRows(TElement& Group, TElementList& List) {
  for (int32_t i = 0; i < Group.GetCount(); ++i)
    if (auto* row = dynamic_cast<TElement*>(Group.GetNode(i)); row && IsRow(*row))
      AddRow(*static_cast<TTableRow*>(row), List);
}

// No column lies beyond the grid: entries past its width are dropped.
void TTableElement::AddColumnDescription(TElement& Col) {
  const int32_t span = std::min(ColumnSpan(Col), kMaxTableColumns - ColDescCount);
  for (int32_t i = 0; i < span; ++i)
    ColDesc.push_back(&Col);
  ColDescCount = static_cast<int32_t>(ColDesc.size());
}

void TTableElement::MoveBodyRowsIntoNewTBody() {
  TElement* tbody = TElement::AddChild(HtGetElementClass(u"tbody"));
  tbody->SetTag(u"tbody");
  // HTML makes the body of a "table" element a real one; other tables get an anonymous one.
  tbody->AnonymousBox = Tag() != u"table";
  for (const TElementFlag flag : {efHasOutOfFlowElements, efHasFloatElements})
    if (Flags.Contains(flag)) tbody->Flags.Include(flag);
  tbody->AddElements(Body->Elements());
  TBody = tbody;
  // Each enclosing table would otherwise style the whole subtree again.
  if (Document && !fChildrenStyledNext) tbody->CalcStyle(Document->Styles.get());
}

}  // namespace vexo
