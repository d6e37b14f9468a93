#include "view/paint/ancestor_canvas.h"

#include <optional>
#include <vector>

#include "vexo/style/draw/canvas.h"
#include "vexo/style/draw/matrix.h"
#include "vexo/view/element/element.h"
#include "vexo/view/element/element_depth.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/layout/flow.h"
#include "vexo/view/layout/line_block.h"
#include "view/layout/box_clip.h"
#include "view/layout/layer_entry.h"
#include "view/layout/layout_elements.h"
#include "view/paint/decoration_geometry.h"

namespace vexo {

namespace {

// Far enough out to leave an axis unclipped.
constexpr float kUnclipped = 1000000;

}  // namespace

rtl::TRectF OverflowClip(TElement& E) {
  const TBaseElementStyle& style = StyleOf(E);
  rtl::TRectF clip = ToSurface(E, E.InnerRect());
  if (style.OverflowX == eoVisible) clip.Left = -kUnclipped, clip.Right = kUnclipped;
  if (style.OverflowY == eoVisible) clip.Top = -kUnclipped, clip.Bottom = kUnclipped;
  return clip;
}

bool DrawsUnderOwnTransform(TElement& E) {
  return StyleOf(E).Display() != dsInline || E.IsReplacedElement() || StyleOf(E).Transform;
}

bool DrawsUnderOverflowClip(TElement& E) {
  const TDisplayStyle display = StyleOf(E).Display();
  return display != dsInline && display != dsTable && display != dsInlineTable && display != dsNone &&
         ClipsOwnOverflow(E);
}

bool ApplyAncestorCanvas(TElement& Box, THtCanvas& Canvas, float Dy) {
  // The walk reaches a box through the flows that hold it, not through its inline ancestors.
  std::vector<TElement*> owners;
  for (TElement* at = &Box; owners.size() < static_cast<size_t>(HtMaxLayoutDepth);) {
    const THtLineBlock* run = at->FirstRun();
    if (!run || !run->Flow() || !run->Flow()->Owner) break;
    at = run->Flow()->Owner;
    owners.push_back(at);
  }
  Canvas.TranslateTransform(0, Dy);
  // What TElement::Draw and DrawBlock put on the canvas around each owner's flow, from the root.
  for (auto up = owners.rbegin(); up != owners.rend(); ++up) {
    TElement& owner = **up;
    if (DrawsUnderOwnTransform(owner)) {
      if (!owner.CalcTransformMatrix()) return false;
      if (owner.M && !owner.M->IsIdentity()) Canvas.MatrixTransform(*owner.M, true);
    }
    if (const std::optional<rtl::TRectF> clip = StyleClipRect(owner))
      Canvas.IntersectClip(ToSurface(owner, *clip));
    if (DrawsUnderOverflowClip(owner)) {
      rtl::TRectF clip = OverflowClip(owner);
      // A box that began on an earlier page shows all that goes on from there.
      if (!owner.IsFirstPage()) clip.Top = -kUnclipped;
      Canvas.IntersectClip(clip);
    }
  }
  Canvas.TranslateTransform(0, -Dy);
  return true;
}

}  // namespace vexo
