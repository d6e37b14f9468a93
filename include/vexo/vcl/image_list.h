// TCustomImageList and TImageList: a list of images of one size, as controls and documents name them by
// index.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "vexo/gfx/bitmap32.h"
#include "vexo/rtl/object.h"
#include "vexo/rtl/types.h"
#include "vexo/vcl/component.h"
#include "vexo/vcl/export.h"

namespace vexo::vcl {

// The colour depth the list was made for; device-dependent is the screen's, 24 bits.
enum TColorDepth : uint8_t { cdDeviceDependent, cd4Bit, cd8Bit, cd16Bit, cd24Bit, cd32Bit };
// dsTransparent draws the images over what is below them; the others over their background.
enum TDrawingStyle : uint8_t { dsFocus, dsSelected, dsNormal, dsTransparent };

// A component: controls that show its images ask to hear when it is freed.
class VEXO_VCL_API TCustomImageList : public TComponent {
  VEXO_CLASS(TCustomImageList)

 public:
  // rtl::EOutOfMemory for a size no bitmap can have; owned by AOwner when given.
  TCustomImageList(int32_t AWidth, int32_t AHeight, TComponent* AOwner = nullptr);
  // 16 x 16, owned by AOwner.
  explicit TCustomImageList(TComponent* AOwner);

  int32_t Count() const { return static_cast<int32_t>(fImages.size()); }
  int32_t Width() const { return fWidth; }
  int32_t Height() const { return fHeight; }
  TColorDepth ColorDepth() const { return fColorDepth; }
  void SetColorDepth(TColorDepth Value) { fColorDepth = Value; }
  TDrawingStyle DrawingStyle() const { return fDrawingStyle; }
  void SetDrawingStyle(TDrawingStyle Value) { fDrawingStyle = Value; }

  // Adds a copy of Image's top-left corner at the list's size (transparent where Image is
  // smaller); answers its index.
  int32_t Add(const gfx::TBitmap32& Image);
  // The image at Index, null outside the list.
  const gfx::TBitmap32* Image(int32_t Index) const;
  // Bits per pixel of the bitmap that holds the list's images: of its colour depth, 0 while the
  // list holds no image.
  int32_t ImageBitsPerPixel() const;

  // The image as an icon file of one 32-bit image: with Transparent its own alpha, else opaque
  // over black. Empty for an index outside the list or a list whose sides an icon cannot have
  // (1..256 pixels).
  rtl::TBytes GetIcon(int32_t Index, bool Transparent) const;
  // Draws the image over Bitmap with its top-left corner at (X, Y); nothing outside the list.
  void Draw(int32_t Index, gfx::TBitmap32& Bitmap, int32_t X, int32_t Y) const;

 private:
  int32_t fWidth;
  int32_t fHeight;
  TColorDepth fColorDepth = cdDeviceDependent;
  TDrawingStyle fDrawingStyle = dsNormal;
  std::vector<std::unique_ptr<gfx::TBitmap32>> fImages;
};

// The image list that hosts make and controls are given.
class VEXO_VCL_API TImageList : public TCustomImageList {
  VEXO_CLASS(TImageList)

 public:
  using TCustomImageList::TCustomImageList;
};

}  // namespace vexo::vcl
