#include "view/layout/layer_members.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <ranges>
#include <tuple>

#include "vexo/view/element/element.h"
#include "vexo/view/layout/flow.h"
#include "vexo/view/layout/line_block.h"
#include "vexo/view/text/text_element.h"
#include "view/layout/layout_elements.h"

namespace vexo {
namespace {

// The elements that show in E's flows without being among its children: its generated boxes and
// the first letter of its text.
template <class Visit>
void ForGeneratedBoxes(const TElement& E, Visit&& visit) {
  for (const TStyledHTMLNode* node : {E.Before, E.After})
    if (const TElement* generated = AsElement(node)) visit(*generated);
  if (const auto* text = AsTextElement(&E))
    if (const TElement* letter = text->FirstLetter()) visit(*letter);
}

// Top and everything below it, generated boxes included, without recursion.
template <class Visit>
void ForSubtree(const TElement& Top, Visit&& visit) {
  std::vector<const TElement*> pending{&Top};
  while (!pending.empty()) {
    const TElement& E = *pending.back();
    pending.pop_back();
    visit(E);
    for (int32_t i = E.Count() - 1; i >= 0; --i)
      pending.push_back(E.E_(i));
    ForGeneratedBoxes(E, [&pending](const TElement& Generated) { pending.push_back(&Generated); });
  }
}

constexpr auto kEveryLayer = [](int32_t) { return true; };

}  // namespace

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
  // Entries added to a built index follow the items there already.
  const size_t base = Items.size();
  Items.reserve(base + Entries.size());
  for (size_t first = 0; first < Entries.size();) {
    const TKey key{Entries[first].Layer, Entries[first].Owner};
    size_t end = first;
    for (; end < Entries.size() && Entries[end].Layer == key.Layer && Entries[end].Owner == key.Owner; ++end)
      Items.push_back(Entries[end].Item);
    Ranges.emplace(key, std::pair<size_t, size_t>{base + first, base + end});
    first = end;
  }
  Entries = {};
}

TLayerMembers::TLayerMembers(const TElement& Root) {
  FindMembers(Root);
  MarkLayers();
  EnterChildren(kEveryLayer);
  EnterBlocks(kEveryLayer);
  fBlocks.Fill(fBlockEntries);
  fChildren.Fill(fChildEntries);
}

bool TLayerMembers::Indexes(int32_t Z) const {
  return Z != fWholeLayer;
}

// The tree without recursion, with the boxes generated beside it; the members of the layer that
// holds the most are left out.
void TLayerMembers::FindMembers(const TElement& Root) {
  ForSubtree(Root, [this](const TElement& E) { fMembers.emplace_back(StyleOf(E).ZIndex, &E); });
  std::ranges::stable_sort(fMembers, {}, &std::pair<int32_t, const TElement*>::first);
  auto largestFirst = fMembers.begin(), largestEnd = fMembers.begin();
  for (auto first = fMembers.begin(); first != fMembers.end();) {
    const int32_t layer = first->first;
    const auto end = std::find_if(first, fMembers.end(), [layer](const auto& M) { return M.first != layer; });
    if (end - first > largestEnd - largestFirst) {
      largestFirst = first;
      largestEnd = end;
    }
    first = end;
  }
  fWholeLayer = largestFirst->first;
  fMembers.erase(largestFirst, largestEnd);
}

// Each element is a member of its own layer; the layers are marked one after another.
void TLayerMembers::MarkLayers() {
  fMarks.reserve(fMembers.size() * 2);
  for (const auto& [layer, member] : fMembers)
    Mark(layer, *member);
}

// The member and every element whose walk leads to it: the owners of the flows holding its
// blocks, and its ancestors up to the root.
void TLayerMembers::Mark(int32_t Layer, const TElement& Member) {
  std::vector<const TElement*> pending{&Member};
  while (!pending.empty()) {
    const TElement& E = *pending.back();
    pending.pop_back();
    std::vector<int32_t>& layers = fMarks[&E];
    if (!layers.empty() && layers.back() == Layer) continue;
    layers.push_back(Layer);
    for (int32_t i = 0; i < E.LineBlocks.Count(); ++i)
      if (const TFlow* flow = E.LineBlocks.GetBlock(i)->Flow()) {
        fMarkedFlows.insert(flow);
        if (flow->Owner) pending.push_back(flow->Owner);
      }
    if (const TElement* parent = E.Parent()) {
      fMarkedParents.insert(parent);
      pending.push_back(parent);
    }
  }
}

// The children of every marked parent, in tree order, under each layer they are marked for.
template <class Keep>
void TLayerMembers::EnterChildren(Keep keep) {
  for (const TElement* parent : fMarkedParents)
    for (int32_t i = 0; i < parent->Count(); ++i) {
      TElement* child = parent->E_(i);
      if (const auto marked = fMarks.find(child); marked != fMarks.end())
        for (const int32_t layer : marked->second)
          if (keep(layer)) fChildEntries.push_back({layer, parent, i, child});
    }
}

// The blocks of every marked flow, in chain order, under each layer their element is marked for.
template <class Keep>
void TLayerMembers::EnterBlocks(Keep keep) {
  for (const TFlow* flow : fMarkedFlows) {
    int32_t place = 0;
    for (THtLineBlock* B = flow->FirstBlock; B; B = B->NextBlock(), ++place)
      if (const auto marked = fMarks.find(B->E); marked != fMarks.end())
        for (const int32_t layer : marked->second)
          if (keep(layer)) fBlockEntries.push_back({layer, flow, place, B});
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
  return Layer == fWholeLayer || holds(fBlocks.Ranges) || holds(fChildren.Ranges);
}

bool TLayerMembers::Files(const TElement& E, int32_t Layer) const {
  const TElement* parent = E.Parent();
  if (!parent) return false;
  const std::span<TElement* const> filed = Children(Layer, *parent);
  return std::ranges::find(filed, &E) != filed.end();
}

bool TLayerMembers::AddSubtreeToEmptyLayer(const TElement& E, int32_t Z) {
  if (Files(E, Z)) return true;
  if (HoldsLayer(Z)) return false;
  ForSubtree(E, [this, Z](const TElement& Member) { Mark(Z, Member); });
  const auto onlyZ = [Z](int32_t Layer) { return Layer == Z; };
  EnterChildren(onlyZ);
  EnterBlocks(onlyZ);
  fBlocks.Fill(fBlockEntries);
  fChildren.Fill(fChildEntries);
  return true;
}

}  // namespace vexo
