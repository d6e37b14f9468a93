// Collapsing borders: each cell side takes the border that wins its grid line among the cell, the
// cells across the line, the rows, row groups, columns and column groups on it and, on the outer
// lines, the table. Cells then lay out and paint the winners as their own borders, and rows and row
// groups keep none; equal borders go to the cell above or to the left, then to the cell, row, row
// group, column, column group and table in that order.
#include <algorithm>
#include <array>
#include <vector>

#include "collapsed_borders.h"
#include "style/node/box_values.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/table/table_cell.h"
#include "vexo/view/table/table_element.h"
#include "vexo/view/table/table_row.h"

namespace vexo {
namespace {

int32_t Opposite(int32_t Side) {
  return (Side + 2) % 4;
}

// The border holding a grid line so far, among the candidates offered in tie-winning order.
class TLineContest {
 public:
  void Offer(const TElement* E, int32_t Side) {
    if (!E || !E->Style()) return;
    const THtBorderStyle& border = E->Style()->GetBorder(Side);
    if (!fWinner || CollapsedBorderBeats(border, *fWinner)) fWinner = &border;
  }
  const THtBorderStyle* Winner() const { return fWinner; }

 private:
  const THtBorderStyle* fWinner = nullptr;
};

// The span of a cell in the grid.
struct TCellArea {
  int32_t FirstRow, LastRow, FirstCol, LastCol;
};

// The cells across one side of the area, each once.
template <class TVisit>
void ForEachCellAcross(const TBorderGrid& Grid, const TCellArea& A, int32_t Side, TVisit&& Visit) {
  const TTableCell* last = nullptr;
  auto offer = [&](int32_t Row, int32_t Col) {
    const TTableCell* cell = Grid.At(Row, Col);
    if (cell && cell != last) Visit(cell);
    last = cell;
  };
  if (Side == bsTop || Side == bsBottom) {
    const int32_t row = Side == bsTop ? A.FirstRow - 1 : A.LastRow + 1;
    for (int32_t c = A.FirstCol; c <= A.LastCol; ++c)
      offer(row, c);
  } else {
    const int32_t col = Side == bsLeft ? A.FirstCol - 1 : A.LastCol + 1;
    for (int32_t r = A.FirstRow; r <= A.LastRow; ++r)
      offer(r, col);
  }
}

// The cell's own side and the sides of the cells across it, the upper or left cell first.
void OfferCells(TLineContest& Line, const TBorderGrid& Grid, const TTableCell& Cell, const TCellArea& A,
                int32_t Side) {
  const bool acrossFirst = Side == bsTop || Side == bsLeft;
  if (!acrossFirst) Line.Offer(&Cell, Side);
  ForEachCellAcross(Grid, A, Side, [&](const TTableCell* c) { Line.Offer(c, Opposite(Side)); });
  if (acrossFirst) Line.Offer(&Cell, Side);
}

// The grid line along one side of an area: the track inside it, the track across it, and whether
// it is one of the table's outer lines.
struct TGridLine {
  int32_t Inner, Outer;
  bool Edge;
  int32_t Before() const { return std::min(Inner, Outer); }
  int32_t After() const { return std::max(Inner, Outer); }
};

TGridLine LineAlong(const TCellArea& A, int32_t Side, int32_t Tracks) {
  const bool leading = Side == bsTop || Side == bsLeft;
  const bool horizontal = Side == bsTop || Side == bsBottom;
  const int32_t inner = horizontal ? (leading ? A.FirstRow : A.LastRow) : (leading ? A.FirstCol : A.LastCol);
  const int32_t outer = leading ? inner - 1 : inner + 1;
  return {inner, outer, outer < 0 || outer >= Tracks};
}

// A horizontal grid line: the cells, the rows and the row groups on both sides (the upper first),
// the columns on the table's top and bottom lines, and there the table.
THtBorderStyle ResolveRowLine(const TBorderGrid& Grid, const TTableCell& Cell, const TCellArea& A,
                              int32_t Side) {
  TLineContest line;
  OfferCells(line, Grid, Cell, A, Side);
  const TGridLine g = LineAlong(A, Side, Grid.Rows());
  const int32_t upper = g.Before(), lower = g.After();
  const bool hasUpper = upper >= 0, hasLower = lower < Grid.Rows();
  if (hasUpper) line.Offer(Grid.RowAt(upper), bsBottom);
  if (hasLower) line.Offer(Grid.RowAt(lower), bsTop);
  const TElement* upperGroup = hasUpper ? Grid.GroupAt(upper) : nullptr;
  const TElement* lowerGroup = hasLower ? Grid.GroupAt(lower) : nullptr;
  if (g.Edge || upperGroup != lowerGroup) {
    line.Offer(upperGroup, bsBottom);
    line.Offer(lowerGroup, bsTop);
  }
  if (g.Edge) {
    for (int32_t c = A.FirstCol; c <= A.LastCol; ++c)
      line.Offer(Grid.ColumnAt(c), Side);
    for (int32_t c = A.FirstCol; c <= A.LastCol; ++c)
      line.Offer(Grid.ColumnGroupAt(c), Side);
    line.Offer(&Grid.Table(), Side);
  }
  return *line.Winner();
}

// A vertical grid line: the cells on both sides (the left first), on the table's outer lines the
// rows and row groups, the columns on both sides, and there the table.
THtBorderStyle ResolveColumnLine(const TBorderGrid& Grid, const TTableCell& Cell, const TCellArea& A,
                                 int32_t Side) {
  TLineContest line;
  OfferCells(line, Grid, Cell, A, Side);
  const TGridLine g = LineAlong(A, Side, Grid.Cols());
  if (g.Edge) {
    for (int32_t r = A.FirstRow; r <= A.LastRow; ++r)
      line.Offer(Grid.RowAt(r), Side);
    for (int32_t r = A.FirstRow; r <= A.LastRow; ++r)
      line.Offer(Grid.GroupAt(r), Side);
  }
  const bool hasLeft = g.Before() >= 0, hasRight = g.After() < Grid.Cols();
  if (hasLeft) line.Offer(Grid.ColumnAt(g.Before()), bsRight);
  if (hasRight) line.Offer(Grid.ColumnAt(g.After()), bsLeft);
  const TElement* leftGroup = hasLeft ? Grid.ColumnGroupAt(g.Before()) : nullptr;
  const TElement* rightGroup = hasRight ? Grid.ColumnGroupAt(g.After()) : nullptr;
  if (leftGroup != rightGroup) {
    line.Offer(leftGroup, bsRight);
    line.Offer(rightGroup, bsLeft);
  }
  if (g.Edge) line.Offer(&Grid.Table(), Side);
  return *line.Winner();
}

// A collapsed line has no inside or outside: an inset line shows as a ridge, an outset one as a
// groove.
TLineStyle CollapsedLineStyle(TLineStyle Style) {
  return Style == lsInset ? lsRidge : Style == lsOutset ? lsGroove : Style;
}

void TakeBorder(THtBorderStyle& Side, const THtBorderStyle& Winner) {
  Side.Color = Winner.Color;
  Side.LineStyle = CollapsedLineStyle(Winner.LineStyle);
  // A hidden line shows nothing and takes no room.
  Side.Width.SetFPixels(Winner.LineStyle == lsHidden ? 0 : Winner.FW());
}

// A row's or row group's border, once its cells show it, takes no room and paints nothing.
void DropBorder(TElement* Part) {
  THtBorder* border = Part && Part->Style() ? Part->Style()->BorderObject() : nullptr;
  if (!border) return;
  for (THtBorderStyle& side : border->B) {
    side.LineStyle = lsNone;
    side.Width.SetFPixels(0);
  }
}

}  // namespace

TBorderGrid::TBorderGrid(const TTableElement& Table)
    : fTable(Table), fRows(Table.RowCount()), fCols(Table.ColCount()) {
  fSlots.assign(static_cast<size_t>(fRows) * static_cast<size_t>(fCols), nullptr);
  for (int32_t r = 0; r < fRows; ++r) {
    const TTableRow& row = *Table.Row(r);
    for (int32_t k = 0; k < row.GetCount(); ++k) {
      auto* cell = dynamic_cast<TTableCell*>(row.GetNode(k));
      if (!cell || !cell->Placed()) continue;
      fCells.push_back(cell);
      const int32_t lastRow = std::min(fRows - 1, r + cell->GetRowSpan() - 1);
      const int32_t lastCol = std::min(fCols - 1, cell->Col() + cell->ColSpan() - 1);
      for (int32_t i = r; i <= lastRow; ++i)
        for (int32_t j = cell->Col(); j <= lastCol; ++j)
          fSlots[Index(i, j)] = cell;
    }
  }
}

TElement* TBorderGrid::RowAt(int32_t Row) const {
  return fTable.Row(Row);
}

TElement* TBorderGrid::GroupAt(int32_t Row) const {
  TElement* parent = fTable.Row(Row)->Parent();
  return parent == &fTable ? nullptr : parent;
}

const TElement* TBorderGrid::ColumnAt(int32_t Col) const {
  return fTable.ColumnDescription(Col);
}

const TElement* TBorderGrid::ColumnGroupAt(int32_t Col) const {
  const TElement* column = ColumnAt(Col);
  const TElement* parent = column ? column->Parent() : nullptr;
  return parent == &fTable ? nullptr : parent;
}

void TTableElement::ResolveCollapsedBorders() {
  const TBorderGrid grid(*this);
  // Every line is judged on the borders as they were; the winners are written afterwards.
  std::vector<std::array<THtBorderStyle, 4>> winners;
  winners.reserve(grid.Cells().size());
  for (const TTableCell* cell : grid.Cells()) {
    const int32_t row = cell->GetRow();
    const TCellArea area{row, std::min(grid.Rows() - 1, row + cell->GetRowSpan() - 1), cell->Col(),
                         std::min(grid.Cols() - 1, cell->Col() + cell->ColSpan() - 1)};
    winners.push_back(
        {ResolveRowLine(grid, *cell, area, bsTop), ResolveColumnLine(grid, *cell, area, bsRight),
         ResolveRowLine(grid, *cell, area, bsBottom), ResolveColumnLine(grid, *cell, area, bsLeft)});
  }
  for (size_t i = 0; i < winners.size(); ++i) {
    TTableCell& cell = *grid.Cells()[i];
    THtBorder& border = cell.Style()->CreateBorder();
    for (int32_t side = bsTop; side <= bsLeft; ++side)
      TakeBorder(border.B[side], winners[i][side]);
    if (cell.Style()->BorderPresent()) cell.Flags.Include(efHasBorder);
  }
  for (int32_t r = 0; r < grid.Rows(); ++r) {
    DropBorder(grid.RowAt(r));
    DropBorder(grid.GroupAt(r));
  }
}

}  // namespace vexo
