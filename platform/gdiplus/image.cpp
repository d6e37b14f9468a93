/*
 * Decodes image bytes and keeps one frame active for drawing. GIF data goes into an animation and
 * other formats into a single bitmap, and fFrame points at the pixels of whichever is held. An
 * image made from a caller's bitmap only borrows it, so that bitmap must outlive the image.
 */
#include "vexo/gdiplus/image.h"

#include "vexo/gfx/gif.h"
#include "vexo/gfx/image_decoder.h"

namespace vexo::gdip {

VEXO_IMPLEMENT_CLASS(TImage, rtl::TObject)
VEXO_IMPLEMENT_CLASS(TBitmap, TImage)

std::unique_ptr<TImage> TImage::FromBytes(std::span<const uint8_t> data, TStatus& status) {
  std::unique_ptr<TImage> image;
  if (gfx::SniffImageFormat(data) == gfx::TImageFormat::Gif) {
    if (auto gif = gfx::TGifImage::Decode(data)) image.reset(new TImage(nullptr, std::move(gif)));
  } else if (auto decoded = gfx::DecodeImage(data)) {
    image.reset(new TImage(std::move(decoded), nullptr));
  }
  status = image ? TStatus::Ok : TStatus::GenericError;
  return image;
}

TImage::TImage(gfx::TBitmap32& pixels) : fFrame(&pixels) {}

TImage::TImage(std::unique_ptr<gfx::TBitmap32> decoded, std::unique_ptr<gfx::TGifImage> animation)
    : fDecoded(std::move(decoded)), fAnimation(std::move(animation)), fFrame(fDecoded.get()) {
  if (!fAnimation) return;
  fFrame = &fAnimation->SelectFrame(0);
  // A GIF with a single frame keeps its delay list empty, like a still image.
  if (fAnimation->FrameCount() < 2) return;
  for (int32_t i = 0; i < fAnimation->FrameCount(); ++i)
    fFrameDelays.push_back(fAnimation->Frame(i).Delay);
}

TImage::~TImage() = default;

int32_t TImage::GetFrameCount() const {
  return fAnimation ? fAnimation->FrameCount() : 1;
}

TStatus TImage::SelectActiveFrame(int32_t index) {
  if (index < 0 || index >= GetFrameCount()) return TStatus::InvalidParameter;
  // A still image counts as one frame, so index 0 succeeds and leaves fFrame alone.
  if (fAnimation) fFrame = &fAnimation->SelectFrame(index);
  return TStatus::Ok;
}

}  // namespace vexo::gdip
