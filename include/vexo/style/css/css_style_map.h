// TCSSStyleMap: one selector index of a style sheet, keyed by id, class, tag or condition, or by
// pseudo-class.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "vexo/core/base/string_dictionaries.h"
#include "vexo/core/export.h"
#include "vexo/rtl/classes.h"
#include "vexo/rtl/types.h"
#include "vexo/style/css/css_enums.h"
#include "vexo/style/css/css_section.h"

namespace vexo {

// The selectors filed under one key. It owns none of them; each entry keeps the creation index the
// filing sheet gave it, so sheets that share a rule never write into each other's selectors.
class VEXO_CORE_API TCSSSelectorBucket : public TCSSSelectors {
 public:
  TCSSSelectorBucket() : TCSSSelectors(false) {}

  void AddEntry(TCSSSelector* S, int32_t CreationIndex);
  int32_t GetCreationIndex(int32_t Index) const { return fCreationIndexes[Index]; }
  // Takes out every selector of the rule.
  void RemoveSection(const TCSSSection* SC);

 private:
  std::vector<int32_t> fCreationIndexes;
};

struct TCSSPseudoBucket {
  TCSSPseudoClass pc;
  std::unique_ptr<TCSSSelectorBucket> SL;
};

// Keyed buckets are found by the RS hash of the key; the pseudo index (IsPseudo) keeps one bucket
// per key pseudo-class, searched linearly, and the union of the pseudo-classes of every selector
// filed in it. The map frees its buckets; the selectors belong to their rules.
class VEXO_CORE_API TCSSStyleMap : public THtObjectDictionary {
 public:
  explicit TCSSStyleMap(bool APseudo);

  // Files S under Key. With DistinctOwner a repeated universal rule of that sheet is merged into
  // the bucket's first rule instead (TCSSSelectors::DistinctAdd).
  void AddSelector(const String& Key, TCSSSelector* S, int32_t CreationIndex,
                   const TCSSStyleSheet* DistinctOwner = nullptr);
  // Files S in the pseudo index under Pseudo; every pseudo-class of S joins PseudoSet.
  void AddPseudoSelector(TCSSPseudoClass Pseudo, TCSSSelector* S, int32_t CreationIndex);
  const TCSSSelectorBucket* FindList(const String& Key) const;
  const TCSSSelectorBucket* FindHashed(int32_t Hash, std::u16string_view Key) const;
  const TCSSSelectorBucket* FindPseudo(TCSSPseudoClass Pseudo) const;
  // Takes the rule's selectors out of every bucket.
  void RemoveSection(const TCSSSection* SC);
  void Clear();
  // Buckets, or pairs of the pseudo index.
  int32_t Count() const;
  // Every bucket, in slot order (keyed) or filing order (pseudo).
  std::vector<const TCSSSelectorBucket*> Buckets() const;
  // Every class name (id) used by any compound of any filed selector or its negations, each once.
  void GetAllClasses(rtl::TStringList& L) const;
  void GetAllIds(rtl::TStringList& L) const;

  const bool IsPseudo;
  std::vector<TCSSPseudoBucket> PseudoMap;
  TCSSPseudo PseudoSet;

 private:
  TCSSSelectorBucket* Bucket(const String& Key);
  std::vector<TCSSSelectorBucket*> MutableBuckets();
};

}  // namespace vexo
