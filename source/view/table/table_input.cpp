// Input on tables: what a point hits, the row nearest to it, and the designer marks that follow
// the mouse along the table's left edge (a new row) and above its top (a new column).
#include <algorithm>
#include <cmath>

#include "vexo/core/base/geometry.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/view/document/document.h"
#include "vexo/view/document/mouse_event.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/table/table_element.h"
#include "vexo/view/table/table_row.h"
#include "view/element/hit_reach.h"
#include "view/layout/closed_range.h"
#include "view/layout/whole_pixels.h"

namespace vexo {
namespace {

// The left-edge zone of the add-row mark, around the table's border-box left.
constexpr int32_t kRowZoneLeft = 20;
constexpr int32_t kRowZoneRight = 8;
// Around the first row's top, and around each row's bottom.
constexpr int32_t kFirstRowAbove = 2;
constexpr int32_t kFirstRowBelow = 10;
constexpr int32_t kRowBoundary = 10;
// Above the table's border-box top, and around each column boundary.
constexpr int32_t kColZoneHeight = 10;
constexpr int32_t kColBoundary = 8;

// Only absolute, fixed and running positions count; a table in any other position is treated as in
// flow, so an Outside hit test misses it.
bool IsOutOfFlowTable(const TElementStyle& Style) {
  const TElementPosition position = Style.Position();
  return position == epAbsolute || position == epFixed || position == epRunning;
}

}  // namespace

// The offsets bring the point into the coordinates of BorderRect. Left and top edges belong to the
// box, right and bottom do not: with a box from 0 to 100, x = 0 hits and x = 100 misses.
bool TTableElement::InternalHitTest(float X, float Y, float OffsetX, float OffsetY, bool SelfOnly,
                                    bool Outside) {
  const TElementStyle* style = Style();
  if (!style || style->Display() == dsNone) return false;
  if (Outside && !IsOutOfFlowTable(*style)) return false;
  const float x = X - OffsetX, y = Y - OffsetY;
  return x >= BorderRect.Left && x < BorderRect.Right && y >= BorderRect.Top && y < BorderRect.Bottom;
}

// The mark zones reach beyond the border box, 20 pixels to its left and 10 above, so with the
// designer grid on, or a mark still set, the reach has no bounds.
rtl::TRectF TTableElement::OwnHitReach() {
  if ((Document && Document->DesignerGrid) || AddRowMark >= 0 || AddColMark >= 0) return kReachEverywhere;
  rtl::TRectF box = BorderRect;
  ROffset(box, GetRealLeft(), GetRealTop());
  return RUnion(TElement::OwnHitReach(), box);
}

// A cell spanning rows can end below its own row, so the box grows down to SpanBottom, the same
// limit InternalHitTest uses; the two must agree.
rtl::TRectF TTableRow::OwnHitReach() {
  rtl::TRectF box = OuterRect;
  box.Bottom = std::max(box.Bottom, SpanBottom());
  ROffset(box, GetRealLeft(), GetRealTop());
  return RUnion(TElement::OwnHitReach(), box);
}

bool TTableRow::InternalHitTest(float X, float Y, float OffsetX, float OffsetY, bool SelfOnly, bool Outside) {
  // While a size is being tracked the row claims every point, wherever the pointer is.
  if (Flags.Contains(efHSizeTracking) || Flags.Contains(efVSizeTracking)) return true;
  if (!Style() || Style()->Display() == dsNone) return false;
  const float x = X - OffsetX, y = Y - OffsetY;
  if (!(x >= OuterRect.Left && x < OuterRect.Right && y >= OuterRect.Top &&
        y < std::max(OuterRect.Bottom, SpanBottom())))
    return false;
  if (SelfOnly) return true;
  // Without SelfOnly, being inside the box is not enough: a point that meets no non-text child is
  // a miss.
  for (int32_t k = 0; k < Count(); ++k) {
    TElement& child = *E_(k);
    if (!child.IsText() && child.HitTest(X, Y, SelfOnly, Outside)) return true;
  }
  return false;
}

THtLineBlock* TTableElement::GetNearestLineBlockAt(float X, float Y) {
  // Rows are compared in the table's own coordinates: with Y = 150, a real top of 100, an outer
  // top of 0 and a TopDelta of 10, y is 40.
  const float y = Y - GetRealTop() - OuterRect.Top - TopDelta;
  for (int32_t i = 0; i < RowCount(); ++i) {
    TTableRow& row = *Row(i);
    if (InClosedRange(y, row.OuterRect.Top, row.OuterRect.Bottom)) return row.GetNearestLineBlockAt(X, Y);
  }
  return TElement::GetNearestLineBlockAt(X, Y);
}

bool TTableElement::MouseMove(int32_t X, int32_t Y, rtl::TShiftState State, int32_t ZIndex, bool Outside) {
  const bool result = TElement::MouseMove(X, Y, State, ZIndex, Outside);
  const TElementStyle* style = Style();
  if (!Document || !style || Outside) return result;
  const float left = GetRealLeft(), top = GetRealTop();
  const bool across =
      style->OverflowX == eoVisible || InClosedRange(X, left + OuterRect.Left, left + OuterRect.Right);
  const bool down =
      style->OverflowY == eoVisible || InClosedRange(Y, top + OuterRect.Top, top + OuterRect.Bottom);
  if (!across || !down) return result;
  // Leaving here keeps the marks as they were, so a mark survives moves made with a button held.
  if (!Document->DesignerGrid || State.Contains(rtl::ssLeft) || State.Contains(rtl::ssRight)) return result;
  const int32_t oldRow = AddRowMark, oldCol = AddColMark;
  // Both marks are cleared first and the column is tried only when no row matched, so at most one
  // is set and the row wins where the zones meet.
  AddRowMark = AddColMark = -1;
  const int32_t L = RoundPixels(left + BorderRect.Left);
  if (InClosedRange(X, L - kRowZoneLeft, L + kRowZoneRight) && Document->Options().Contains(hoAddRowMarks))
    AddRowMark = RowMarkAt(Y);
  const int32_t T0 = RoundPixels(top + BorderRect.Top);
  if (AddRowMark < 0 && InClosedRange(Y, T0 - kColZoneHeight, T0) &&
      Document->Options().Contains(hoAddColMarks))
    AddColMark = ColMarkAt(X, L);
  if (AddRowMark != oldRow || AddColMark != oldCol) Document->NeedRepaint = true;
  return result;
}

// The result is the index a new row would take: 0 before the first, i + 1 after row i, -1 for
// none. With a first row from 50 to 70, Y = 60 fits both zones and gives 0, as the top is tested
// first.
int32_t TTableElement::RowMarkAt(int32_t Y) const {
  const int32_t T =
      RowCount() > 0 ? RoundPixels(Row(0)->GetRealTop()) : RoundPixels(GetRealTop() + InnerRect().Top);
  if (InClosedRange(Y, T - kFirstRowAbove, T + kFirstRowBelow)) return 0;
  for (int32_t i = 0; i < RowCount(); ++i) {
    const TTableRow& row = *Row(i);
    const int32_t B = RoundPixels(row.GetRealTop() + row.OuterRect.Bottom);
    if (InClosedRange(Y, B - kRowBoundary, B + kRowBoundary)) return i + 1;
  }
  return -1;
}

int32_t TTableElement::ColMarkAt(int32_t X, int32_t Left) const {
  if (!Columns) return -1;
  // One step past the last column takes in the right edge. The lowest match wins, not the nearest:
  // with boundaries at 0 and 12 and Left = 100, X = 107 gives 0.
  for (int32_t i = 0; i <= ColCount(); ++i)
    if (std::abs(Columns->ColPos(i, 1) + static_cast<float>(Left) - static_cast<float>(X)) <= kColBoundary)
      return i;
  return -1;
}

void TTableElement::MouseDown(int32_t X, int32_t Y, bool Down, int32_t ZIndex, rtl::TShiftState Shift,
                              bool Outside) {
  TElement::MouseDown(X, Y, Down, ZIndex, Shift, Outside);
  // A press counts only with a mark set by an earlier MouseMove and at the table's own z-index.
  if (!Document || !Style() || (AddRowMark < 0 && AddColMark < 0) || ZIndex != Style()->ZIndex) return;
  Document->ActiveTable = this;
  if (Document->Event) Document->Event->Target = this;
}

}  // namespace vexo
