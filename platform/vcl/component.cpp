/*
 * Keeps the ownership of components and the links by which they hear of each other's end. An owner
 * holds its components in a list and deletes them in its own destructor, the last inserted first.
 * FreeNotification links two components both ways, so whichever is destroyed first tells the other
 * through Notification and removes itself from its list.
 */
#include "vexo/vcl/component.h"

#include <algorithm>

#include "vexo/rtl/sysutils.h"

namespace vexo::vcl {
namespace {

void Forget(std::vector<TComponent*>& List, const TComponent* Item) {
  List.erase(std::remove(List.begin(), List.end(), Item), List.end());
}

void AddOnce(std::vector<TComponent*>& List, TComponent* Item) {
  if (std::find(List.begin(), List.end(), Item) == List.end()) List.push_back(Item);
}

}  // namespace

VEXO_IMPLEMENT_CLASS(TComponent, rtl::TObject)

TComponent::TComponent(TComponent* AOwner) {
  if (AOwner) AOwner->InsertComponent(this);
}

TComponent::~TComponent() {
  // Set first, so code called during the teardown can see that the component is going.
  fComponentState.Include(csDestroying);
  // Notification may change the list, so the last entry is read afresh on each turn and taken off
  // before the call.
  while (!fFreeNotifies.empty()) {
    TComponent* watcher = fFreeNotifies.back();
    fFreeNotifies.pop_back();
    Forget(watcher->fFreeNotifies, this);
    watcher->Notification(this, opRemove);
  }
  while (!fComponents.empty()) {
    TComponent* owned = fComponents.back();
    fComponents.pop_back();
    owned->fOwner = nullptr;  // it must not come back to a list being emptied
    delete owned;
  }
  if (fOwner) fOwner->RemoveComponent(this);
}

void TComponent::SetDesigning(bool Value) {
  if (Value)
    fComponentState.Include(csDesigning);
  else
    fComponentState.Exclude(csDesigning);
}

TComponent* TComponent::FindComponent(const String& AName) const {
  // Components without a name hold an empty one, which a search must not match.
  if (AName.empty()) return nullptr;
  for (TComponent* owned : fComponents)
    if (rtl::SameText(owned->fName, AName)) return owned;
  return nullptr;
}

void TComponent::Loaded() {
  fComponentState.Exclude(csLoading);
}

void TComponent::FreeNotification(TComponent* AComponent) {
  if (!AComponent || AComponent == this) return;
  AddOnce(fFreeNotifies, AComponent);
  AddOnce(AComponent->fFreeNotifies, this);
}

void TComponent::RemoveFreeNotification(TComponent* AComponent) {
  if (!AComponent) return;
  Forget(fFreeNotifies, AComponent);
  Forget(AComponent->fFreeNotifies, this);
}

void TComponent::InsertComponent(TComponent* AComponent) {
  fComponents.push_back(AComponent);
  // The owner is set before Notification, so a handler already sees it.
  AComponent->fOwner = this;
  Notification(AComponent, opInsert);
}

void TComponent::RemoveComponent(TComponent* AComponent) {
  Forget(fComponents, AComponent);
  AComponent->fOwner = nullptr;
  Notification(AComponent, opRemove);
}

}  // namespace vexo::vcl
