// THtStripeCache: the abstract cache a back-end scrolls a rendered document with. The document is
// held as a band of horizontal bitmap stripes a little taller than the screen; scrolling inside the
// band only copies stripes, scrolling past it rotates the band and repaints only the stripes that
// came into view. The base keeps the geometry and the bookkeeping; a derived cache supplies the
// stripes (CreateStripe, UpdateStripeSize), paints them from the document (FillStripes) and draws
// them on a device canvas (PaintStripe).
//
// Sizes are in device pixels, positions of the band in document pixels. A stripe height below 1 or
// a scale that is not a positive finite number keeps no stripes: Update and PaintOnCanvas then do
// nothing until valid values come.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "vexo/core/export.h"
#include "vexo/rtl/object.h"
#include "vexo/rtl/types.h"

namespace vexo {

// The stripes, top to bottom, owned by the cache.
using TStripeArray = std::vector<std::unique_ptr<rtl::TObject>>;

// The empty base of caches.
class VEXO_CORE_API THtCache : public rtl::TObject {
 public:
  THtCache() = default;
  THtCache(const THtCache&) = delete;
  THtCache& operator=(const THtCache&) = delete;
};

class VEXO_CORE_API THtStripeCache : public THtCache {
 public:
  // No stripes and a screen width of 0: the first Update builds and fills the band.
  THtStripeCache() = default;
  // Frees the stripes still held.
  ~THtStripeCache() override;

  // Sizes the band: the stripe count, the stripe width, new stripes from CreateStripe, stripes
  // beyond the count freed, and UpdateStripeSize for every stripe when the stripe size changed.
  virtual void Init(int32_t AScreenWidth, int32_t AScreenHeight, int32_t AStripeHeight, int32_t ADocWidth,
                    int32_t ADocHeight, float ADocScale);
  // A new stripe of StripeWidth x StripeHeight.
  virtual std::unique_ptr<rtl::TObject> CreateStripe() = 0;
  // Brings stripe Index to StripeWidth x StripeHeight.
  virtual void UpdateStripeSize(int32_t Index) = 0;
  // Draws stripes StartIndex..EndIndex on ACanvas, the first with its top-left corner at
  // (CanvasLeft, CanvasTop), each next one StripeHeight lower.
  virtual void PaintStripe(int32_t StartIndex, int32_t EndIndex, const rtl::TObject* ACanvas,
                           float CanvasLeft, float CanvasTop) = 0;
  // Draws the visible stripes at the screen position (ScreenX, ScreenY) for the scroll position
  // given by the document offsets (negative numbers).
  virtual void PaintOnCanvas(const rtl::TObject* ACanvas, int32_t ScreenX, int32_t ScreenY, float DocOffsetX,
                             float DocOffsetY);
  // Paints stripes StartIndex..EndIndex afresh from Source; stripe i shows StripeDocRect(i).
  virtual void FillStripes(const rtl::TObject* Source, int32_t StartIndex, int32_t EndIndex) = 0;
  // Called over all stripes after a scroll that reused the band; nothing in the base.
  virtual void CheckStripes(const rtl::TObject* /*Source*/, int32_t /*StartIndex*/, int32_t /*EndIndex*/) {}

  // The next Update starts over.
  void Reset();
  // Follows a change of the viewport, the document size, the scale or the scroll position
  // (ADocOffsetX, ADocOffsetY: the scroll position as negative numbers): reuses the band, rotating
  // it and filling only what came into view, or rebuilds and fills it.
  void Update(const rtl::TObject* Source, int32_t AScreenWidth, int32_t AScreenHeight, int32_t AStripeHeight,
              int32_t ADocWidth, int32_t ADocHeight, float ADocScale, float ADocOffsetX, float ADocOffsetY);

  int32_t StripeCount() const { return static_cast<int32_t>(Stripes.size()); }

  TStripeArray Stripes;
  int32_t ScreenHeight = 0;
  int32_t ScreenWidth = 0;
  int32_t StripeWidth = 0;
  int32_t StripeHeight = 0;
  int32_t DocWidth = 0;
  int32_t DocHeight = 0;
  // Stripe count x StripeHeight.
  int32_t TotalStripeHeight = 0;
  // Document position of the first stripe's top-left corner.
  float StripesDocTop = 0;
  float StripesDocLeft = 0;
  // The scale of the last Update.
  float DocScale = 0;
  // The scale the stripes were painted at.
  float StripeScale = 0;
  // For a derived cache to clear stripes with; the base does not read it.
  uint32_t BackgroundColor = 0;

 protected:
  // Rotates the band: stripe i moves to position (N + i) mod count, for any N.
  void ShiftStripes(int32_t N);
  // The document rectangle stripe Index shows.
  rtl::TRectF StripeDocRect(int32_t Index) const;

 private:
  // Whether there are stripes and the stored stripe height and scales allow any geometry.
  bool Usable() const;
  // Whether the band, at the stored scale, still covers the screen at the new scroll position.
  bool BandCovers(float ADocOffsetX, double Top, double Left) const;
  // Moves the band to Top at the new scale, rotating it and filling what came into view; false
  // when it has to be painted again at the new scale.
  bool ScrollBand(const rtl::TObject* Source, float ADocScale, double Top);
};

}  // namespace vexo
