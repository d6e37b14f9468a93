/*
 * Resolves an element's clip against its border box's size, then shifts the result to that box's
 * corner.
 */
#include "view/layout/box_clip.h"

#include <algorithm>

#include "vexo/core/base/geometry.h"
#include "view/layout/layout_elements.h"

namespace vexo {

std::optional<rtl::TRectF> StyleClipRect(const TElement& E) {
  const TBaseElementStyle& style = StyleOf(E);
  if (!style.Clip || !IsAbsolutelyPositioned(style)) return std::nullopt;
  const rtl::TRectF& border = E.BorderRect;
  rtl::TRectF R = style.Clip->Resolve(RW(border), RH(border));
  // Crossed sides collapse onto Left and Top: Left 30 with Right 10 gives Right 30, width 0.
  R.Right = std::max(R.Right, R.Left);
  R.Bottom = std::max(R.Bottom, R.Top);
  ROffset(R, border.Left, border.Top);
  return R;
}

}  // namespace vexo
