// The tags of the form and frame elements, registered after the built-in classes in one fixed
// order: a later registration of the same tag replaces the entry (data-aware controls take "!").
#include "vexo/view/element/element_registry.h"
#include "vexo/view/forms/comment_element.h"
#include "vexo/view/forms/field_set_element.h"
#include "vexo/view/forms/frame_elements.h"
#include "vexo/view/forms/input_element.h"
#include "vexo/view/forms/label_element.h"
#include "vexo/view/forms/select_element.h"
#include "vexo/view/forms/text_area_element.h"
#include "view/initialization.h"

namespace vexo::detail {

void RegisterFormElements() {
  HtRegisterElementClass(u"frameset", &TFrameSetElement::StaticClass());
  HtRegisterElementClass(u"frame", &TFrameElement::StaticClass());
  HtRegisterElementClass(u"label", &THtLabelElement::StaticClass());
  HtRegisterElementClass(u"!", &THtCommentElement::StaticClass());
  HtRegisterElementClass(u"fieldset", &TFieldSetElement::StaticClass());
  HtRegisterElementClass(u"input", &TInputElement::StaticClass());
  HtRegisterElementClass(u"select", &TSelectElement::StaticClass());
  HtRegisterElementClass(u"textarea", &TTextAreaElement::StaticClass());
}

}  // namespace vexo::detail
