// An area given by a path's outline and fill mode: hit tests and clipping.
#pragma once

#include <vector>

#include "vexo/gdiplus/export.h"
#include "vexo/gdiplus/graphics_path.h"
#include "vexo/rtl/types.h"

namespace vexo::gdip {

class VEXO_GDIPLUS_API TRegion {
 public:
  explicit TRegion(const rtl::TRectF& rect);
  explicit TRegion(const TGraphicsPath& path);

  // Inside by the path's fill mode; curves are flattened once, when the region is made.
  bool IsVisible(float x, float y) const;
  rtl::TRectF GetBounds() const { return fPath.GetBounds(); }
  const TGraphicsPath& Path() const { return fPath; }

 private:
  TGraphicsPath fPath;
  std::vector<TPolygon> fOutline;
};

}  // namespace vexo::gdip
