// Table painting, one z-index layer at a time: the table paints its shadow and background below
// the caption, then the cell backgrounds and the rows of each row group, the body group's border,
// its own border, and the designer's marks that offer a new row or column.
#include <algorithm>
#include <vector>

#include "vexo/core/base/geometry.h"
#include "vexo/rtl/scope_exit.h"
#include "vexo/style/draw/canvas.h"
#include "vexo/style/draw/pen.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/layout/flow.h"
#include "vexo/view/layout/overflow_data.h"
#include "vexo/view/surface/surface.h"
#include "vexo/view/table/table_cell.h"
#include "vexo/view/table/table_element.h"
#include "vexo/view/table/table_row.h"
#include "view/layout/layout_elements.h"
#include "view/paint/decoration_geometry.h"
#include "view/table/table_parts_by_display.h"

namespace vexo {
namespace {

// Paints a table for one z-index layer per call. DrawTable turns away tables with nothing to show
// and sends paged documents to DrawPagedTable; PaintTable then works from back to front, calling
// PaintOwnBox once for the background before the captions and rows and once for the border after
// them. DrawRows fills the backgrounds of a whole range of rows before drawing their content, and
// adds collapsed borders last. A box, a cell background or the body's border is painted when its
// own z-index is the one asked for, so a table takes several calls if its parts lie on different
// layers.
constexpr float kMarkDiameter = 16;
constexpr float kMarkBar = 2;
constexpr float kPlusStroke = 10;
constexpr float kPlusPen = 3;
// Half of kMarkDiameter, so the ball of a column mark rests on the table's top edge.
constexpr float kColMarkRise = 8;
constexpr uint32_t kPlusColor = 0xFFFFFFFF;

bool IsTableDisplay(TDisplayStyle Display) {
  return Display == dsTable || Display == dsInlineTable;
}

// A filled circle centred on (X, Y) with a white plus on it.
void DrawMarkBall(THtCanvas& G, TSurface& Surface, uint32_t Color, float X, float Y) {
  const float r = kMarkDiameter / 2;
  G.FillEllipse(Surface.GetBrush(Color), X - r, Y - r, kMarkDiameter, kMarkDiameter);
  THtPen& pen = Surface.GetPen(kPlusColor);
  // The pen is the surface's own, fetched by colour, so its width and style are set here before
  // each use.
  pen.SetWidth(kPlusPen);
  pen.SetPenStyle(hpsSolid);
  const float half = kPlusStroke / 2;
  G.DrawLine(pen, X - half, Y, X + half, Y);
  G.DrawLine(pen, X, Y - half, X, Y + half);
}

}  // namespace

void TTableElement::Draw(TFlow* Flow, int32_t ZIndex) {
  // The table paints the rows of its groups itself.
  for (TElement* group : {THead, TBody, TFoot})
    if (group) group->Flags.Include(efDrawn);
  TElement::Draw(Flow, ZIndex);
}

void TTableElement::DrawBlock(TFlow* Flow, int32_t ZIndex) {
  DrawTable(Flow, ZIndex);
}

void TTableElement::DrawTable(TFlow* Flow, int32_t ZIndex) {
  if (!Body || !Document || !Style()) return;
  if (Document->Paged) {
    DrawPagedTable(Flow, ZIndex);
    return;
  }
  const TElementStyle& style = *Style();
  const bool clips = ClipsOverflow(style.OverflowX) || ClipsOverflow(style.OverflowY);
  // Clipped to a height of zero, such an element has nothing visible, its rows included.
  if (!IsTableDisplay(style.Display()) && clips && RH(BorderRect) == 0) return;
  PaintTable(Flow, ZIndex);
}

bool TTableElement::CaptionShown() const {
  if (!Caption || !Caption->Style() || Caption->Style()->Display() == dsNone) return false;
  // Paged, the caption shows until a page has drawn it.
  return !(Document && Document->Paged) || !CaptionDone;
}

float TTableElement::CaptionHeight() const {
  return CaptionShown() ? Caption->CalcHeight() : 0;
}

// The captions returned here all have a style, which CaptionsHeight relies on. Several are found
// when Caption is a direct child outside paged output; in other cases the list holds Caption
// alone.
std::vector<TElement*> TTableElement::ShownCaptions() const {
  std::vector<TElement*> captions;
  if (!CaptionShown()) return captions;
  const auto shows = [](const TElement& E) { return E.Style() && E.Style()->Display() != dsNone; };
  if (Caption->Parent() == this && !(Document && Document->Paged)) {
    for (int32_t i = 0; i < GetCount(); ++i)
      if (TElement* child = E_(i); child && IsTableCaption(*child) && shows(*child))
        captions.push_back(child);
  } else {
    captions.push_back(Caption);
  }
  return captions;
}

float TTableElement::CaptionsHeight(TCSSCaptionSide Side) const {
  float height = 0;
  for (const TElement* caption : ShownCaptions())
    if (caption->Style()->CaptionSide == Side) height += caption->CalcHeight();
  return height;
}

// The body's border belongs to the layer of the body group, which may differ from the table's, and
// needs at least one body row.
bool TTableElement::BodyBorderShown(int32_t ZIndex) const {
  return TBody && TBody->Style() && TBody->Style()->ZIndex == ZIndex && TBody->Flags.Contains(efHasBorder) &&
         Body->Count() > 0;
}

void TTableElement::PaintOwnBox(bool Background, bool Border) {
  const TElementStyle& style = *Style();
  // The table's box leaves out the captions above and below it.
  const float above = CaptionsHeight(csTop), below = CaptionsHeight(csBottom);
  // BorderRect is narrowed just for this call, since shadow, background and border all take their
  // box from it. With a caption of 20 on top, Top moves down by 20 and back again.
  BorderRect.Top += above;
  BorderRect.Bottom -= below;
  // Without this the box would shrink further with each paint, and PaintTable calls this twice on
  // the table's own layer.
  const rtl::TScopeExit restore([&] {
    BorderRect.Top -= above;
    BorderRect.Bottom += below;
  });
  if (Background && style.BoxShadow) DrawShadow();
  if (Background && Flags.Contains(efHasBackground)) FillBackground();
  // Collapsing, the cells on the outer grid lines show the table's border where it wins.
  if (Border && !Collapsed && Flags.Contains(efHasBorder)) DrawBorder();
}

void TTableElement::PaintTable(TFlow* Flow, int32_t ZIndex) {
  const TElementStyle& style = *Style();
  const bool ownLayer = style.ZIndex == ZIndex;
  if (ownLayer) PaintOwnBox(true, false);
  if (Count() > 0) {
    for (TElement* caption : ShownCaptions())
      if (caption->CalcHeight() > 0) caption->Draw(SelfFlow.get(), ZIndex);
    // Header rows come first in the table's row numbering. Without any, the range ends at -1 and
    // DrawRows returns at once.
    const int32_t headerRows = Header->Count();
    DrawRows(Flow, ZIndex, 0, headerRows - 1);
    // Body rows before FirstBodyRow are skipped while the header stays: with 2 header rows and
    // FirstBodyRow at 3, drawing goes on at row 5. A negative value counts as 0.
    DrawRows(Flow, ZIndex, headerRows + std::max(FirstBodyRow, 0), RowCount() - 1);
  }
  if (BodyBorderShown(ZIndex)) TBody->DrawBorder();
  if (ownLayer) PaintOwnBox(false, true);
  if (ownLayer && Flags.Contains(efDesignerSelected)) DrawDesignerSelection();
  DrawDesignerMarks();
  if (ownLayer && HasOverflowData()) OverflowData()->Updatepos();
}

void TTableElement::DrawRows(TFlow* Flow, int32_t ZIndex, int32_t FirstIndex, int32_t LastIndex) {
  FirstIndex = std::max(FirstIndex, 0);
  LastIndex = std::min(LastIndex, RowCount() - 1);
  if (FirstIndex > LastIndex) return;
  // The whole range is filled before any row is drawn, so the background of a later row cannot
  // cover a cell that reaches down into it.
  FillRowsBackground(FirstIndex, LastIndex, ZIndex);
  for (int32_t i = FirstIndex; i <= LastIndex; ++i)
    if (TTableRow* row = Row(i); row->InView()) row->Draw(Flow, ZIndex);
  // Comes after the rows so that the shared borders lie on top of the cell backgrounds on both
  // sides.
  if (Collapsed) PaintCollapsedBorders(ZIndex, FirstIndex, LastIndex);
}

void TTableElement::FillBackground() {
  if (!IsTableDisplay(Style()->Display())) FillRowsBackground(0, RowCount() - 1, Style()->ZIndex);
  TElement::FillBackground();
}

void TTableElement::FillRowsBackground(int32_t FirstIndex, int32_t LastIndex, int32_t ZIndex) {
  const bool paged = Document && Document->Paged;
  for (int32_t i = std::max(FirstIndex, 0); i <= std::min(LastIndex, RowCount() - 1); ++i) {
    TTableRow& row = *Row(i);
    // Paged output takes all rows with cells, as being in view on the surface does not matter
    // there.
    if (row.Count() == 0 || !(paged || row.InView())) continue;
    for (int32_t k = 0; k < row.Count(); ++k) {
      TElement& child = *row.E_(k);
      // A hidden cell, or one in a hidden row, shows nothing, its background neither. A cell paints
      // its background on its own layer: one with a z-index, or in a row or group with one, stacks
      // there, background and content alike.
      if (!child.Style() || child.Style()->Display() != dsTableCell || !child.Flags.Contains(efVisible) ||
          child.Style()->ZIndex != ZIndex)
        continue;
      // A child that is displayed as a cell without being a TTableCell passes this test and is
      // painted.
      if (const auto* cell = dynamic_cast<const TTableCell*>(&child); cell && cell->HiddenAsEmpty()) continue;
      if (child.Style()->BoxShadow) child.DrawShadow();
      child.FillBackground();
    }
  }
}

void TTableElement::DrawDesignerMarks() {
  THtCanvas* G = DecorationCanvas(*this);
  // A negative mark is switched off; with both off, or without a canvas for decorations, there is
  // nothing to draw.
  if (!G || (AddRowMark < 0 && AddColMark < 0)) return;
  TSurface& surface = *Document->Surface;
  const uint32_t color = Document->DesignerSelectionColor();
  const rtl::TRectF border = ToSurface(*this, BorderRect);
  if (AddRowMark >= 0 && RowCount() > 0) {
    // A mark names the row it stands before, and the row count means after the last one. With 3
    // rows, mark 1 lies on the top edge of row 1 and mark 3 on the bottom edge of row 2.
    const int32_t mark = std::min(AddRowMark, RowCount());
    const TTableRow& row = *Row(std::min(mark, RowCount() - 1));
    const float x = row.GetSurfaceLeft() + row.OuterRect.Left;
    const float y = row.GetSurfaceTop() + (mark < RowCount() ? row.OuterRect.Top : row.OuterRect.Bottom);
    G->FillRectangle(surface.GetBrush(color), x, y - kMarkBar / 2, CalcWidth(), kMarkBar);
    DrawMarkBall(*G, surface, color, x, y);
  }
  if (AddColMark >= 0 && Columns) {
    // As with rows, a mark at the column count or beyond is held to the count, for which ColPos
    // still gives a position.
    const float x = border.Left + Columns->ColPos(std::min<int32_t>(AddColMark, ColCount()), 1);
    const float y = border.Top - kColMarkRise;
    // Adding the rise again starts the bar at the table's top edge, right below the ball.
    G->FillRectangle(surface.GetBrush(color), x - kMarkBar / 2, y + kColMarkRise, kMarkBar, CalcHeight());
    DrawMarkBall(*G, surface, color, x, y);
  }
}

// ---- Rows and cells.

bool TTableRow::InView() {
  // Works on a copy stretched down to the end of the row's spanning cells. A row scrolled out at
  // the top still has to be drawn while one of its cells reaches into view.
  rtl::TRectF R = BorderRect;
  R.Bottom = std::max(R.Bottom, SpanBottom());
  return RectInView(ToSurface(*this, R));
}

void TTableRow::DrawInnerElements(TFlow* Flow, int32_t ZIndex) {
  // Sets the flow back to its first block, so that a draw does not start where an earlier one left
  // off.
  if (SelfFlow) SelfFlow->FirstBlocktoPrint = SelfFlow->FirstBlock;
  TElement::DrawInnerElements(Flow, ZIndex);
}

void TTableCell::FillBackground() {
  TElementStyle* style = Style();
  const TElementStyle* shown = BackgroundShownThrough();
  // A cell without a background of its own takes over the one that shows through it before the
  // usual fill runs. It is written into the cell's style and remains there after the call.
  if (style && shown && !style->BackgroundPresent()) style->GetBackground().Assign(*shown->fBackground);
  TElement::FillBackground();
}

void TTableCell::DrawCellDesignerMarks() {
  const TTableElement* table = Table();
  if (!table || !Document || !InGrid()) return;
  // The selection mark takes precedence over the grid line, and the grid line is drawn just where
  // the tested border has no line of its own.
  if (table->SelectedColumn == Col())
    DrawDesignerSelection();
  else if (Document->DesignerGrid && Style()->GetBorder(0).LineStyle == lsNone)
    DrawDesignerBorder();
}

}  // namespace vexo
