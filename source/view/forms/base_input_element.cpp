#include "vexo/view/forms/base_input_element.h"

namespace vexo {

VEXO_IMPLEMENT_CLASS_OF(TBaseInputElement, TElement, TElementClass)

TBaseInputElement::TBaseInputElement() = default;

}  // namespace vexo
