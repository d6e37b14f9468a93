// Which parts of the tree each painting layer reaches: for every layer, the elements whose subtree
// holds something of it, the children a walk of that layer enters and the blocks of each flow it
// visits. Made once, it lets every layer's paint and hit walk skip what holds nothing of the
// layer, so that many layers cost no more than one walk of the tree in all.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

#include "vexo/view/element/forward.h"
#include "vexo/view/layout/forward.h"

namespace vexo {

class TLayerMembers {
 public:
  // Indexes the tree of Root as it is laid out and styled now; valid while neither changes.
  explicit TLayerMembers(const TElement& Root);

  // The blocks of Flow whose element's subtree holds something of layer Z, in chain order.
  std::span<THtLineBlock* const> Blocks(int32_t Z, const TFlow& Flow) const;
  // The children of E whose subtree holds something of layer Z, in tree order.
  std::span<TElement* const> Children(int32_t Z, const TElement& E) const;
  // The place of B in its flow's chain; -1 for a block of no indexed flow.
  int32_t PlaceInChain(const THtLineBlock& B) const;
  // Files E and everything below it under layer Z, which must hold nothing yet: a box that moved
  // into a layer of its own keeps the rest of the index. True too when E is filed under Z already
  // (it lies below a box added so); false, changing nothing, when Z holds something else or E was
  // not indexed.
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

  // A block of an element, where it stands in its flow's chain and the slot of the flow's owner
  // (-1 when the owner is no element met).
  struct TPlacedBlock {
    THtLineBlock* Block;
    int32_t Place;
    int32_t OwnerSlot;
  };

  void IndexTree(const TElement& Root);
  void IndexFlows();
  void IndexLinks();
  int32_t Slot(const TElement& E);
  int32_t FoundSlot(const TElement* E) const;
  void MarkLayers();
  void Mark(int32_t Layer, int32_t Slot, int32_t Stamp);
  bool HoldsLayer(int32_t Layer) const;
  bool Files(const TElement& E, int32_t Layer) const;
  // Whether the slot is Ancestor's or lies below it.
  bool Within(int32_t Slot, int32_t Ancestor) const;

  // Every element met, by slot: the tree's in tree order first, then those met only in a chain
  // (generated boxes); the blocks of each in the flows that hold them, and the slot of each
  // parent (-1 for the root and a parent not met). Marking then climbs by slots alone.
  std::unordered_map<const TElement*, int32_t> fSlots;
  std::vector<const TElement*> fElements;
  std::vector<std::vector<TPlacedBlock>> fElementBlocks;
  std::vector<int32_t> fParentSlots;
  size_t fTreeElements = 0;
  std::vector<const TFlow*> fFlows;
  std::unordered_map<const THtLineBlock*, int32_t> fChainPlace;
  // The last layer (by its stamp) each slot was marked for, and the stamp given last.
  std::vector<int32_t> fMarked;
  int32_t fStamp = -1;
  std::vector<int32_t> fPending;
  std::vector<TEntry<THtLineBlock>> fBlockEntries;
  std::vector<TEntry<TElement>> fChildEntries;
  TRuns<THtLineBlock> fBlocks;
  TRuns<TElement> fChildren;
};

}  // namespace vexo
