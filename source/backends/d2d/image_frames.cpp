// Composing an animated image's frames by the GIF rules: each frame over what the frames before it
// left, after the previous frame's disposal (2: its place cleared; 3: its place put back as it was
// before that frame was drawn).
#include "vexo/backends/d2d/image.h"

#include <algorithm>

#include "backends/d2d/image_errors.h"

namespace vexo {
namespace {

constexpr int32_t kDisposeToBackground = 2;
constexpr int32_t kDisposeToPrevious = 3;

d2d::TD2D_RECT_F RectF(const rtl::TRect& R) {
  return {float(R.Left), float(R.Top), float(R.Right), float(R.Bottom)};
}

// R cut to the screen's extent, in unsigned form.
d2d::TD2D_RECT_U RectU(const rtl::TRect& R, d2d::D2D_SIZE_U size) {
  // Negative values are raised to 0 before the cast, or they would wrap to huge numbers and end up
  // at the limit. With a limit of 100, -5 gives 0 and 120 gives 100.
  const auto cut = [](int32_t v, uint32_t limit) { return std::min(uint32_t(std::max(v, 0)), limit); };
  return {cut(R.Left, size.width), cut(R.Top, size.height), cut(R.Right, size.width),
          cut(R.Bottom, size.height)};
}

}  // namespace

// Brings RT from CurrentFrame to NewFrame by drawing every frame in between, as each builds on the
// one before: from 2 to 5 it draws 3, 4 and 5.
void THtImageDX::ComposeFrame(d2d::TRenderTarget& Target) {
  if (!Animated || NewFrame == CurrentFrame || Frames.empty()) return;
  // Kept between calls, because it holds the picture the next frame is drawn over.
  if (!RT) d2d::Check(Target.CreateCompatibleRenderTarget({float(Width), float(Height)}, RT));
  int32_t next = CurrentFrame + 1;
  // The animation went back, so the screen is cleared and replayed from frame 0: with CurrentFrame
  // 5 and NewFrame 0, next is 6.
  if (NewFrame < next) {
    RT->BeginDraw();
    RT->Clear(nullptr);
    d2d::Check(RT->EndDraw());
    next = 0;
  }
  for (; next <= NewFrame; ++next) {
    // Frame 0 has nothing before it to dispose of; after a wrap the clear above has already
    // removed the last frame.
    if (next > 0) DisposeFrame(next - 1);
    DrawFrame(next);
  }
  Bitmap = ScreenBitmap();
  CurrentFrame = NewFrame;
}

rtl::TRefPtr<d2d::TBitmap> THtImageDX::ScreenBitmap() {
  rtl::TRefPtr<d2d::TBitmap> screen;
  d2d::Check(RT->GetBitmap(screen));
  return screen;
}

void THtImageDX::DisposeFrame(int32_t index) {
  const TDXFrameProp& frame = Frames[size_t(index)];
  if (frame.Disposal == kDisposeToBackground) {
    RT->BeginDraw();
    // Confines Clear to the frame's place; without the clip the whole screen would be wiped.
    RT->PushAxisAlignedClip(RectF(frame.R), d2d::D2D1_ANTIALIAS_MODE::ALIASED);
    RT->Clear(nullptr);
    RT->PopAxisAlignedClip();
    d2d::Check(RT->EndDraw());
  } else if (frame.Disposal == kDisposeToPrevious && fSavedScreen) {
    rtl::TRefPtr<d2d::TBitmap> screen = ScreenBitmap();
    const d2d::TD2D_RECT_U place = RectU(frame.R, screen->GetPixelSize());
    // The saved copy spans the whole screen, so the same rectangle serves as source and
    // destination.
    d2d::Check(screen->CopyFromBitmapAt(int32_t(place.left), int32_t(place.top), *fSavedScreen, &place));
  }
}

void THtImageDX::DrawFrame(int32_t index) {
  const TDXFrameProp& frame = Frames[size_t(index)];
  // The copy must be taken before this frame is drawn, for DisposeFrame to restore from it. The
  // bitmap is created once and reused by later frames.
  if (frame.Disposal == kDisposeToPrevious) {
    rtl::TRefPtr<d2d::TBitmap> screen = ScreenBitmap();
    if (!fSavedScreen)
      d2d::Check(
          RT->CreateBitmap(screen->GetPixelSize(), nullptr, 0, {screen->GetPixelFormat()}, fSavedScreen));
    d2d::Check(fSavedScreen->CopyFromBitmap(nullptr, *screen, nullptr));
  }
  rtl::TRefPtr<d2d::TBitmapFrameDecode> decoded;
  d2dcanvas::CheckImage(Decoder->GetFrame(uint32_t(index), decoded));
  rtl::TRefPtr<d2d::TBitmap> pixels = ConvertedBitmap(*decoded, *RT);
  const d2d::TD2D_RECT_F place = RectF(frame.R);
  RT->BeginDraw();
  RT->DrawBitmap(*pixels, &place, 1, d2d::D2D1_BITMAP_INTERPOLATION_MODE::LINEAR);
  d2d::Check(RT->EndDraw());
}

}  // namespace vexo
