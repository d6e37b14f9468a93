// A 32-bit bitmap on one Cairo image surface.
#pragma once

#include <cstdint>

#include "vexo/gfx/export.h"
#include "vexo/gfx/rgba.h"
#include "vexo/rtl/object.h"

struct _cairo_surface;

namespace vexo::gfx {

// pf32bit: premultiplied ARGB with meaningful alpha. pf24bit: the device format, alpha ignored and
// written as 255.
enum class TPixelFormat { pf32bit, pf24bit };

// Rows top-down (row 0 is the top), each pixel a native-endian 0xAARRGGBB word: in memory B, G, R, A,
// premultiplied, so a row is usable as TRGBA*. The pixels live in one Cairo image surface which the
// drawing facades draw on; raw access through ScanLine flushes Cairo first and marks the surface
// dirty, so raw writes and Cairo drawing may interleave.
class VEXO_GFX_API TBitmap32 : public rtl::TObject {
  VEXO_CLASS(TBitmap32)
 public:
  // rtl::EOutOfMemory when a side is outside 0..kMaxImageSide or the pixels exceed
  // MaxImagePixelBytes(); checked before anything is allocated. New pixels are transparent black.
  explicit TBitmap32(int32_t width = 0, int32_t height = 0, TPixelFormat format = TPixelFormat::pf32bit);
  ~TBitmap32() override;
  TBitmap32(const TBitmap32&) = delete;
  TBitmap32& operator=(const TBitmap32&) = delete;

  int32_t Width() const { return fWidth; }
  int32_t Height() const { return fHeight; }
  int32_t Stride() const { return fStride; }
  TPixelFormat PixelFormat() const { return fFormat; }
  bool Empty() const { return fWidth == 0 || fHeight == 0; }

  // Replaces the pixels by transparent black ones of the new size (same checks as the constructor).
  // A zero side keeps the other side's size, with no pixels allocated.
  void SetSize(int32_t width, int32_t height);

  // Row y (0 <= y < Height) for raw access; valid until the next Cairo drawing on the surface.
  // Null for an empty bitmap, whose rows hold no pixels even when one side is set.
  TRGBA* ScanLine(int32_t y);
  const TRGBA* ScanLine(int32_t y) const;

  // The pixel at (x, y) as 0xAARRGGBB, premultiplied.
  uint32_t Pixel(int32_t x, int32_t y) const;

  // The surface for drawing through Cairo; null while the bitmap is empty.
  _cairo_surface* Surface() const { return fSurface; }

 private:
  void Allocate(int32_t width, int32_t height);

  _cairo_surface* fSurface = nullptr;
  int32_t fWidth = 0;
  int32_t fHeight = 0;
  int32_t fStride = 0;
  TPixelFormat fFormat;
};

}  // namespace vexo::gfx
