// The SVG export back-end's classes by name only, for headers that hold pointers or references to
// them.
#pragma once

namespace vexo {

class THtCanvasGDISVG;
class THtCanvasGDISVGClass;

}  // namespace vexo
