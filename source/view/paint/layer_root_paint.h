// A layer painted from its own root: when everything of a layer lies below one element, the walk
// from the document's root only carries the canvas down to it. Where no element on the way clips,
// transforms or hides, the walk starts at that element at the depth it would have reached, and the
// elements above it are passed once per scene rather than once per layer.
#pragma once

#include <cstdint>

#include "vexo/view/element/forward.h"
#include "view/layout/layer_entry.h"

namespace vexo {

class THtDocument;

// For one paint scene: the tree, its styles, its layout and the view stay as they are while it lives.
class TLayerRootPaint {
 public:
  explicit TLayerRootPaint(THtDocument& Doc);

  // Paints layer Z from its root as the walk from the document's root would; false, having painted
  // nothing, when that walk must run instead.
  bool Paint(int32_t Z);

 private:
  using TArrival = TLayerEntries::TArrival;
  // Parent's steps as TElement::Draw takes them where Parent passes the walk on, then the flow
  // walk's step onto Child's one block.
  static TArrival PassOn(TElement& Parent, int32_t Depth, TElement& Child);

  THtDocument& fDoc;
  TLayerEntries fEntries;
};

}  // namespace vexo
