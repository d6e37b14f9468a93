// A layer painted from its own root: when everything of a layer lies below one element, the walk
// from the document's root only carries the canvas down to it. Where no element on the way clips,
// transforms or hides, the walk starts at that element at the depth it would have reached, and the
// elements above it are passed once per scene rather than once per layer.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "vexo/view/element/forward.h"

namespace vexo {

class THtDocument;

// For one paint scene: the tree, its styles, its layout and the view stay as they are while it lives.
class TLayerRootPaint {
 public:
  explicit TLayerRootPaint(THtDocument& Doc) : fDoc(Doc) {}

  // Paints layer Z from its root as the walk from the document's root would; false, having painted
  // nothing, when that walk must run instead.
  bool Paint(int32_t Z);

 private:
  enum class TArrival { Enters, Stops, Changes };
  // How the walk from the root arrives at E's own walk, and at what depth.
  struct TEntry {
    TArrival Arrival;
    int32_t Depth;
  };
  TEntry EntryOf(TElement& E);
  // How the walk passes from Parent, whose own walk runs Depth levels down, on to its child Child,
  // on a layer Parent is not on.
  static TArrival PassOn(TElement& Parent, int32_t Depth, TElement& Child);

  THtDocument& fDoc;
  std::unordered_map<const TElement*, TEntry> fEntries;
};

}  // namespace vexo
