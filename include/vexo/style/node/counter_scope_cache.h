// TCounterScopeCache: where the counters in scope sit, remembered over one style pass.
#pragma once

#include <unordered_map>
#include <vector>

#include "vexo/core/export.h"
#include "vexo/rtl/types.h"

namespace vexo {

class THtNode;
class TStyledHTMLNode;

// Scope order runs from a node to its preceding siblings, nearest first, then to its parent and
// on from there. While a cache is alive it remembers, for each node a lookup passed, the nearest
// holder of a counter before that node in scope order, so that N elements counting on one holder
// take N steps to style, not N times their depth or their preceding siblings. The cache made last
// on a thread serves TStyledHTMLNode::CountersInScope; a node's counters changing makes the alive
// caches forget that name, and a node freed makes them forget all (its address may come back).
class VEXO_CORE_API TCounterScopeCache {
 public:
  TCounterScopeCache();
  ~TCounterScopeCache();
  TCounterScopeCache(const TCounterScopeCache&) = delete;
  TCounterScopeCache& operator=(const TCounterScopeCache&) = delete;

  // The cache serving this thread; null when none is alive.
  static TCounterScopeCache* Active();
  // Some node started or dropped its counter Name.
  static void CounterChanged(const String& Name);
  // Some styled node is being freed.
  static void NodeFreed();

  // The holder of the innermost counter Name in scope at Node: Node itself or the nearest holder
  // before it in scope order; null when none.
  TStyledHTMLNode* InnermostHolder(THtNode& Node, const String& Name);
  // The holder of the next counter Name outwards from Holder's: the rest of Holder's siblings
  // are passed over, for one level holds one counter of a name in scope.
  TStyledHTMLNode* OuterHolder(const TStyledHTMLNode& Holder, const String& Name);

 private:
  TStyledHTMLNode* HolderBefore(THtNode& Node, const String& Name);

  using THolders = std::unordered_map<const THtNode*, TStyledHTMLNode*>;
  std::unordered_map<String, THolders> fHolders;
  // The nodes the current lookup passed, which all share its answer.
  std::vector<const THtNode*> fPassed;
  TCounterScopeCache* fOuter;
};

}  // namespace vexo
