// Dragging an element with the mouse.
#include "vexo/view/element/element.h"

namespace vexo {

void TElement::EndDrag(int32_t /*X*/, int32_t /*Y*/) {}

}  // namespace vexo
