#include "view/layout/layer_members.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <tuple>
#include <unordered_set>

#include "vexo/view/element/element.h"
#include "vexo/view/layout/flow.h"
#include "vexo/view/layout/line_block.h"
#include "view/layout/layout_elements.h"

namespace vexo {

size_t TLayerMembers::TKeyHash::operator()(const TKey& K) const {
  return std::hash<const void*>()(K.Owner) * 31 + std::hash<int32_t>()(K.Layer);
}

template <class T>
std::span<T* const> TLayerMembers::TRuns<T>::Find(int32_t Layer, const void* Owner) const {
  const auto found = Ranges.find({Layer, Owner});
  if (found == Ranges.end()) return {};
  return std::span<T* const>(Items).subspan(found->second.first, found->second.second - found->second.first);
}

template <class T>
void TLayerMembers::TRuns<T>::Fill(std::vector<TEntry<T>>& Entries) {
  std::ranges::sort(Entries, {}, [](const TEntry<T>& E) {
    return std::make_tuple(E.Layer, reinterpret_cast<uintptr_t>(E.Owner), E.Place);
  });
  Items.reserve(Items.size() + Entries.size());
  for (size_t first = 0; first < Entries.size();) {
    const TKey key{Entries[first].Layer, Entries[first].Owner};
    const size_t start = Items.size();
    size_t end = first;
    for (; end < Entries.size() && Entries[end].Layer == key.Layer && Entries[end].Owner == key.Owner; ++end)
      Items.push_back(Entries[end].Item);
    Ranges.emplace(key, std::pair<size_t, size_t>{start, Items.size()});
    first = end;
  }
  Entries = {};
}

TLayerMembers::TLayerMembers(const TElement& Root) {
  IndexTree(Root);
  IndexFlows();
  IndexLinks();
  MarkLayers();
  fBlocks.Fill(fBlockEntries);
  fChildren.Fill(fChildEntries);
}

int32_t TLayerMembers::Slot(const TElement& E) {
  const auto [at, added] = fSlots.emplace(&E, static_cast<int32_t>(fElements.size()));
  if (added) {
    fElements.push_back(&E);
    fElementBlocks.emplace_back();
    if (const TFlow* flow = E.SelfFlow.get()) fFlows.push_back(flow);
  }
  return at->second;
}

int32_t TLayerMembers::FoundSlot(const TElement* E) const {
  const auto found = E ? fSlots.find(E) : fSlots.end();
  return found == fSlots.end() ? -1 : found->second;
}

// The tree in order, without recursion.
void TLayerMembers::IndexTree(const TElement& Root) {
  std::vector<std::pair<const TElement*, int32_t>> path{{&Root, 0}};
  Slot(Root);
  while (!path.empty()) {
    auto& [parent, next] = path.back();
    if (next >= parent->Count()) {
      path.pop_back();
      continue;
    }
    const TElement* child = parent->E_(next++);
    Slot(*child);
    path.emplace_back(child, 0);
  }
  fTreeElements = fElements.size();
}

// The chain of every flow the elements own, and of the flows of elements met only in a chain.
void TLayerMembers::IndexFlows() {
  std::unordered_set<const TFlow*> seen(fFlows.begin(), fFlows.end());
  for (size_t i = 0; i < fFlows.size(); ++i) {
    int32_t place = 0;
    for (THtLineBlock* B = fFlows[i]->FirstBlock; B; B = B->NextBlock()) {
      fChainPlace.emplace(B, place);
      const size_t flows = fFlows.size();
      const int32_t slot = Slot(*B->E);
      if (fFlows.size() > flows && !seen.insert(fFlows.back()).second) fFlows.pop_back();
      if (B->Flow()) fElementBlocks[slot].push_back({B, place, -1});
      ++place;
    }
  }
}

// Once every element has its slot: the slots of parents and of flow owners.
void TLayerMembers::IndexLinks() {
  fParentSlots.resize(fElements.size());
  fParentSlots[0] = -1;
  for (size_t slot = 1; slot < fElements.size(); ++slot)
    fParentSlots[slot] = FoundSlot(fElements[slot]->Parent());
  for (std::vector<TPlacedBlock>& blocks : fElementBlocks)
    for (TPlacedBlock& placed : blocks)
      placed.OwnerSlot = FoundSlot(placed.Block->Flow()->Owner);
}

// Each element is a member of its own layer; the layers are marked one after another.
void TLayerMembers::MarkLayers() {
  std::vector<std::pair<int32_t, int32_t>> members;
  members.reserve(fElements.size());
  for (size_t slot = 0; slot < fElements.size(); ++slot)
    members.emplace_back(StyleOf(*fElements[slot]).ZIndex, static_cast<int32_t>(slot));
  std::ranges::sort(members);
  fMarked.assign(fElements.size(), -1);
  for (size_t i = 0; i < members.size(); ++i) {
    if (i == 0 || members[i].first != members[i - 1].first) ++fStamp;
    Mark(members[i].first, members[i].second, fStamp);
  }
}

// The member and every element whose walk leads to it: the owners of the flows holding its
// blocks, and its ancestors up to the root.
void TLayerMembers::Mark(int32_t Layer, int32_t Member, int32_t Stamp) {
  std::vector<int32_t>& pending = fPending;
  pending.assign(1, Member);
  while (!pending.empty()) {
    const int32_t slot = pending.back();
    pending.pop_back();
    if (fMarked[slot] == Stamp) continue;
    fMarked[slot] = Stamp;
    for (const TPlacedBlock& placed : fElementBlocks[slot]) {
      fBlockEntries.push_back({Layer, placed.Block->Flow(), placed.Place, placed.Block});
      if (placed.OwnerSlot >= 0) pending.push_back(placed.OwnerSlot);
    }
    const int32_t parent = fParentSlots[slot];
    if (parent < 0) continue;
    if (static_cast<size_t>(slot) < fTreeElements)
      fChildEntries.push_back({Layer, fElements[parent], slot, const_cast<TElement*>(fElements[slot])});
    pending.push_back(parent);
  }
}

std::span<THtLineBlock* const> TLayerMembers::Blocks(int32_t Z, const TFlow& Flow) const {
  return fBlocks.Find(Z, &Flow);
}

std::span<TElement* const> TLayerMembers::Children(int32_t Z, const TElement& E) const {
  return fChildren.Find(Z, &E);
}

bool TLayerMembers::HoldsLayer(int32_t Layer) const {
  const auto holds = [Layer](const auto& Ranges) {
    return std::ranges::any_of(Ranges, [Layer](const auto& Run) { return Run.first.Layer == Layer; });
  };
  return holds(fBlocks.Ranges) || holds(fChildren.Ranges);
}

bool TLayerMembers::Files(const TElement& E, int32_t Layer) const {
  const TElement* parent = E.Parent();
  if (!parent) return false;
  const std::span<TElement* const> filed = Children(Layer, *parent);
  return std::ranges::find(filed, &E) != filed.end();
}

bool TLayerMembers::Within(int32_t Slot, int32_t Ancestor) const {
  for (int32_t at = Slot; at >= 0; at = fParentSlots[at])
    if (at == Ancestor) return true;
  return false;
}

// The tree's slots run in tree order, so E's subtree is the run of slots after its own that lie
// below it; the generated boxes met only in chains are found by their parents.
bool TLayerMembers::AddSubtreeToEmptyLayer(const TElement& E, int32_t Z) {
  const int32_t top = FoundSlot(&E);
  if (top < 0 || static_cast<size_t>(top) >= fTreeElements) return false;
  if (Files(E, Z)) return true;
  if (HoldsLayer(Z)) return false;
  ++fStamp;
  auto slot = static_cast<size_t>(top);
  for (; slot < fTreeElements && Within(static_cast<int32_t>(slot), top); ++slot)
    Mark(Z, static_cast<int32_t>(slot), fStamp);
  for (slot = fTreeElements; slot < fElements.size(); ++slot)
    if (Within(static_cast<int32_t>(slot), top)) Mark(Z, static_cast<int32_t>(slot), fStamp);
  fBlocks.Fill(fBlockEntries);
  fChildren.Fill(fChildEntries);
  return true;
}

int32_t TLayerMembers::PlaceInChain(const THtLineBlock& B) const {
  const auto found = fChainPlace.find(&B);
  return found == fChainPlace.end() ? -1 : found->second;
}

}  // namespace vexo
