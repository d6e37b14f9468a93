#include "vexo/vcl/popup_menu.h"

namespace vexo::vcl {

VEXO_IMPLEMENT_CLASS(TPopupMenu, TComponent)

TPopupMenu::TPopupMenu(TComponent* AOwner) : TComponent(AOwner) {}

void TPopupMenu::SetPopupComponent(TComponent* Value) {
  // The link to an earlier component stays: it may be that component's own link to the menu.
  fPopupComponent = Value;
  if (fPopupComponent) FreeNotification(fPopupComponent);
}

void TPopupMenu::Popup(int32_t X, int32_t Y) {
  if (OnPopup) OnPopup(this);
  fPopupPoint = {X, Y};
}

void TPopupMenu::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == fPopupComponent) fPopupComponent = nullptr;
}

}  // namespace vexo::vcl
