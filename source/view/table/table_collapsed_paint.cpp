// Collapsed borders painted line by line: each grid line once, by the cell below or right of it,
// and the table's bottom and right lines by the cells along them, each as a stroke along the
// line's middle in the line's own style.
#include <optional>

#include "vexo/core/base/colors.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/table/table_cell.h"
#include "vexo/view/table/table_element.h"
#include "vexo/view/table/table_row.h"
#include "view/paint/border_bands.h"
#include "view/paint/border_sides.h"
#include "view/paint/decoration_geometry.h"

namespace vexo {
namespace {

enum TEdge { edTop, edRight, edBottom, edLeft };

// A stroke Width wide along the cell's edge, its middle Inset from the edge toward the cell.
void StrokeAlong(THtCanvas& G, const THtPen& Pen, const rtl::TRectF& R, TEdge Edge, float Inset) {
  switch (Edge) {
    case edTop:
      G.DrawLine(Pen, R.Left, R.Top + Inset, R.Right, R.Top + Inset);
      break;
    case edRight:
      G.DrawLine(Pen, R.Right - Inset, R.Top, R.Right - Inset, R.Bottom);
      break;
    case edBottom:
      G.DrawLine(Pen, R.Left, R.Bottom - Inset, R.Right, R.Bottom - Inset);
      break;
    default:
      G.DrawLine(Pen, R.Left + Inset, R.Top, R.Left + Inset, R.Bottom);
      break;
  }
}

void StrokeEdge(THtCanvas& G, THtPen& Pen, const TElement& Cell, const rtl::TRectF& R, TEdge Edge) {
  const TElementStyle& style = *Cell.Style();
  const THtBorderStyle& side = style.GetBorder(Edge);
  const float w = side.FW();
  if (w <= 0 || !PrepareSidePen(Pen, side, style.Opacity())) return;
  if (!DrawsInBands(side.LineStyle)) {
    StrokeAlong(G, Pen, R, Edge, w / 2);
    return;
  }
  // Double and shaded lines: one stroke per band, outside in.
  for (const TBorderBand& band : BorderBands(side.LineStyle, Edge, w, side.Color)) {
    Pen.SetColor(AddOpacity(band.Color, style.Opacity()));
    Pen.SetWidth((band.To - band.From) * w);
    StrokeAlong(G, Pen, R, Edge, (band.From + band.To) / 2 * w);
  }
}

}  // namespace

void TTableCell::DrawBorder() {
  const TTableElement* table = Table();
  // The table paints collapsed borders itself, each line once.
  if (!table || !table->Collapsed) TElement::DrawBorder();
}

void TTableElement::PaintCollapsedBorders(int32_t ZIndex, int32_t FirstIndex, int32_t LastIndex) {
  THtCanvas* G = DecorationCanvas(*this);
  if (!G) return;
  const TSmoothingScope square(*G, false);
  THtPen& pen = Document->Pen();
  pen.SetAlignInset(false);
  for (int32_t i = FirstIndex; i <= LastIndex; ++i) {
    const TTableRow& row = *Row(i);
    const TTableRow* below = i + 1 < RowCount() ? Row(i + 1) : nullptr;
    for (int32_t k = 0; k < row.GetCount(); ++k) {
      auto* cell = dynamic_cast<TTableCell*>(row.GetNode(k));
      if (!cell || !cell->Placed() || cell->Style()->ZIndex != ZIndex) continue;
      const rtl::TRectF R = FirstLineSurfaceRect(*cell);
      StrokeEdge(*G, pen, *cell, R, edTop);
      StrokeEdge(*G, pen, *cell, R, edLeft);
      // The lines below and right of the cell are its own where no cell follows it there.
      const int32_t nextCol = cell->Col() + cell->ColSpan();
      const bool lastRow = i + cell->GetRowSpan() >= RowCount();
      if (lastRow || !below || !below->Cells(cell->Col())) StrokeEdge(*G, pen, *cell, R, edBottom);
      if (nextCol >= ColCount() || !row.Cells(nextCol)) StrokeEdge(*G, pen, *cell, R, edRight);
    }
  }
}

}  // namespace vexo
