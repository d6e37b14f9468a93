/*
 * Gathers the rectangles to repaint, favouring a short list over an exact one: covered rectangles
 * are not stored, and a ninth collapses the list into its bounds.
 */
#include "invalid_region.h"

#include "rect_math.h"

#include <algorithm>

namespace vexo::win::detail {

void TInvalidRegion::Add(const rtl::TRect& rect, bool erase) {
  if (IsEmpty(rect)) return;
  // Must precede the covered test, or an erase request for an area already held would be lost.
  fErase = fErase || erase;
  if (Covers(rect)) return;
  fRects.push_back(rect);
  if (fRects.size() > kMaxRects) fRects = {Bounds()};
}

void TInvalidRegion::Scroll(const rtl::TRect& area, int32_t dx, int32_t dy) {
  for (rtl::TRect& rect : fRects) {
    const rtl::TRect inside = Intersect(rect, area);
    if (IsEmpty(inside)) continue;
    // The part outside the area stays; the moved part is added back below.
    const rtl::TRect moved = Intersect(Offset(inside, dx, dy), area);
    // With an area of rows 0 to 100 and dy -10, rows 80 to 120 become 70 to 120: the union may
    // repaint too much.
    rect = inside == rect ? moved : Union(rect, moved);
  }
  std::erase_if(fRects, [](const rtl::TRect& r) { return IsEmpty(r); });
  if (fRects.empty()) fErase = false;
}

void TInvalidRegion::Clear() {
  fRects.clear();
  fErase = false;
}

bool TInvalidRegion::Covers(const rtl::TRect& rect) const {
  return std::any_of(fRects.begin(), fRects.end(),
                     [&rect](const rtl::TRect& held) { return Intersect(held, rect) == rect; });
}

rtl::TRect TInvalidRegion::Bounds() const {
  rtl::TRect bounds;
  for (const rtl::TRect& rect : fRects)
    bounds = Union(bounds, rect);
  return bounds;
}

}  // namespace vexo::win::detail
