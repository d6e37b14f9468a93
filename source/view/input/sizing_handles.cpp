// The designer's sizing handles: which one lies under a point, the edges it moves and its cursor.
#include <cmath>

#include "vexo/view/input/hit_test.h"
#include "view/layout/closed_range.h"

namespace vexo {

namespace {

// How far a handle's zone reaches outside the box's edge, inside it, and either side of a middle.
constexpr float kOutsideReach = 5;
// Box edges at 100 and 300 give a left zone from 95 to 110 and a right zone from 290 to 305. The
// two zones overlap once the box is 20 wide or narrower.
constexpr float kInsideReach = 10;
constexpr float kMiddleReach = 5;

}  // namespace

TSizingPointType SizingPointAt(const rtl::TRectF& R, float X, float Y) {
  const bool left = InClosedRange(X, R.Left - kOutsideReach, R.Left + kInsideReach);
  const bool right = InClosedRange(X, R.Right - kInsideReach, R.Right + kOutsideReach);
  const bool top = InClosedRange(Y, R.Top - kOutsideReach, R.Top + kInsideReach);
  const bool bottom = InClosedRange(Y, R.Bottom - kInsideReach, R.Bottom + kOutsideReach);
  const bool centre = std::fabs(X - (R.Left + R.Right) / 2) <= kMiddleReach;
  const bool middle = std::fabs(Y - (R.Top + R.Bottom) / 2) <= kMiddleReach;
  // Corners come before middles, and left and top before right and bottom, which settles overlaps
  // on small boxes. In a box from 0 to 12, X = 5 lies in both the left and the right zone and
  // takes the left one.
  if (left && top) return spLT;
  if (left && bottom) return spLB;
  if (right && top) return spRT;
  if (right && bottom) return spRB;
  if (left && middle) return spLM;
  if (top && centre) return spMT;
  if (right && middle) return spRM;
  if (bottom && centre) return spMB;
  // The stretch of an edge between a corner and the middle has no handle: on a left edge from 0 to
  // 100, Y = 30 ends here.
  return spNone;
}

// Opposite handles share a cursor, since both drag along the same line.
rtl::TCursor SizingPointCursor(TSizingPointType Point) {
  switch (Point) {
    case spLT:
    case spRB:
      return rtl::crSizeNWSE;
    case spMT:
    case spMB:
      return rtl::crSizeNS;
    case spRT:
    case spLB:
      return rtl::crSizeNESW;
    case spLM:
    case spRM:
      return rtl::crSizeWE;
    case spNone:
      break;
  }
  return rtl::crDefault;
}

rtl::TCursor ElementCursorToCursor(TElementCursor Cursor) {
  switch (Cursor) {
    case ecCrossHair:
      return rtl::crCross;
    case ecPointer:
      return rtl::crHandPoint;
    case ecText:
      return rtl::crIBeam;
    default:
      return rtl::crDefault;
  }
}

bool HandleMovesLeft(TSizingPointType Point) {
  return Point == spLT || Point == spLM || Point == spLB;
}

bool HandleMovesRight(TSizingPointType Point) {
  return Point == spRT || Point == spRM || Point == spRB;
}

bool HandleMovesTop(TSizingPointType Point) {
  return Point == spLT || Point == spMT || Point == spRT;
}

bool HandleMovesBottom(TSizingPointType Point) {
  return Point == spLB || Point == spMB || Point == spRB;
}

// A corner handle passes this test and HandleSizesHeight as well, which is how ProcessSizing tells
// corners apart.
bool HandleSizesWidth(TSizingPointType Point) {
  return HandleMovesLeft(Point) || HandleMovesRight(Point);
}

bool HandleSizesHeight(TSizingPointType Point) {
  return HandleMovesTop(Point) || HandleMovesBottom(Point);
}

}  // namespace vexo
