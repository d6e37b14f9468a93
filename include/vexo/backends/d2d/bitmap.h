// THtBitmapDX: an off-screen gfx bitmap of the Direct2D canvas, its own canvas object.
#pragma once

#include <cstdint>

#include "vexo/gfx/bitmap32.h"
#include "vexo/style/draw/bitmap.h"
#include "vexo/view/export.h"

namespace vexo {

class VEXO_VIEW_API THtBitmapDX : public THtBitmap {
  VEXO_CLASS_META(THtBitmapDX, THtBitmapClass)

 public:
  // 32 bits with alpha when DIB, else 24 bits (alpha ignored).
  THtBitmapDX(int32_t AWidth, int32_t AHeight, bool DIB);

  int32_t GetHeight() const override { return Bitmap.Height(); }
  int32_t GetWidth() const override { return Bitmap.Width(); }
  // The bitmap itself: a canvas made on it draws into it.
  rtl::TObject* GetCanvas() const override { return &Bitmap; }
  // R, cut to the bitmap, with the colour premultiplied whatever its alpha; remembered in BGColor.
  void FillRect(const rtl::TRect& R, uint32_t Color) override;
  // The pixels of a bitmap canvas at R, to this bitmap's origin.
  void CopyFromCanvas(const rtl::TObject* Canvas, const rtl::TRect& R) override;
  // A plain copy only for alpha 255 without blending at exactly the bitmap's size; else blended,
  // stretched into R rounded.
  void DrawOnCanvas(rtl::TObject* Canvas, const rtl::TRectF& R, uint8_t Alpha, bool AlphaBlend) override;
  void SetSize(int32_t NewWidth, int32_t NewHeight) override { Bitmap.SetSize(NewWidth, NewHeight); }

  uint32_t BGColor = 0;
  mutable gfx::TBitmap32 Bitmap;
};

}  // namespace vexo
