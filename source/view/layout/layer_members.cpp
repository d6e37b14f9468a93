/*
 * Builds and answers a per-layer index over a laid-out element tree. The constructor's steps each
 * feed the next: the tree is numbered, its elements are grouped by z-index, the groups are marked
 * upward through parents and flow owners, and the marks are turned into entries that are sorted
 * into runs. Lookups take one of two paths: above a layer's root the answer comes from tree order
 * and the remembered entry blocks, elsewhere from the runs. Both hand out spans into the index's
 * own storage, so the index must outlive them. A later addition reuses the marking and entering
 * steps for one layer and appends its runs behind those already there.
 */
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

// Mixing in the layer keeps one owner's keys for different layers apart, as the same parent or
// flow often appears under several of them.
size_t TLayerMembers::TKeyHash::operator()(const TKey& K) const {
  return std::hash<const void*>()(K.Owner) * 31 + std::hash<int32_t>()(K.Layer);
}

template <class T>
std::span<T* const> TLayerMembers::TRuns<T>::Find(int32_t Layer, const void* Owner) const {
  const auto found = Ranges.find({Layer, Owner});
  // A missing key is an ordinary answer: nothing of that layer lies below the owner, and the walk
  // gets an empty span.
  if (found == Ranges.end()) return {};
  return std::span<T* const>(Items).subspan(found->second.first, found->second.second - found->second.first);
}

template <class T>
void TLayerMembers::TRuns<T>::Fill(std::vector<TEntry<T>>& Entries) {
  // Sorting by the owner's address serves just to bring equal owners together; Place then gives
  // the order inside each run.
  std::ranges::sort(Entries, {}, [](const TEntry<T>& E) {
    return std::make_tuple(E.Layer, reinterpret_cast<uintptr_t>(E.Owner), E.Place);
  });
  // Entries added to a built index follow the items there already.
  const size_t base = Items.size();
  // Growing Items may move its storage, so a span obtained before a Fill must not be used after
  // it.
  Items.reserve(base + Entries.size());
  for (size_t first = 0; first < Entries.size();) {
    const TKey key{Entries[first].Layer, Entries[first].Owner};
    size_t end = first;
    for (; end < Entries.size() && Entries[end].Layer == key.Layer && Entries[end].Owner == key.Owner; ++end)
      Items.push_back(Entries[end].Item);
    // Items grows in step with the entries, so an entry's index plus base is its item's index.
    // With base 10 and runs of three and two entries, the ranges are 10 to 13 and 13 to 15, ends
    // excluded. An existing key would keep its old range, which is why a layer may be added only
    // while it holds nothing.
    Ranges.emplace(key, std::pair<size_t, size_t>{base + first, base + end});
    first = end;
  }
  // Emptied so that the next batch doesn't file these entries a second time.
  Entries = {};
}

TLayerMembers::TLayerMembers(const TElement& Root) {
  NumberTree(Root);
  FindMembers();
  MarkLayers();
  EnterChildren(kEveryLayer);
  EnterBlocks(kEveryLayer);
  fBlocks.Fill(fBlockEntries);
  fChildren.Fill(fChildEntries);
}

bool TLayerMembers::Indexes(int32_t Z) const {
  return Z != fWholeLayer;
}

// The tree in order, without recursion, with the boxes generated beside it: an element's subtree
// is the run of the Size elements from its own place. The walks that read the index go on to
// paint the elements it hands out.
void TLayerMembers::NumberTree(const TElement& Root) {
  std::vector<std::pair<TElement*, int32_t>> pending{{const_cast<TElement*>(&Root), -1}};
  std::vector<int32_t> parents;
  while (!pending.empty()) {
    const auto [E, parent] = pending.back();
    pending.pop_back();
    const auto order = static_cast<int32_t>(fTree.size());
    fTree.push_back(E);
    parents.push_back(parent);
    fPlaces.emplace(E, TPlace{order, 1});
    // Pushed last to first, so the stack yields the first child first and the children's orders
    // rise with their index, which the binary search in ChildToward depends on. Generated boxes
    // are pushed afterwards and so are numbered before the children.
    for (int32_t i = E->Count() - 1; i >= 0; --i)
      pending.emplace_back(E->E_(i), order);
    ForGeneratedBoxes(*E, [&pending, order](const TElement& Generated) {
      pending.emplace_back(const_cast<TElement*>(&Generated), order);
    });
  }
  // A parent precedes its descendants in the order, so going backwards each size is complete
  // before it is added to the parent's. For a root with children A and C, and B inside A, the
  // orders are 0, A 1, B 2, C 3; B makes A 2, and C and A bring the root to 4. The root, at 0, has
  // no parent to add to.
  for (auto i = static_cast<int32_t>(fTree.size()) - 1; i > 0; --i)
    fPlaces[fTree[parents[i]]].Size += fPlaces[fTree[i]].Size;
}

