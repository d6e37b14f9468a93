// The part of a window's client area that waits to be painted.
#pragma once

#include <vector>

#include "vexo/rtl/types.h"

namespace vexo::win::detail {

// Up to kMaxRects rectangles; one more turns them into their union. Painting takes the bounds.
class TInvalidRegion {
 public:
  static constexpr size_t kMaxRects = 8;

  void Add(const rtl::TRect& rect, bool erase);
  // Moves the rectangles inside `area` by (dx, dy), cut to `area`.
  void Scroll(const rtl::TRect& area, int32_t dx, int32_t dy);
  void Clear();

  bool Empty() const { return fRects.empty(); }
  bool Erase() const { return fErase; }
  rtl::TRect Bounds() const;
  // Whether one rectangle holds all of `rect`: its pixels will be painted anew.
  bool Covers(const rtl::TRect& rect) const;
  const std::vector<rtl::TRect>& Rects() const { return fRects; }

 private:
  std::vector<rtl::TRect> fRects;
  bool fErase = false;
};

}  // namespace vexo::win::detail
