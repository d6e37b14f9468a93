/*
 * Moves, combines, tests and converts rectangles and points in integer and float coordinates.
 * Rectangles are half-open: the left and top edges belong to them, the right and bottom edges do
 * not. Nothing here reorders edges, so callers must keep Left <= Right and Top <= Bottom
 * themselves.
 */
#include "vexo/core/base/geometry.h"

#include <algorithm>

#include "vexo/rtl/sysutils.h"

namespace vexo {
namespace {

int32_t GeometryRound(float x) {
  return static_cast<int32_t>(rtl::Round(x));
}

}  // namespace

// Shifts by the distance to the new corner, so width and height stay as they were.
void RSetLocation(rtl::TRect& r, int32_t x, int32_t y) {
  ROffset(r, x - r.Left, y - r.Top);
}

void RSetLocation(rtl::TRectF& r, float x, float y) {
  ROffset(r, x - r.Left, y - r.Top);
}

void ROffset(rtl::TRect& r, int32_t dx, int32_t dy) {
  r.Left += dx;
  r.Right += dx;
  r.Top += dy;
  r.Bottom += dy;
}

void ROffset(rtl::TRectF& r, float dx, float dy) {
  r.Left += dx;
  r.Right += dx;
  r.Top += dy;
  r.Bottom += dy;
}

void RInflate(rtl::TRect& r, int32_t dx, int32_t dy) {
  r.Left -= dx;
  r.Top -= dy;
  r.Right += dx;
  r.Bottom += dy;
}

// Rectangles that do not overlap give a result with Right < Left or Bottom < Top, which RContains
// finds to hold no point.
rtl::TRect RIntersect(const rtl::TRect& a, const rtl::TRect& b) {
  return {std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
          std::min(a.Bottom, b.Bottom)};
}

rtl::TRectF RUnion(const rtl::TRectF& a, const rtl::TRectF& b) {
  return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
          std::max(a.Bottom, b.Bottom)};
}

bool RContains(const rtl::TRect& r, const rtl::TPoint& p) {
  return r.Left <= p.X && p.X < r.Right && r.Top <= p.Y && p.Y < r.Bottom;
}

bool RContains(const rtl::TRectF& r, const rtl::TPoint& p) {
  return RContains(r, rtl::TPointF{static_cast<float>(p.X), static_cast<float>(p.Y)});
}

bool RContains(const rtl::TRectF& r, const rtl::TPointF& p) {
  return r.Left <= p.X && p.X < r.Right && r.Top <= p.Y && p.Y < r.Bottom;
}

// Each edge is rounded on its own, so the size can change: edges 0.4 and 1.6 become 0 and 2, a
// width of 2 instead of 1.2.
rtl::TRect R2R(const rtl::TRectF& r) {
  return {GeometryRound(r.Left), GeometryRound(r.Top), GeometryRound(r.Right), GeometryRound(r.Bottom)};
}

// A float holds integers exactly only up to 16777216; larger coordinates may be rounded.
rtl::TRectF R2F(const rtl::TRect& r) {
  return {static_cast<float>(r.Left), static_cast<float>(r.Top), static_cast<float>(r.Right),
          static_cast<float>(r.Bottom)};
}

rtl::TPoint P2P(const rtl::TPointF& p) {
  return {GeometryRound(p.X), GeometryRound(p.Y)};
}

}  // namespace vexo
