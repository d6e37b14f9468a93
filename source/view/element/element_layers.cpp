// Painting layers: the z-index an element paints in when it declared none, and the document's list
// of the layers in use. Layer numbers are the CSS z-index plus 10, so that z-index 0 paints above
// the content and floats, in tree order with the positioned boxes that declare none. A negative
// z-index outside any box of z-index 0 or more is the root's: its layer is the z-index itself,
// below the layers of the boxes without one.
#include <algorithm>

#include "element_style_steps.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/style/computed/element_style.h"
#include "vexo/view/document/document.h"

namespace vexo {
namespace {

constexpr int32_t kDraggedLayer = 1000;
// The layer of z-index 0.
constexpr int32_t kZeroLayer = 10;

int32_t LayerOf(const TStyledHTMLNode* Node) {
  const TBaseElementStyle* style = Node ? Node->BaseStyle() : nullptr;
  return style ? style->ZIndex : 0;
}

bool IsPositioned(const TBaseElementStyle& S) {
  return S.fPosition == epAbsolute || S.fPosition == epFixed || S.fPosition == epRelative;
}

// A positioned box paints in tree order with the boxes of z-index 0, above the content and the
// floats; inside a box of z-index 0 or more it paints above that box's content and floats. Floats
// paint above their container; inside a box below the root's content both stay with it.
int32_t ImpliedLayer(const TElement& E, const TBaseElementStyle& S, int32_t ContainerLayer) {
  if (ContainerLayer < 0 && (S.fPosition != epStatic || S.Float != fNone)) return ContainerLayer;
  if (IsPositioned(S)) return ContainerLayer < kZeroLayer ? kZeroLayer : ContainerLayer + 2;
  if (S.Float != fNone) return std::max(1, ContainerLayer + 1);
  return LayerOf(E.Parent());
}

// The nearest ancestor with a z-index of its own, if its layer is that of z-index 0 or more. A
// positioned box without one stacks nothing inside it.
bool InsideStackingBox(const TElement& E) {
  for (const THtNode* up = E.Parent(); up; up = up->Parent()) {
    const TElement* element = AsElement(up);
    if (element && element->HasOwnZIndex) return LayerOf(element) >= kZeroLayer;
  }
  return false;
}

// The layer of a negative z-index stored as Stored: inside a box of z-index 0 or more that box's
// layer, over its background; elsewhere the root's stacking context holds it, at the z-index
// itself, not below a container that lies below the root's content.
int32_t NegativeLayer(const TElement& E, int32_t Stored, int32_t ContainerLayer) {
  if (ContainerLayer >= kZeroLayer && InsideStackingBox(E)) return ContainerLayer;
  const int32_t own = rtl::SaturatedSum({Stored, -kZeroLayer});
  return ContainerLayer < 0 ? std::max(own, ContainerLayer) : own;
}

}  // namespace

void AssignLayer(TElement& E) {
  TBaseElementStyle& S = *E.BaseStyle();
  const int32_t containerLayer = LayerOf(E.Container);
  E.HasOwnZIndex = S.ZIndex != 0;
  if (E.HasOwnZIndex) {
    if (S.ZIndex < kZeroLayer) S.ZIndex = NegativeLayer(E, S.ZIndex, containerLayer);
    return;
  }
  S.ZIndex = ImpliedLayer(E, S, containerLayer);
  if (E.Document->DragElement == &E) S.ZIndex = kDraggedLayer;
  S.ZIndex = std::max(S.ZIndex, containerLayer);
}

void RegisterLayer(TElement& E) {
  TBaseElementStyle& S = *E.BaseStyle();
  if (E.Document->Paged) S.ZIndex = 0;
  if (S.ZIndex != 0) E.Document->AddLayer(S.ZIndex);
}

void NoteLayerChange(const TElement& E, int32_t LayerBefore) {
  const TBaseElementStyle* S = E.BaseStyle();
  if (!E.Document || !S || S->ZIndex == LayerBefore) return;
  THtDocument& doc = *E.Document;
  // The dragged box takes its subtree into the drag's layer: the index learns them all as it is
  // styled, before the boxes below it are.
  const TElement* dragged = doc.DragElement;
  if (S->ZIndex == kDraggedLayer && dragged && (&E == dragged || E.HasAsParent(dragged)))
    doc.NoteSubtreeMovedToEmptyLayer(E, kDraggedLayer);
  else
    doc.ForgetLayerMembers();
}

}  // namespace vexo
