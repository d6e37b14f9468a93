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

namespace vexo {
namespace {

bool IsRow(const TElement& E) {
  return E.Style() && E.Style()->fDisplay == dsTableRow && dynamic_cast<const TTableRow*>(&E);
}

// A row group of no group tag: its rows are body rows.
bool IsBodyGroup(const TElement& E) {
  return E.Style() && E.Style()->fDisplay == dsTableRowGroup && E.Tag() != u"thead" && E.Tag() != u"tfoot";
}

TElement* ChildNamed(const TElement* Parent, const String& Tag) {
  return Parent ? dynamic_cast<TElement*>(Parent->NodebyName(Tag)) : nullptr;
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
  Caption = ChildNamed(this, u"caption");
  for (int32_t i = 0; i < GetCount(); ++i) {
    auto* child = dynamic_cast<TElement*>(GetNode(i));
    if (!child) continue;
    const String& tag = child->Tag();
    if (IsRow(*child)) {
      AddRow(*static_cast<TTableRow*>(child), *Body);
    } else if (tag == u"thead") {
      THead = child;
      AddRows(*child, *Header);
    } else if (tag == u"tbody" || IsBodyGroup(*child)) {
      TBody = child;
      AddRows(*child, *Body);
    } else if (tag == u"tfoot") {
      // Footer rows are body rows, in document order.
      TFoot = child;
      AddRows(*child, *Body);
    } else if (tag == u"col") {
      AddColumnDescription(*child);
    } else if (tag == u"colgroup") {
      for (int32_t k = 0; k < child->GetCount(); ++k)
        if (auto* col = dynamic_cast<TElement*>(child->GetNode(k)); col && col->Tag() == u"col")
          AddColumnDescription(*col);
    }
  }
  if (!Caption) Caption = ChildNamed(THead, u"caption");
  if (!Caption) Caption = ChildNamed(TBody, u"caption");
  if (!TBody) MoveBodyRowsIntoNewTBody();
  SetCellsColRow();
}

void TTableElement::DropTableTagDefaults() {
  CellPadding = 0;
  AddPresentational(u"border-spacing", u"0px");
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
  for (const TElementFlag flag : {efHasOutOfFlowElements, efHasFloatElements})
    if (Flags.Contains(flag)) tbody->Flags.Include(flag);
  tbody->AddElements(Body->Elements());
  TBody = tbody;
  // Each enclosing table would otherwise style the whole subtree again.
  if (Document && !fChildrenStyledNext) tbody->CalcStyle(Document->Styles.get());
}

}  // namespace vexo
