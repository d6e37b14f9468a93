// A layer hit-tested from its own root: when everything of a layer lies below one element, and no
// element on the way down from the document's root clips, maps, hides or leaves out the point, the
// walks of hit testing and mouse input start at that element at the depth they would have reached
// it at, and the elements above it are passed once per query rather than once per layer.
#pragma once

#include <cstdint>

#include "vexo/view/document/document.h"
#include "vexo/view/element/element.h"
#include "vexo/view/element/element_depth.h"
#include "view/input/hit_rules.h"
#include "view/layout/layer_entry.h"
#include "view/layout/layer_members.h"

namespace vexo {

// For one query: the tree, its styles and its layout stay as they are while it lives.
class TLayerRootHit {
 public:
  explicit TLayerRootHit(THtDocument& Doc) : fDoc(Doc), fEntries(Doc, &PassOn) {}

  // Runs Walk, the walk of layer Z, from the element it may start at: the layer's root at the depth
  // the walk from the document's root reaches it at, else the document's root; not at all when that
  // walk would reach nothing of the layer.
  template <class Walk>
  void From(int32_t Z, Walk&& walk) {
    const TLayerMembers* members = fDoc.FastWalks ? fDoc.LayerMembers() : nullptr;
    if (const TElement* found = members && members->Indexes(Z) ? members->Root(Z) : nullptr) {
      // The index hands out the elements that the walk goes on to test.
      TElement& root = const_cast<TElement&>(*found);
      const TLayerEntries::TEntry entry = fEntries.EntryOf(root);
      if (entry.Arrival == TArrival::Stops) return;
      if (entry.Arrival == TArrival::Enters) {
        const TLayoutDepthGuard depth(entry.Depth - 1);
        walk(root);
        return;
      }
    }
    walk(static_cast<TElement&>(fDoc));
  }

 private:
  using TArrival = TLayerEntries::TArrival;
  // Parent, on a layer it is not on, hands its children the point as it is and clips nothing; a
  // child that is not displayed is not entered.
  static TArrival PassOn(TElement& Parent, int32_t Depth, TElement& Child) {
    if (TLayoutDepthGuard::Level() + Depth > HtMaxLayoutDepth) return TArrival::Stops;
    if (!PassesWalkOn(Parent) || ClipsAxis(StyleOf(Parent).OverflowX) || ClipsAxis(StyleOf(Parent).OverflowY))
      return TArrival::Changes;
    if (IsNotDisplayed(Child)) return TArrival::Stops;
    // Hit tests leave a hidden subtree out and mouse input enters it: either walks from the root.
    return IsHidden(Child) ? TArrival::Changes : TArrival::Enters;
  }

  THtDocument& fDoc;
  TLayerEntries fEntries;
};

}  // namespace vexo
