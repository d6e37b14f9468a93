// The document's animation list: the animations the clock steps, under the animation lock.
#include <mutex>
#include <utility>
#include <vector>

#include "vexo/view/document/document.h"

namespace vexo {
namespace {

bool SameElementAndClass(const TAbstractAnimation& A, const TAbstractAnimation& B) {
  return A.Element == B.Element && A.ClassType() == B.ClassType();
}

}  // namespace

// A newer animation of a property replaces the older one; the same animation again is dropped and
// freed once the lock is left. The ended ones leave the list before the host hears of them, so a
// host that changes the list meanwhile changes no list being walked.
void THtDocument::AddAnimation(std::unique_ptr<TAbstractAnimation> Animation) {
  std::unique_ptr<TAbstractAnimation> dropped;
  {
    const std::lock_guard lock(fAnimationLock);
    std::vector<std::unique_ptr<TAbstractAnimation>> ended;
    for (size_t i = fAnimations.size(); i-- > 0;) {
      TAbstractAnimation& old = *fAnimations[i];
      if (!SameElementAndClass(old, *Animation)) continue;
      if (old.Same(*Animation)) {
        dropped = std::move(Animation);
        break;
      }
      if (old.SameProperty(*Animation)) {
        ended.push_back(std::move(fAnimations[i]));
        fAnimations.erase(fAnimations.begin() + static_cast<std::ptrdiff_t>(i));
      }
    }
    if (!dropped) fAnimations.push_back(std::move(Animation));
    for (const auto& old : ended)
      DoAnimationEnd(old.get());
  }
  // Never while a document lock is held: inside the layout lock it waits for the lock's release.
  if (LayoutLockHeld())
    fSubscriptionPending = true;
  else
    SubscribetoAnimation();
}

std::unique_ptr<TAbstractAnimation> THtDocument::DeleteAnimation(TAbstractAnimation* Animation) {
  const std::lock_guard lock(fAnimationLock);
  for (auto it = fAnimations.begin(); it != fAnimations.end(); ++it) {
    if (it->get() != Animation) continue;
    std::unique_ptr<TAbstractAnimation> taken = std::move(*it);
    fAnimations.erase(it);
    return taken;
  }
  return nullptr;
}

void THtDocument::DeleteElementAnimations(TElement* E) {
  const rtl::TObject* element = E;
  const std::lock_guard lock(fAnimationLock);
  std::erase_if(fAnimations, [element](const auto& A) { return A->Element == element; });
}

int32_t THtDocument::AnimationCount() {
  const std::lock_guard lock(fAnimationLock);
  return static_cast<int32_t>(fAnimations.size());
}

void THtDocument::DoAnimationEnd(TAbstractAnimation* Animation) {
  if (OnAnimationEnd) OnAnimationEnd(this, Animation);
}

void THtDocument::SubscribetoAnimation() {
  SubscribedtoAnimation = true;
}

}  // namespace vexo
