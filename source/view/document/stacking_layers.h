#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <unordered_map>
#include <vector>

#include "vexo/core/base/forward.h"

namespace vexo {

// The painting layers of nested stacking contexts. A box with a z-index of its own stacks the boxes
// inside it among themselves only: its whole subtree paints at its place among its siblings. A layer
// is named by its path of z-index layers from the root's context down, and layers paint in the
// order of their paths. A layer of the root's context keeps its z-index layer as its number, so a
// page without nesting paints as its numbers say; a nested layer gets a number of its own.
class TStackingLayers {
 public:
  TStackingLayers();

  // The layer of Local inside the context whose boxes paint in layer Context (0: the root's). Local 0
  // is the context's own layer.
  int32_t Inside(int32_t Context, int32_t Local);
  // Whether Layer is Context or one of the layers nested in it.
  bool Holds(int32_t Context, int32_t Layer) const;
  // Whether layer A paints before layer B.
  bool PaintsBefore(int32_t A, int32_t B) const;
  // The layers of InUse from the lowest up. Layers only ever join InUse, so the order is sorted
  // again only when InUse grew since the last call.
  const std::vector<int32_t>& InPaintOrder(const TIDList& InUse);

 private:
  // The path of a layer without its trailing zeros: a path and its extension by zeros name one layer.
  using TPath = std::vector<int32_t>;

  // Layer's path; a layer not numbered here is one of the root's, its own number its path. The
  // span lives as long as Layer and the layers known.
  std::span<const int32_t> PathOf(const int32_t& Layer) const;
  int32_t FreeNumber();

  std::map<TPath, int32_t> fNumbers;
  std::unordered_map<int32_t, TPath> fPaths;
  int32_t fNextNumber;
  std::vector<int32_t> fPaintOrder;
};

}  // namespace vexo
