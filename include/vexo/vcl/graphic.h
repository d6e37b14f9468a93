// Graphics of the control layer: pictures that draw themselves stretched into a rectangle of a
// device context, and the bitmap that is also a drawing target.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "vexo/gdi/dc.h"
#include "vexo/gfx/bitmap32.h"
#include "vexo/gfx/gif.h"
#include "vexo/rtl/exceptions.h"
#include "vexo/rtl/object.h"
#include "vexo/rtl/streams.h"
#include "vexo/rtl/types.h"
#include "vexo/vcl/export.h"
#include "vexo/vcl/forward.h"
#include "vexo/vcl/graphics.h"

namespace vexo::vcl {

// Data that a graphic cannot read.
VEXO_DECLARE_EXCEPTION(EInvalidGraphic, rtl::Exception)

using gfx::TPixelFormat;
inline constexpr TPixelFormat pf32bit = TPixelFormat::pf32bit;
inline constexpr TPixelFormat pf24bit = TPixelFormat::pf24bit;

class VEXO_VCL_API TGraphic : public rtl::TObject {
  VEXO_CLASS(TGraphic)

 public:
  ~TGraphic() override;
  TGraphic(const TGraphic&) = delete;
  TGraphic& operator=(const TGraphic&) = delete;

  virtual int32_t Width() const = 0;
  virtual int32_t Height() const = 0;
  bool Empty() const { return Width() <= 0 || Height() <= 0; }
  // Whether the graphic leaves parts of what it is drawn on visible; a flag the owner sets.
  bool Transparent() const { return fTransparent; }
  void SetTransparent(bool Value) { fTransparent = Value; }

  // The whole graphic stretched into Rect (logical units of DC). An empty graphic draws nothing.
  virtual void Draw(gdi::TDC& DC, const rtl::TRect& Rect) const = 0;
  virtual bool IsMetafile() const { return false; }

  // Data in the graphic's own format. EInvalidGraphic when it does not decode; the graphic stays
  // as it was.
  virtual void LoadFromBytes(std::span<const uint8_t> Data) = 0;
  // The graphic in its own format: the bytes it was read from, or a drawn bitmap as BMP.
  virtual rtl::TBytes SaveToBytes() const = 0;
  // The rest of Stream, read from its position.
  void LoadFromStream(rtl::TStream& Stream);
  // SaveToBytes written at Stream's position.
  void SaveToStream(rtl::TStream& Stream) const;

 protected:
  TGraphic() = default;

 private:
  bool fTransparent = false;
};

// A graphic of pixels, drawn by blitting them: blended by their alpha, or copied when they have none.
class VEXO_VCL_API TRasterGraphic : public TGraphic {
  VEXO_CLASS(TRasterGraphic)

 public:
  int32_t Width() const override;
  int32_t Height() const override;
  // Raises rtl::EOSError when the blit fails.
  void Draw(gdi::TDC& DC, const rtl::TRect& Rect) const override;

 protected:
  TRasterGraphic() = default;
  // Pixels stretched into Rect: blended by their alpha when Alpha, else copied.
  static void DrawPixels(gdi::TDC& DC, const rtl::TRect& Rect, const gfx::TBitmap32& Pixels, bool Alpha);
  // The pixels shown; null while there are none.
  virtual const gfx::TBitmap32* Pixels() const = 0;
  // Whether the pixels' alpha counts (else they are copied, alpha included, as opaque ones).
  virtual bool HasAlpha() const { return true; }
};

// A bitmap in memory that a device context draws on. pf32bit keeps premultiplied alpha and draws
// blended; pf24bit is opaque and draws as a copy, stretched by the destination's stretch mode.
// A Transparent bitmap leaves out its pixels of TransparentColor when drawn.
class VEXO_VCL_API TBitmap : public TRasterGraphic {
  VEXO_CLASS(TBitmap)

 public:
  // rtl::EOutOfMemory as gfx::TBitmap32 raises it.
  explicit TBitmap(int32_t Width = 0, int32_t Height = 0, TPixelFormat Format = pf32bit);
  ~TBitmap() override;

  // New pixels are transparent black (pf32bit) or opaque black (pf24bit); DC() stays valid.
  void SetSize(int32_t Width, int32_t Height);
  TPixelFormat PixelFormat() const { return fPixels->PixelFormat(); }
  // Keeps the size and the colours; to pf24bit the alpha becomes opaque.
  void SetPixelFormat(TPixelFormat Format);

  gfx::TBitmap32& Bitmap32() { return *fPixels; }
  const gfx::TBitmap32& Bitmap32() const { return *fPixels; }
  // The device context on the pixels, made on first use and kept for the bitmap's life.
  gdi::TDC& DC();
  // A canvas drawing through DC(), made on first use and kept for the bitmap's life.
  TCanvas& Canvas();

