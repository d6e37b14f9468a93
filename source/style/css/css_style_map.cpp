/*
 * Files selectors under string keys or pseudo-classes and finds them again for the cascade and for
 * removal. Each bucket pairs its selectors with a parallel list of creation indexes, because a
 * selector shared by two sheets may have a different index in each. String keys live in the
 * inherited dictionary and pseudo-classes in PseudoMap, and MutableBuckets joins both for the
 * walks that need everything.
 */
#include "vexo/style/css/css_style_map.h"

#include <algorithm>
#include <functional>

#include "core/base/string_hashes.h"

namespace vexo {

namespace {

constexpr int32_t kStyleMapCapacity = 15;

void StyleMapAddOnce(rtl::TStringList& L, const String& Name) {
  if (!Name.empty() && L.IndexOf(Name) < 0) L.Add(Name);
}

// Every compound of the chain and of its negations.
void StyleMapEachCompound(const TCSSSelector& S, const std::function<void(const TCSSSelector&)>& Visit) {
  for (const TCSSSelector* c = &S; c; c = c->Parent.get()) {
    Visit(*c);
    // Negations count too, so GetAllClasses reports "a" for "p:not(.a)".
    for (const auto& negation : c->SNot)
      StyleMapEachCompound(*negation, Visit);
  }
}

void StyleMapCollect(const std::vector<const TCSSSelectorBucket*>& Buckets,
                     const std::function<void(const TCSSSelector&)>& Visit) {
  for (const TCSSSelectorBucket* bucket : Buckets)
    for (int32_t i = 0; i < bucket->Count(); ++i)
      StyleMapEachCompound(*bucket->GetSelector(i), Visit);
}

}  // namespace

void TCSSSelectorBucket::AddEntry(TCSSSelector* S, int32_t CreationIndex) {
  AddSelector(S);
  fCreationIndexes.push_back(CreationIndex);
}

void TCSSSelectorBucket::RemoveSection(const TCSSSection* SC) {
  // Backwards, so that deleting entry i shifts only entries already checked. Both lists must lose
  // the same position, or later selectors would take their neighbour's index.
  for (int32_t i = Count() - 1; i >= 0; --i) {
    if (GetSelector(i)->Section != SC) continue;
    Delete(i);
    fCreationIndexes.erase(fCreationIndexes.begin() + i);
  }
}

TCSSStyleMap::TCSSStyleMap(bool APseudo)
    : THtObjectDictionary(kStyleMapCapacity, true, HtClassFieldOffset(&TCSSSelectors::Key), RSHash),
      IsPseudo(APseudo) {}

TCSSSelectorBucket* TCSSStyleMap::Bucket(const String& Key) {
  auto* bucket = static_cast<TCSSSelectorBucket*>(Get(Key));
  if (!bucket) {
    bucket = new TCSSSelectorBucket();
    // The key is set before AddObject because the dictionary reads it from the object, at the
    // offset given to the constructor.
    bucket->Key = Key;
    AddObject(bucket);
  }
  return bucket;
}

void TCSSStyleMap::AddSelector(const String& Key, TCSSSelector* S, int32_t CreationIndex,
                               const TCSSStyleSheet* DistinctOwner) {
  TCSSSelectorBucket* bucket = Bucket(Key);
  // With a DistinctOwner, DistinctAdd may settle the selector itself; its true result means that
  // no entry is added.
  if (DistinctOwner && bucket->DistinctAdd(S, DistinctOwner)) return;
  bucket->AddEntry(S, CreationIndex);
}

void TCSSStyleMap::AddPseudoSelector(TCSSPseudoClass Pseudo, TCSSSelector* S, int32_t CreationIndex) {
  auto found =
      std::find_if(PseudoMap.begin(), PseudoMap.end(), [&](const auto& pair) { return pair.pc == Pseudo; });
  if (found == PseudoMap.end()) {
    PseudoMap.push_back({Pseudo, std::make_unique<TCSSSelectorBucket>()});
    // push_back may move the vector's storage, so the iterator is taken anew.
    found = PseudoMap.end() - 1;
  }
  found->SL->AddEntry(S, CreationIndex);
  // Gathers all pseudo-classes of the selector, not only the key. RemoveSection does not shrink
  // the set, so it may name more than the buckets hold; GetElementSelectors uses it only to leave
  // early.
  PseudoSet += S->Pseudo;
}

const TCSSSelectorBucket* TCSSStyleMap::FindList(const String& Key) const {
  return static_cast<const TCSSSelectorBucket*>(Get(Key));
}

const TCSSSelectorBucket* TCSSStyleMap::FindHashed(int32_t Hash, std::u16string_view Key) const {
  return static_cast<const TCSSSelectorBucket*>(GetHashed(Hash, Key));
}

const TCSSSelectorBucket* TCSSStyleMap::FindPseudo(TCSSPseudoClass Pseudo) const {
  for (const TCSSPseudoBucket& pair : PseudoMap)
    if (pair.pc == Pseudo) return pair.SL.get();
  return nullptr;
}

std::vector<TCSSSelectorBucket*> TCSSStyleMap::MutableBuckets() {
  std::vector<TCSSSelectorBucket*> buckets;
  for (TCSSPseudoBucket& pair : PseudoMap)
    buckets.push_back(pair.SL.get());
  int32_t slot = 0;
  while (rtl::TObject* bucket = GetNext(slot))
    buckets.push_back(static_cast<TCSSSelectorBucket*>(bucket));
  return buckets;
}

std::vector<const TCSSSelectorBucket*> TCSSStyleMap::Buckets() const {
  auto buckets = const_cast<TCSSStyleMap*>(this)->MutableBuckets();
  return {buckets.begin(), buckets.end()};
}

void TCSSStyleMap::RemoveSection(const TCSSSection* SC) {
  for (TCSSSelectorBucket* bucket : MutableBuckets())
    bucket->RemoveSection(SC);
}

void TCSSStyleMap::Clear() {
  THtObjectDictionary::Clear(kStyleMapCapacity);
  PseudoMap.clear();
  PseudoSet = {};
}

int32_t TCSSStyleMap::Count() const {
  // A pseudo map keeps its entries outside the dictionary, so the inherited count would miss them.
  return IsPseudo ? static_cast<int32_t>(PseudoMap.size()) : THtObjectDictionary::Count();
}

void TCSSStyleMap::GetAllClasses(rtl::TStringList& L) const {
  StyleMapCollect(Buckets(), [&](const TCSSSelector& c) {
    for (const TCSSClassRec& rec : c.Classes)
      StyleMapAddOnce(L, rec.s);
  });
}

void TCSSStyleMap::GetAllIds(rtl::TStringList& L) const {
  StyleMapCollect(Buckets(), [&](const TCSSSelector& c) { StyleMapAddOnce(L, c.ID); });
}

}  // namespace vexo
