/*
 * Finds the nearest styled node that holds a counter by walking back through preceding siblings,
 * then parents, and remembers the answer for the styled nodes passed. Live caches form a
 * per-thread stack linked through fOuter, so invalidation reaches each of them: a changed counter
 * drops the entries of its name, a freed node drops everything.
 */
#include "vexo/style/node/counter_scope_cache.h"

#include "vexo/style/node/styled_html_node.h"

namespace vexo {

namespace {

thread_local TCounterScopeCache* ActiveCache = nullptr;

// The next node in scope order: the preceding sibling, else the parent.
THtNode* ScopeStep(const THtNode& Node) {
  THtNode* parent = Node.Parent();
  if (!parent) return nullptr;
  const int32_t index = Node.NodeIndex();
  return index > 0 ? parent->GetNode(index - 1) : parent;
}

}  // namespace

TCounterScopeCache::TCounterScopeCache() : fOuter(ActiveCache) {
  ActiveCache = this;
}

TCounterScopeCache::~TCounterScopeCache() {
  // Correct only if caches are destroyed in reverse order of construction, on the thread that made
  // them.
  ActiveCache = fOuter;
}

TCounterScopeCache* TCounterScopeCache::Active() {
  return ActiveCache;
}

void TCounterScopeCache::CounterChanged(const String& Name) {
  for (TCounterScopeCache* cache = ActiveCache; cache; cache = cache->fOuter)
    cache->fHolders.erase(Name);
}

void TCounterScopeCache::NodeFreed() {
  for (TCounterScopeCache* cache = ActiveCache; cache; cache = cache->fOuter)
    cache->fHolders.clear();
}

TStyledHTMLNode* TCounterScopeCache::InnermostHolder(THtNode& Node, const String& Name) {
  TStyledHTMLNode* styled = AsStyledNode(&Node);
  return styled && styled->OwnCounter(Name) ? styled : HolderBefore(Node, Name);
}

TStyledHTMLNode* TCounterScopeCache::OuterHolder(const TStyledHTMLNode& Holder, const String& Name) {
  THtNode* parent = Holder.Parent();
  return parent ? InnermostHolder(*parent, Name) : nullptr;
}

TStyledHTMLNode* TCounterScopeCache::HolderBefore(THtNode& Node, const String& Name) {
  THolders& holders = fHolders[Name];
  TStyledHTMLNode* holder = nullptr;
  fPassed.clear();
  for (THtNode* node = &Node; node;) {
    // Only styled nodes are remembered: their freeing is what makes the caches forget.
    if (AsStyledNode(node)) {
      // An entry tells what lies before its node, and the node's own counter was ruled out in the
      // step that reached it.
      if (const auto known = holders.find(node); known != holders.end()) {
        holder = known->second;
        break;
      }
      fPassed.push_back(node);
    }
    node = ScopeStep(*node);
    if (TStyledHTMLNode* styled = AsStyledNode(node); styled && styled->OwnCounter(Name)) {
      holder = styled;
      break;
    }
  }
  // A null answer is stored too, so a repeated search for a missing counter ends at once.
  for (const THtNode* node : fPassed)
    holders[node] = holder;
  return holder;
}

}  // namespace vexo
