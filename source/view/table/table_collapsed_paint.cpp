// Collapsed borders painted edge by edge: each cell paints its top and left edges, and its bottom
// and right ones where no cell follows it there. An edge runs between the grid lines crossing it;
// where lines meet, an edge reaches across the junction unless a stronger edge meets it there or
// the edge in line with it is as strong and comes from the left or above. Dotted and dashed edges
// space their marks over the edge's own length.
#include <algorithm>
#include <array>

#include "collapsed_borders.h"
#include "style/node/box_values.h"
#include "vexo/core/base/colors.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/surface/surface.h"
#include "vexo/view/table/table_cell.h"
#include "vexo/view/table/table_element.h"
#include "vexo/view/table/table_row.h"
#include "view/paint/border_bands.h"
#include "view/paint/border_dashes.h"
#include "view/paint/decoration_geometry.h"

namespace vexo {
namespace {

// The edges meeting at a junction, clockwise from the one coming in from the left.
enum TJoin { jnLeft, jnUp, jnRight, jnDown };
using TJunction = std::array<const THtBorderStyle*, 4>;

bool Shows(const THtBorderStyle* Edge) {
  return Edge && Edge->FW() > 0 && Edge->LineStyle != lsNone && Edge->LineStyle != lsHidden;
}

float Width(const THtBorderStyle* Edge) {
  return Shows(Edge) ? Edge->FW() : 0;
}

// The border on row line Line over column Col: between the cells above and below it, or none
// inside a cell spanning rows.
const THtBorderStyle* HorizontalEdge(const TBorderGrid& Grid, int32_t Line, int32_t Col) {
  const TTableCell* below = Grid.At(Line, Col);
  const TTableCell* above = Grid.At(Line - 1, Col);
  if (below == above) return nullptr;
  return below ? &below->Style()->GetBorder(bsTop) : &above->Style()->GetBorder(bsBottom);
}

// The border on column line Line beside row Row.
const THtBorderStyle* VerticalEdge(const TBorderGrid& Grid, int32_t Row, int32_t Line) {
  const TTableCell* right = Grid.At(Row, Line);
  const TTableCell* left = Grid.At(Row, Line - 1);
  if (right == left) return nullptr;
  return right ? &right->Style()->GetBorder(bsLeft) : &left->Style()->GetBorder(bsRight);
}

TJunction JunctionAt(const TBorderGrid& Grid, int32_t RowLine, int32_t ColLine) {
  return {HorizontalEdge(Grid, RowLine, ColLine - 1), VerticalEdge(Grid, RowLine - 1, ColLine),
          HorizontalEdge(Grid, RowLine, ColLine), VerticalEdge(Grid, RowLine, ColLine)};
}

bool Beats(const THtBorderStyle& Challenger, const THtBorderStyle& Holder) {
  if (Challenger.FW() != Holder.FW()) return Challenger.FW() > Holder.FW();
  return LineStyleStrength(Challenger.LineStyle) > LineStyleStrength(Holder.LineStyle);
}

TJoin Opposite(TJoin Join) {
  return static_cast<TJoin>((Join + 2) % 4);
}

// Whether the edge Self stops short of junction J: an edge across it is stronger, or the edge in
// line with it is stronger or as strong and comes in from the left or above.
bool StopsShort(const TJunction& J, TJoin Self) {
  const THtBorderStyle* self = J[Self];
  if (!Shows(self)) return false;
  const THtBorderStyle* inLine = J[Opposite(Self)];
  const bool leading = Self == jnLeft || Self == jnUp;
  if (Shows(inLine) && (Beats(*inLine, *self) || (!leading && !Beats(*self, *inLine)))) return true;
  const TJoin across = static_cast<TJoin>((Self + 1) % 4);
  for (const TJoin other : {across, Opposite(across)})
    if (Shows(J[other]) && Beats(*J[other], *self)) return true;
  return false;
}

// How far an edge reaches past the middle of the line it meets at junction J: across that line,
// or short of it.
float Reach(const TJunction& J, TJoin Self) {
  const bool horizontal = Self == jnLeft || Self == jnRight;
  const float across =
      horizontal ? std::max(Width(J[jnUp]), Width(J[jnDown])) : std::max(Width(J[jnLeft]), Width(J[jnRight]));
  return StopsShort(J, Self) ? -across / 2 : across / 2;
}

enum TEdge { edTop, edRight, edBottom, edLeft };

// One edge to paint: its border, the rectangle it covers and the side of the cell it lies on.
struct TEdgePaint {
  const THtBorderStyle& Line;
  rtl::TRectF R;
  TEdge Edge;
};

// The part of R from From to To, fractions of its width counted from the edge's outer side.
rtl::TRectF Across(const TEdgePaint& P, float From, float To) {
  const rtl::TRectF& r = P.R;
  switch (P.Edge) {
    case edTop:
      return {r.Left, r.Top + From * (r.Bottom - r.Top), r.Right, r.Top + To * (r.Bottom - r.Top)};
    case edBottom:
      return {r.Left, r.Bottom - To * (r.Bottom - r.Top), r.Right, r.Bottom - From * (r.Bottom - r.Top)};
    case edLeft:
      return {r.Left + From * (r.Right - r.Left), r.Top, r.Left + To * (r.Right - r.Left), r.Bottom};
    default:
      return {r.Right - To * (r.Right - r.Left), r.Top, r.Right - From * (r.Right - r.Left), r.Bottom};
  }
}

void PaintEdge(THtCanvas& G, TSurface& Surface, float Opacity, const TEdgePaint& P) {
  const THtBorderStyle& line = P.Line;
  const bool horizontal = P.Edge == edTop || P.Edge == edBottom;
  const float length = horizontal ? P.R.Right - P.R.Left : P.R.Bottom - P.R.Top;
  if (length <= 0) return;
  if (DrawsInMarks(line.LineStyle)) {
    const TBorderMarks marks = BorderMarks(line.LineStyle, length, line.FW());
    const THtBrush& brush = Surface.GetBrush(AddOpacity(line.Color, Opacity));
    G.SetSmoothingMode(marks.Round);
    for (const TBorderMark& mark : marks.Marks) {
      rtl::TRectF r = P.R;
      if (horizontal) {
        r.Left += mark.Start;
        r.Right = r.Left + mark.Length;
      } else {
        r.Top += mark.Start;
        r.Bottom = r.Top + mark.Length;
      }
      if (marks.Round)
        G.FillEllipse(brush, r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
      else
        G.FillRectangle(brush, r);
    }
    G.SetSmoothingMode(false);
    return;
  }
  for (const TBorderBand& band : BorderBands(line.LineStyle, P.Edge, line.FW(), line.Color))
    G.FillRectangle(Surface.GetBrush(AddOpacity(band.Color, Opacity)), Across(P, band.From, band.To));
}

// The cell's edges, each between the junctions at its ends.
class TCellEdges {
 public:
  TCellEdges(const TBorderGrid& Grid, TTableCell& Cell)
      : fGrid(Grid),
        fCell(Cell),
        fR(FirstLineSurfaceRect(Cell)),
        fFirstRow(Cell.GetRow()),
        fEndRow(std::min(Grid.Rows(), Cell.GetRow() + Cell.GetRowSpan())),
        fFirstCol(Cell.Col()),
        fEndCol(std::min(Grid.Cols(), Cell.Col() + Cell.ColSpan())) {}

  void Paint(THtCanvas& G, TSurface& Surface, TEdge Edge) const {
    const THtBorderStyle& line = fCell.Style()->GetBorder(Edge);
    if (!Shows(&line) || line.Color == kBorderColorUnset || (line.Color >> 24) == 0) return;
    PaintEdge(G, Surface, fCell.Style()->Opacity(), {line, Extent(Edge, line.FW()), Edge});
  }

 private:
  float Middle(TEdge Edge) const {
    const float w = fCell.Style()->GetBorder(Edge).FW();
    switch (Edge) {
      case edTop:
        return fR.Top + w / 2;
      case edRight:
        return fR.Right - w / 2;
      case edBottom:
        return fR.Bottom - w / 2;
      default:
        return fR.Left + w / 2;
    }
  }

  rtl::TRectF Extent(TEdge Edge, float W) const {
    if (Edge == edTop || Edge == edBottom) {
      const int32_t line = Edge == edTop ? fFirstRow : fEndRow;
      const float y = Middle(Edge);
      return {Middle(edLeft) - Reach(JunctionAt(fGrid, line, fFirstCol), jnRight), y - W / 2,
              Middle(edRight) + Reach(JunctionAt(fGrid, line, fEndCol), jnLeft), y + W / 2};
    }
    const int32_t line = Edge == edLeft ? fFirstCol : fEndCol;
    const float x = Middle(Edge);
    return {x - W / 2, Middle(edTop) - Reach(JunctionAt(fGrid, fFirstRow, line), jnDown), x + W / 2,
            Middle(edBottom) + Reach(JunctionAt(fGrid, fEndRow, line), jnUp)};
  }

  const TBorderGrid& fGrid;
  TTableCell& fCell;
  rtl::TRectF fR;
  int32_t fFirstRow, fEndRow, fFirstCol, fEndCol;
};

}  // namespace

void TTableCell::DrawBorder() {
  const TTableElement* table = Table();
  // The table paints collapsed borders itself, each line once.
  if ((!table || !table->Collapsed) && !HiddenAsEmpty()) TElement::DrawBorder();
}

void TTableElement::PaintCollapsedBorders(int32_t ZIndex, int32_t FirstIndex, int32_t LastIndex) {
  THtCanvas* G = DecorationCanvas(*this);
  if (!G) return;
  const TSmoothingScope square(*G, false);
  TSurface& surface = *Document->Surface;
  const TBorderGrid grid(*this);
  for (int32_t i = FirstIndex; i <= LastIndex; ++i) {
    const TTableRow& row = *Row(i);
    for (int32_t k = 0; k < row.GetCount(); ++k) {
      auto* cell = dynamic_cast<TTableCell*>(row.GetNode(k));
      if (!cell || !cell->Placed() || cell->Style()->ZIndex != ZIndex) continue;
      const TCellEdges edges(grid, *cell);
      edges.Paint(*G, surface, edTop);
      edges.Paint(*G, surface, edLeft);
      // The lines below and right of the cell are its own where no cell follows it there.
      const int32_t lastRow = i + cell->GetRowSpan() - 1, nextCol = cell->Col() + cell->ColSpan();
      if (!grid.At(lastRow + 1, cell->Col())) edges.Paint(*G, surface, edBottom);
      if (!grid.At(i, nextCol)) edges.Paint(*G, surface, edRight);
    }
  }
}

}  // namespace vexo
