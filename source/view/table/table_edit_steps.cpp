// The steps the structural edits share: new elements of the document's classes, where a cell goes
// in a row, the span attributes, and what follows every edit.
#include <cstdint>

#include "vexo/core/html/html_attributes.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element_registry.h"
#include "vexo/view/table/table_cell.h"
#include "vexo/view/table/table_element.h"
#include "vexo/view/table/table_row.h"
#include "view/element/element_walk.h"

namespace vexo {

// The document's class for Tag, so that a host's registered classes are honoured; Part itself when
// that class is none of Part's, so that the new element always plays its part in the table.
TElement* TTableElement::NewElement(TElement& Parent, const String& Tag, const TElementClass& Part) {
  const THtmlNodeClass* elementClass =
      Document ? Document->GetElementClass(Tag, nullptr) : HtGetElementClass(Tag);
  if (!elementClass || !elementClass->InheritsFrom(&Part)) elementClass = &Part;
  auto* element = static_cast<TElement*>(Parent.AddChild(elementClass));
  element->SetTag(Tag);
  return element;
}

TTableCell* TTableElement::NewCell(TElement& Parent, const String& Tag, const String& Text) {
  auto* cell = static_cast<TTableCell*>(NewElement(Parent, Tag, TTableCell::StaticClass()));
  // Text as it is: a caller's text never reaches the HTML parser.
  if (!Text.empty()) cell->SetInnerText(Text);
  return cell;
}

// The last placed cell starting left of Col: cells sit in a row in column order.
TTableCell* TTableElement::CellBefore(const TTableRow& Row, int32_t Col) {
  TTableCell* before = nullptr;
  for (int32_t k = 0; k < Row.GetCount(); ++k)
    if (auto* cell = dynamic_cast<TTableCell*>(Row.GetNode(k)); cell && cell->Placed() && cell->Col() < Col)
      before = cell;
  return before;
}

void TTableElement::MoveCellInto(TTableCell& Cell, TTableRow& Target) {
  Target.InsertAfter(CellBefore(Target, Cell.Col()), &Cell);
}

void TTableElement::RegridAfterEdit(bool AddedElements, bool NewLayout) {
  if (Document && AddedElements) Document->RecalcIndexes();
  if (Document) Document->RecalcStyles();
  SetCellsColRow();
  // The layout runs on the document's next pass; it is told one is due.
  if (NewLayout && Document) {
    Document->SetNeedRecalc(true);
    Document->NeedRepaint = true;
  }
}

void TTableElement::MarkChanged(THtDocument* Doc) {
  if (!Doc) return;
  Doc->SetChanged(true);
  Doc->SetNeedRecalc(true);
}

void TTableCell::StoreColSpan(uint16_t Value) {
  fColSpan = Value;
  if (Value > 1)
    SetAttribute(u"colspan", rtl::IntToStr(Value));
  else if (Attributes())
    Attributes()->ClearAttr(u"colspan");
}

void TTableCell::StoreRowSpan(int32_t Value) {
  if (Value > 1)
    SetAttribute(u"rowspan", rtl::IntToStr(Value));
  else if (Attributes())
    Attributes()->ClearAttr(u"rowspan");
}

// Elements below the moved children may still name Other as their containing block, and Other
// goes next: each finds its container again.
void TTableCell::AppendChildrenOf(TElement& Other) {
  while (Other.GetCount() > 0) {
    TElement& child = *Add(Other.E_(0));
    ForEachElementWithPseudo(child, [](TElement& E) { E.FindContainer(); });
  }
}

}  // namespace vexo
