#include "controls/initialization.h"

#include "controls/image_sources/image_sources.h"
#include "controls/panel/panel_registration.h"
#include "controls/standard/standard_registration.h"

namespace vexo::detail {

void InitializeControls() {
  RegisterPanelProperties();
  RegisterStandardControlProperties();
  RegisterControlImageSources();
  RegisterPanelStyleHook();
}

}  // namespace vexo::detail
