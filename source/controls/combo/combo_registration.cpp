#include "controls/combo/combo_registration.h"

#include "vexo/controls/combo/color_combo.h"
#include "vexo/controls/combo/combo_box.h"
#include "vexo/rtl/typeregistry.h"

namespace vexo::detail {

// The documents' HTML and the images are set by hosts in code: only scalars are text properties.
void RegisterComboProperties() {
  rtl::RegisterClassInfo<THtComboBox, vcl::TComboBox>(u"THtComboBox")
      .Property(u"DropDownWidth", &THtComboBox::DropDownWidth, &THtComboBox::SetDropDownWidth);
  rtl::RegisterClassInfo<THtColorCombo, THtComboBox>(u"THtColorCombo")
      .Property(u"SelectedColor", &THtColorCombo::SelectedColor, &THtColorCombo::SetSelectedColor);
}

}  // namespace vexo::detail
