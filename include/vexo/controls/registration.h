// The HTML controls on the component palette, for a host or a design tool to call: no start-up
// step registers them.
#pragma once

#include "vexo/view/export.h"

namespace vexo {

// Page "HTML Controls", in the palette's order: THtLabel, THtPanel, THtListBox, THtComboList,
// THtSpeedButton, THtPopupMenu, THtCheckBox, THtRadioButton, THtTabSet, THtStatusBar, THtMetroPanel.
// THtButton is never on it; THtCategoryButtons goes there through RegisterCategoryButtons, the
// data-aware controls through RegisterDataControls.
VEXO_VIEW_API void RegisterHtmlControls();

}  // namespace vexo
