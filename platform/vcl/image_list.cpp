/*
 * Keeps images of one fixed size, each as the list's own copy, and gives them out for drawing or
 * as icon data. Lookups go through Image, which returns null for an index outside the list; Draw
 * then does nothing and GetIcon returns no bytes.
 */
#include "vexo/vcl/image_list.h"

#include <algorithm>

#include "vexo/gfx/ico.h"
#include "vexo/gfx/image_limits.h"
#include "vexo/gfx/pixels.h"
#include "vexo/rtl/exceptions.h"

namespace vexo::vcl {

namespace {

// The ICO format holds images of at most 256 pixels a side.
constexpr int32_t kMaxIconSide = 256;
constexpr int32_t kDefaultSide = 16;

int32_t BitsPerPixelOf(TColorDepth Depth) {
  switch (Depth) {
    case cd4Bit:
      return 4;
    case cd8Bit:
      return 8;
    case cd16Bit:
      return 16;
    case cd32Bit:
      return 32;
    case cd24Bit:
    case cdDeviceDependent:
      break;
  }
  return 24;
}

}  // namespace

VEXO_IMPLEMENT_CLASS(TCustomImageList, TComponent)
VEXO_IMPLEMENT_CLASS(TImageList, TCustomImageList)

TCustomImageList::TCustomImageList(TComponent* AOwner)
    : TCustomImageList(kDefaultSide, kDefaultSide, AOwner) {}

TCustomImageList::TCustomImageList(int32_t AWidth, int32_t AHeight, TComponent* AOwner)
    : TComponent(AOwner), fWidth(AWidth), fHeight(AHeight) {
  // Checked here because Add allocates a bitmap of this size for each image.
  if (!gfx::ImageSizeFits(AWidth, AHeight))
    throw rtl::EOutOfMemory("TImageList: no image can have this size");
}

int32_t TCustomImageList::Add(const gfx::TBitmap32& Image) {
  auto copy = std::make_unique<gfx::TBitmap32>(fWidth, fHeight);
  // Images are cropped, not scaled: in a 16 by 16 list, a 20 by 10 image gives its left 16 columns
  // and all 10 rows.
  const int32_t width = std::min(fWidth, Image.Width()), height = std::min(fHeight, Image.Height());
  if (width > 0 && height > 0) gfx::CopyRect(*copy, {0, 0, width, height}, Image, {0, 0, width, height});
  fImages.push_back(std::move(copy));
  return Count() - 1;
}

const gfx::TBitmap32* TCustomImageList::Image(int32_t Index) const {
  return Index >= 0 && Index < Count() ? fImages[static_cast<size_t>(Index)].get() : nullptr;
}

int32_t TCustomImageList::ImageBitsPerPixel() const {
  // The depth only sets the number reported here; Add does not convert pixels to it.
  return fImages.empty() ? 0 : BitsPerPixelOf(fColorDepth);
}

rtl::TBytes TCustomImageList::GetIcon(int32_t Index, bool Transparent) const {
  const gfx::TBitmap32* image = Image(Index);
  if (!image || fWidth < 1 || fHeight < 1 || fWidth > kMaxIconSide || fHeight > kMaxIconSide) return {};
  if (Transparent) return gfx::EncodeIco(*image);
  gfx::TBitmap32 opaque(fWidth, fHeight);
  // Blending over solid black first leaves no see-through pixels in the icon.
  gfx::Fill(opaque, {0, 0, fWidth, fHeight}, 0xFF000000);
  Draw(Index, opaque, 0, 0);
  return gfx::EncodeIco(opaque);
}

void TCustomImageList::Draw(int32_t Index, gfx::TBitmap32& Bitmap, int32_t X, int32_t Y) const {
  if (const gfx::TBitmap32* image = Image(Index))
    gfx::AlphaBlend(Bitmap, {X, Y, X + fWidth, Y + fHeight}, *image, {0, 0, fWidth, fHeight}, 255, true);
}

}  // namespace vexo::vcl
