// Recorded images and background fills. Images are counted, so a record keeps its image alive
// after the cache that loaded it dropped it; a background is copied with its sizes and positions
// resolved to pixels, so it no longer refers to the element that drew it.
#pragma once

#include "vexo/core/export.h"
#include "vexo/rtl/refcount.h"
#include "vexo/rtl/types.h"
#include "vexo/style/values/background.h"
#include "vexo/style/draw/display_list.h"
#include "vexo/style/draw/forward.h"
#include "vexo/style/draw/image.h"

namespace vexo {

class VEXO_CORE_API THtMetaImageRec : public THtMetaCanvasRec {
  VEXO_CLASS(THtMetaImageRec)

 public:
  // Draws the image when the target can: of its image class or recorded (IsMeta); otherwise
  // decoded again from its data, and skipped when it has none.
  void Draw(THtCanvas& Canvas) const override;

  rtl::TRefPtr<THtImage> Image;
  rtl::TRectF RSource;  // (0, 0, image width, image height)
  rtl::TRectF RDest;
  float Opacity = 0;
};

class VEXO_CORE_API THtMetaFillImageRec : public THtMetaImageRec {
  VEXO_CLASS(THtMetaFillImageRec)

 public:
  // FillImage over RDest with the image converted as the image record does.
  void Draw(THtCanvas& Canvas) const override;
  // Sizes and positions as pixels of the live style, their flags kept, no style or percentage
  // base; no engine images.
  void SetBackground(const TElementBackground& Source);

  float OriginDeltaX = 0;
  float OriginDeltaY = 0;
  float Radius = 0;
  TElementBackground Background;
};

}  // namespace vexo
