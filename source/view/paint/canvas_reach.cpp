/*
 * Keeps box coordinates small enough to draw. ClipToCanvas hands back a rectangle within kReach
 * unchanged; for a larger one it asks VisibleRect what shows, grows that by the caller's margin
 * and cuts to it, or cuts to kReach when there is no usable answer. VisibleRect takes the
 * surface's clip rectangle back through the root offset and the inverse transform. EdgeReach
 * supplies a margin from the element's radii and border widths.
 */
#include "canvas_reach.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "vexo/core/base/geometry.h"
#include "vexo/style/draw/canvas.h"
#include "vexo/style/draw/matrix.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/surface/surface.h"
#include "view/layout/nearest_joint.h"

namespace vexo {

namespace {

// Far inside the back-ends' fixed-point range of 2^23 pixels, also at a scale of 8.
constexpr float kReach = 1 << 20;

// The comparison is negated so that an edge that is not a number counts as out of reach; a plain
// test for greater would let it through.
bool WithinReach(const rtl::TRectF& R) {
  for (const float edge : {R.Left, R.Top, R.Right, R.Bottom})
    if (!(std::fabs(edge) <= kReach)) return false;
  return true;
}

}  // namespace

std::optional<rtl::TRectF> VisibleRect(const TElement& E) {
  const TSurface* surface = E.Document ? E.Document->Surface.get() : nullptr;
  if (!surface || surface->ClipUnset()) return std::nullopt;
  const rtl::TPointF offset = surface->G ? surface->G->RootOffset : rtl::TPointF{};
  rtl::TRectF R{static_cast<float>(surface->ClipRect.Left), static_cast<float>(surface->ClipRect.Top),
                static_cast<float>(surface->ClipRect.Right), static_cast<float>(surface->ClipRect.Bottom)};
  ROffset(R, -offset.X, -offset.Y);
  const THtMatrix* nearest = NearestJoint(E);
  if (!nearest && surface->G) nearest = surface->G->RootMatrix.get();
  if (!nearest) return R;
  // Inverted on a clone, since the matrix belongs to the joint or the canvas and is still needed
  // as it is.
  const std::unique_ptr<THtMatrix> inverse(nearest->Clone());
  // A matrix without an inverse, such as a scale of 0, tells nothing about what shows.
  if (!inverse->Inverse()) return std::nullopt;
  return inverse->TransformRect(R);
}

rtl::TRectF ClipToCanvas(const TElement& E, const rtl::TRectF& R, float Margin) {
  if (WithinReach(R)) return R;
  rtl::TRectF bounds{-kReach, -kReach, kReach, kReach};
  if (const std::optional<rtl::TRectF> visible = VisibleRect(E); visible && WithinReach(*visible)) {
    const float margin = std::clamp(Margin, 0.0f, kReach);
    bounds = {visible->Left - margin, visible->Top - margin, visible->Right + margin,
              visible->Bottom + margin};
  }
  // fmax and fmin pass over an edge that is not a number.
  const auto cut = [](float Edge, float Low, float High) { return std::fmin(std::fmax(Edge, Low), High); };
  const float left = cut(R.Left, bounds.Left, bounds.Right);
  const float top = cut(R.Top, bounds.Top, bounds.Bottom);
  // Right and bottom are cut from the new left and top, so the size is never negative. With bounds
  // of -10 to 810, a box from 2000000 to 3000000 becomes 810 to 810, with no width.
  return {left, top, cut(R.Right, left, bounds.Right), cut(R.Bottom, top, bounds.Bottom)};
}

// Corners and borders share the same strip, so the larger counts, not their sum: radii of 8 and 12
// with borders up to 20 give 21.
float EdgeReach(const TElement& E) {
  const TElementStyle& style = *E.Style();
  float reach = static_cast<float>(std::max(style.MaxBorderRadiusX(), style.MaxBorderRadiusY()));
  for (int32_t side = 0; side < 4; ++side)
    reach = std::max(reach, style.GetBorder(side).FW());
  return reach + 1;
}

}  // namespace vexo
