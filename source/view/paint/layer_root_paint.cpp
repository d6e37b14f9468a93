#include "view/paint/layer_root_paint.h"

#include "flow_walk.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element.h"
#include "vexo/view/element/element_depth.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/layout/flow.h"
#include "vexo/view/layout/line_block.h"
#include "vexo/view/surface/surface.h"
#include "view/layout/layer_members.h"
#include "view/layout/layout_elements.h"
#include "view/paint/clip_escape.h"
#include "view/paint/decoration_geometry.h"

namespace vexo {

TLayerRootPaint::TLayerRootPaint(THtDocument& Doc) : fDoc(Doc), fEntries(Doc, &PassOn) {}

bool TLayerRootPaint::Paint(int32_t Z) {
  const TLayerMembers* members = fDoc.LayerMembers();
  const TElement* root = members && members->Indexes(Z) ? members->Root(Z) : nullptr;
  if (!root || !fDoc.FastWalks || fDoc.Paged) return false;
  // The index hands out the elements that the walk goes on to paint.
  TElement& top = const_cast<TElement&>(*root);
  const TLayerEntries::TEntry entry = fEntries.EntryOf(top);
  if (entry.Arrival == TArrival::Changes) return false;
  if (entry.Arrival == TArrival::Enters) {
    // The root's own walk runs at the depth the walk from the document's root reaches it at.
    const TLayoutDepthGuard depth(entry.Depth - 1);
    THtLineBlock& block = *top.LineBlocks.GetBlock(0);
    DrawBoxBlock(*block.Flow(), block, Z);
  }
  return true;
}

// A step that would change the canvas or what is painted hands the layer back to the walk from
// the root.
TLayerRootPaint::TArrival TLayerRootPaint::PassOn(TElement& Parent, int32_t Depth, TElement& Child) {
  if (TLayoutDepthGuard::Level() + Depth > HtMaxLayoutDepth) return TArrival::Stops;
  if (!Parent.Style() || !Parent.Document) return TArrival::Stops;
  Parent.Flags.Include(efDrawn);
  // A translucent box may paint its layers as one group, in its own place.
  if (!PassesWalkOn(Parent) || Parent.Style()->Opacity() < 1) return TArrival::Changes;
  TFlow* flow = Parent.SelfFlow.get();
  if (!DecorationCanvas(Parent) || !flow || !Parent.Document->Surface || !EnterFlow(Parent, *flow))
    return TArrival::Stops;
  const THtLineBlock& block = *Child.LineBlocks.GetBlock(0);
  if (block.Flags.Contains(trfInlineEnd) || block.Flags.Contains(trfHidden) || block.HangsAtLineEnd())
    return TArrival::Stops;
  if (ClipEscapedBy(Child) || StyleOf(Child).Display() == dsInline) return TArrival::Changes;
  return TArrival::Enters;
}

}  // namespace vexo
