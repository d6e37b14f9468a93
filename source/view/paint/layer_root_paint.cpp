#include "view/paint/layer_root_paint.h"

#include <vector>

#include "flow_walk.h"
#include "style/node/box_values.h"
#include "vexo/style/draw/matrix.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element.h"
#include "vexo/view/element/element_depth.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/layout/flow.h"
#include "vexo/view/layout/line_block.h"
#include "vexo/view/surface/surface.h"
#include "view/layout/box_clip.h"
#include "view/layout/layer_members.h"
#include "view/layout/layout_elements.h"
#include "view/paint/clip_escape.h"
#include "view/paint/decoration_geometry.h"

namespace vexo {

bool TLayerRootPaint::Paint(int32_t Z) {
  const TLayerMembers* members = fDoc.LayerMembers();
  const TElement* root = members && members->Indexes(Z) ? members->Root(Z) : nullptr;
  if (!root || !fDoc.FastWalks || fDoc.Paged) return false;
  // The index hands out the elements that the walk goes on to paint.
  TElement& top = const_cast<TElement&>(*root);
  const TEntry entry = EntryOf(top);
  if (entry.Arrival == TArrival::Changes) return false;
  if (entry.Arrival == TArrival::Enters) {
    // The root's own walk runs at the depth the walk from the document's root reaches it at.
    const TLayoutDepthGuard depth(entry.Depth - 1);
    THtLineBlock& block = *top.LineBlocks.GetBlock(0);
    DrawBoxBlock(*block.Flow(), block, Z);
  }
  return true;
}

// From the nearest element whose arrival is known down to E; the document's own walk runs one
// level down from the scene's.
TLayerRootPaint::TEntry TLayerRootPaint::EntryOf(TElement& E) {
  if (fEntries.empty()) fEntries.emplace(&fDoc, TEntry{TArrival::Enters, 1});
  std::vector<TElement*> chain;
  TEntry entry{TArrival::Changes, 0};
  for (TElement* at = &E; at; at = at->Parent()) {
    if (const auto known = fEntries.find(at); known != fEntries.end()) {
      entry = known->second;
      break;
    }
    chain.push_back(at);
  }
  for (auto child = chain.rbegin(); child != chain.rend(); ++child) {
    if (entry.Arrival == TArrival::Enters)
      entry = {PassOn(*(*child)->Parent(), entry.Depth, **child), entry.Depth + 1};
    fEntries.emplace(*child, entry);
  }
  return entry;
}

// Parent's steps as TElement::Draw, DrawBlock and DrawInnerElements take them on a layer Parent is
// not on, then the flow walk's step onto Child's one block. A step that would change the canvas or
// what is painted hands the layer back to the walk from the root.
TLayerRootPaint::TArrival TLayerRootPaint::PassOn(TElement& Parent, int32_t Depth, TElement& Child) {
  if (TLayoutDepthGuard::Level() + Depth > HtMaxLayoutDepth) return TArrival::Stops;
  const TElementStyle* style = Parent.Style();
  if (!style || !Parent.Document) return TArrival::Stops;
  Parent.Flags.Include(efDrawn);
  const TDisplayStyle display = style->Display();
  const bool plainClass = Parent.ClassType() == &TElement::StaticClass() || &Parent == Parent.Document;
  const bool clips =
      !Parent.IsOwnContainer() && (ClipsOverflow(style->OverflowX) || ClipsOverflow(style->OverflowY));
  if (!plainClass || style->Visibility != cvVisible || IsFixedOrRunning(style->Position()) ||
      style->Transform || Parent.M || Parent.MJoint || StyleClipRect(Parent) || display == dsInline ||
      display == dsTable || display == dsInlineTable || clips)
    return TArrival::Changes;
  TFlow* flow = Parent.SelfFlow.get();
  if (!DecorationCanvas(Parent) || !flow || !Parent.Document->Surface || FlowOutOfView(Parent, *flow))
    return TArrival::Stops;
  if (!Parent.Flags.Contains(efSpellChecked)) Parent.ProcessSpellcheck();
  PlaceFlowPen(Parent, *flow);
  const THtLineBlock& block = *Child.LineBlocks.GetBlock(0);
  if (block.Flags.Contains(trfInlineEnd) || block.Flags.Contains(trfHidden) || block.HangsAtLineEnd())
    return TArrival::Stops;
  if (ClipEscapedBy(Child) || StyleOf(Child).Display() == dsInline) return TArrival::Changes;
  return TArrival::Enters;
}

}  // namespace vexo
