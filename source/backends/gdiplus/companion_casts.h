// The canvas's own companion classes behind the drawing model's references.
#pragma once

#include "vexo/backends/gdiplus/brush.h"
#include "vexo/backends/gdiplus/path.h"
#include "vexo/backends/gdiplus/pen.h"

namespace vexo::gpcanvas {

inline const THtPathGP& GPPathOf(const THtPath& Path) {
  return dynamic_cast<const THtPathGP&>(Path);
}
inline const THtPenGP& GPPenOf(const THtPen& Pen) {
  return dynamic_cast<const THtPenGP&>(Pen);
}
inline const THtBrushGP& GPBrushOf(const THtBrush& Brush) {
  return dynamic_cast<const THtBrushGP&>(Brush);
}

}  // namespace vexo::gpcanvas
