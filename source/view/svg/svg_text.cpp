#include "vexo/view/svg/svg_shapes.h"

namespace vexo {

VEXO_IMPLEMENT_CLASS_OF(TSVGTextElement, TSVGBaseElement, TElementClass)

}  // namespace vexo
