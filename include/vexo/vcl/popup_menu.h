// TPopupMenu: the menu a control opens on a right click or WM_CONTEXTMENU.
#pragma once

#include <cstdint>

#include "vexo/rtl/types.h"
#include "vexo/rtl/uitypes.h"
#include "vexo/vcl/component.h"
#include "vexo/vcl/export.h"

namespace vexo::vcl {

class VEXO_VCL_API TPopupMenu : public TComponent {
  VEXO_CLASS(TPopupMenu)

 public:
  explicit TPopupMenu(TComponent* AOwner);

  // The component the menu was last opened for; null once that component is freed.
  TComponent* PopupComponent() const { return fPopupComponent; }
  void SetPopupComponent(TComponent* Value);
  // Where the menu was last opened, on the screen.
  rtl::TPoint PopupPoint() const { return fPopupPoint; }
  // Runs OnPopup, then opens the menu at (X, Y) on the screen.
  virtual void Popup(int32_t X, int32_t Y);

  rtl::TNotifyEvent OnPopup;

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  TComponent* fPopupComponent = nullptr;
  rtl::TPoint fPopupPoint;
};

}  // namespace vexo::vcl
