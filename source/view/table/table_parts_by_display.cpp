// Elements of no table tag become table parts by their display: a "div" shown as a table lays out
// as one, its rows and cells as rows and cells. Only whole tables are made so: a table whose
// children are rows or row groups of rows, each row holding cells. Any other table display on a
// generic element lays out as a block, so that its content shows.
#include "view/table/table_parts_by_display.h"

#include <cstdint>
#include <vector>

#include "vexo/core/base/string_utils.h"
#include "vexo/core/html/html_attributes.h"
#include "vexo/view/element/element.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/table/table_cell.h"
#include "vexo/view/table/table_element.h"
#include "vexo/view/table/table_row.h"

namespace vexo {
namespace {

bool IsGeneric(const TElement& E) {
  return E.ClassType() == &TElement::StaticClass() && E.Style();
}

TDisplayStyle DisplayOf(const TElement& E) {
  return E.Style() ? E.Style()->fDisplay : dsNone;
}

bool IsBlankText(TElement& E) {
  return E.IsText() && BlankString(E.Content());
}

// Whether every child that shows is of a display Holds accepts.
template <class Accept>
bool ChildrenAre(const TElement& E, Accept&& Holds) {
  for (int32_t i = 0; i < E.GetCount(); ++i) {
    TElement* child = E.E_(i);
    if (!child || DisplayOf(*child) == dsNone || IsBlankText(*child)) continue;
    if (!Holds(*child)) return false;
  }
  return true;
}

bool IsWholeRow(const TElement& E) {
  return DisplayOf(E) == dsTableRow &&
         ChildrenAre(E, [](const TElement& Child) { return DisplayOf(Child) == dsTableCell; });
}

bool IsWholeRowGroup(const TElement& E) {
  return DisplayOf(E) == dsTableRowGroup && ChildrenAre(E, IsWholeRow);
}

bool IsWholeTable(const TElement& E) {
  const TDisplayStyle display = DisplayOf(E);
  return (display == dsTable || display == dsInlineTable) && E.GetCount() > 0 &&
         ChildrenAre(E, [](const TElement& Child) { return IsWholeRow(Child) || IsWholeRowGroup(Child); });
}

bool InTable(const TElement& E) {
  const TElement* parent = E.Parent();
  if (parent && DisplayOf(*parent) == dsTableRowGroup) parent = parent->Parent();
  return dynamic_cast<const TTableElement*>(parent);
}

// The part's class for a generic element in place, its parent already made a part; null when it
// is none.
const TElementClass* PartClassOf(const TElement& E) {
  switch (DisplayOf(E)) {
    case dsTable:
    case dsInlineTable:
      return IsWholeTable(E) ? &TTableElement::StaticClass() : nullptr;
    case dsTableRow:
      return InTable(E) && IsWholeRow(E) ? &TTableRow::StaticClass() : nullptr;
    case dsTableCell:
      return dynamic_cast<const TTableRow*>(E.Parent()) ? &TTableCell::StaticClass() : nullptr;
    default:
      return nullptr;
  }
}

bool StaysTablePart(const TElement& E) {
  return DisplayOf(E) == dsTableRowGroup && dynamic_cast<const TTableElement*>(E.Parent());
}

bool ShowsAsTablePart(const TElement& E) {
  const TDisplayStyle display = DisplayOf(E);
  return display == dsTable || display == dsInlineTable || display == dsTableRow ||
         display == dsTableRowGroup || display == dsTableCell;
}

// Attributes go through the part's own reading, so that their presentational style is made again.
void TakeAttributes(TElement& Part, const TElement& E) {
  if (!E.Attributes()) return;
  for (const THtAttribute& attribute : E.Attributes()->List())
    Part.SetAttribute(attribute.Name, attribute.Value);
}

// The part takes E's place, tag, attributes and children; E is freed.
TElement& ReplaceWithPart(TElement& E, const TElementClass& Part) {
  TElement& parent = *E.Parent();
  TElement* part = parent.InsertBefore(&E, Part.CreateElement());
  part->SetTag(E.Tag());
  TakeAttributes(*part, E);
  if (auto* table = dynamic_cast<TTableElement*>(part)) table->DropTableTagDefaults();
  std::vector<TElement*> children;
  for (int32_t i = 0; i < E.GetCount(); ++i)
    if (TElement* child = E.E_(i)) children.push_back(child);
  part->AddElements(children);
  parent.DeleteChild(&E);
  return *part;
}

}  // namespace

bool GiveTablePartsTheirClass(TElement& Top) {
  bool replaced = false;
  std::vector<TElement*> pending{&Top};
  while (!pending.empty()) {
    TElement& e = *pending.back();
    pending.pop_back();
    for (int32_t i = e.GetCount() - 1; i >= 0; --i) {
      TElement* child = e.E_(i);
      if (!child) continue;
      if (IsGeneric(*child) && ShowsAsTablePart(*child)) {
        if (const TElementClass* part = PartClassOf(*child)) {
          child = &ReplaceWithPart(*child, *part);
          replaced = true;
        } else if (!StaysTablePart(*child)) {
          child->Style()->fDisplay = dsBlock;
        }
      }
      pending.push_back(child);
    }
  }
  return replaced;
}

}  // namespace vexo
