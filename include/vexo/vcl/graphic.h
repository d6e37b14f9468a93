// Graphics of the control layer: pictures that draw themselves stretched into a rectangle of a
// device context, and the bitmap that is also a drawing target.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "vexo/gdi/dc.h"
#include "vexo/gfx/bitmap32.h"
#include "vexo/rtl/exceptions.h"
#include "vexo/rtl/object.h"
#include "vexo/rtl/types.h"
#include "vexo/vcl/export.h"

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
  // The pixels shown; null while there are none.
  virtual const gfx::TBitmap32* Pixels() const = 0;
  // Whether the pixels' alpha counts (else they are copied, alpha included, as opaque ones).
  virtual bool HasAlpha() const { return true; }
};

// A bitmap in memory that a device context draws on. pf32bit keeps premultiplied alpha and draws
// blended; pf24bit is opaque and draws as a copy, stretched by the destination's stretch mode.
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

  // A BMP file through gfx's reader: pf32bit for 32-bit files, else pf24bit. EInvalidGraphic when
  // it does not decode; rtl::EOutOfMemory past the image size cap.
  void LoadFromBytes(std::span<const uint8_t> Data);

 protected:
  const gfx::TBitmap32* Pixels() const override { return fPixels.get(); }
  bool HasAlpha() const override { return PixelFormat() == pf32bit; }

 private:
  void ReplacePixels(std::unique_ptr<gfx::TBitmap32> Pixels);

  std::unique_ptr<gfx::TBitmap32> fPixels;
  std::unique_ptr<gdi::TDC> fDC;
};

}  // namespace vexo::vcl
