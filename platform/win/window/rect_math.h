// Rectangle arithmetic of the window layer; empty means no area.
#pragma once

#include <algorithm>

#include "vexo/rtl/types.h"

namespace vexo::win::detail {

// Treats rectangles as half-open, with right and bottom excluded, so {0, 0, 1, 1} is one pixel and
// inverted sides count as empty.
inline bool IsEmpty(const rtl::TRect& r) {
  return r.Left >= r.Right || r.Top >= r.Bottom;
}

inline rtl::TRect Intersect(const rtl::TRect& a, const rtl::TRect& b) {
  const rtl::TRect r{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
                     std::min(a.Bottom, b.Bottom)};
  // Every empty result becomes the same default rectangle, so results can be compared with ==.
  return IsEmpty(r) ? rtl::TRect{} : r;
}

inline rtl::TRect Union(const rtl::TRect& a, const rtl::TRect& b) {
  // An empty operand is ignored, so a union can be accumulated from a default rectangle.
  if (IsEmpty(a)) return b;
  if (IsEmpty(b)) return a;
  return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
          std::max(a.Bottom, b.Bottom)};
}

inline rtl::TRect Offset(const rtl::TRect& r, int32_t dx, int32_t dy) {
  return {r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy};
}

inline bool Contains(const rtl::TRect& r, const rtl::TPoint& p) {
  return p.X >= r.Left && p.X < r.Right && p.Y >= r.Top && p.Y < r.Bottom;
}

inline int32_t Width(const rtl::TRect& r) {
  // Negative for inverted sides; test IsEmpty first where that matters.
  return r.Right - r.Left;
}

inline int32_t Height(const rtl::TRect& r) {
  return r.Bottom - r.Top;
}

}  // namespace vexo::win::detail
