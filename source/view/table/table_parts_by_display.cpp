// Elements of no table tag become table parts by their display: a "div" shown as a table lays out
// as one, its rows and cells as rows and cells. Parts standing where they cannot first get the
// boxes they miss around them (a table around stray rows and cells, a row or a cell around other
// content), made as generic elements known by their display alone.
#include "view/table/table_parts_by_display.h"

#include <cstdint>
#include <vector>

#include "vexo/core/base/string_utils.h"
#include "vexo/core/html/html_attributes.h"
#include "vexo/view/document/document.h"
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
         ChildrenAre(E, [](const TElement& Child) {
           return IsWholeRow(Child) || IsWholeRowGroup(Child) || IsTableCaption(Child);
         });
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

std::vector<TElement*> ChildrenOf(const TElement& E) {
  std::vector<TElement*> children;
  for (int32_t i = 0; i < E.GetCount(); ++i)
    if (TElement* child = E.E_(i)) children.push_back(child);
  return children;
}

// Attributes go through the part's own reading, so that their presentational style is made again.
void TakeAttributes(TElement& Part, const TElement& E) {
  if (!E.Attributes()) return;
  for (const THtAttribute& attribute : E.Attributes()->List())
    Part.SetAttribute(attribute.Name, attribute.Value);
}

// The part takes E's place, tag, attributes and children, and stays the document's body when E
// was; E is freed.
TElement& ReplaceWithPart(TElement& E, const TElementClass& Part) {
  TElement& parent = *E.Parent();
  const bool body = E.Document && E.Document->BodyElement == &E;
  TElement* made = Part.CreateElement();
  // A box made around misparented parts knows its display only by its virtual style.
  if (!E.VirtualSelfStyle().empty()) made->AddVirtualCSS(E.VirtualSelfStyle());
  TElement* part = parent.InsertBefore(&E, made);
  part->SetTag(E.Tag());
  part->AnonymousBox = E.AnonymousBox;
  TakeAttributes(*part, E);
  if (auto* table = dynamic_cast<TTableElement*>(part)) table->DropTableTagDefaults();
  part->AddElements(ChildrenOf(E));
  parent.DeleteChild(&E);
  if (body) part->Document->BodyElement = part;
  return *part;
}

bool IsRowGroupDisplay(const TElement& E) {
  return DisplayOf(E) == dsTableRowGroup;
}

// The display a child needs to stand in Parent as it is, and the display of the box made around
// the children that do not: a table's and a row group's children are rows, a row's are cells.
// dsNone when Parent takes any child.
TDisplayStyle MissingPartIn(const TElement& Parent) {
  switch (DisplayOf(Parent)) {
    case dsTable:
    case dsInlineTable:
    case dsTableRowGroup:
      return dsTableRow;
    case dsTableRow:
      return dsTableCell;
    default:
      return dsNone;
  }
}

bool FitsIn(const TElement& Parent, const TElement& Child) {
  switch (DisplayOf(Parent)) {
    case dsTable:
    case dsInlineTable:
      return DisplayOf(Child) == dsTableRow || IsRowGroupDisplay(Child) || IsTableCaption(Child);
    case dsTableRowGroup:
      return DisplayOf(Child) == dsTableRow;
    default:
      return DisplayOf(Child) == dsTableCell;
  }
}

// A generic element's table part outside a table: it and the parts next to it go into a table.
bool IsStrayPart(const TElement& E) {
  const TDisplayStyle display = DisplayOf(E);
  return IsGeneric(E) && (display == dsTableRow || display == dsTableRowGroup || display == dsTableCell);
}

const char16_t* DisplayName(TDisplayStyle Display) {
  switch (Display) {
    case dsTableRow:
      return u"table-row";
    case dsTableCell:
      return u"table-cell";
    case dsInlineTable:
      return u"inline-table";
    default:
      return u"table";
  }
}

// A new generic element of Display, in Parent before Run's first child, holding Run.
void WrapRun(TElement& Parent, const std::vector<TElement*>& Run, TDisplayStyle Display) {
  if (Run.empty()) return;
  TElement* box = TElement::StaticClass().CreateElement();
  box->SetTag(u"anonymous");
  box->AnonymousBox = true;
  box->AddVirtualCSS2(u"display", DisplayName(Display));
  Parent.InsertBefore(Run.front(), box);
  box->AddElements(Run);
}

// Blank text at either end of Run is dropped: between table parts it shows nothing.
void DropBlankEnds(TElement& Parent, std::vector<TElement*>& Run) {
  while (!Run.empty() && IsBlankText(*Run.back())) {
    Parent.DeleteChild(Run.back());
    Run.pop_back();
  }
  size_t first = 0;
  while (first < Run.size() && IsBlankText(*Run[first]))
    Parent.DeleteChild(Run[first++]);
  Run.erase(Run.begin(), Run.begin() + static_cast<std::ptrdiff_t>(first));
}

// The children of a generic table, row group or row that are not its parts go, run by run, into
// a row or a cell made for them.
bool WrapMisparentedChildren(TElement& Parent) {
  const TDisplayStyle missing = MissingPartIn(Parent);
  if (missing == dsNone || !IsGeneric(Parent)) return false;
  bool wrapped = false;
  std::vector<TElement*> run;
  const auto flush = [&] {
    DropBlankEnds(Parent, run);
    if (!run.empty()) wrapped = true;
    WrapRun(Parent, run, missing);
    run.clear();
  };
  for (TElement* child : ChildrenOf(Parent)) {
    if (DisplayOf(*child) == dsNone && !child->IsText()) continue;
    if (FitsIn(Parent, *child))
      flush();
    else
      run.push_back(child);
  }
  flush();
  return wrapped;
}

// Runs of stray table parts among the children of an element that is no table part go into a
// table made for them; blank text between the parts goes along.
bool WrapStrayParts(TElement& Parent) {
  if (MissingPartIn(Parent) != dsNone) return false;
  const TDisplayStyle table = DisplayOf(Parent) == dsInline ? dsInlineTable : dsTable;
  bool wrapped = false;
  std::vector<TElement*> run, blanks;
  for (TElement* child : ChildrenOf(Parent)) {
    if (IsStrayPart(*child)) {
      run.insert(run.end(), blanks.begin(), blanks.end());
      run.push_back(child);
    } else if (!run.empty() && IsBlankText(*child)) {
      blanks.push_back(child);
      continue;
    } else if (!run.empty()) {
      WrapRun(Parent, run, table);
      wrapped = true;
      run.clear();
    }
    blanks.clear();
  }
  if (!run.empty()) {
    WrapRun(Parent, run, table);
    wrapped = true;
  }
  return wrapped;
}

}  // namespace

bool IsTableCaption(const TElement& E) {
  return E.Tag() == u"caption" || (E.Style() && E.Style()->TablePart == dsTableCaption);
}

bool WrapMisparentedTableParts(TElement& Top) {
  bool wrapped = false;
  std::vector<TElement*> pending{&Top};
  while (!pending.empty()) {
    TElement& e = *pending.back();
    pending.pop_back();
    // Boxes made in this walk are not styled yet: they get what they miss in the next walk, their
    // children, styled already, in this one.
    if (e.Flags.Contains(efStyleCalculated) && e.GetCount() > 0 && e.Style() && DisplayOf(e) != dsNone) {
      if (WrapStrayParts(e)) wrapped = true;
      if (WrapMisparentedChildren(e)) wrapped = true;
    }
    for (int32_t i = e.GetCount() - 1; i >= 0; --i)
      if (TElement* child = e.E_(i)) pending.push_back(child);
  }
  return wrapped;
}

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
