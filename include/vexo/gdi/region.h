// Regions: sets of device pixels, right and bottom edges excluded.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "vexo/gdi/export.h"
#include "vexo/rtl/types.h"

namespace vexo::gdi {

class TRegionData;

enum class TRegionKind { Error, NullRegion, SimpleRegion, ComplexRegion };
enum class TRegionMode { And, Or, Xor, Diff, Copy };

// A region made from a path (PathToRegion) also keeps the path's outline: PtInRegion tests the
// outline, the pixels are those inside the device the path was made on.
class VEXO_GDI_API TRegion {
 public:
  // No pixels.
  TRegion();
  ~TRegion();
  TRegion(const TRegion& other);
  TRegion& operator=(const TRegion& other);
  TRegion(TRegion&& other) noexcept;
  TRegion& operator=(TRegion&& other) noexcept;

  // The pixels as bands of rectangles, top to bottom.
  std::vector<rtl::TRect> Rects() const;
  TRegionKind Kind() const;

  TRegionData& Data() { return *fData; }
  const TRegionData& Data() const { return *fData; }

 private:
  std::unique_ptr<TRegionData> fData;
};

VEXO_GDI_API TRegion CreateRectRgn(int32_t left, int32_t top, int32_t right, int32_t bottom);
// dst = a op b (Copy: a). Answers the kind of the result.
VEXO_GDI_API TRegionKind CombineRgn(TRegion& dst, const TRegion& a, const TRegion& b, TRegionMode mode);
// Whether pixel (x, y) belongs to the region; for a path's region, whether its centre is inside.
VEXO_GDI_API bool PtInRegion(const TRegion& region, int32_t x, int32_t y);
VEXO_GDI_API TRegionKind GetRgnBox(const TRegion& region, rtl::TRect& box);
// The region's pixels as disjoint rectangles, in bands from the top and left to right in a band.
VEXO_GDI_API std::vector<rtl::TRect> GetRegionRects(const TRegion& region);
VEXO_GDI_API TRegionKind OffsetRgn(TRegion& region, int32_t dx, int32_t dy);

}  // namespace vexo::gdi
