// The SVG element classes by name only, for headers that hold pointers to them.
#pragma once

namespace vexo {

class TSVGAElement;
class TSVGArcElement;
class TSVGBaseElement;
class TSVGCircleElement;
class TSVGElement;
class TSVGElementStyle;
class TSVGEllipseElement;
class TSVGForeignObject;
class TSVGGElement;
class TSVGImageElement;
class TSVGLineElement;
class TSVGPathElement;
class TSVGPolyLineElement;
class TSVGRectElement;
class TSVGTextElement;
class TSVGUseElement;

}  // namespace vexo
