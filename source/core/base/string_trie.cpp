#include "vexo/core/base/string_trie.h"

#include <utility>
#include <vector>

#include "vexo/rtl/exceptions.h"

namespace vexo {
namespace {

// The child at `index`, created (owning as given) when missing.
THtStringTrieItem& TrieChild(THtStringTrieItem& node, unsigned index, bool ownsObjects) {
  return rtl::AllocateOrRaise([&]() -> THtStringTrieItem& {
    if (!node.Items) node.Items = std::make_unique<THtStringTrieItem::TChildren>();
    std::unique_ptr<THtStringTrieItem>& slot = (*node.Items)[index];
    if (!slot) slot = std::make_unique<THtStringTrieItem>(ownsObjects);
    return *slot;
  });
}

const THtStringTrieItem* TrieStep(const THtStringTrieItem* node, unsigned index) {
  return node->Items ? (*node->Items)[index].get() : nullptr;
}

// Replaces a node's value; the one it owned is freed unless it is stored again.
void TrieStore(THtStringTrieItem& node, rtl::TObject* value, bool ownsObjects) {
  if (node.fOwnsObjects && node.Value != value) delete node.Value;
  node.Value = value;
  node.fOwnsObjects = ownsObjects;
}

}  // namespace

THtStringTrieItem::~THtStringTrieItem() {
  TrieStore(*this, nullptr, false);
  // Children waiting to be freed form a list linked through their emptied Value fields (a trie
  // node is an rtl::TObject too), so tearing down needs neither recursion nor memory.
  THtStringTrieItem* pending = nullptr;
  auto detachChildren = [&pending](THtStringTrieItem& node) {
    if (!node.Items) return;
    for (std::unique_ptr<THtStringTrieItem>& child : *node.Items) {
      if (!child) continue;
      TrieStore(*child, pending, false);
      pending = child.release();
    }
    node.Items.reset();
  };
  detachChildren(*this);
  while (pending != nullptr) {
    std::unique_ptr<THtStringTrieItem> node(pending);
    pending = static_cast<THtStringTrieItem*>(node->Value);
    node->Value = nullptr;
    detachChildren(*node);
  }
}

THtStringTrie::THtStringTrie(bool AOwnsObjects)
    : Root(std::make_unique<THtStringTrieItem>(AOwnsObjects)), fOwnsObjects(AOwnsObjects) {}

void THtStringTrie::Add(const String& Key, rtl::TObject* Value) {
  THtStringTrieItem* node = Root.get();
  for (const Char c : Key) {
    node = &TrieChild(*node, c >> 8, fOwnsObjects);
    node = &TrieChild(*node, c & 0xFF, fOwnsObjects);
  }
  TrieStore(*node, Value, fOwnsObjects);
}

const THtStringTrieItem* THtStringTrie::Walk(const Char* p, int32_t Len) const {
  const THtStringTrieItem* node = Root.get();
  for (int32_t i = 0; i < Len && node != nullptr; ++i) {
    node = TrieStep(node, p[i] >> 8);
    if (node != nullptr) node = TrieStep(node, p[i] & 0xFF);
  }
  return node;
}

bool THtStringTrie::Find(const String& Key, rtl::TObject*& Value) const {
  if (Key.empty()) return false;
  const THtStringTrieItem* node = Walk(Key.data(), static_cast<int32_t>(Key.size()));
  if (node == nullptr) return false;
  Value = node->Value;
  return Value != nullptr;
}

bool THtStringTrie::ContainsKey(const String& Key) const {
  rtl::TObject* value = nullptr;
  return Find(Key, value);
}

bool THtStringTrie::FindPChar(const Char* p, int32_t Len, rtl::TObject*& Value) const {
  const THtStringTrieItem* node = Walk(p, Len);
  if (node == nullptr) return false;
  Value = node->Value;
  return Value != nullptr;
}

void THtStringTrie::Assign(const THtStringTrie& Source) {
  if (&Source == this) return;
  if (Root->Items) Root = rtl::AllocateOrRaise([] { return std::make_unique<THtStringTrieItem>(false); });
  // Copied with an explicit stack of (source, copy) pairs: no recursion per code unit.
  rtl::AllocateOrRaise([&] {
    std::vector<std::pair<const THtStringTrieItem*, THtStringTrieItem*>> pending{
        {Source.Root.get(), Root.get()}};
    while (!pending.empty()) {
      const auto [from, to] = pending.back();
      pending.pop_back();
      // A copy never owns a shared value.
      TrieStore(*to, from->Value, from->Value == nullptr);
      if (!from->Items) continue;
      for (unsigned i = 0; i < from->Items->size(); ++i) {
        if ((*from->Items)[i]) pending.emplace_back((*from->Items)[i].get(), &TrieChild(*to, i, false));
      }
    }
  });
}

}  // namespace vexo
