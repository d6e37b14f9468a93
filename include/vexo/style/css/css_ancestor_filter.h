// The ancestor filter of a style pass: which tags, ids and classes the ancestors of the element
// being styled may have, so that a descendant or child selector whose left part names one that
// none of them has fails without walking up.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "vexo/core/export.h"
#include "vexo/core/tree/forward.h"
#include "vexo/style/css/forward.h"

namespace vexo {

// A counting Bloom filter over the ancestors of one element: a hash it lacks belongs to none of
// them; a hash it holds may still be a false positive, and the match then walks as without it.
// A pass that walks the tree in document order calls MoveTo for each element before matching it;
// the tree must not change in between.
class VEXO_CORE_API TCSSAncestorFilter {
 public:
  TCSSAncestorFilter();

  // Makes the filter hold the ancestors of E: in document order it drops the ancestors the walk
  // left and adds at most E's parent; anywhere else it starts again from the root.
  void MoveTo(const THtNode& E);
  // False when S (a rightmost compound) cannot match E, because a compound that only an ancestor
  // of E can match names a tag, id or class that no ancestor has. True, as without a filter, when
  // the filter was not moved to E.
  bool MayMatch(const THtNode& E, const TCSSSelector& S) const;

  // The hashes that S's ancestors must all hold: the tag, id and classes of every compound to the
  // left of a descendant or child combinator. Kept on the selector (AncestorHashes).
  static std::vector<uint32_t> RequiredHashes(const TCSSSelector& S);

 private:
  static constexpr uint32_t kBits = 12;

  void Push(const THtNode& Node);
  void Pop();
  void Count(uint32_t Hash, int32_t Delta);
  bool Holds(uint32_t Hash) const;

  std::vector<const THtNode*> fChain;  // root first; fChain.back() is the parent of the element
  std::vector<uint32_t> fHashes;       // the hashes each chain node added, in chain order
  std::vector<size_t> fHashStarts;     // where each chain node's hashes begin in fHashes
  std::array<uint32_t, size_t{1} << kBits> fCounts{};
};

}  // namespace vexo
