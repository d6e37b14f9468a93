/*
 * Holds a control that it deletes at the end, though something else may delete it earlier. An
 * inner component asks for the control's free notification and clears the pointer when the control
 * goes, so the destructor meets either a live control or null.
 */
#include "vexo/view/forms/hosted_control.h"

#include "vexo/vcl/component.h"
#include "vexo/vcl/win_control.h"

namespace vexo {

class THostedControl::TWatch : public vcl::TComponent {
 public:
  explicit TWatch(THostedControl& Holder) : vcl::TComponent(nullptr), fHolder(Holder) {}

 protected:
  void Notification(vcl::TComponent* AComponent, vcl::TOperation Operation) override {
    if (Operation == vcl::opRemove && AComponent == fHolder.fControl) fHolder.fControl = nullptr;
  }

 private:
  THostedControl& fHolder;
};

THostedControl::THostedControl() : fWatch(std::make_unique<TWatch>(*this)) {}

THostedControl::~THostedControl() {
  delete fControl;  // tells the watch, which forgets it
}

void THostedControl::Set(vcl::TWinControl* Control) {
  fControl = Control;
  if (Control) fWatch->FreeNotification(Control);
}

}  // namespace vexo
