// Whether a rectangle of an element shows on its document's surface.
#include "vexo/style/draw/canvas.h"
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
  // Without a transform of its own the rectangle lies where the scene's scale and scroll put it.
  const THtCanvas* canvas = surface->G.get();
  if (canvas && canvas->RootMatrix) return surface->InView(canvas->RootMatrix->TransformRect(R));
  return surface->InView(R);
}

}  // namespace vexo