// The members of the layer that holds the most are left out.
void TLayerMembers::FindMembers() {
  for (const TElement* E : fTree)
    fMembers.emplace_back(StyleOf(*E).ZIndex, E);
  // The sort has to be stable: within one layer the members stay in tree order, and FindRoot takes
  // the front and back as the first and last in the tree.
  std::ranges::stable_sort(fMembers, {}, &std::pair<int32_t, const TElement*>::first);
  auto largestFirst = fMembers.begin(), largestEnd = fMembers.begin();
  for (auto first = fMembers.begin(); first != fMembers.end();) {
    const int32_t layer = first->first;
    const auto end = std::find_if(first, fMembers.end(), [layer](const auto& M) { return M.first != layer; });
    // On a tie the lower z-index stays the whole layer: with 2 elements on layer -1, 5 on 0 and 5
    // on 3, layer 0 is the one left out.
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
  const std::span<const std::pair<int32_t, const TElement*>> members(fMembers);
  for (size_t first = 0; first < members.size();) {
    const int32_t layer = members[first].first;
    size_t end = first;
    while (end < members.size() && members[end].first == layer)
      ++end;
    const auto group = members.subspan(first, end - first);
    const TElement* root = FindRoot(group);
    // The root must be known before the group is marked, since it is where marking stops.
    if (root) fRoots.emplace(layer, root);
    for (const auto& member : group)
      Mark(layer, *member.second, root);
    first = end;
  }
}

const TElement* TLayerMembers::FindRoot(std::span<const std::pair<int32_t, const TElement*>> Members) {
  // If the first member has order 4 and size 6, its subtree covers 4 to 9. A last member at 8 puts
  // those between inside too; one at 10 means there is no common root here. The tree's own root is
  // refused, as starting there would skip nothing.
  const TElement& first = *Members.front().second;
  // In tree order, the last member lies in the first one's subtree when every member does.
  if (!first.Parent() || !Below(*Members.back().second, first) || !EnteredThroughOneBlock(first) ||
      !MarksStayBelow(Members, first))
    return nullptr;
  return &first;
}

bool TLayerMembers::Below(const TElement& E, const TElement& Top) const {
  const auto place = fPlaces.find(&E), top = fPlaces.find(&Top);
  // A subtree is a contiguous run of orders, so two comparisons replace a climb through the
  // parents. An element counts as below itself, and one that was never numbered is below nothing.
  return place != fPlaces.end() && top != fPlaces.end() && top->second.Order <= place->second.Order &&
         place->second.Order < top->second.Order + top->second.Size;
}

TElement* TLayerMembers::ChildToward(const TElement& E, const TElement& Target) const {
  const int32_t target = fPlaces.at(&Target).Order;
  int32_t low = 0, high = E.Count();
  // Narrows to the last child whose order is not past the target's. With children at 5, 9 and 14
  // and target 11, low moves to 1 and high to 2, giving the child at 9.
  while (high - low > 1) {
    const int32_t middle = (low + high) / 2;
    (fPlaces.at(E.E_(middle)).Order <= target ? low : high) = middle;
  }
  if (high == 0) return nullptr;
  TElement* child = E.E_(low);
  // The search always ends on some child, even when the target is E itself, a generated box of E
  // or something outside E, so the subtree test decides.
  return Below(Target, *child) ? child : nullptr;
}

// The answers are remembered: the elements above one root are those above the roots nested in it.
bool TLayerMembers::EnteredThroughOneBlock(const TElement& E) {
  std::vector<const TElement*> chain;
  bool entered = true;
  for (const TElement* at = &E; at->Parent(); at = at->Parent()) {
    if (const auto known = fEntered.find(at); known != fEntered.end()) {
      entered = known->second;
      break;
    }
    chain.push_back(at);
  }
  // Runs from the top down, because an element is entered this way only if the ones above it are;
  // one failure carries to the rest of the chain.
  for (auto at = chain.rbegin(); at != chain.rend(); ++at) {
    const TElement& element = **at;
    const TElement& parent = *element.Parent();
    THtLineBlock* block = element.LineBlocks.Count() == 1 ? element.LineBlocks.GetBlock(0) : nullptr;
    // The place is checked before ChildToward, which looks it up with at() and would throw without
    // one. Finding the element again through its parent ensures that Children can later answer the
    // same step from tree order.
    entered = entered && block && !AsTextElement(&element) && block->Flow() &&
              block->Flow() == parent.SelfFlow.get() && block->Flow()->Owner == &parent &&
              fPlaces.contains(&element) && ChildToward(parent, element) == &element;
    fEntered.emplace(&element, entered);
    if (entered) fEntryBlocks.emplace(&element, block);
  }
  return entered;
}

// Follows the same links as Mark, flow owners and parents, before anything is marked. If one of
// them leads outside Top, a walk started at Top could miss that path, so the layer gets no root.
bool TLayerMembers::MarksStayBelow(std::span<const std::pair<int32_t, const TElement*>> Members,
                                   const TElement& Top) const {
  std::unordered_set<const TElement*> seen;
  std::vector<const TElement*> pending;
  for (const auto& member : Members)
    pending.push_back(member.second);
  while (!pending.empty()) {
    const TElement& E = *pending.back();
    pending.pop_back();
    if (&E == &Top || !seen.insert(&E).second) continue;
    for (int32_t i = 0; i < E.LineBlocks.Count(); ++i)
      if (const TFlow* flow = E.LineBlocks.GetBlock(i)->Flow()) {
        if (!flow->Owner || !Below(*flow->Owner, Top)) return false;
        pending.push_back(flow->Owner);
      }
    const TElement* parent = E.Parent();
    if (!parent || !Below(*parent, Top)) return false;
    pending.push_back(parent);
  }
  return true;
}

const TElement* TLayerMembers::Root(int32_t Z) const {
  const auto found = fRoots.find(Z);
  return found != fRoots.end() ? found->second : nullptr;
}

const TElement* TLayerMembers::RootBelow(int32_t Z, const TElement& E) const {
  const TElement* root = Root(Z);
  // The root itself is excluded: from there down the indexed runs answer.
  return root && root != &E && Below(*root, E) ? root : nullptr;
}

// The member and every element whose walk leads to it: the owners of the flows holding its
// blocks, and its ancestors up to the root, or up to Top.
void TLayerMembers::Mark(int32_t Layer, const TElement& Member, const TElement* Top) {
  std::vector<const TElement*> pending{&Member};
  while (!pending.empty()) {
    const TElement& E = *pending.back();
    pending.pop_back();
    std::vector<int32_t>& layers = fMarks[&E];
    // Looking at the last layer is enough, because one layer's marks are finished before another's
    // begin. Members sharing ancestors therefore climb the shared part once.
    if (!layers.empty() && layers.back() == Layer) continue;
    layers.push_back(Layer);
    // Top is marked but not its parent or flows, so a rooted layer adds nothing for the path above
    // it.
    if (&E == Top) continue;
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
  // Above the root the flow yields at most one block. The owner may have other flows than the one
  // the root is entered through, and those yield nothing.
  if (const TElement* root = Flow.Owner ? RootBelow(Z, *Flow.Owner) : nullptr) {
    const auto entry = fEntryBlocks.find(ChildToward(*Flow.Owner, *root));
    return entry != fEntryBlocks.end() && entry->second->Flow() == &Flow
               ? std::span<THtLineBlock* const>(&entry->second, 1)
               : std::span<THtLineBlock* const>();
  }
  return fBlocks.Find(Z, &Flow);
}

std::span<TElement* const> TLayerMembers::Children(int32_t Z, const TElement& E) const {
  if (const TElement* root = RootBelow(Z, E)) {
    const TElement* child = ChildToward(E, *root);
    if (!child) return {};
    // An element's order is also its index in fTree, so the slot there serves as a one-element
    // span without storing a list.
    return std::span<TElement* const>(&fTree[fPlaces.at(child).Order], 1);
  }
  return fChildren.Find(Z, &E);
}

bool TLayerMembers::HoldsLayer(int32_t Layer) const {
  const auto holds = [Layer](const auto& Ranges) {
    return std::ranges::any_of(Ranges, [Layer](const auto& Run) { return Run.first.Layer == Layer; });
  };
  // The roots are asked separately: a rooted layer with a single member marks no parent or flow
  // and may have no run in either table.
  return Layer == fWholeLayer || fRoots.contains(Layer) || holds(fBlocks.Ranges) || holds(fChildren.Ranges);
}

bool TLayerMembers::Files(const TElement& E, int32_t Layer) const {
  const TElement* parent = E.Parent();
  if (!parent) return false;
  const std::span<TElement* const> filed = Children(Layer, *parent);
  return std::ranges::find(filed, &E) != filed.end();
}

bool TLayerMembers::AddSubtreeToEmptyLayer(const TElement& E, int32_t Z) {
  // Has to come before the test for an empty layer: after a box has been added, a box below it
  // finds the layer occupied, yet is already filed.
  if (Files(E, Z)) return true;
  if (HoldsLayer(Z)) return false;
  // Marked without a Top, so the marks climb to the tree's root and the new layer is walked from
  // there through the runs.
  ForSubtree(E, [this, Z](const TElement& Member) { Mark(Z, Member); });
  const auto onlyZ = [Z](int32_t Layer) { return Layer == Z; };
  // The marked parents and flows still include those of earlier layers, so the filter keeps their
  // existing entries from being entered again.
  EnterChildren(onlyZ);
  EnterBlocks(onlyZ);
  fBlocks.Fill(fBlockEntries);
  fChildren.Fill(fChildEntries);
  return true;
}

}  // namespace vexo
