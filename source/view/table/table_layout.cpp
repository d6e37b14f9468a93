// Table layout once the column widths are known: the caption, the rows with their cells at the
// column positions, rows grown for spanning cells and for a table of definite height, then the rows
// stacked with the vertical spacing between them. Row groups share the table's content origin, so
// rows are placed in the table's own space.
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "style/node/box_values.h"
#include "vexo/rtl/scope_exit.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/style/values/border.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element_depth.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/layout/flow.h"
#include "vexo/view/layout/layout_limits.h"
#include "vexo/view/layout/line_block.h"
#include "vexo/view/table/table_cell.h"
#include "vexo/view/table/table_element.h"
#include "vexo/view/table/table_row.h"
#include "view/layout/layout_elements.h"
#include "view/table/collapsed_columns.h"
#include "view/table/row_height_sums.h"
#include "view/table/table_edges.h"

namespace vexo {
namespace {

float Border(const TElement& E, TBoxSide Side) {
  return E.Style()->GetBorder(Side).FW();
}

// A cell of exactly the cell class: elements of derived classes lay out as they choose.
TTableCell* ExactCell(THtNode* Node) {
  return Node && Node->ClassType() == &TTableCell::StaticClass() ? static_cast<TTableCell*>(Node) : nullptr;
}

// E as a cell, of the cell class or one derived from it; null otherwise. A class test, not a
// dynamic_cast: the blocks of every row ask it on every pass.
TTableCell* AsCell(TElement& E) {
  return E.InheritsFrom(&TTableCell::StaticClass()) ? static_cast<TTableCell*>(&E) : nullptr;
}

// The style's size less, for border-box sizing, the borders and paddings of two sides.
int32_t StyleInnerSize(const TElementStyle& Style, const TMeasure& Size, TBoxSide First, TBoxSide Second) {
  if (Size.GetAuto()) return 0;
  int32_t size = Size.GetPixels();
  if (Style.BoxSizing == bsBorderbox)
    size -= Style.GetBorder(First).W() + Style.GetBorder(Second).W() + Style.Padding[First].GetPixels() +
            Style.Padding[Second].GetPixels();
  return size;
}

// A row's height limits from its style: rows take no size flags of their own.
float StyleMinHeight(const TElementStyle& Style) {
  return Style.MinHeight.GetAuto() ? 0 : static_cast<float>(Style.MinHeight.GetPixels());
}
float StyleMaxHeight(const TElementStyle& Style) {
  return Style.MaxHeight.GetAuto() ? HtUnlimitedHeight : static_cast<float>(Style.MaxHeight.GetPixels());
}

// A baseline-aligned cell's first baseline and the height it needs in its row (none when it spans
// rows), both from its top.
struct TBaselineCell {
  float Baseline;
  float Height;
};

bool AlignsByBaseline(const TElement& Cell) {
  return Cell.Style()->VAlign == vaBaseLine;
}

// From the cell's top down to its first line's baseline, through the plain blocks that open its
// content; a cell without lines has it at the bottom of its content. None when the content opens
// with another kind of box (a table, a flex box), whose baseline is not followed here.
bool HasLines(const TElement& Cell) {
  return Cell.SelfFlow && Cell.SelfFlow->FirstBlock;
}

// From the cell's top down to the bottom of its content box, as tall as Height.
float ContentBottom(const TElement& Cell, float Height) {
  return Border(Cell, bsTop) + static_cast<float>(Cell.Style()->Padding[bsTop].GetPixels()) + Height;
}

// The lowest bottom of the content boxes of the row's cells, as tall as the row made them.
float LowestContentBottom(TTableRow& Row) {
  float bottom = 0;
  for (int32_t i = 0; i < Row.GetCount(); ++i)
    if (const TTableCell* cell = ExactCell(Row.GetNode(i)))
      bottom = std::max(bottom, ContentBottom(*cell, cell->InnerHeight));
  return bottom;
}

std::optional<float> CellBaseline(TElement& Cell) {
  if (!HasLines(Cell)) return ContentBottom(Cell, Cell.ContentHeight);
  float offset = 0;
  for (TElement* e = &Cell;;) {
    TFlow* flow = e->SelfFlow.get();
    if (!flow || !flow->FirstBlock) return std::nullopt;
    const TLineInfo& line = *flow->GetLine(0);
    if (!line.Block) return offset + e->TopDelta + line.Y + line.Ascent;
    const TDisplayStyle display = line.Block->Style()->Display();
    if (display != dsBlock && display != dsListItem) return std::nullopt;
    offset += e->TopDelta + line.Block->OuterRect.Top;
    e = line.Block;
  }
}

// The blank text between this cell and the next in the row's flow shows nothing.
void HideBlanksAfter(TTableCell& Cell) {
  THtLineBlock* box = Cell.FirstRun();
  for (THtLineBlock* b = box ? box->NextBlock() : nullptr; b && b->Flags.Contains(trfSpace);
       b = b->NextBlock())
    b->Flags.Include(trfHidden);
}

// The part of a cell's collapsed bottom border inside the rows: half of it on an inner grid line;
// on the table's bottom line all of it but what the table's own bottom border holds, as at the top.
float CollapsedBottomInRows(const TTableCell& Cell, bool OnLastLine, float TableBottom) {
  const float bottom = Border(Cell, bsBottom);
  return OnLastLine ? bottom - std::min(bottom, TableBottom) : bottom / 2;
}

}  // namespace

// ---- The table.

void TTableElement::BeforeCalcLayout() {
  TElement::BeforeCalcLayout();
  ResetPagingState();
  LastHeaderRow = 0;
  HeaderRepeat = true;
  StalledPages = 0;
}

bool TTableElement::CalcLayout() {
  const TLayoutDepthGuard depth;
  const TElementStyle* style = Style();
  if (depth.Exceeded() || !style || style->Display() == dsNone) return true;
  const bool paged = Document && Document->Paged;
  if (paged) BeginPagedLayout();
  LeftDelta = GetLeftDelta();
  TopDelta = GetTopDelta();
  // On the pages after its first the table goes on from the page top, as a block does: its top
  // margin, border and padding stay on the page it started.
  if (paged && !IsFirstPage()) TopDelta = 0;
  CalcLayoutSizeFlags(*this);
  const int32_t horizontalExtras = rtl::SaturatedSum({InnerDeltaX(), OuterDeltaX()});
  CalcInnerWidth(horizontalExtras);
  CalcTableColumns();
  OuterRect.Right = OuterRect.Left + InnerWidth + static_cast<float>(horizontalExtras);
  OuterRect.Bottom =
      OuterRect.Top + InnerHeight + static_cast<float>(rtl::SaturatedSum({InnerDeltaY(), OuterDeltaY()}));

  if (Columns) Columns->HoldPixelSums();
  const rtl::TScopeExit release([this] {
    if (Columns) Columns->ReleasePixelSums();
  });
  TPlacedRows rows;
  // The rows start below the caption and, unless the borders collapse, one spacing.
  const float spacingAbove = Collapsed ? 0 : static_cast<float>(VCellSpacing);
  float rowsTop = spacingAbove;
  {
    // Laying out the cells must not change the document's content size.
    const float documentWidth = Document ? Document->ContentWidth : 0;
    const float documentHeight = Document ? Document->ContentHeight : 0;
    const rtl::TScopeExit restore([&] {
      if (!Document) return;
      Document->ContentWidth = documentWidth;
      Document->ContentHeight = documentHeight;
    });
    rowsTop += LayOutCaptions(csTop, 0);
    rows = LayOutPagedRows(rowsTop);
  }
  const int32_t lastRow = rows.LastRow;

  std::vector<float> heights(static_cast<size_t>(RowCount()), 0.0f);
  for (int32_t i = 0; i < RowCount(); ++i)
    heights[i] = Row(i)->CalcHeight();
  TRowHeightSums sums(heights);
  fRowSums = &sums;
  const rtl::TScopeExit forget([this] { fRowSums = nullptr; });
  // A page grows only its own body rows for their spans.
  for (int32_t i = paged ? Header->Count() + std::max(FirstBodyRow, 0) : 0; i <= lastRow; ++i)
    UpdateRowSpanHeight(i);
  GrowRowGroupsToStyleHeight(lastRow);
  const bool heightGiven = SizeFlags.Contains(sfDefiniteHeight) || !style->MinHeight.Relative();
  const bool fillsHeight = (heightGiven && style->OverflowY == eoVisible) || FlexInnerHeight;
  if (fillsHeight) GrowToStyleHeight(lastRow);

  // Each row is followed by one spacing, the last one too.
  float bottom = PlaceRows(rowsTop, rows);
  if (RowCount() == 0) {
    // A table of no rows takes no spacing, but keeps the room its rows would fill.
    bottom = rowsTop - spacingAbove;
    if (fillsHeight)
      bottom = std::max(bottom, rowsTop + StyleRowsHeight() + static_cast<float>(VCellSpacing));
  }
  bottom += LayOutCaptions(csBottom, bottom);
  InnerHeight = bottom;
  ContentWidth = InnerWidth;
  ContentHeight = InnerHeight;
  if (ClipsOverflow(style->OverflowY) && !style->Height.GetAuto() && style->Display() == dsBlock)
    InnerHeight = std::min(bottom, StyleInnerHeight());
  OuterRect.Bottom =
      OuterRect.Top + InnerHeight + static_cast<float>(rtl::SaturatedSum({InnerDeltaY(), OuterDeltaY()}));
  if (LineBlocks.Count() > 0) {
    THtLineBlock& box = *LineBlocks.GetBlock(0);
    box.Width = CalcWidth();
    box.Height = box.Ascent = CalcHeight();
    if (style->Display() == dsInlineTable) box.Ascent = InlineBaseline(box.Height);
  }
  CalcRects();
  LastBodyRow = lastRow - Header->Count();
  FitBodyBorder();
  if (SelfFlow) {
    SelfFlow->FirstBlocktoPrint = SelfFlow->FirstBlock;
    SelfFlow->LastBlocktoPrint = nullptr;
    SelfFlow->ContentRect = {0, 0, CalcWidth(), CalcHeight()};
  }
  return true;
}

float TTableElement::LayOutCaptions(TCSSCaptionSide Side, float Top) {
  // Laying out the captions must not change the document's content size.
  const float documentWidth = Document ? Document->ContentWidth : 0;
  const float documentHeight = Document ? Document->ContentHeight : 0;
  // Captions stand outside the table's box, which paints below those on top and above those at
  // the bottom: beyond its border and padding on that side, and as wide as its border box.
  const float edge = EdgeWidth(*this, Side == csTop ? bsTop : bsBottom);
  const float first = Side == csTop ? Top - edge : Top + edge;
  const float contentWidth = InnerWidth;
  InnerWidth += EdgeWidth(*this, bsLeft) + EdgeWidth(*this, bsRight);
  const rtl::TScopeExit restoreWidth([&] { InnerWidth = contentWidth; });
  float y = first;
  for (TElement* caption : ShownCaptions()) {
    if (caption->Style()->CaptionSide != Side) continue;
    if (caption->LineBlocks.Count() > 0) {
      THtLineBlock& box = *caption->LineBlocks.GetBlock(0);
      box.Left = -EdgeWidth(*this, bsLeft);
      box.Top = y;
    }
    caption->CalcLayout();
    y += caption->CalcHeight();
  }
  if (Document) {
    Document->ContentWidth = documentWidth;
    Document->ContentHeight = documentHeight;
  }
  return y - first;
}

void TTableElement::CalcRects() {
  TElement::CalcRects();
  if (Collapsed) BorderRect.Right -= Border(*this, bsRight) / 2;
}

void TTableElement::LayOutRows() {
  for (int32_t i = 0; i < Header->Count(); ++i)
    static_cast<TTableRow*>(Header->GetElement(i))->CalcLayout();
  for (int32_t i = std::max(FirstBodyRow, 0); i < Body->Count(); ++i)
    static_cast<TTableRow*>(Body->GetElement(i))->CalcLayout();
}

// The style's height holds the spacings above the first row and below the last besides the rows.
float TTableElement::StyleRowsHeight() const {
  const auto spacing = static_cast<float>(VCellSpacing);
  const float height = StyleInnerHeight() - 2 * spacing;
  // A flex item's rows fill what its captions and spacing leave of the height its container gave.
  if (!FlexInnerHeight) return height;
  return std::max(height, *FlexInnerHeight - CaptionsHeight(csTop) - CaptionsHeight(csBottom) -
                              (Collapsed ? 0 : spacing) - spacing);
}

void TTableElement::GrowToStyleHeight(int32_t LastRow) {
  const float rows = RowHeight(0, LastRow + 1);
  const float height = StyleRowsHeight();
  if (height > rows) GrowRows(0, LastRow, height - rows);
}

// An inline table sits on its line by its first row's baseline: that of its baseline-aligned
// cells, else the lowest bottom of its cells' content boxes; without one, by its bottom margin
// edge.
float TTableElement::InlineBaseline(float Height) {
  if (RowCount() == 0) return Height;
  TTableRow& first = *Row(0);
  float baseline = first.Baseline;
  if (baseline <= 0) baseline = LowestContentBottom(first);
  if (baseline <= 0) return Height;
  return std::min(
      std::round(static_cast<float>(SideExtras(*Style(), bsTop)) + first.OuterRect.Top + baseline), Height);
}

void TTableElement::MoveRow(TTableRow& Row, float Top) {
  Row.OffsetRects(-Row.OuterRect.Left, Top - Row.OuterRect.Top);
  Row.CalcRects();
}

bool TTableElement::PlacesRow(const TPlacedRows& Rows, int32_t Index) const {
  const int32_t headerRows = Header->Count();
  if (Index < headerRows) return Index >= Rows.FirstHeader && Index <= Rows.LastHeader;
  return Index - headerRows >= FirstBodyRow && Index <= Rows.LastRow;
}

float TTableElement::PlaceRows(float Top, const TPlacedRows& Rows) {
  AlignRowGroups();
  float y = Top;
  for (int32_t i = 0; i <= Rows.LastRow && i < RowCount(); ++i) {
    if (!PlacesRow(Rows, i)) continue;
    TTableRow& row = *Row(i);
    MoveRow(row, y);
    const float height = row.CalcHeight();
    row.UpdateHeight(height);
    y += height + static_cast<float>(VCellSpacing);
  }
  return y;
}

void TTableElement::AlignRowGroups() {
  for (TElement* group : {THead, TBody, TFoot}) {
    if (!group) continue;
    group->OuterRect = {0, 0, InnerWidth, InnerHeight};
    group->LeftDelta = group->TopDelta = group->VDelta = 0;
    group->CalcRects();
  }
}

void TTableElement::FitBodyBorder() {
  if (!TBody || Body->Count() == 0) return;
  const int32_t first = Header->Count() + std::max(FirstBodyRow, 0);
  const int32_t last = Header->Count() + std::min(LastBodyRow, Body->Count() - 1);
  if (first > last) return;
  TBody->BorderRect = Row(first)->BorderRect;
  TBody->BorderRect.Bottom = Row(last)->OuterRect.Bottom;
}

float TTableElement::StyleInnerHeight() const {
  const TElementStyle& style = *Style();
  int32_t height = StyleInnerSize(style, style.Height, bsTop, bsBottom);
  // Lengths of max-height, then min-height, hold the height the rows grow to; the rows' content
  // still wins.
  if (!style.MaxHeight.Relative())
    height = std::min(height, StyleInnerSize(style, style.MaxHeight, bsTop, bsBottom));
  if (!style.MinHeight.Relative())
    height = std::max(height, StyleInnerSize(style, style.MinHeight, bsTop, bsBottom));
  return static_cast<float>(height);
}

float TTableElement::StyleMinInnerWidth() const {
  const TElementStyle& style = *Style();
  if (style.MinWidth.Relative()) return 0;
  return static_cast<float>(std::max(StyleInnerSize(style, style.MinWidth, bsLeft, bsRight), 0));
}

int32_t TTableElement::StyleInnerWidth() const {
  const TElementStyle& style = *Style();
  return StyleInnerSize(style, style.Width, bsLeft, bsRight);
}

float TTableElement::RowOuterHeight(int32_t Index) const {
  return fRowSums ? fRowSums->Sum(Index, Index + 1) : Row(Index)->CalcHeight();
}

float TTableElement::RowHeight(int32_t Index, int32_t Count) const {
  Index = std::max(Index, 0);
  const int32_t end = static_cast<int32_t>(std::min<int64_t>(RowCount(), int64_t{Index} + Count));
  if (end <= Index) return 0;
  float height = static_cast<float>(VCellSpacing) * static_cast<float>(end - Index - 1);
  if (fRowSums) return height + fRowSums->Sum(Index, end);
  for (int32_t i = Index; i < end; ++i)
    height += Row(i)->CalcHeight();
  return height;
}

void TTableElement::GrowRow(int32_t Index, float Delta) {
  TTableRow& row = *Row(Index);
  row.OuterRect.Bottom += Delta;
  row.CalcRects();
  if (fRowSums) fRowSums->Add(Index, Delta);
}

void TTableElement::UpdateRowSpanHeight(int32_t Index) {
  const TTableRow* row = Row(Index);
  if (!row || row->SpanHeights.empty() || RowOuterHeight(Index) >= row->MaxSpanHeight()) return;
  for (const TTableRow::TSpanHeight& span : row->SpanHeights) {
    if (span.Height == 0) continue;
    const int32_t last =
        static_cast<int32_t>(std::min<int64_t>(RowCount() - 1, int64_t{Index} + span.Span - 1));
    const int32_t k = last - Index + 1;
    // The span covers k rows and the k - 1 spacings between them.
    float d = span.Height - RowHeight(Index, k);
    if (d <= 0) break;
    const auto e = static_cast<float>(rtl::SaturatedRound(d / static_cast<float>(k)));
    for (int32_t i = Index; i <= last && d > 0; ++i) {
      GrowRow(i, static_cast<float>(rtl::SaturatedRound(std::min(d, e))));
      d -= e;
    }
  }
}

void TTableElement::GrowRows(int32_t FirstIndex, int32_t LastIndex, float Delta) {
  FirstIndex = std::max(FirstIndex, 0);
  LastIndex = std::min(LastIndex, RowCount() - 1);
  if (LastIndex < FirstIndex) return;
  const float a = Delta / static_cast<float>(LastIndex - FirstIndex + 1);
  for (int32_t i = FirstIndex; i <= LastIndex && Delta >= 0; ++i) {
    GrowRow(i, std::min(a, Delta));
    Delta -= a;
  }
}

int32_t TTableElement::HeaderHeight() const {
  if (Header->Count() == 0) return 0;
  const TElement& first = *Header->GetElement(0);
  const TElement& last = *Header->GetElement(Header->Count() - 1);
  const int32_t height = rtl::SaturatedRound(last.OuterRect.Bottom - first.OuterRect.Top);
  return Collapsed ? height - 1 : height;
}

// ---- The row.

bool TTableRow::CalcLayout() {
  const TLayoutDepthGuard depth;
  const TElementStyle* style = Style();
  if (depth.Exceeded() || !style) return true;
  if (style->Display() == dsNone) {
    InnerHeight = 0;
    return true;
  }
  if (!Table) return TElement::CalcLayout();
  LeftDelta = GetLeftDelta();
  TopDelta = GetTopDelta();
  SpanHeights.clear();
  ContentHeight = style->Height.GetAuto() ? 0 : static_cast<float>(style->Height.GetPixels());
  const bool collapsed = Table->Collapsed;
  const float tb = collapsed ? Border(*Table, bsTop) : 0;
  const float lb = collapsed ? Border(*Table, bsLeft) : 0;
  const float rb = collapsed ? Border(*Table, bsRight) : 0;
  const float bb = collapsed ? Border(*Table, bsBottom) : 0;

  bool laidOut = false, result = false;
  std::vector<TBaselineCell> baselineCells;
  for (int32_t k = 0; k < GetCount(); ++k) {
    TTableCell* cell = ExactCell(GetNode(k));
    if (!cell || !cell->Style() || cell->Style()->Display() == dsNone || !cell->InGrid()) continue;
    const float top =
        collapsed ? (Row > 0 ? -Border(*cell, bsTop) / 2 : -std::min(Border(*cell, bsTop), tb)) : 0;
    PlaceCell(*cell, top, lb, rb);
    if (cell->CalcLayout()) result = true;
    // Its content, laid out in no width, is not shown: only a height of its own counts.
    if (LiesInCollapsedColumns(*Table, cell->Col(), cell->ColSpan()))
      cell->InnerHeight = cell->SizeFlags.Contains(sfFixedHeight) ? cell->Style()->Height.GetFPixels() : 0;
    laidOut = true;
    const auto padding = static_cast<float>(cell->InnerDeltaY());
    const int32_t span = cell->GetRowSpan();
    const float need = collapsed
                           ? padding + cell->InnerHeight + Border(*cell, bsTop) + top +
                                 CollapsedBottomInRows(*cell, Row + span >= Table->RowCount(), bb)
                           : Border(*cell, bsTop) + padding + cell->InnerHeight + Border(*cell, bsBottom);
    if (span > 1)
      SetSpanHeight(span, std::max(need, GetSpanHeight(span)));
    else
      ContentHeight = std::max(ContentHeight, need);
    const std::optional<float> baseline = AlignsByBaseline(*cell) ? CellBaseline(*cell) : std::nullopt;
    if (baseline) baselineCells.push_back({*baseline, span == 1 ? need : 0});
    HideBlanksAfter(*cell);
  }
  // Cells shifted down to the row's baseline must still fit in the row.
  Baseline = 0;
  for (const TBaselineCell& c : baselineCells)
    Baseline = std::max(Baseline, c.Baseline);
  for (const TBaselineCell& c : baselineCells)
    ContentHeight = std::max(ContentHeight, Baseline - c.Baseline + c.Height);

  float height = style->Height.GetAuto()
                     ? ContentHeight
                     : std::max(ContentHeight, static_cast<float>(style->Height.GetPixels()));
  height = std::min(std::max(StyleMaxHeight(*style), ContentHeight), height);
  height = std::max(StyleMinHeight(*style), height);
  height = std::max(FUserHeight, height);
  InnerHeight = Collapses() ? 0 : height;
  InnerWidth = Table->InnerWidth;
  OuterRect.Right = OuterRect.Left + InnerWidth;
  OuterRect.Bottom = OuterRect.Top + InnerHeight;
  CalcRects();
  return !laidOut || result;
}

bool TTableRow::Collapses() const {
  const TElement* group = Parent();
  return CollapsesVisibility(this) || (group != Table && CollapsesVisibility(group));
}

void TTableRow::PlaceCell(TTableCell& Cell, float Top, float LeftLimit, float RightLimit) {
  const TTableElement& table = *Table;
  float left = table.Columns ? table.Columns->ColPos(Cell.Col(), Cell.ColSpan()) : 0;
  float right = left + table.ColWidth(Cell.Col(), Cell.ColSpan());
  const float cellLeft = Border(Cell, bsLeft), cellRight = Border(Cell, bsRight);
  if (table.Collapsed) {
    left = Cell.Col() > 0 ? left - cellLeft / 2 : -std::min(LeftLimit, cellLeft);
    right += Cell.Col() + Cell.ColSpan() < table.ColCount() ? cellRight / 2 : std::min(RightLimit, cellRight);
  }
  Cell.OuterRect.Left = left;
  Cell.OuterRect.Top = Top;
  Cell.OuterRect.Right = right;
  Cell.InnerWidth = right - left - static_cast<float>(Cell.InnerDeltaX()) - cellLeft - cellRight;
  Cell.BorderRect = {left, Top, right, Cell.OuterRect.Bottom};
  Cell.SizeFlags += {sfFixedWidth, sfDefiniteWidth};
  Cell.InnerHeight = 0;
}

void TTableRow::UpdateHeight(float NewHeight) {
  OuterRect.Bottom = OuterRect.Top + NewHeight;
  CalcRects();
  if (!SelfFlow || !Table) return;
  SelfFlow->ContentRect = {0, 0, BorderRect.Right - BorderRect.Left, BorderRect.Bottom - BorderRect.Top};
  const bool collapsed = Table->Collapsed;
  const float tableTop = collapsed ? Border(*Table, bsTop) : 0;
  const float tableBottom = collapsed ? Border(*Table, bsBottom) : 0;
  // Paged, cells span at most down to the page's last row.
  int32_t lastRow = Table->RowCount() - 1;
  if (Document && Document->Paged) lastRow = std::min(lastRow, Table->Header->Count() + Table->LastBodyRow);
  for (THtLineBlock* b = SelfFlow->FirstBlock; b; b = b->NextBlock()) {
    if (b->IsText() || !b->E) continue;
    TElement& e = *b->E;
    TTableCell* cell = AsCell(e);
    int32_t span = cell && e.Style()->Display() == dsTableCell ? cell->GetRowSpan() : 1;
    span = std::max(1, std::min(span, lastRow - Row + 1));
    PlaceCellVertically(e, span, tableTop, tableBottom);
    if (!ExactCell(&e) || !AlignsByBaseline(e) || (Document && Document->Paged)) continue;
    if (const std::optional<float> own = CellBaseline(e)) e.VDelta = Baseline - *own;
  }
}

void TTableRow::PlaceCellVertically(TElement& E, int32_t Span, float TableTop, float TableBottom) {
  E.OuterRect.Top = 0;
  E.OuterRect.Bottom = Table->RowHeight(Row, Span);
  if (Table->Collapsed) {
    const float top = Border(E, bsTop), bottom = Border(E, bsBottom);
    if (Row > 0) {
      E.OuterRect.Top = -top / 2;
      const TTableCell* cell = AsCell(E);
      const TTableRow* above = Table->Row(Row - 1);
      if (const TTableCell* over = cell && above ? above->Cells(cell->Col()) : nullptr)
        E.OuterRect.Top += (Border(*over, bsBottom) - top) / 2;
    } else {
      E.OuterRect.Top = -std::min(top, TableTop);
    }
    const bool reachesEnd =
        Row + Span >= Table->RowCount() ||
        (Document && Document->Paged && Row == Table->Header->Count() + Table->LastBodyRow);
    E.OuterRect.Bottom += reachesEnd ? std::min(TableBottom, bottom) : bottom / 2;
  }
  E.CalcRects();
  E.UpdateVAlign();
  if (E.SelfFlow) E.SelfFlow->ContentRect = {0, 0, E.CalcWidth(), E.CalcHeight()};
}

int32_t TTableRow::MaxRowSpan() const {
  return SpanHeights.empty() ? 1 : SpanHeights.back().Span;
}

float TTableRow::MaxSpanHeight() const {
  float height = ContentHeight;
  for (const TSpanHeight& span : SpanHeights)
    height = std::max(height, span.Height);
  return height;
}

float TTableRow::GetSpanHeight(int32_t n) const {
  const auto it = std::lower_bound(SpanHeights.begin(), SpanHeights.end(), n,
                                   [](const TSpanHeight& S, int32_t Span) { return S.Span < Span; });
  return it != SpanHeights.end() && it->Span == n ? it->Height : 0;
}

void TTableRow::SetSpanHeight(int32_t n, float h) {
  if (n < 2) return;
  const auto it = std::lower_bound(SpanHeights.begin(), SpanHeights.end(), n,
                                   [](const TSpanHeight& S, int32_t Span) { return S.Span < Span; });
  if (it != SpanHeights.end() && it->Span == n)
    it->Height = h;
  else
    SpanHeights.insert(it, {n, h});
}

float TTableRow::SpanBottom() const {
  if (!Table) return OuterRect.Bottom;
  const int32_t last =
      static_cast<int32_t>(std::min<int64_t>(Table->RowCount() - 1, int64_t{Row} + MaxRowSpan() - 1));
  const TTableRow* row = Table->Row(last);
  return row ? row->OuterRect.Bottom : OuterRect.Bottom;
}

}  // namespace vexo
