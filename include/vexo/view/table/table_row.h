// TTableRow, the "tr" element: a row of its table's grid.
#pragma once

#include <cstdint>
#include <vector>

#include "vexo/view/element/element.h"
#include "vexo/view/export.h"
#include "vexo/view/table/forward.h"

namespace vexo {

class VEXO_VIEW_API TTableRow : public TElement {
  VEXO_CLASS_META(TTableRow, TElementClass)

 public:
  TTableRow();
  // Takes itself out of its table's row lists: the table collects its rows again.
  ~TTableRow() override;
  // The table-row display.
  void AfterConstruction() override;

  // The owning table, not owned; null outside a table.
  TTableElement* Table = nullptr;
  // The index in header-then-body order.
  int32_t Row = 0;

  // The first placed cell covering column Index; null when none does.
  TTableCell* Cells(int32_t Index) const;
  // The cell covering column Index goes to the place of the cell covering NewIndex; nothing unless
  // both exist.
  void MoveCell(int32_t Index, int32_t NewIndex);

  TOwnStyleResult CalcOwnStyle(const TStyleStep& Step) override;
  void CorrectOwnStyle() override;

  // ---- Layout (table_layout.cpp).
  // Places the row's cells at their columns and takes the height the cells of one row need; a
  // cell spanning rows records its need in the span heights instead.
  bool CalcLayout() override;
  // The row's outer height becomes NewHeight, then each cell gets the height of the rows it spans.
  void UpdateHeight(float NewHeight);
  // The longest span recorded, at least 1.
  int32_t MaxRowSpan() const;
  // The tallest need of the row's own cells and of its spans.
  float MaxSpanHeight() const;
  // The height the cells spanning n rows need; 0 when none does.
  float GetSpanHeight(int32_t n) const;
  void SetSpanHeight(int32_t n, float h);

  // ---- Painting (table_draw.cpp).
  // The row with the rows its tallest span reaches, against the visible area.
  bool InView() override;
  void DrawInnerElements(TFlow* Flow, int32_t ZIndex) override;
  // The outer bottom of the last row the row's longest span reaches.
  float SpanBottom() const;

  // ---- Input (table_input.cpp, table_user_size.cpp).
  // While sized: always; else within the row and the rows its spans reach, by its children.
  bool InternalHitTest(float X, float Y, float OffsetX, float OffsetY, bool SelfOnly, bool Outside) override;
  // The row down to the rows its spans reach.
  rtl::TRectF OwnHitReach() override;
  // False where the bottom edge under X is crossed by a cell spanning several rows.
  bool AllowVSizing(float X, float Y) const;
  // Sizing starts only where the bottom edge may move.
  void BeginSizing(bool Horizontal, bool Vertical, float X, float Y) override;
  // The default cursor over a bottom edge that may not move.
  bool MouseMove(int32_t X, int32_t Y, rtl::TShiftState State, int32_t ZIndex, bool Outside) override;

 private:
  friend class TTableElement;

  // A span of rows and the outer height its cells need.
  struct TSpanHeight {
    int32_t Span;
    float Height;
  };

  void PlaceCell(TTableCell& Cell, float Top, float LeftLimit, float RightLimit);
  // The row or its group collapses: it takes no height and shows nothing.
  bool Collapses() const;
  // The cell's top, and its outer bottom once it has the height of the rows it spans.
  void PlaceCellVertically(TElement& E, int32_t Span, float TableTop, float TableBottom);

  // Sorted by span; only spans of two rows or more, each recorded once.
  std::vector<TSpanHeight> SpanHeights;
  // From the row's top to the lowest first baseline among its baseline-aligned cells, as the last
  // layout found it; 0 when no cell aligns by baseline.
  float Baseline = 0;

  // The container when it is a table, else the container's container when that is one.
  TTableElement* ContainerTable() const;
};

}  // namespace vexo
