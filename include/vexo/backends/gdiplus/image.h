// THtImageGP: an image decoded through gfx, with its frames for animation.
#pragma once

#include <memory>
#include <vector>

#include "vexo/gdiplus/image.h"
#include "vexo/style/draw/image.h"
#include "vexo/view/export.h"

namespace vexo {

class VEXO_VIEW_API THtImageGP : public THtImage {
  VEXO_CLASS_META(THtImageGP, THtImageClass)

 public:
  THtImageGP() = default;
  ~THtImageGP() override;

  using THtImage::OnLoaded;
  // Decodes the data; empty or undecodable data leaves no image, which is never drawn. SVG is left
  // to the base. Several frames make the image animated, frames without a delay sharing a second.
  void OnLoaded(const rtl::TBytes& Data) override;
  // Adds StepTime milliseconds; true when that moves to the next frame (after the last, the first).
  bool NextFrame(int32_t StepTime) override;
  // Shows the frame NextFrame reached.
  void CheckFrame() override;

  const gdip::TImage* Image() const { return fImage.get(); }
  int32_t FrameCount() const { return fFrameCount; }
  int32_t CurrentFrame() const { return fCurrentFrame; }
  // Hundredths of a second per frame, none of them 0.
  const std::vector<uint16_t>& FrameDelays() const { return fFrameDelays; }

 private:
  std::unique_ptr<gdip::TImage> fImage;
  int32_t fFrameCount = 0;
  int32_t fCurrentFrame = 0;
  int32_t fNewFrame = 0;
  int32_t fTimeSummator = 0;
  std::vector<uint16_t> fFrameDelays;
};

}  // namespace vexo
