// Bitmaps: premultiplied B8G8R8A8 pixels a render target draws or draws on.
#pragma once

#include <cstdint>
#include <memory>

#include "vexo/d2d/export.h"
#include "vexo/d2d/records.h"
#include "vexo/d2d/results.h"
#include "vexo/gfx/bitmap32.h"
#include "vexo/rtl/refcount.h"

namespace vexo::d2d {

// What a device context draws on or draws: a bitmap or a command list.
class VEXO_D2D_API TImage : public rtl::TInterfacedObject {};

// 1 DIP is 1 pixel whatever DPI is recorded. Pixels may be shared (a swap chain's buffer, a
// compatible target's surface): drawing on one shows in all.
class VEXO_D2D_API TBitmap : public TImage {
 public:
  TBitmap(std::shared_ptr<gfx::TBitmap32> pixels, D2D1_PIXEL_FORMAT format, float dpiX, float dpiY);

  TD2D_SIZE_F GetSize() const;
  D2D_SIZE_U GetPixelSize() const;
  D2D1_PIXEL_FORMAT GetPixelFormat() const { return fFormat; }
  void GetDpi(float& dpiX, float& dpiY) const;
  const std::shared_ptr<gfx::TBitmap32>& Pixels() const { return fPixels; }

  // Copies `source`'s `sourceRect` (whole when null) to `destPoint` (the origin when null) without
  // blending; what falls outside either bitmap is left out, so a negative point copies the part
  // that lands inside. E_INVALIDARG for a rectangle with a negative extent.
  HRESULT CopyFromBitmap(const TD2D_POINT_2U* destPoint, const TBitmap& source,
                         const TD2D_RECT_U* sourceRect);
  // Copies from a destination point that may be negative; the unsigned form converts to this.
  HRESULT CopyFromBitmapAt(int32_t x, int32_t y, const TBitmap& source, const TD2D_RECT_U* sourceRect);

 private:
  std::shared_ptr<gfx::TBitmap32> fPixels;
  D2D1_PIXEL_FORMAT fFormat;
  float fDpiX;
  float fDpiY;
};

class VEXO_D2D_API TBitmap1 : public TBitmap {
 public:
  TBitmap1(std::shared_ptr<gfx::TBitmap32> pixels, const TD2D1_BITMAP_PROPERTIES1& properties)
      : TBitmap(std::move(pixels), properties.pixelFormat, properties.dpiX, properties.dpiY),
        fOptions(properties.bitmapOptions) {}
  D2D1_BITMAP_OPTIONS GetOptions() const { return fOptions; }

 private:
  D2D1_BITMAP_OPTIONS fOptions;
};

}  // namespace vexo::d2d
