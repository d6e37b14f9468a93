#include "vexo/gdiplus/region.h"

namespace vexo::gdip {

namespace {

TGraphicsPath RectanglePath(const rtl::TRectF& rect) {
  TGraphicsPath path;
  path.AddRectangle(rect);
  return path;
}

// Signed crossings of a rightward ray from (x, y) with the polygon's edges (closing edge included).
int WindingAround(const TPolygon& polygon, float x, float y) {
  int winding = 0;
  const auto& pts = polygon.Points;
  if (pts.empty()) return 0;
  // Each edge runs from the point before; the first from the last, closing the polygon.
  for (size_t before = pts.size() - 1, i = 0; i < pts.size(); before = i++) {
    const rtl::TPointF a = pts[before], b = pts[i];
    if ((a.Y <= y) == (b.Y <= y)) continue;
    const float crossX = a.X + (y - a.Y) * (b.X - a.X) / (b.Y - a.Y);
    if (crossX > x) winding += b.Y > a.Y ? 1 : -1;
  }
  return winding;
}

}  // namespace

TRegion::TRegion(const rtl::TRectF& rect) : TRegion(RectanglePath(rect)) {}

TRegion::TRegion(const TGraphicsPath& path) : fPath(path), fOutline(path.Flatten()) {}

bool TRegion::IsVisible(float x, float y) const {
  int winding = 0;
  for (const TPolygon& polygon : fOutline)
    winding += WindingAround(polygon, x, y);
  return fPath.FillMode() == TFillMode::Winding ? winding != 0 : (winding & 1) != 0;
}

}  // namespace vexo::gdip
