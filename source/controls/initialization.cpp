#include "controls/initialization.h"

#include "controls/panel/panel_registration.h"

namespace vexo::detail {

void InitializeControls() {
  RegisterPanelProperties();
  RegisterPanelStyleHook();
}

}  // namespace vexo::detail
