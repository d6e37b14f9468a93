// The table's life cycle, its content setters and write-back, its HTML attributes and its steps of
// the style pass.
#include "vexo/view/table/table_element.h"

#include <algorithm>

#include "vexo/rtl/exceptions.h"
#include "vexo/rtl/scope_exit.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/style/values/border.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/table/table_row.h"

namespace vexo {

VEXO_IMPLEMENT_CLASS_OF(TTableElement, TElement, TElementClass)

namespace {

void ForEachRow(const TElementList& List, auto&& Action) {
  for (int32_t i = 0; i < List.Count(); ++i)
    Action(*static_cast<TTableRow*>(List.GetElement(i)));
}

TTableElement* TableOf(const TElement* E) {
  return dynamic_cast<TTableElement*>(E ? E->Parent() : nullptr);
}

// A part by its tag, or a caption, row group or column by its display.
bool MayBeTablePart(const TElement& E) {
  const String& tag = E.Tag();
  if (tag == u"thead" || tag == u"tbody" || tag == u"tfoot" || tag == u"caption" || tag == u"col")
    return true;
  const TElementStyle* style = E.Style();
  return style && (style->TablePart != dsInline || style->fDisplay == dsTableRowGroup);
}

}  // namespace

// Not yet prepared: the first style pass collects the rows before it styles them.
TTableElement::TTableElement() {
  TableFlags.Include(tfNeedPrepare);
}

TTableElement::~TTableElement() {
  ForEachRow(*Header, [](TTableRow& R) { R.Table = nullptr; });
  ForEachRow(*Body, [](TTableRow& R) { R.Table = nullptr; });
}

void TTableElement::BeforeFreeingChildren() {
  ForgetRowsAndParts();
}

void TTableElement::AfterConstruction() {
  TElement::AfterConstruction();
  Style()->fDisplay = dsTable;
}

void TTableElement::NotePartDeleted(const TElement& E) {
  if (!MayBeTablePart(E)) return;
  // A caption or column description may sit one level down, in a row group or colgroup.
  if (TTableElement* table = TableOf(&E)) table->ForgetPart(E);
  if (TTableElement* table = TableOf(E.Parent())) table->ForgetPart(E);
}

void TTableElement::ForgetPart(const TElement& E) {
  bool wasPart = false;
  for (TElement** part : {&THead, &TBody, &TFoot, &Caption}) {
    if (*part != &E) continue;
    *part = nullptr;
    wasPart = true;
  }
  for (TElement*& description : ColDesc) {
    if (description != &E) continue;
    description = nullptr;
    wasPart = true;
  }
  // The column records point at their descriptions too; they are filled again by the next layout.
  if (Columns)
    for (TTableColumn& column : Columns->Cols)
      if (column.ColDesc == &E) column.ColDesc = nullptr;
  if (wasPart) TableFlags.Include(tfNeedPrepare);
}

void TTableElement::ForgetRowsAndParts() {
  ForEachRow(*Header, [](TTableRow& R) { R.Table = nullptr; });
  ForEachRow(*Body, [](TTableRow& R) { R.Table = nullptr; });
  Header->Clear();
  Body->Clear();
  THead = TBody = TFoot = Caption = nullptr;
  TableFlags = {};
  fRowCount = 0;
  ColDesc.clear();
  ColDescCount = 0;
}

void TTableElement::SetInnerHTML(const String& Value) {
  ForgetRowsAndParts();
  TElement::SetInnerHTML(Value);
  Prepare();
}

void TTableElement::SetOuterHTML(const String& Value) {
  TElement::SetOuterHTML(Value);
  Prepare();
}

void TTableElement::FastInnerHTML(TFastString& FS) const {
  if (RowsReordered) const_cast<TTableElement*>(this)->WriteBackBodyOrder();
  TElement::FastInnerHTML(FS);
}

// Rows are moved, never copied: pointers to them stay valid.
void TTableElement::WriteBackBodyOrder() {
  TElement& target = TBody ? *TBody : *this;
  target.AddElements(Body->Elements());
}

void TTableElement::ParseAttribute(const String& Param, const String& Value) {
  TElement::ParseAttribute(Param, Value);
  int32_t number = 0;
  if (Param == u"cellspacing") {
    if (TElementStyle* S = Style()) S->BorderSpacingX.Parse(Value);
    AddPresentational(u"border-spacing", Value + u"px");
  } else if (Param == u"cellpadding") {
    // No negative padding: a negative value counts as none.
    if (rtl::TryStrToInt(Value, number)) CellPadding = std::max(number, 0);
  } else if (Param == u"border") {
    if (Value.empty())
      CellBorderWidth = 1;
    else if (Value != u"0" && rtl::TryStrToInt(Value, number))
      CellBorderWidth = std::max(number, 0);
  } else if (Param == u"bordercolor") {
    AddPresentational(u"border-color", Value);
  }
}

void TTableElement::ResetPagingState() {
  FirstBodyRow = 0;
  PrevLastBodyRow = -1;
  FirstHeaderRow = 0;
  PrevLastHeaderRow = -1;
  CaptionDone = false;
}

// Before the children: the rows must know their table when they are styled.
TOwnStyleResult TTableElement::CalcOwnStyle(const TStyleStep& Step) {
  TOwnStyleResult result = TElement::CalcOwnStyle(Step);
  fOwnStyleComputed = result.Next == TOwnStyleResult::ChildrenFinish;
  if (result.Next == TOwnStyleResult::Done) return result;
  if (fOwnStyleComputed) ResetPagingState();
  if (TableFlags.Contains(tfNeedPrepare)) {
    // The pass styles the children next, a new body group among them.
    fChildrenStyledNext = true;
    const rtl::TScopeExit styled([this] { fChildrenStyledNext = false; });
    Prepare();
  }
  // The grid is placed again after the children, whose display may have changed.
  result.Next = TOwnStyleResult::ChildrenFinish;
  return result;
}

void TTableElement::CorrectOwnStyle() {
  TElementStyle& S = *Style();
  if (!S.Width.GetAuto() && S.Width.Value() == 0) S.Width.SetAuto(true);
  // Collapsing borders meet the cells' borders directly: the table keeps no padding between.
  if (S.BorderCollapse == bcCollapse)
    for (TMeasure& padding : S.Padding)
      padding.SetPixels(0);
  if (BorderWidth == 0) return;
  for (THtBorderStyle& side : S.CreateBorder().B) {
    if (!side.Width.GetAuto()) continue;
    side.Width.SetPixels(BorderWidth);
    side.LineStyle = lsSolid;
    side.Color = 0xFF000000;
  }
}

void TTableElement::FinishStyle() {
  if (fOwnStyleComputed) {
    TElement::FinishStyle();
    const TDisplayStyle display = Style()->fDisplay;
    if (display != dsTable && display != dsInlineTable) Flags.Include(efHasBackground);
  }
  for (TElement* group : {THead, TBody})
    if (group && group->Style()) group->Style()->fDisplay = dsTableRowGroup;
  if (TableFlags.Contains(tfNeedPrepare))
    Prepare();
  else if (fRowCount > 0)
    SetCellsColRow();
  if (Style()->BorderCollapse == bcCollapse) ResolveCollapsedBorders();
}

}  // namespace vexo
