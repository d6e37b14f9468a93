// A fill that repeats an image.
#pragma once

#include "vexo/gdiplus/brush.h"
#include "vexo/gdiplus/export.h"
#include "vexo/gdiplus/image.h"
#include "vexo/gdiplus/image_attributes.h"
#include "vexo/gdiplus/matrix.h"
#include "vexo/rtl/types.h"

struct _cairo_surface;

namespace vexo::gdip {

// The tile is a copy of the image (or of `source`, in pixels, with the attributes applied) made
// when the brush is; it starts at the world origin, moved and sized by the brush's transform.
class VEXO_GDIPLUS_API TTextureBrush : public TBrush {
 public:
  TTextureBrush(const TImage& image, TWrapMode wrap);
  TTextureBrush(const TImage& image, TWrapMode wrap, const rtl::TRectF& source,
                const TImageAttributes* attributes);
  ~TTextureBrush() override;
  TTextureBrush(const TTextureBrush&) = delete;
  TTextureBrush& operator=(const TTextureBrush&) = delete;

  const TMatrix& Transform() const { return fTransform; }
  void TranslateTransform(float dx, float dy, TMatrixOrder order) { fTransform.Translate(dx, dy, order); }
  void ScaleTransform(float sx, float sy, TMatrixOrder order) { fTransform.Scale(sx, sy, order); }

  void Fill(TPaintTarget& target) const override;

 private:
  _cairo_surface* fTile;
  TMatrix fTransform;
};

}  // namespace vexo::gdip
