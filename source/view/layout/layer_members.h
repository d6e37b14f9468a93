// Which parts of the tree each painting layer reaches: for every layer but the one holding the most
// elements, the elements whose subtree holds something of it, the children a walk of that layer
// enters and the blocks of each flow it visits. The largest layer reaches nearly everywhere, so its
// walk enters everything; the others are indexed from their own members up, so that the index
// costs about as much as the paths to those members rather than a pass over every block. A layer
// whose members all lie below its first one, reached from the root through one block in each flow,
// is indexed up to that element only: its walk may start there, and the path above it is answered
// from the tree's order, so that boxes nested deep on layers of their own cost no more than the tree.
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
  // The element a walk of layer Z may start from: the layer's members all lie in its subtree, and a
  // walk from the root enters it through the one block of each element on the way. Null when the
  // layer's walk starts at the root.
  const TElement* Root(int32_t Z) const;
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

  // Where an element stands in the tree: its place in tree order and the size of its subtree.
  struct TPlace {
    int32_t Order;
    int32_t Size;
  };

  void NumberTree(const TElement& Root);
  void FindMembers();
  void MarkLayers();
  // Marks the member and what leads to it, up to Top (the root when null).
  void Mark(int32_t Layer, const TElement& Member, const TElement* Top = nullptr);
  // The first of the members, when it can be their layer's root.
  const TElement* FindRoot(std::span<const std::pair<int32_t, const TElement*>> Members);
  bool Below(const TElement& E, const TElement& Top) const;
  // Whether a walk from the root enters E through one block in each flow on the way.
  bool EnteredThroughOneBlock(const TElement& E);
  // Whether the marks of the members stay within Top's subtree.
  bool MarksStayBelow(std::span<const std::pair<int32_t, const TElement*>> Members,
                      const TElement& Top) const;
  // The child of E whose subtree holds Target; null when no child holds it.
  TElement* ChildToward(const TElement& E, const TElement& Target) const;
  // The layer's root when E lies above it, so that its walk from the root passes E.
  const TElement* RootBelow(int32_t Z, const TElement& E) const;
  // Enter what the walks of the layers Keep accepts reach.
  template <class Keep>
  void EnterChildren(Keep keep);
  template <class Keep>
  void EnterBlocks(Keep keep);
  bool HoldsLayer(int32_t Layer) const;
  bool Files(const TElement& E, int32_t Layer) const;

  // The layer walked whole.
  int32_t fWholeLayer = 0;
  // The tree in order, with generated boxes, and each element's place in it.
  std::vector<TElement*> fTree;
  std::unordered_map<const TElement*, TPlace> fPlaces;
  // The rooted layers, and the one block through which the walk enters each element above a root.
  std::unordered_map<int32_t, const TElement*> fRoots;
  std::unordered_map<const TElement*, THtLineBlock*> fEntryBlocks;
  std::unordered_map<const TElement*, bool> fEntered;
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