  // The colour left out when Transparent: the one set, or while clDefault (the default) the colour
  // of the bottom-left pixel (clNone for an empty bitmap).
  TColor TransparentColor() const;
  void SetTransparentColor(TColor Value) { fTransparentColor = Value; }
  // Transparent: the opaque pixels of TransparentColor are left out.
  void Draw(gdi::TDC& DC, const rtl::TRect& Rect) const override;

  // A BMP file through gfx's reader: pf32bit for 32-bit files, else pf24bit. EInvalidGraphic when
  // it does not decode; rtl::EOutOfMemory past the image size cap.
  void LoadFromBytes(std::span<const uint8_t> Data) override;
  // The pixels as a BMP file of the pixel format.
  rtl::TBytes SaveToBytes() const override;

 protected:
  const gfx::TBitmap32* Pixels() const override { return fPixels.get(); }
  bool HasAlpha() const override { return PixelFormat() == pf32bit; }

 private:
  void ReplacePixels(std::unique_ptr<gfx::TBitmap32> Pixels);

  std::unique_ptr<gfx::TBitmap32> fPixels;
  std::unique_ptr<gdi::TDC> fDC;
  std::unique_ptr<TCanvas> fCanvas;
  TColor fTransparentColor = clDefault;
};

// A picture decoded by one of gfx's capped readers, shown as it was decoded.
class VEXO_VCL_API TDecodedGraphic : public TRasterGraphic {
  VEXO_CLASS(TDecodedGraphic)

 public:
  ~TDecodedGraphic() override;

  // The bytes last read.
  rtl::TBytes SaveToBytes() const override { return fBytes; }

 protected:
  TDecodedGraphic() = default;
  const gfx::TBitmap32* Pixels() const override { return fPixels.get(); }
  // Takes Decoded, read from Data; EInvalidGraphic with Message when it is null.
  void Take(std::unique_ptr<gfx::TBitmap32> Decoded, std::span<const uint8_t> Data, const char* Message);

 private:
  std::unique_ptr<gfx::TBitmap32> fPixels;
  rtl::TBytes fBytes;
};

// The largest image of an icon file, drawn by its alpha.
class VEXO_VCL_API TIcon : public TDecodedGraphic {
  VEXO_CLASS(TIcon)

 public:
  void LoadFromBytes(std::span<const uint8_t> Data) override;
};

class VEXO_VCL_API TPngImage : public TDecodedGraphic {
  VEXO_CLASS(TPngImage)

 public:
  void LoadFromBytes(std::span<const uint8_t> Data) override;
};

// Opaque: copied by the destination's stretch mode.
class VEXO_VCL_API TJPEGImage : public TDecodedGraphic {
  VEXO_CLASS(TJPEGImage)

 public:
  void LoadFromBytes(std::span<const uint8_t> Data) override;

 protected:
  bool HasAlpha() const override { return false; }
};

// The delay a GIF frame without one shows for, in hundredths of a second.
inline constexpr int32_t GIFDefaultDelay = 10;
// Milliseconds per hundredth of a second of a GIF frame's delay.
inline constexpr int32_t GIFDelayExp = 10;

// A GIF with its frames. It keeps no timer: whoever animates it selects the frames.
class VEXO_VCL_API TGIFImage : public TRasterGraphic {
  VEXO_CLASS(TGIFImage)

 public:
  TGIFImage();
  ~TGIFImage() override;

  // EInvalidGraphic when the data holds no frame; the frames stay as they were.
  void LoadFromBytes(std::span<const uint8_t> Data) override;
  // The bytes last read.
  rtl::TBytes SaveToBytes() const override { return fBytes; }

  int32_t FrameCount() const;
  // Hundredths of a second as stored, 0 included; rtl::EArgumentOutOfRangeException outside the
  // frames.
  int32_t FrameDelay(int32_t Index) const;
  // The frame drawn from the next Draw on; rtl::EArgumentOutOfRangeException outside the frames.
  void SelectFrame(int32_t Index);
  int32_t SelectedFrame() const { return fSelected; }
  // In percent: 200 runs twice as fast. Callers scale the delays by it.
  int32_t AnimationSpeed() const { return fAnimationSpeed; }
  void SetAnimationSpeed(int32_t Value) { fAnimationSpeed = Value; }
  bool Animate() const { return fAnimate; }
  void SetAnimate(bool Value) { fAnimate = Value; }

 protected:
  // The selected frame composited over the ones before it.
  const gfx::TBitmap32* Pixels() const override;

 private:
  std::unique_ptr<gfx::TGifImage> fGif;
  rtl::TBytes fBytes;
  int32_t fSelected = 0;
  int32_t fAnimationSpeed = 100;
  bool fAnimate = false;
};

}  // namespace vexo::vcl
