// Which parts of the tree each painting layer reaches: for every layer but the one holding the most
// elements, the elements whose subtree holds something of it, the children a walk of that layer
// enters and the blocks of each flow it visits. The largest layer reaches nearly everywhere, so its
// walk enters everything; the others are indexed from their own members up, so that the index
// costs about as much as the paths to those members rather than a pass over every block.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "vexo/view/element/forward.h"
#include "vexo/view/layout/forward.h"

namespace vexo {

class TLayerMembers {
 public:
  // Indexes the tree of Root as it is laid out and styled now; valid while neither changes.
  explicit TLayerMembers(const TElement& Root);

  // Whether walks of layer Z go through the index; the largest layer is walked whole.
  bool Indexes(int32_t Z) const;
  // The blocks of Flow whose element's subtree holds something of layer Z, in chain order.
  std::span<THtLineBlock* const> Blocks(int32_t Z, const TFlow& Flow) const;
  // The children of E whose subtree holds something of layer Z, in tree order.
  std::span<TElement* const> Children(int32_t Z, const TElement& E) const;
  // Files E and everything below it under layer Z, which must hold nothing yet: a box that moved
  // into a layer of its own keeps the rest of the index. True too when E is filed under Z already
  // (it lies below a box added so); false, changing nothing, when Z holds something else.
  bool AddSubtreeToEmptyLayer(const TElement& E, int32_t Z);

 private:
  // What a layer's walk enters below Owner, and where it stands among the others there.
  template <class T>
  struct TEntry {
    int32_t Layer;
    const void* Owner;
    int32_t Place;
    T* Item;
  };
  struct TKey {
    int32_t Layer;
    const void* Owner;
    bool operator==(const TKey&) const = default;
  };
  struct TKeyHash {
    size_t operator()(const TKey& K) const;
  };
  // The entries of each layer and owner, in order: a run of Items.
  template <class T>
  struct TRuns {
    std::vector<T*> Items;
    std::unordered_map<TKey, std::pair<size_t, size_t>, TKeyHash> Ranges;
    std::span<T* const> Find(int32_t Layer, const void* Owner) const;
    void Fill(std::vector<TEntry<T>>& Entries);
  };

  void FindMembers(const TElement& Root);
  void MarkLayers();
  void Mark(int32_t Layer, const TElement& Member);
  // Enter what the walks of the layers Keep accepts reach.
  template <class Keep>
  void EnterChildren(Keep keep);
  template <class Keep>
  void EnterBlocks(Keep keep);
  bool HoldsLayer(int32_t Layer) const;
  bool Files(const TElement& E, int32_t Layer) const;

  // The layer walked whole.
  int32_t fWholeLayer = 0;
  // The elements of indexed layers, with their layer, in the order of the layers.
  std::vector<std::pair<int32_t, const TElement*>> fMembers;
  // The layers each element's subtree holds something of, in rising order.
  std::unordered_map<const TElement*, std::vector<int32_t>> fMarks;
  // The parents and flows holding a marked element or block, which the walks enter.
  std::unordered_set<const TElement*> fMarkedParents;
  std::unordered_set<const TFlow*> fMarkedFlows;
  std::vector<TEntry<THtLineBlock>> fBlockEntries;
  std::vector<TEntry<TElement>> fChildEntries;
  TRuns<THtLineBlock> fBlocks;
  TRuns<TElement> fChildren;
};

}  // namespace vexo
