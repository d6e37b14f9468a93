// THtBitmapGDI: an off-screen control-layer bitmap whose canvas is its device context.
#pragma once

#include <cstdint>

#include "vexo/style/draw/bitmap.h"
#include "vexo/vcl/graphic.h"
#include "vexo/view/export.h"

namespace vexo {

// The canvases CopyFromCanvas and DrawOnCanvas take are a gdi::TDC, or a gfx::TBitmap32 on which a
// context is made for the call.
class VEXO_VIEW_API THtBitmapGDI : public THtBitmap {
  VEXO_CLASS_META(THtBitmapGDI, THtBitmapClass)

 public:
  // 32 bits with alpha when DIB, else pf24bit.
  THtBitmapGDI(int32_t AWidth, int32_t AHeight, bool DIB);

  int32_t GetHeight() const override { return Bitmap.Height(); }
  int32_t GetWidth() const override { return Bitmap.Width(); }
  // The bitmap's gdi::TDC.
  rtl::TObject* GetCanvas() const override { return &Bitmap.DC(); }
  // Below full alpha the premultiplied colour is written into R; an opaque one is filled into R
  // through the context. BGColor becomes Color.
  void FillRect(const rtl::TRect& R, uint32_t Color) override;
  // The canvas's pixels at R, to this bitmap's origin. rtl::EOSError when the copy fails.
  void CopyFromCanvas(const rtl::TObject* Canvas, const rtl::TRect& R) override;
  // A plain copy to R's corner for Alpha 255 without blending at exactly R's rounded size, else
  // the whole bitmap blended (constant Alpha, per-pixel alpha when AlphaBlend) into R rounded.
  // rtl::EOSError when the blit fails.
  void DrawOnCanvas(rtl::TObject* Canvas, const rtl::TRectF& R, uint8_t Alpha, bool AlphaBlend) override;
  void SetSize(int32_t NewWidth, int32_t NewHeight) override { Bitmap.SetSize(NewWidth, NewHeight); }

  uint32_t BGColor = 0;
  mutable vcl::TBitmap Bitmap;
};

}  // namespace vexo
