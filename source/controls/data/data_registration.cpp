/*
 * Makes the data-aware controls known to the component palette and to reflection, and makes
 * templated comments the element class for "!". The two functions are separate steps: one
 * registers components, the other elements and class information, and neither calls the other.
 */
#include "vexo/controls/data/data_registration.h"

#include "controls/data/data_start_up.h"
#include "vexo/controls/data/db_label.h"
#include "vexo/controls/data/template_panel.h"
#include "vexo/controls/data/templated_comment.h"
#include "vexo/rtl/typeregistry.h"
#include "vexo/vcl/registration.h"
#include "vexo/view/element/element_registry.h"

namespace vexo {

void RegisterDataControls() {
  vcl::RegisterComponents(u"HTML Controls", {&THtDBLabel::StaticClass(), &THtTemplatePanel::StaticClass()});
}

namespace detail {

// After the form elements: this registration of "!" replaces theirs.
void RegisterDataElements() {
  HtRegisterElementClass(u"!", &TTemplatedComment::StaticClass());
  rtl::RegisterClassInfo<THtDBLabel, THtLabel>(u"THtDBLabel");
  rtl::RegisterClassInfo<THtTemplatePanel, THtPanel>(u"THtTemplatePanel");
}

}  // namespace detail
}  // namespace vexo
