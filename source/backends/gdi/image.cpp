/*
 * Decodes image bytes into a graphic of the matching format and steps through the frames of an
 * animated GIF. Loading keeps the raw bytes, decodes them, points the shown image at the result
 * and switches animation on when there is more than one frame. A caller's own graphic can be shown
 * instead, without being owned. The shown image and the GIF are held as plain pointers, so they
 * have to be renewed whenever the owned graphic is replaced.
 */
#include "vexo/backends/gdi/image.h"

#include <exception>

namespace vexo {

VEXO_IMPLEMENT_CLASS_OF(THtImageGDI, THtImage, THtImageClass)

namespace {

constexpr size_t kMinImageBytes = 10;
constexpr int32_t kFullSpeed = 100;

template <class TGraphicClass>
std::unique_ptr<vcl::TGraphic> GraphicOf(const rtl::TBytes& Data) {
  auto graphic = std::make_unique<TGraphicClass>();
  graphic->LoadFromBytes(Data);
  return graphic;
}

// a x b / c, halves away from zero, as a platform multiply-divide rounds.
int32_t MulDiv(int32_t a, int32_t b, int32_t c) {
  // Half of c is added away from zero before the division truncates: 7 x 1 / 2 gives 4, and -7 x 1
  // / 2 gives -4. c must be positive.
  const int64_t product = int64_t{a} * b;
  const int64_t half = c / 2;
  return static_cast<int32_t>(product >= 0 ? (product + half) / c : (product - half) / c);
}

}  // namespace

THtImageGDI::THtImageGDI() = default;

THtImageGDI::~THtImageGDI() = default;

rtl::TStream* THtImageGDI::GetData() const {
  if (SB.empty()) return nullptr;
  // Made on first use and shared by later calls, each of which rewinds it. The image owns the
  // stream and drops it when new data is loaded, so callers must not delete it or hold on to it.
  if (!fData) fData = std::make_unique<rtl::TBytesStream>(SB);
  fData->SetPosition(0);
  return fData.get();
}

std::unique_ptr<vcl::TGraphic> THtImageGDI::Decoded(const rtl::TBytes& Data) const {
  switch (Format) {
    case hifBitmap:
      return GraphicOf<vcl::TBitmap>(Data);
    case hifJPEG:
      return GraphicOf<vcl::TJPEGImage>(Data);
    case hifPNG:
      return GraphicOf<vcl::TPngImage>(Data);
    case hifGIF:
      return GraphicOf<vcl::TGIFImage>(Data);
    case hifIcon: {
      std::unique_ptr<vcl::TGraphic> icon = GraphicOf<vcl::TIcon>(Data);
      icon->SetTransparent(true);
      return icon;
    }
    // These formats have no decoder here, so the result is null and OnLoaded shows no image.
    case hifUnknown:
    case hifMeta:
    case hifSVG:
      break;
  }
  return nullptr;
}

void THtImageGDI::OnLoaded(const rtl::TBytes& Data) {
  THtImage::OnLoaded(Data);
  if (Data.size() < kMinImageBytes) return;
  SB = Data;
  // The stream was built from the old bytes; the next GetData makes a new one.
  fData.reset();
  try {
    fOwned = Decoded(Data);
  } catch (const std::exception&) {
    // Bytes that fail to decode count as no image, and the exception goes no further.
    fOwned.reset();
  }
  fGif = dynamic_cast<vcl::TGIFImage*>(fOwned.get());
  Show(fOwned.get());
  if (!fGif || fGif->FrameCount() <= 1) return;
  Animated = true;
  fFrameCount = fGif->FrameCount();
  fAniDelay = FrameDelay(0);
  fGif->SetAnimate(true);
}

void THtImageGDI::Show(const vcl::TGraphic* Graphic) {
  fImage = Graphic;
  FLoaded = Graphic != nullptr;
  Width = Graphic ? Graphic->Width() : 0;
  Height = Graphic ? Graphic->Height() : 0;
}

void THtImageGDI::Assign(const vcl::TGraphic& Source) {
  fOwned.reset();
  fGif = nullptr;
  Animated = false;
  fFrameCount = 0;
  // Source is kept by address, so it must outlive its use here.
  Show(&Source);
}

int32_t THtImageGDI::FrameDelay(int32_t Index) const {
  if (!fGif) return 0;
  const int32_t stored = fGif->FrameDelay(Index);
  // A speed of 0 or less counts as 100, and 200 halves the delay. A stored delay of 0 takes the
  // default one below.
  const int32_t speed = fGif->AnimationSpeed() > 0 ? fGif->AnimationSpeed() : kFullSpeed;
  return MulDiv((stored != 0 ? stored : vcl::GIFDefaultDelay) * vcl::GIFDelayExp, kFullSpeed, speed);
}

bool THtImageGDI::NextFrame(int32_t StepTime) {
  if (!Animated || !fGif) return false;
  fTimeSummator += StepTime;
  if (fTimeSummator < FrameDelay(fNewFrame)) return false;
  // Time beyond the delay is dropped: with a delay of 100 and steps of 40, the third step reaches
  // 120, moves to the next frame and starts again from 0.
  fTimeSummator = 0;
  fNewFrame = (fNewFrame + 1) % fFrameCount;
  fGif->SelectFrame(fNewFrame);
  return true;
}

}  // namespace vexo
