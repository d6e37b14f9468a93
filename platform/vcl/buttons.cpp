#include "vexo/vcl/buttons.h"

namespace vexo::vcl {

VEXO_IMPLEMENT_CLASS(TButtonControl, TWinControl)
VEXO_IMPLEMENT_CLASS(TButton, TButtonControl)
VEXO_IMPLEMENT_CLASS(TCheckBox, TButtonControl)
VEXO_IMPLEMENT_CLASS(TRadioButton, TButtonControl)

TButtonControl::TButtonControl(TComponent* AOwner) : TWinControl(AOwner) {}

void TButtonControl::Click() {
  Toggle();
  if (OnClick) OnClick(this);
}

}  // namespace vexo::vcl
