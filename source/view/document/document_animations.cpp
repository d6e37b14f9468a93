// The document's animation list: the animations the clock steps, under the animation lock.
#include <algorithm>
#include <climits>
#include <mutex>
#include <utility>
#include <vector>

#include "vexo/style/draw/image.h"
#include "vexo/view/document/document.h"
#include "vexo/view/document/layout_lock.h"
#include "vexo/view/resources/animation_thread.h"
#include "vexo/view/surface/images.h"

namespace vexo {
namespace {

bool SameElementAndClass(const TAbstractAnimation& A, const TAbstractAnimation& B) {
  return A.Element == B.Element && A.ClassType() == B.ClassType();
}

// The box a slide moved, placed at its offsets again; false when only a layout can place it.
bool MoveAnimatedBox(const TAbstractAnimation& Animation) {
  auto* element = dynamic_cast<TElement*>(Animation.Element);
  return element && element->MoveToRelativePlace();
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
    NoteAnimatedContent();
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
    NoteAnimatedContent();
    return taken;
  }
  return nullptr;
}

void THtDocument::DeleteElementAnimations(TElement* E) {
  const rtl::TObject* element = E;
  const std::lock_guard lock(fAnimationLock);
  std::erase_if(fAnimations, [element](const auto& A) { return A->Element == element; });
  NoteAnimatedContent();
}

int32_t THtDocument::AnimationCount() {
  const std::lock_guard lock(fAnimationLock);
  return static_cast<int32_t>(fAnimations.size());
}

void THtDocument::DoAnimationEnd(TAbstractAnimation* Animation) {
  if (OnAnimationEnd) OnAnimationEnd(this, Animation);
}

// Registering again is harmless, and it wins over the clock dropping the document at the same time.
void THtDocument::SubscribetoAnimation() {
  NoteAnimatedContent();
  SubscribedtoAnimation = true;
  HtAnimationThread().RegisterDoc(this);
}

void THtDocument::NoteAnimatedContent() {
  const std::lock_guard lock(fAnimationLock);
  fAnimatedContent = !fAnimations.empty() || Flags.Contains(efHasAnimatedImages);
}

void THtDocument::AddPendingAnimationTime(int32_t Step) {
  int32_t pending = fPendingAnimationTime.load();
  while (!fPendingAnimationTime.compare_exchange_weak(
      pending, Step > INT32_MAX - pending ? INT32_MAX : pending + std::max(Step, 0))) {
  }
}

void THtDocument::Animate(int32_t Step) {
  CheckUIThread();
  if (Paged) return;
  const TLayoutLockGuard layout(*this);
  bool changed = false;
  bool needLayout = false;
  {
    const std::lock_guard lock(fAnimationLock);
    if (Flags.Contains(efHasAnimatedImages)) changed = StepAnimatedImages(Step);
    changed = StepAnimations(Step, needLayout) || changed;
    NoteAnimatedContent();
  }
  if (!changed) return;
  NeedRepaint = true;
  if (needLayout)
    SetNeedRecalc(true);
  else
    ResetCache();
}

bool THtDocument::StepAnimatedImages(int32_t Step) {
  bool changed = false;
  for (int32_t i = 0; i < fImages->Count(); ++i) {
    auto* image = dynamic_cast<THtImage*>(fImages->GetObject(i));
    if (!image || !image->Animated || !image->NextFrame(Step)) continue;
    image->CheckFrame();
    changed = true;
  }
  return changed;
}

// Ended animations leave the list before the host hears of them, in list order, and are freed
// after the last has been heard of.
bool THtDocument::StepAnimations(int32_t Step, bool& NeedLayout) {
  bool changed = false;
  std::vector<std::unique_ptr<TAbstractAnimation>> ended;
  for (size_t i = 0; i < fAnimations.size();) {
    TAbstractAnimation& animation = *fAnimations[i];
    if (animation.NextStep(Step)) {
      if (animation.ChangeStyle) {
        if (auto* element = dynamic_cast<TElement*>(animation.Element)) element->SetStyleCalculated(false);
        SetChanged(true);
      }
      NeedLayout = NeedLayout || animation.NeedRecalc || (animation.MovesBox && !MoveAnimatedBox(animation));
      changed = true;
    } else if (!animation.Active()) {
      // A slid box stands where its last step put it; anything else settles in a layout.
      NeedLayout = NeedLayout || !animation.MovesBox;
      ended.push_back(std::move(fAnimations[i]));
      fAnimations.erase(fAnimations.begin() + static_cast<std::ptrdiff_t>(i));
      changed = true;
      continue;
    }
    ++i;
  }
  for (const auto& animation : ended)
    DoAnimationEnd(animation.get());
  return changed;
}

}  // namespace vexo
