// THtImageDX: an image decoded by the imaging layer, drawn as a Direct2D bitmap, with the frames
// of an animated GIF composed on a render target of its own.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "vexo/d2d/bitmap.h"
#include "vexo/d2d/imaging.h"
#include "vexo/d2d/render_target.h"
#include "vexo/gfx/bitmap32.h"
#include "vexo/rtl/streams.h"
#include "vexo/style/draw/image.h"
#include "vexo/vcl/graphic.h"
#include "vexo/view/export.h"

namespace vexo {

// A frame's place in the image and what it asks: Delay in milliseconds, Disposal the GIF method.
struct TDXFrameProp {
  rtl::TRect R;
  int32_t Delay = 0;
  int32_t Disposal = 0;
  bool Transparent = true;
};

class VEXO_VIEW_API THtImageDX : public THtImage {
  VEXO_CLASS_META(THtImageDX, THtImageClass)

 public:
  THtImageDX() = default;
  ~THtImageDX() override;

  // The bytes the image was loaded from.
  rtl::TStream* GetData() const override { return BS.get(); }
  using THtImage::OnLoaded;
  // Data no decoder takes (SVG text too) leaves the image not loaded, raising nothing. A decoding
  // failure after the decoder was made raises vcl::EInvalidGraphic.
  void OnLoaded(const rtl::TBytes& Data) override;
  // Adds StepTime milliseconds; true when that reaches the shown frame's delay and moves to the
  // next frame (after the last, the first). A still image answers false.
  bool NextFrame(int32_t StepTime) override;
  // The graphic drawn on a transparent 32-bit bitmap of its size, loaded as PNG.
  void Assign(const vcl::TGraphic& Source);
  // The pixels as they are, loaded as PNG.
  void Assign(const gfx::TBitmap32& Source);
  // Milliseconds: 10 for a still image, else the first frame's delay.
  int32_t FrameDelay() const { return fDelay; }
  uint32_t FrameCount() const { return fFrameCount; }

  // Makes Bitmap from Image for Target (Context becomes Target); rtl::EOSError on a failure.
  void MakeBitmap(d2d::TRenderTarget& Target);
  // Brings the frames after the composed one up to NewFrame into RT (made on Target when missing),
  // each after the previous one's disposal; a wrap to the first frame starts on a clear RT.
  // Bitmap becomes RT's bitmap.
  void ComposeFrame(d2d::TRenderTarget& Target);

  rtl::TRefPtr<d2d::TWICBitmap> Image;  // frame 0 (for a GIF, on its whole logical screen)
  rtl::TRefPtr<d2d::TBitmap> Bitmap;    // what is drawn now
  int32_t CurrentFrame = -1;            // the frame composed into RT
  int32_t NewFrame = 0;                 // the frame to show next
  rtl::TRefPtr<d2d::TBitmapDecoder> Decoder;
  uint32_t TimeSummator = 0;
  std::unique_ptr<rtl::TBytesStream> BS;
  std::vector<TDXFrameProp> Frames;
  rtl::TRefPtr<d2d::TBitmapRenderTarget> RT;
  const void* Context = nullptr;  // the target Bitmap was made for

 private:
  // Back to not loaded, every decoded object and frame state dropped.
  void Unload();
  void LoadFirstFrame(d2d::TImagingFactory& factory);
  void ReadFrameTable();
  // `Source` converted to premultiplied B8G8R8A8 and made a bitmap of Target.
  static rtl::TRefPtr<d2d::TBitmap> ConvertedBitmap(const d2d::TBitmapSource& Source,
                                                    d2d::TRenderTarget& Target);
  // Applies frame `index`'s disposal to its place in RT, before the next frame is drawn.
  void DisposeFrame(int32_t index);
  void DrawFrame(int32_t index);
  rtl::TRefPtr<d2d::TBitmap> ScreenBitmap();

  int32_t fDelay = 0;
  uint32_t fFrameCount = 0;
  rtl::TRefPtr<d2d::TBitmap> fSavedScreen;  // RT before a frame that restores the previous pixels
};

}  // namespace vexo
