/*
 * Decodes a raster image and steps its animation. OnLoaded turns the bytes into an image and takes
 * its size, frame count and delays from it. NextFrame adds up elapsed time and moves only the
 * frame number. CheckFrame selects that frame in the decoded image, so it has to run before the
 * image is drawn.
 */
#include "vexo/backends/gdiplus/image.h"

#include <numeric>

#include "vexo/gdiplus/status.h"

namespace vexo {

VEXO_IMPLEMENT_CLASS_OF(THtImageGP, THtImage, THtImageClass)

namespace {
constexpr int32_t kHundredthsPerSecond = 100;
constexpr int32_t kMillisecondsPerHundredth = 10;
}  // namespace

THtImageGP::~THtImageGP() = default;

void THtImageGP::OnLoaded(const rtl::TBytes& Data) {
  THtImage::OnLoaded(Data);
  if (Format == hifSVG) return;
  FLoaded = true;
  if (Data.empty()) return;
  gdip::TStatus status = gdip::TStatus::Ok;
  fImage = gdip::TImage::FromBytes(Data, status);
  if (!fImage) return;
  Width = fImage->Width();
  Height = fImage->Height();
  fFrameCount = fImage->GetFrameCount();
  // Delays come with every multi-frame image gfx decodes; without them the image stays still.
  if (fFrameCount <= 1 || static_cast<int32_t>(fImage->FrameDelays().size()) != fFrameCount) return;
  Animated = true;
  fFrameDelays = fImage->FrameDelays();
  // A zero delay becomes an equal share of one second: with 4 frames, 100 / 4 = 25 hundredths, or
  // 250 ms.
  for (uint16_t& delay : fFrameDelays)
    if (delay == 0) delay = static_cast<uint16_t>(kHundredthsPerSecond / fFrameCount);
  TotalTime = std::accumulate(fFrameDelays.begin(), fFrameDelays.end(), 0) * kMillisecondsPerHundredth;
}

bool THtImageGP::NextFrame(int32_t StepTime) {
  if (!Animated) return false;
  fTimeSummator += StepTime;
  if (fTimeSummator < fFrameDelays[static_cast<size_t>(fNewFrame)] * kMillisecondsPerHundredth) return false;
  // Time beyond the delay is dropped, so one call moves at most one frame, however large StepTime
  // is.
  fTimeSummator = 0;
  fNewFrame = (fNewFrame + 1) % fFrameCount;
  return true;
}

void THtImageGP::CheckFrame() {
  if (!fImage || fNewFrame == fCurrentFrame) return;
  fImage->SelectActiveFrame(fNewFrame);
  fCurrentFrame = fNewFrame;
}

}  // namespace vexo
