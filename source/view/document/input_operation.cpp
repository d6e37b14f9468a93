// The frame of an input operation: elements deleted while it runs, so that walks over snapshot
// chains skip them, and the actions deferred to its end; and host events told about an element
// that may delete it.
#include <utility>

#include "vexo/rtl/scope_exit.h"
#include "vexo/view/document/document.h"

namespace vexo {

void THtDocument::BeginInput() {
  ++fInputDepth;
}

// What the outermost operation deferred and did not run (a handler raised) is dropped with it.
void THtDocument::EndInput() {
  if (--fInputDepth > 0) return;
  fDeletedDuringInput.clear();
  fDeferredActions.clear();
}

bool THtDocument::NotifyHost(const TElementNotifyEvent& Notify, TElement* E) {
  return !Notify || Outlives(E, [&] { Notify(E); });
}

bool THtDocument::Outlives(TElement* E, const std::function<void()>& Action) {
  const size_t slot = fWatchedElements.size();
  fWatchedElements.push_back(E);
  const rtl::TScopeExit unwatch([this] { fWatchedElements.pop_back(); });
  Action();
  return fWatchedElements[slot] != nullptr;
}

std::vector<TElement*> THtDocument::AncestorChain(TElement* E) {
  std::vector<TElement*> chain;
  for (; E; E = E->Parent())
    chain.push_back(E);
  return chain;
}

void THtDocument::DeferUntilInputEnds(TElement* Owner, std::function<void()> Action) {
  if (fInputDepth > 0 && !fRunningDeferred)
    fDeferredActions.push_back({Owner, std::move(Action)});
  else
    Action();
}

// The deletion notice empties the action of a deleted owner, so each one is taken out before it
// runs: it may delete its own owner. Actions deferred while these run run at once.
void THtDocument::RunInputEvents() {
  RunElementEvents();
  if (fRunningDeferred) return;
  fRunningDeferred = true;
  const rtl::TScopeExit done([this] {
    fRunningDeferred = false;
    fDeferredActions.clear();
  });
  for (size_t i = 0; i < fDeferredActions.size(); ++i)
    if (std::function<void()> action = std::exchange(fDeferredActions[i].Action, nullptr)) action();
}

}  // namespace vexo
