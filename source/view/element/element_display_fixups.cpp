// Display, float and position combinations the engine lays out differently from what was
// declared: floats, flex items and out-of-flow boxes become blocks, tables and their parts only on the
// table's own elements and on generic ones, which become such parts; captions, header and footer
// groups and columns show as the box that lays them out.
#include "element_style_steps.h"
#include "vexo/style/computed/element_style.h"
#include "vexo/view/document/document.h"
#include "vexo/view/table/table_cell.h"
#include "vexo/view/table/table_element.h"
#include "vexo/view/table/table_row.h"

namespace vexo {
namespace {

bool IsInlineLevel(TDisplayStyle D) {
  return D == dsInline || D == dsInlineBlock || D == dsInlineTable;
}

bool IsTableBox(TDisplayStyle D) {
  return D == dsTable || D == dsInlineTable;
}

// A row group belongs inside a table; elsewhere it is a block, unless it is a generic element, for
// which a table is made.
bool RowGroupOutsideTable(const TElement& E, const TBaseElementStyle& S) {
  if (S.fDisplay != dsTableRowGroup || E.ClassType() == &TElement::StaticClass()) return false;
  const TBaseElementStyle* container = E.Container ? E.Container->BaseStyle() : nullptr;
  return !container || !IsTableBox(container->fDisplay);
}

// A generic element takes the class of the table part its display names once styled.
bool BecomesTablePart(const TElement& E) {
  return E.ClassType() == &TElement::StaticClass();
}

// Only the table's own elements and generic ones take part in a table: rows, row groups and cells
// declared on other elements lay out as blocks, so that their content shows.
bool TablePartOnOtherElement(const TElement& E, const TBaseElementStyle& S) {
  if (BecomesTablePart(E)) return false;
  switch (S.fDisplay) {
    case dsTable:
    case dsInlineTable:
      return !dynamic_cast<const TTableElement*>(&E);
    case dsTableRow:
      return !dynamic_cast<const TTableRow*>(&E);
    case dsTableRowGroup: {
      const String& tag = E.Tag();
      return tag != u"thead" && tag != u"tbody" && tag != u"tfoot";
    }
    case dsTableCell:
      return !dynamic_cast<const TTableCell*>(&E);
    default:
      return false;
  }
}

bool IsFlexContainer(const THtNode* Node) {
  const TStyledHTMLNode* styled = AsStyledNode(Node);
  const TBaseElementStyle* style = styled ? styled->BaseStyle() : nullptr;
  return style && (style->fDisplay == dsFlex || style->fDisplay == dsInlineFlex);
}

// The block-level display of a flex item declared inline-level.
TDisplayStyle Blockified(TDisplayStyle D) {
  switch (D) {
    case dsInline:
    case dsInlineBlock:
      return dsBlock;
    case dsInlineTable:
      return dsTable;
    case dsInlineFlex:
      return dsFlex;
    default:
      return D;
  }
}

// A caption lays out as a block, a header or footer group as a row group; columns show nothing of
// their own. The table finds them by the part declared.
TDisplayStyle ShownTablePart(TDisplayStyle D) {
  switch (D) {
    case dsTableCaption:
      return dsBlock;
    case dsTableHeaderGroup:
    case dsTableFooterGroup:
      return dsTableRowGroup;
    case dsTableColumn:
    case dsTableColumnGroup:
      return dsNone;
    default:
      return D;
  }
}

}  // namespace

void FixDisplayFloatAndPosition(TElement& E, TStyledHTMLNode* InFlowContainer) {
  TBaseElementStyle& S = *E.BaseStyle();
  if (S.Float == fInherit)
    if (const TBaseElementStyle* parent = E.Parent() ? E.Parent()->BaseStyle() : nullptr)
      S.Float = parent->Float;
  // A floating or out-of-flow caption, group or column is a block of no table.
  if (const TDisplayStyle shown = ShownTablePart(S.fDisplay); shown != S.fDisplay) {
    S.TablePart = E.OutofFlow() ? dsInline : S.fDisplay;
    S.fDisplay = E.OutofFlow() ? dsBlock : shown;
  }
  BlockifyFlexItem(E);
  if (S.Float != fNone && IsInlineLevel(S.fDisplay)) S.fDisplay = dsBlock;
  if (TablePartOnOtherElement(E, S)) S.fDisplay = dsBlock;
  // A dragged element moves by its offsets.
  if (E.Flags.Contains(efDrag) && (S.fPosition == epStatic || S.fPosition == epInherit))
    S.fPosition = epRelative;
  // Running elements show in page margins only.
  if (S.fPosition == epRunning && !E.Document->Paged) S.fDisplay = dsNone;
  if (IsTableBox(S.fDisplay) && E.QuirksMode())
    for (int32_t side = 0; side < 4; ++side)
      S.Padding[side].SetValue(0);
  // The document is its own container: finding it again would rebind its root font size.
  if (E.Container != &E) E.FindContainerWith(InFlowContainer);
  if (RowGroupOutsideTable(E, S)) S.fDisplay = dsBlock;
}

void BlockifyFlexItem(TElement& E) {
  TBaseElementStyle& S = *E.BaseStyle();
  if (!IsFlexContainer(E.Parent()) || S.fDisplay == dsNone) return;
  S.Float = fNone;
  S.fDisplay = Blockified(S.fDisplay);
}

TDisplayStyle OutOfFlowDisplay(TDisplayStyle D) {
  switch (D) {
    case dsNone:
    case dsTable:
    case dsListItem:
      return D;
    case dsFlex:
    case dsInlineFlex:
      return dsFlex;
    default:
      return dsBlock;
  }
}

void BlockifyOutOfFlow(TElement& E) {
  TBaseElementStyle& S = *E.BaseStyle();
  S.DeclaredInlineLevel = E.OutofFlow() && (IsInlineLevel(S.fDisplay) || S.fDisplay == dsInlineFlex);
  if (E.OutofFlow()) S.fDisplay = OutOfFlowDisplay(S.fDisplay);
}

}  // namespace vexo
