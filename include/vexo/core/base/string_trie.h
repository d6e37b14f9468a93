// THtStringTrie: a map from strings to objects with a look-up cost of two array steps per code
// unit and no string comparison.
//
// Every code unit c of a key takes two steps: to Items[c >> 8], then to Items[c & 0xFF]. Keys are
// compared exactly, code unit by code unit.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "vexo/core/export.h"
#include "vexo/rtl/object.h"
#include "vexo/rtl/types.h"

namespace vexo {

class VEXO_CORE_API THtStringTrieItem : public rtl::TObject {
 public:
  using TChildren = std::array<std::unique_ptr<THtStringTrieItem>, 256>;

  explicit THtStringTrieItem(bool AOwnsObjects) : fOwnsObjects(AOwnsObjects) {}
  // Frees the value when owned, and the whole subtree without recursing per level: keys come
  // from documents and may be arbitrarily long.
  ~THtStringTrieItem() override;

  bool fOwnsObjects;                 // whether this node frees Value
  rtl::TObject* Value = nullptr;     // the object of the key that ends here
  std::unique_ptr<TChildren> Items;  // absent in a leaf
};

class VEXO_CORE_API THtStringTrie : public rtl::TObject {
 public:
  explicit THtStringTrie(bool AOwnsObjects);

  // Stores Value under Key (the root for an empty key). An earlier value there is freed when its
  // node owns it; the node then owns Value when the trie owns values.
  void Add(const String& Key, rtl::TObject* Value);
  // False for an empty or absent key and for a key stored with no value; Value is written only
  // when the key's node exists.
  bool Find(const String& Key, rtl::TObject*& Value) const;
  bool ContainsKey(const String& Key) const;
  // Looks up the Len units at p; Len 0 yields the root's value.
  bool FindPChar(const Char* p, int32_t Len, rtl::TObject*& Value) const;
  // Makes this trie a structural copy of Source whose nodes refer to Source's values without
  // owning them. The root is replaced only when it has children.
  void Assign(const THtStringTrie& Source);

  // Whether values added from now on are owned.
  bool OwnsObjects() const { return fOwnsObjects; }
  void SetOwnsObjects(bool Value) { fOwnsObjects = Value; }

  std::unique_ptr<THtStringTrieItem> Root;

 protected:
  bool fOwnsObjects;

 private:
  const THtStringTrieItem* Walk(const Char* p, int32_t Len) const;
};

}  // namespace vexo
