// Off-screen bitmaps of a back-end.
#pragma once

#include <cstdint>

#include "vexo/core/export.h"
#include "vexo/rtl/object.h"
#include "vexo/rtl/types.h"
#include "vexo/style/draw/draw_class.h"
#include "vexo/style/draw/forward.h"

namespace vexo {

// The virtual constructor Create(AWidth, AHeight, DIB).
using THtBitmapClass = THtClassOf<THtBitmap, int32_t, int32_t, bool>;

class VEXO_CORE_API THtBitmap : public rtl::TObject {
  VEXO_CLASS_META(THtBitmap, THtBitmapClass)

 public:
  THtBitmap(int32_t /*AWidth*/, int32_t /*AHeight*/, bool /*DIB*/) {}
  THtBitmap(const THtBitmap&) = delete;
  THtBitmap& operator=(const THtBitmap&) = delete;

  virtual void AfterConstruction() {}

  virtual int32_t GetHeight() const = 0;
  virtual int32_t GetWidth() const = 0;
  // The device canvas the bitmap draws on.
  virtual rtl::TObject* GetCanvas() const = 0;
  virtual void FillRect(const rtl::TRect& R, uint32_t Color) = 0;
  virtual void CopyFromCanvas(const rtl::TObject* /*Canvas*/, const rtl::TRect& /*R*/) {}
  virtual void DrawOnCanvas(rtl::TObject* Canvas, const rtl::TRectF& R, uint8_t Alpha, bool AlphaBlend) = 0;
  virtual void SetSize(int32_t NewWidth, int32_t NewHeight) = 0;

  int32_t Width() const { return GetWidth(); }
  int32_t Height() const { return GetHeight(); }
  rtl::TObject* Canvas() const { return GetCanvas(); }
};

}  // namespace vexo
