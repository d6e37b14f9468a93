/*
 * Works out the document rectangle to repaint for one element. The element and its ancestors are
 * checked first for anything that breaks plain document offsets; then its boxes are united in
 * local coordinates, shifted into the document, widened and merged into the caller's rectangle.
 */
#include "view/paint/painted_area.h"

#include <algorithm>

#include "vexo/core/base/geometry.h"
#include "vexo/view/element/element.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/layout/flow.h"
#include "view/paint/decoration_geometry.h"

namespace vexo {
namespace {

// Glyph overhangs and the half pixels of smoothed edges.
constexpr float kBleed = 2;

bool Transformed(const TElement& E) {
  const TElementStyle* style = E.Style();
  return E.MJoint || (style && style->Transform);
}

bool PlacedByTheDocument(TElement& E) {
  for (const TElement* at = &E; at; at = at->Parent()) {
    if (Transformed(*at)) return false;
    // An ancestor without a style passes, and the walk goes on to its parent.
    if (const TElementStyle* style = at->Style(); style && style->Position() == epRunning) return false;
  }
  return true;
}

// The border box, each line's box for an inline element, and what its own flow holds.
rtl::TRectF OwnArea(TElement& E) {
  rtl::TRectF area = E.BorderRect;
  if (PaintsByLines(E))
    for (int32_t i = 0; i <= E.EndLine() - E.StartLine(); ++i)
      if (HasBoxOnLine(E, i)) area = RUnion(area, E.Rects(i));
  if (const TFlow* flow = E.SelfFlow.get()) {
    rtl::TRectF content = flow->ContentRect;
    // The flow's content is relative to the outer box's corner, so it is shifted before joining
    // the border box.
    ROffset(content, E.OuterRect.Left, E.OuterRect.Top);
    if (RW(content) > 0 && RH(content) > 0) area = RUnion(area, content);
  }
  return area;
}

}  // namespace

bool AddPaintedArea(TElement& E, float Reach, std::optional<rtl::TRectF>& Area) {
  if (!E.Style() || !PlacedByTheDocument(E)) return false;
  rtl::TRectF area = OwnArea(E);
  ROffset(area, E.GetRealLeft(), E.GetRealTop());
  // The larger reach wins, not the sum: 3 and 5 give 5 + 2 = 7 pixels on each side.
  const float reach = std::max(Reach, E.Style()->PaintReach()) + kBleed;
  area = {area.Left - reach, area.Top - reach, area.Right + reach, area.Bottom + reach};
  Area = Area ? RUnion(*Area, area) : area;
  return true;
}

}  // namespace vexo
