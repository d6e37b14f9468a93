// THtImageGDI: an image shown through a control-layer graphic, with GIF frames stepped by the
// document's animation clock.
#pragma once

#include <cstdint>
#include <memory>

#include "vexo/rtl/streams.h"
#include "vexo/style/draw/image.h"
#include "vexo/vcl/graphic.h"
#include "vexo/view/export.h"

namespace vexo {

class VEXO_VIEW_API THtImageGDI : public THtImage {
  VEXO_CLASS_META(THtImageGDI, THtImageClass)

 public:
  THtImageGDI();
  ~THtImageGDI() override;

  // A stream over the loaded bytes; null before any were loaded.
  rtl::TStream* GetData() const override;
  using THtImage::OnLoaded;
  // Bitmaps, JPEG, PNG, GIF and icons make a graphic; other formats and data of fewer than 10 bytes
  // make none. Failures of decoding are swallowed and leave the image not loaded.
  void OnLoaded(const rtl::TBytes& Data) override;
  // Adds StepTime milliseconds; true when that reaches the next frame (after the last, the first),
  // which the graphic shows from its next draw.
  bool NextFrame(int32_t StepTime) override;

  // Shows Source, which the caller keeps alive while the image shows it.
  void Assign(const vcl::TGraphic& Source);
  // The frame's delay in milliseconds at the GIF's animation speed; frames without a delay get
  // vcl::GIFDefaultDelay.
  int32_t FrameDelay(int32_t Index) const;

  // Null while nothing is shown.
  const vcl::TGraphic* Image() const { return fImage; }
  int32_t FrameCount() const { return fFrameCount; }
  int32_t NewFrame() const { return fNewFrame; }
  int32_t AniDelay() const { return fAniDelay; }

  // What the canvas last drew the image at.
  int32_t LastSizeX = 0;
  int32_t LastSizeY = 0;
  float LastOpacity = 0;
  int32_t CurrentFrame = 0;

 private:
  // The graphic made for Data's format; null for formats without one. Raises what decoding raises.
  std::unique_ptr<vcl::TGraphic> Decoded(const rtl::TBytes& Data) const;
  void Show(const vcl::TGraphic* Graphic);

  int32_t fFrameCount = 0;
  int32_t fNewFrame = 0;
  int32_t fTimeSummator = 0;
  int32_t fAniDelay = 0;
  rtl::TBytes SB;
  mutable std::unique_ptr<rtl::TBytesStream> fData;
  std::unique_ptr<vcl::TGraphic> fOwned;
  // The owned graphic when it is a GIF.
  vcl::TGIFImage* fGif = nullptr;
  const vcl::TGraphic* fImage = nullptr;
};

}  // namespace vexo
