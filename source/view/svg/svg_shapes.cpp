/*
 * Binds the shape classes to their class objects. The path element's constructor and destructor
 * are defined where path.h is included, because destroying the THtPath it owns needs the complete
 * type.
 */
#include "vexo/view/svg/svg_shapes.h"

#include "vexo/style/draw/path.h"

namespace vexo {

VEXO_IMPLEMENT_CLASS_OF(TSVGRectElement, TSVGBaseElement, TElementClass)
VEXO_IMPLEMENT_CLASS_OF(TSVGEllipseElement, TSVGBaseElement, TElementClass)
VEXO_IMPLEMENT_CLASS_OF(TSVGCircleElement, TSVGBaseElement, TElementClass)
VEXO_IMPLEMENT_CLASS_OF(TSVGArcElement, TSVGBaseElement, TElementClass)
VEXO_IMPLEMENT_CLASS_OF(TSVGLineElement, TSVGBaseElement, TElementClass)
VEXO_IMPLEMENT_CLASS_OF(TSVGPathElement, TSVGBaseElement, TElementClass)
VEXO_IMPLEMENT_CLASS_OF(TSVGPolyLineElement, TSVGBaseElement, TElementClass)
VEXO_IMPLEMENT_CLASS_OF(TSVGTextElement, TSVGBaseElement, TElementClass)
VEXO_IMPLEMENT_CLASS_OF(TSVGImageElement, TSVGBaseElement, TElementClass)

TSVGPathElement::TSVGPathElement() = default;
TSVGPathElement::~TSVGPathElement() = default;

}  // namespace vexo
