#include "vexo/style/draw/base_surface.h"

#include "vexo/rtl/sysutils.h"

namespace vexo {

VEXO_IMPLEMENT_CLASS(TBaseSurface, rtl::TObject)

void TBaseSurface::SetClipRect(float x1, float y1, float x2, float y2) {
  ClipRect = {rtl::SaturatedRound(x1), rtl::SaturatedRound(y1), rtl::SaturatedRound(x2),
              rtl::SaturatedRound(y2)};
}

bool TBaseSurface::InView(const rtl::TRect& R) const {
  return InView(rtl::TRectF{static_cast<float>(R.Left), static_cast<float>(R.Top),
                            static_cast<float>(R.Right), static_cast<float>(R.Bottom)});
}

bool TBaseSurface::InView(const rtl::TRectF& R) const {
  // Every test asks for the invisible case, so that a NaN side falls through to visible.
  if (fPaged) return !(R.Top > PageHeightPixels) && !(R.Bottom < 0);
  if (ClipUnset()) return true;
  return !(R.Top > ClipRect.Bottom || R.Bottom < ClipRect.Top || R.Left > ClipRect.Right ||
           R.Right < ClipRect.Left);
}

}  // namespace vexo
