// The data-aware controls on the component palette, for a host or a design tool to call.
#pragma once

#include "vexo/view/export.h"

namespace vexo {

// Page "HTML Controls": THtDBLabel, THtTemplatePanel.
VEXO_VIEW_API void RegisterDataControls();

}  // namespace vexo
