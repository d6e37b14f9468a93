// The SVG tags, registered after the form elements.
#include "vexo/view/element/element_registry.h"
#include "vexo/view/svg/svg_base.h"
#include "vexo/view/svg/svg_containers.h"
#include "vexo/view/svg/svg_foreign_object.h"
#include "vexo/view/svg/svg_root.h"
#include "vexo/view/svg/svg_shapes.h"
#include "view/initialization.h"

namespace vexo::detail {

// Ties each tag name to the class that is created for it. The names are given in lower case,
// foreignobject included. The "a" tag is not listed: TSVGElement::GetElementClass picks its class.
void RegisterSvgElements() {
  HtRegisterElementClass(u"svg", &TSVGElement::StaticClass());
  HtRegisterElementClass(u"g", &TSVGGElement::StaticClass());
  HtRegisterElementClass(u"rect", &TSVGRectElement::StaticClass());
  HtRegisterElementClass(u"line", &TSVGLineElement::StaticClass());
  HtRegisterElementClass(u"path", &TSVGPathElement::StaticClass());
  // One class serves both tags; its ParseAttribute looks at Tag() and closes the outline for
  // polygon but not for polyline.
  HtRegisterElementClass(u"polygon", &TSVGPolyLineElement::StaticClass());
  HtRegisterElementClass(u"polyline", &TSVGPolyLineElement::StaticClass());
  HtRegisterElementClass(u"ellipse", &TSVGEllipseElement::StaticClass());
  HtRegisterElementClass(u"circle", &TSVGCircleElement::StaticClass());
  // Shared as well: CalcBoxes lets a text element own the flow and place the blocks, while a tspan
  // adds its boxes to the flow it is given.
  HtRegisterElementClass(u"text", &TSVGTextElement::StaticClass());
  HtRegisterElementClass(u"tspan", &TSVGTextElement::StaticClass());
  HtRegisterElementClass(u"image", &TSVGImageElement::StaticClass());
  HtRegisterElementClass(u"radialelement", &TSVGBaseElement::StaticClass());
  HtRegisterElementClass(u"stop", &TSVGBaseElement::StaticClass());
  HtRegisterElementClass(u"use", &TSVGUseElement::StaticClass());
  HtRegisterElementClass(u"foreignobject", &TSVGForeignObject::StaticClass());
}

}  // namespace vexo::detail
