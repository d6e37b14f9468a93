// Painting layers: the z-index an element paints in when it declared none, and the document's list
// of the layers in use. Layer numbers are the CSS z-index plus 10, so that z-index 0 paints above
// the elements without one.
#include <algorithm>

#include "element_style_steps.h"
#include "vexo/style/computed/element_style.h"
#include "vexo/view/document/document.h"

namespace vexo {
namespace {

constexpr int32_t kDraggedLayer = 1000;

int32_t LayerOf(const TStyledHTMLNode* Node) {
  const TBaseElementStyle* style = Node ? Node->BaseStyle() : nullptr;
  return style ? style->ZIndex : 0;
}

// Absolute boxes paint above relative ones and floats, both above their container.
int32_t ImpliedLayer(const TElement& E, const TBaseElementStyle& S, int32_t ContainerLayer) {
  if (S.fPosition == epAbsolute || S.fPosition == epFixed) return std::max(2, ContainerLayer + 2);
  if (S.Float != fNone || S.fPosition == epRelative) return std::max(1, ContainerLayer + 1);
  return LayerOf(E.Parent());
}

}  // namespace

void AssignLayer(TElement& E) {
  TBaseElementStyle& S = *E.BaseStyle();
  if (S.ZIndex != 0) return;
  const int32_t containerLayer = LayerOf(E.Container);
  S.ZIndex = ImpliedLayer(E, S, containerLayer);
  if (E.Document->DragElement == &E) S.ZIndex = kDraggedLayer;
  S.ZIndex = std::max(S.ZIndex, containerLayer);
}

void RegisterLayer(TElement& E) {
  TBaseElementStyle& S = *E.BaseStyle();
  if (E.Document->Paged) S.ZIndex = 0;
  if (S.ZIndex != 0) E.Document->AddLayer(S.ZIndex);
}

}  // namespace vexo
