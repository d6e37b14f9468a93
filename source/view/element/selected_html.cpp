// Writing the document's selection: each element writes nothing, its children only, or itself with
// its tag, by what the selection covers of it.
#include "../text/selection_order.h"
#include "vexo/core/base/fast_string.h"
#include "vexo/core/html/html_encode.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element.h"
#include "vexo/view/element/element_depth.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/table/table_cell.h"
#include "vexo/view/table/table_element.h"
#include "vexo/view/table/table_row.h"
#include "vexo/view/text/selection.h"
#include "vexo/view/text/text_element.h"

namespace vexo {

using namespace selection_order;

namespace {

bool IsOneOf(const String& Tag, std::initializer_list<std::u16string_view> Tags) {
  return std::ranges::find(Tags, std::u16string_view(Tag)) != Tags.end();
}

bool IsInlineDisplay(TElement& E) {
  const TElementStyle* style = E.Style();
  if (!style) return false;
  const TDisplayStyle display = style->Display();
  return display == dsInline || display == dsInlineBlock || display == dsInlineTable;
}

// A cell end's row when the cell's table holds Row.
bool RowFrom(const TTableRow& Row, TElement* End, bool AtOrAfter, bool& Answer) {
  const TTableCell* cell = dynamic_cast<const TTableCell*>(End);
  const TTableElement* table = cell ? cell->Table() : nullptr;
  if (!table || !Inside(&Row, *table)) return false;
  Answer = AtOrAfter ? Row.Row >= cell->GetRow() : Row.Row <= cell->GetRow();
  return true;
}

bool RowSelected(const TDocSelection& Selection, const TTableRow& Row) {
  TElement* first = Selection.RealStartElement();
  TElement* last = Selection.RealEndElement();
  if (Selection.SingleTable() && Selection.SelectedTable() == Row.Table) {
    const auto* firstCell = dynamic_cast<const TTableCell*>(first);
    const auto* lastCell = dynamic_cast<const TTableCell*>(last);
    return firstCell && lastCell && Row.Row >= firstCell->GetRow() && Row.Row <= lastCell->GetRow();
  }
  bool answer = false;
  return (RowFrom(Row, first, true, answer) || RowFrom(Row, last, false, answer)) && answer;
}

// Whether E is written with its own tag rather than its children alone.
bool KeepsTag(TElement& E, const TDocSelection& Selection) {
  const String& tag = E.Tag();
  TElement* first = Selection.RealStartElement();
  TElement* last = Selection.RealEndElement();
  // The start's parent keeps its tag whether it is inline or any tag but a block of text or table.
  if ((IsInlineDisplay(E) || !IsOneOf(tag, {u"p", u"div", u"td", u"th", u"tr"})) && first->Parent() == &E)
    return true;
  if (IsOneOf(tag, {u"p", u"li", u"blockquote"}) &&
      (first->Container != last->Container || Selection.FullSelected(&E)))
    return true;
  if (Selection.CellMode()) {
    if (tag == u"table" && (Inside(Selection.StartElement(), E) || Inside(Selection.EndElement(), E)))
      return true;
    if (const auto* row = dynamic_cast<const TTableRow*>(&E); row && RowSelected(Selection, *row))
      return true;
    if (tag == u"col") return true;
  }
  return Selection.FullSelected(&E) || IsOneOf(tag, {u"span", u"b", u"i", u"u", u"s"});
}

}  // namespace

void TElement::FastInnerHTML(TFastString& FS) const {
  if (!Document || !Document->WritingSelection()) return TStyledHTMLNode::FastInnerHTML(FS);
  const TLayoutDepthGuard depth;
  if (depth.Exceeded()) return;
  auto& self = const_cast<TElement&>(*this);
  const TDocSelection& selection = *Document->Selection;
  if (!selection.PartiallyInSelection(&self)) return;
  if (KeepsTag(self, selection)) return TStyledHTMLNode::FastInnerHTML(FS);
  for (int32_t i = 0; i < GetCount(); ++i)
    if (const THtmlNode* child = Node(i)) child->FastInnerHTML(FS);
}

void TElement::FastSelectedHTML(TFastString& FS) const {
  const TDocSelection* selection = Document ? Document->Selection.get() : nullptr;
  const TLayoutDepthGuard depth;
  if (!selection || depth.Exceeded()) return;
  for (int32_t i = 0; i < GetCount(); ++i) {
    TElement* child = E_(i);
    if (selection->FullSelected(child)) {
      child->FastInnerHTML(FS);
    } else if (TTextElement* text = AsText(child)) {
      // Painting refreshes the range too, but the selection may have changed since.
      text->GetSelectionRange();
      if (text->TextFlags.Contains(tfInSelection)) FS.Add(HtmlEncode(text->SelectedHTMLText()));
    } else if (selection->PartiallyInSelection(child)) {
      child->FastSelectedHTML(FS);
    }
  }
}

}  // namespace vexo
