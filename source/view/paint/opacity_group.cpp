#include "opacity_group.h"

#include "decoration_geometry.h"
#include "vexo/rtl/scope_exit.h"
#include "vexo/style/draw/canvas.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element.h"
#include "vexo/view/element/element_style.h"
#include "view/element/element_style_steps.h"

namespace vexo {

namespace {

// An inline element's content lies in its container's flow, beyond the reach of its own drawing: it
// keeps drawing each part at the opacity.
bool OpensGroup(TElement& E) {
  const THtDocument& doc = *E.Document;
  const TElementStyle& style = *E.Style();
  if (doc.Paged || doc.PaintingGroup == &E || style.Display() == dsInline || !HasOwnOpacity(E) ||
      style.Opacity() == 0)
    return false;
  const THtCanvas* G = DecorationCanvas(E);
  return G && G->CanGroup();
}

}  // namespace

bool DrawOpacityGroup(TElement& E, TFlow* Flow, int32_t ZIndex) {
  if (!OpensGroup(E)) return false;
  THtDocument& doc = *E.Document;
  const int32_t context = ContextInside(E);
  if (!doc.LayerInContext(ZIndex, context)) return false;
  // The group painted this layer of E when the pass on E's own layer reached E.
  if (ZIndex != E.Style()->ZIndex) return true;
  THtCanvas& G = *DecorationCanvas(E);
  // Within an enclosing group the layer goes onto that group's layer, which applies its own part.
  const float opacity = E.Style()->Opacity();
  G.BeginGroup();
  {
    const TElement* outerGroup = doc.PaintingGroup;
    const float outerOpacity = doc.PaintGroupOpacity;
    const rtl::TScopeExit restore([&doc, outerGroup, outerOpacity] {
      doc.PaintingGroup = outerGroup;
      doc.PaintGroupOpacity = outerOpacity;
    });
    doc.PaintingGroup = &E;
    doc.PaintGroupOpacity = E.BaseStyle()->Opacity();
    for (const int32_t layer : doc.LayersInPaintOrder())
      if (doc.LayerInContext(layer, context)) E.Draw(Flow, layer);
  }
  G.EndGroup(opacity);
  return true;
}

}  // namespace vexo
