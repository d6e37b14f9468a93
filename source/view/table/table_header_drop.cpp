// A header cell dropped after a drag: onto another header cell of its table it moves its column
// there; onto a group box it leaves a group tag in the box and groups the table by its column.
#include <cstdint>

#include "vexo/core/html/html_attributes.h"
#include "vexo/view/document/document.h"
#include "vexo/view/layout/line_block.h"
#include "vexo/view/table/table_cell.h"
#include "vexo/view/table/table_element.h"

namespace vexo {
namespace {

// The element of the line block at the document point, among elements of Tag and StyleClass.
TElement* DropTargetAt(THtDocument& Doc, int32_t X, int32_t Y, const String& Tag, const String& StyleClass) {
  THtLineBlock* block = nullptr;
  Doc.GetLineBlockAt(static_cast<float>(X), static_cast<float>(Y), Tag, StyleClass, block, false);
  return block ? block->E : nullptr;
}

// The anchor of the cell's content loses its click handler: a tag is dragged, not followed.
void DropAnchorClick(TElement& Tag) {
  for (int32_t k = 0; k < Tag.GetCount(); ++k)
    if (TElement* child = Tag.E_(k); child->Tag() == u"a") {
      if (THtAttributes* attributes = child->Attributes()) attributes->ClearAttr(u"onclick");
      return;
    }
}

}  // namespace

// The drag end may free the cell (a host's handler may): then nothing of it is read.
void TTableCell::EndDrag(int32_t X, int32_t Y) {
  THtDocument* doc = Document;
  if (!doc) {
    TElement::EndDrag(X, Y);
    return;
  }
  const bool header = Tag() == u"th";
  const bool alive = doc->NotifyHost([this, X, Y](TElement*) { TElement::EndDrag(X, Y); }, this);
  if (alive && header) DropHeaderCell(X, Y);
}

void TTableCell::DropHeaderCell(int32_t X, int32_t Y) {
  TTableElement* table = Table();
  if (!table) return;
  auto* target = dynamic_cast<TTableCell*>(DropTargetAt(*Document, X, Y, u"th", String()));
  if (target && target->Container == Container) {
    table->MoveColumn(Col(), target->Col());
    return;
  }
  TElement* box = DropTargetAt(*Document, X, Y, u"div", u"table-group-box");
  if (!box || !box->HasClass(u"table-group-box") || box->GetCount() > 1) return;
  AddGroupTag(*table, *box);
  table->Group(Col());
  Document->SetChanged(true);
  Document->SetNeedRecalc(true);
}

// The tag copies the cell from nodes, its content through the lenient parser: any cell content
// makes one.
void TTableCell::AddGroupTag(TTableElement& Table, TElement& Box) const {
  TElement& tag = *Table.NewElement(Box, u"div", TElement::StaticClass());
  if (const THtAttributes* attributes = Attributes())
    for (const THtAttribute& attribute : attributes->List())
      tag.SetAttribute(attribute.Name, attribute.Value);
  tag.SetInnerHTML(GetInnerHTML());
  DropAnchorClick(tag);
  tag.SetAttribute(u"class", u"group-tag");
}

}  // namespace vexo
