/*
 * Keeps a region as pixman boxes and, for regions made from polygons, the outline beside them. Hit
 * tests read the outline's index when there is one and the boxes otherwise, so a change to one
 * needs the matching change to the other. Combining regions therefore drops the outline unless it
 * is a plain copy, and moving a region shifts both.
 */
#include "vexo/gdi/region.h"

#include <span>

#include "raster.h"
#include "region_data.h"

namespace vexo::gdi {

TRegion::TRegion() : fData(std::make_unique<TRegionData>()) {}

TRegion::~TRegion() = default;

TRegion::TRegion(const TRegion& other) : fData(std::make_unique<TRegionData>(*other.fData)) {}

TRegion& TRegion::operator=(const TRegion& other) {
  if (this != &other) fData = std::make_unique<TRegionData>(*other.fData);
  return *this;
}

// Starting with empty data and swapping leaves the other region valid and empty, so its methods
// can still read fData.
TRegion::TRegion(TRegion&& other) noexcept : fData(std::make_unique<TRegionData>()) {
  std::swap(fData, other.fData);
}

TRegion& TRegion::operator=(TRegion&& other) noexcept {
  // The other region receives this one's old contents; it is not emptied.
  std::swap(fData, other.fData);
  return *this;
}

std::vector<rtl::TRect> TRegion::Rects() const {
  int count = 0;
  const pixman_box32_t* boxes = pixman_region32_rectangles(&fData->Pixels, &count);
  std::vector<rtl::TRect> rects;
  rects.reserve(size_t(count));
  for (int i = 0; i < count; ++i)
    rects.push_back({boxes[i].x1, boxes[i].y1, boxes[i].x2, boxes[i].y2});
  return rects;
}

TRegionKind TRegion::Kind() const {
  return KindOf(&fData->Pixels);
}

TRegionKind KindOf(const pixman_region32_t* pixels) {
  const int count = pixman_region32_n_rects(pixels);
  if (count == 0) return TRegionKind::NullRegion;
  return count == 1 ? TRegionKind::SimpleRegion : TRegionKind::ComplexRegion;
}

TRegion RegionOfPolygons(std::vector<TPolygon> polygons, TPolyFillMode rule, const rtl::TRect& device) {
  TRegion region;
  TRegionData& data = region.Data();
  // The pixels are made first, because the next call moves the polygons away. They are cut to the
  // device, while the outline is kept as passed.
  RasterizePolygons(polygons, rule, device, &data.Pixels);
  SetOutline(data, std::move(polygons), rule);
  return region;
}

void SetOutline(TRegionData& data, std::vector<TPolygon> outline, TPolyFillMode rule) {
  // The index copies the segments it needs and must be built before the outline is moved. An empty
  // outline leaves it null, which sends PtInRegion to the pixels.
  data.Index = outline.empty() ? nullptr : std::make_shared<TOutlineIndex>(outline);
  data.Outline = std::move(outline);
  data.Rule = rule;
}

TRegion CreateRectRgn(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  TRegion region;
  // Corners may come in any order: left 10 and right 2 give the columns 2 to 9.
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  pixman_region32_fini(&region.Data().Pixels);
  // The subtraction is done in 64 bits because a width can exceed int32_t: from -2000000000 to
  // 2000000000 it is 4000000000, which still fits in uint32_t.
  pixman_region32_init_rect(&region.Data().Pixels, left, top, uint32_t(int64_t{right} - left),
                            uint32_t(int64_t{bottom} - top));
  return region;
}

TRegionKind CombineRgn(TRegion& dst, const TRegion& a, const TRegion& b, TRegionMode mode) {
  // Working in a separate region lets dst be the same object as a or b, and leaves dst unchanged
  // when an operation fails.
  pixman_region32_t result;
  pixman_region32_init(&result);
  auto* pa = const_cast<pixman_region32_t*>(&a.Data().Pixels);
  auto* pb = const_cast<pixman_region32_t*>(&b.Data().Pixels);
  bool ok = true;
  switch (mode) {
    case TRegionMode::And:
      ok = pixman_region32_intersect(&result, pa, pb);
      break;
    case TRegionMode::Or:
      ok = pixman_region32_union(&result, pa, pb);
      break;
    case TRegionMode::Diff:
      ok = pixman_region32_subtract(&result, pa, pb);
      break;
    case TRegionMode::Xor: {
      pixman_region32_t both;
      pixman_region32_init(&both);
      // What is in either region less what is in both. The chain stops at the first failure, and
      // both is released either way.
      ok = pixman_region32_intersect(&both, pa, pb) && pixman_region32_union(&result, pa, pb) &&
           pixman_region32_subtract(&result, &result, &both);
      pixman_region32_fini(&both);
      break;
    }
    case TRegionMode::Copy:
      ok = pixman_region32_copy(&result, pa);
      break;
  }
  if (!ok) {
    pixman_region32_fini(&result);
    return TRegionKind::Error;
  }
  TRegionData& data = dst.Data();
  // A copy keeps the outline; any other combination is only its pixels.
  SetOutline(data, mode == TRegionMode::Copy ? a.Data().Outline : std::vector<TPolygon>(), a.Data().Rule);
  pixman_region32_fini(&data.Pixels);
  // The struct assignment hands over the box storage, so result must not be finished after this.
  data.Pixels = result;
  return KindOf(&data.Pixels);
}

bool PtInRegion(const TRegion& region, int32_t x, int32_t y) {
  const TRegionData& data = region.Data();
  // The outline can reach beyond the device area its pixels were cut to, so a point out there may
  // be inside although no box holds it.
  if (data.Index) return data.Index->CentreInside(data.Rule, x, y);
  return pixman_region32_contains_point(&data.Pixels, x, y, nullptr);
}

TRegionKind GetRgnBox(const TRegion& region, rtl::TRect& box) {
  const pixman_box32_t* extents = pixman_region32_extents(&region.Data().Pixels);
  box = {extents->x1, extents->y1, extents->x2, extents->y2};
  const TRegionKind kind = region.Kind();
  // An empty region reports a zero box, whatever position its extents still carry.
  if (kind == TRegionKind::NullRegion) box = {};
  return kind;
}

std::vector<rtl::TRect> GetRegionRects(const TRegion& region) {
  int count = 0;
  const pixman_box32_t* boxes = pixman_region32_rectangles(&region.Data().Pixels, &count);
  std::vector<rtl::TRect> rects;
  rects.reserve(static_cast<size_t>(count));
  for (const pixman_box32_t& box : std::span(boxes, static_cast<size_t>(count)))
    rects.push_back({box.x1, box.y1, box.x2, box.y2});
  return rects;
}

TRegionKind OffsetRgn(TRegion& region, int32_t dx, int32_t dy) {
  TRegionData& data = region.Data();
  pixman_region32_translate(&data.Pixels, dx, dy);
  // The index holds its own copies of the segments, so shifting the points is not enough:
  // SetOutline builds a new one from the moved outline.
  std::vector<TPolygon> moved = data.Outline;
  for (TPolygon& polygon : moved)
    for (TPointD& p : polygon)
      p = {p.X + dx, p.Y + dy};
  SetOutline(data, std::move(moved), data.Rule);
  return region.Kind();
}

}  // namespace vexo::gdi
