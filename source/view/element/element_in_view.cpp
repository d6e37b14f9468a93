// Whether a rectangle of an element shows on its document's surface.
#include "vexo/style/draw/matrix.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element.h"
#include "vexo/view/surface/surface.h"

namespace vexo {

bool TElement::RectInView(const rtl::TRectF& R) const {
  const TSurface* surface = Document ? Document->Surface.get() : nullptr;
  if (!surface) return true;
  for (const TElement* e = this; e; e = e->Parent())
    if (e->MJoint) return surface->InView(e->MJoint->TransformRect(R));
  return surface->InView(R);
}

}  // namespace vexo
