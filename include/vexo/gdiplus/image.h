// Images to draw: decoded files with their frames, and bitmaps wrapped in place.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "vexo/gdiplus/export.h"
#include "vexo/gdiplus/status.h"
#include "vexo/gfx/bitmap32.h"
#include "vexo/rtl/object.h"

namespace vexo::gfx {
class TGifImage;
}

namespace vexo::gdip {

class VEXO_GDIPLUS_API TImage : public rtl::TObject {
  VEXO_CLASS(TImage)
 public:
  // Decodes through gfx; for data gfx cannot decode, no image and `status` GenericError.
  static std::unique_ptr<TImage> FromBytes(std::span<const uint8_t> data, TStatus& status);
  ~TImage() override;
  TImage(const TImage&) = delete;
  TImage& operator=(const TImage&) = delete;

  int32_t Width() const { return fFrame->Width(); }
  int32_t Height() const { return fFrame->Height(); }

  // Frames in the time dimension: 1 unless the image is animated.
  int32_t GetFrameCount() const;
  // Hundredths of a second per frame, as the file stores them (0 stays 0); empty for one frame.
  const std::vector<uint16_t>& FrameDelays() const { return fFrameDelays; }
  // InvalidParameter for an index outside 0 .. GetFrameCount() - 1.
  TStatus SelectActiveFrame(int32_t index);

  // The pixels of the active frame.
  const gfx::TBitmap32& ActiveFrame() const { return *fFrame; }

 protected:
  // Over pixels that someone else owns.
  explicit TImage(gfx::TBitmap32& pixels);

 private:
  TImage(std::unique_ptr<gfx::TBitmap32> decoded, std::unique_ptr<gfx::TGifImage> animation);

  std::unique_ptr<gfx::TBitmap32> fDecoded;
  std::unique_ptr<gfx::TGifImage> fAnimation;
  const gfx::TBitmap32* fFrame;
  std::vector<uint16_t> fFrameDelays;
};

// An image over an existing bitmap: no copy and no flip (rows are top-down), so drawing and raw
// writes on the bitmap show in the image at once. The bitmap must outlive the image.
class VEXO_GDIPLUS_API TBitmap : public TImage {
  VEXO_CLASS(TBitmap)
 public:
  explicit TBitmap(gfx::TBitmap32& pixels) : TImage(pixels) {}
};

}  // namespace vexo::gdip
