// TTableCell, the "td" and "th" elements: a cell placed in its table's grid.
#pragma once

#include <cstdint>

#include "vexo/rtl/types.h"
#include "vexo/view/element/element.h"
#include "vexo/view/export.h"
#include "vexo/view/table/forward.h"

namespace vexo {

class VEXO_VIEW_API TTableCell : public TElement {
  VEXO_CLASS_META(TTableCell, TElementClass)

 public:
  TTableCell();
  // Display block until the cell finds its table.
  void AfterConstruction() override;

  // The first grid column; meaningful only while InGrid().
  uint16_t Col() const { return fCol; }
  uint16_t ColSpan() const { return fColSpan; }
  // False when placement found no room for the cell: it takes no slot and shows nothing.
  bool InGrid() const { return !fOutsideGrid; }
  // Placed and displayed: the cells the grid's walks see.
  bool Placed() const;
  // Whether the cell covers grid column Index.
  bool Covers(int32_t Index) const { return fCol <= Index && Index <= fCol + fColSpan - 1; }

  // The inner text without its trailing blanks: the tab that inner text ends a cell with when
  // another cell follows it is no part of the cell's value.
  String CellText() const;

  // "empty-cells: hide" on a cell of separated borders with nothing in flow but white space that
  // collapses away: neither its border nor any background is drawn.
  bool HiddenAsEmpty() const;
  // The parent row's Row.
  int32_t GetRow() const;
  // The "rowspan" attribute (1 unless a positive integer), no longer than the rows left.
  int32_t GetRowSpan() const;
  // GetRowSpan for a cell of Row, its parent row, which the caller already holds.
  int32_t RowSpanIn(const TTableRow* Row) const;
  TTableRow* ParentRow() const;
  // The parent row's table, else the nearest "table" ancestor.
  TTableElement* Table() const;

  // Merge and split across columns: growing absorbs the following cells of the row, shrinking
  // gives every spanned row new cells for the freed columns. Nothing for 0, or without a table.
  void SetColSpan(uint16_t Value);
  // Merge and split across rows: growing absorbs the cells below in this cell's columns, shrinking
  // gives every freed row a new cell. Nothing for Value <= 0, or without a table.
  void SetRowSpan(int32_t Value);

  // The next or previous cell of the row; then the next row's first or previous row's last.
  TTableCell* NextRowCell() const;
  TTableCell* PreviousRowCell() const;
  TTableCell* NextCell() const;
  TTableCell* PreviousCell() const;

  // A cell counts as one position.
  int32_t AbsolutePositionDelta() override { return 1; }
  void ResetStyle() override;
  void ParseAttribute(const String& Param, const String& Value) override;
  void CorrectOwnStyle() override;
  void FinishStyle() override;
  // The row's background, else its row group's, shows in a cell without its own (table_draw.cpp).
  void FillBackground() override;
  // In a table with collapsing borders the table paints the cell's border (table_collapsed_paint.cpp).
  void DrawBorder() override;

  // ---- User sizing (table_user_size.cpp).
  // A dragged width: the column takes it, and so does the same column of every other table of the
  // document that shares the table's id.
  void SetUserWidth(float Value) override;
  // The cell's last column widened or narrowed by the drag; no other table is told.
  void DoSetUserWidth(float Value);
  // At drag end: the user sizes dropped, and the table's own width when this is its last column.
  void ApplyUserSize() override;

  // ---- Dropping a dragged header cell (table_header_drop.cpp).
  // After the element's drag end, a "th" cell dropped on another header cell of its table moves
  // its column there; dropped on a "table-group-box" holding at most one child, it adds a
  // "group-tag" copy of itself to the box and groups the table by its column.
  void EndDrag(int32_t X, int32_t Y) override;

 protected:
  // The designer's selection over the table's selected column, else the grid line of a cell
  // without a top border (table_draw.cpp).
  void DrawCellDesignerMarks() override;

 private:
  friend class TTableElement;
  friend class TTableRow;

  // The span and its attribute, which a value of 1 removes.
  void StoreColSpan(uint16_t Value);
  void StoreRowSpan(int32_t Value);
  // Moves every child of Other to the end of this cell.
  void AppendChildrenOf(TElement& Other);
  // The absorbing and splitting halves of the span setters.
  void AbsorbFollowingCells(int32_t Columns);
  void SplitFreedColumns(TTableElement& Table, int32_t Freed);
  // The rows actually merged: ends at a row with no cell in this column.
  int32_t AbsorbCellsBelow(TTableElement& Table, int32_t Rows);
  bool CellsBelowAlign(const TTableElement& Table, int32_t Rows) const;
  void SplitFreedRows(TTableElement& Table, int32_t Rows);

  // The grid column given by placement, which keeps the span within the grid.
  void Place(uint16_t Col, uint16_t Span);
  void PlaceOutsideGrid();
  void CopyColumnDescription(const TTableElement& Table);
  void ApplyCellBorder(const TTableElement& Table);
  void ApplyTableStyle(const TTableElement& Table);
  // The style of the row, else of the row group, the column or the column group, whose background
  // shows in the cell when the cell has none; null when none has one.
  const TElementStyle* BackgroundShownThrough() const;
  void TakeTableBorderColor(const TTableElement& Table);
  void DropHeaderCell(int32_t X, int32_t Y);
  void AddGroupTag(TTableElement& Table, TElement& Box) const;

  uint16_t fCol = 0;
  uint16_t fColSpan = 1;
  bool fOutsideGrid = false;
};

}  // namespace vexo
