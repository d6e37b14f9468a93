// The tags of the form elements, registered after the built-in classes in one fixed order: a
// later registration of the same tag replaces the entry.
#include "vexo/view/element/element_registry.h"
#include "vexo/view/forms/input_element.h"
#include "vexo/view/forms/label_element.h"
#include "vexo/view/forms/select_element.h"
#include "vexo/view/forms/text_area_element.h"
#include "view/initialization.h"

namespace vexo::detail {

void RegisterFormElements() {
  HtRegisterElementClass(u"label", &THtLabelElement::StaticClass());
  HtRegisterElementClass(u"input", &TInputElement::StaticClass());
  HtRegisterElementClass(u"select", &TSelectElement::StaticClass());
  HtRegisterElementClass(u"textarea", &TTextAreaElement::StaticClass());
}

}  // namespace vexo::detail
