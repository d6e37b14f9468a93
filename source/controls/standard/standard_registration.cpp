/*
 * Describes four HTML controls to the run-time type registry, each under its class name and with
 * the VCL class it extends. A chained Property call ties a property name to a getter and a setter
 * of the control, so its value can be read or written by name. The label gets a class entry alone.
 */
#include "controls/standard/standard_registration.h"

#include "vexo/controls/standard/check_box.h"
#include "vexo/controls/standard/label.h"
#include "vexo/controls/standard/list_box.h"
#include "vexo/controls/standard/radio_button.h"
#include "vexo/rtl/typeregistry.h"

namespace vexo::detail {

// Sheets, hint texts, images and events are set by hosts in code: only scalars are text properties.
void RegisterStandardControlProperties() {
  rtl::RegisterClassInfo<THtLabel, vcl::TLabel>(u"THtLabel");
  rtl::RegisterClassInfo<THtListBox, vcl::TListBox>(u"THtListBox")
      .Property(u"Active", &THtListBox::Active, &THtListBox::SetActive)
      .Property(u"SelectedBGColor", &THtListBox::SelectedBGColor, &THtListBox::SetSelectedBGColor)
      .Property(u"SelectedTextColor", &THtListBox::SelectedTextColor, &THtListBox::SetSelectedTextColor);
  rtl::RegisterClassInfo<THtCheckBox, vcl::TCheckBox>(u"THtCheckBox")
      .Property(u"Transparent", &THtCheckBox::Transparent, &THtCheckBox::SetTransparent);
  rtl::RegisterClassInfo<THtRadioButton, vcl::TRadioButton>(u"THtRadioButton")
      .Property(u"Transparent", &THtRadioButton::Transparent, &THtRadioButton::SetTransparent);
}

}  // namespace vexo::detail
