// The canvas's own companion classes behind the drawing model's references.
#pragma once

#include "vexo/backends/gdiplus/brush.h"
#include "vexo/backends/gdiplus/path.h"
#include "vexo/backends/gdiplus/pen.h"

namespace vexo::gpcanvas {

// Object as Companion. The exact class is the usual case and is told by its metaclass: a
// dynamic_cast across the libraries compares type names, which hit tests pay for on every point.
template <class Companion, class Base>
const Companion& CompanionOf(const Base& Object) {
  if (Object.ClassType() == &Companion::StaticClass()) return static_cast<const Companion&>(Object);
  return dynamic_cast<const Companion&>(Object);
}

inline const THtPathGP& GPPathOf(const THtPath& Path) {
  return CompanionOf<THtPathGP>(Path);
}
inline const THtPenGP& GPPenOf(const THtPen& Pen) {
  return CompanionOf<THtPenGP>(Pen);
}
inline const THtBrushGP& GPBrushOf(const THtBrush& Brush) {
  return CompanionOf<THtBrushGP>(Brush);
}

}  // namespace vexo::gpcanvas
