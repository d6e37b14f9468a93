/*
 * Announces the HTML controls to the component registry in a single call. It passes class
 * descriptors, so no control is created here. The list's order is the order in which they are
 * handed over, and a control missing from it is not registered by this function.
 */
#include "vexo/controls/registration.h"

#include "vexo/controls/bars/status_bar.h"
#include "vexo/controls/bars/tab_set.h"
#include "vexo/controls/combo/color_combo.h"
#include "vexo/controls/combo/combo_box.h"
#include "vexo/controls/menus/popup_menu.h"
#include "vexo/controls/panel/panel.h"
#include "vexo/controls/standard/check_box.h"
#include "vexo/controls/standard/combo_list.h"
#include "vexo/controls/standard/label.h"
#include "vexo/controls/standard/list_box.h"
#include "vexo/controls/standard/radio_button.h"
#include "vexo/controls/standard/speed_button.h"
#include "vexo/controls/tiles/metro_panel.h"
#include "vexo/vcl/registration.h"

namespace vexo {

// Controls added later take their places in this order among these.
void RegisterHtmlControls() {
  // RegisterCategoryButtons registers its control separately under the same group name, so a
  // change to this text has to be made there too.
  vcl::RegisterComponents(
      u"HTML Controls",
      {&THtLabel::StaticClass(), &THtPanel::StaticClass(), &THtListBox::StaticClass(),
       &THtComboBox::StaticClass(), &THtColorCombo::StaticClass(), &THtComboList::StaticClass(),
       &THtSpeedButton::StaticClass(), &THtPopupMenu::StaticClass(), &THtCheckBox::StaticClass(),
       &THtRadioButton::StaticClass(), &THtTabSet::StaticClass(), &THtStatusBar::StaticClass(),
       &THtMetroPanel::StaticClass()});
}

}  // namespace vexo
