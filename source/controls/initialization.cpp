/*
 * Runs the controls' registrations one after another, properties first, then data elements and
 * image sources, and the two style hooks last. It keeps no record of having run, so a second call
 * would repeat them all.
 */
#include "controls/initialization.h"

#include "controls/combo/combo_registration.h"
#include "controls/data/data_start_up.h"
#include "controls/image_sources/image_sources.h"
#include "controls/menus/menus_registration.h"
#include "controls/panel/panel_registration.h"
#include "controls/standard/standard_registration.h"
#include "controls/tiles/tile_registration.h"

namespace vexo::detail {

void InitializeControls() {
  RegisterPanelProperties();
  RegisterStandardControlProperties();
  RegisterComboProperties();
  RegisterTileProperties();
  RegisterDataElements();
  RegisterControlImageSources();
  RegisterPopupStyleHook();
  RegisterPanelStyleHook();
}

}  // namespace vexo::detail
