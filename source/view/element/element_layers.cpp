// Painting layers: the z-index an element paints in when it declared none, and the document's list
// of the layers in use. Layer numbers are the CSS z-index plus 10, so that z-index 0 paints above
// the content and floats, in tree order with the positioned boxes that declare none. A negative
// z-index outside any box of z-index 0 or more is the root's: its layer is the z-index itself,
// below the layers of the boxes without one. A box with a z-index of its own is a stacking context:
// the layers of the boxes inside it are numbered within it, and paint with it, in its place. A box
// with an opacity below 1 or a transform is one too, painted as a box of z-index 0.
#include <algorithm>
#include <limits>

#include "element_style_steps.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/style/computed/element_style.h"
#include "vexo/style/values/transform.h"
#include "vexo/view/document/document.h"

namespace vexo {
namespace {

constexpr int32_t kDraggedLayer = 1000;
// The layer of z-index 0.
constexpr int32_t kZeroLayer = 10;
// Within a stacking context, the layer of its own box: below the layers of negative z-index there.
constexpr int32_t kBoxBelowNegativeLayers = std::numeric_limits<int32_t>::min();

// Whether E paints as one unit over what lies below it: an opacity of its own below 1, or a
// transform ("none" and an origin alone give none).
bool PaintsAsGroup(const TElement& E) {
  const TBaseElementStyle& S = *E.BaseStyle();
  return (S.Transform && S.Transform->HasFunctions()) || HasOwnOpacity(E);
}

// The z-index E stacks the boxes inside it with, stored as in its style; 0 when it stacks none.
int32_t StackingZIndex(const TElement& E) {
  if (E.OwnZIndex != 0) return E.OwnZIndex;
  return !E.Document->Paged && PaintsAsGroup(E) ? kZeroLayer : 0;
}

// Node's layer numbered within Context. The context's own box, and any box around it, hold the
// context's content layer there.
int32_t LayerWithin(const THtNode* Node, int32_t Context) {
  const TElement* element = AsElement(Node);
  return element && element->ContextLayer == Context ? element->LocalLayer : 0;
}

bool IsPositioned(const TBaseElementStyle& S) {
  return S.fPosition == epAbsolute || S.fPosition == epFixed || S.fPosition == epRelative;
}

// A positioned box paints in tree order with the boxes of z-index 0, above the content and the
// floats; inside a box of z-index 0 or more it paints above that box's content and floats. Floats
// paint above their container; inside a box below the root's content both stay with it.
int32_t ImpliedLayer(const TBaseElementStyle& S, int32_t ContainerLayer, int32_t ParentLayer) {
  if (ContainerLayer < 0 && (S.fPosition != epStatic || S.Float != fNone)) return ContainerLayer;
  if (IsPositioned(S)) return ContainerLayer < kZeroLayer ? kZeroLayer : ContainerLayer + 2;
  if (S.Float != fNone) return std::max(1, ContainerLayer + 1);
  return ParentLayer;
}

// The layer of a negative z-index stored as Stored: the z-index itself, below the context's
// content, yet not below a container that lies below that content.
int32_t NegativeLayer(int32_t Stored, int32_t ContainerLayer) {
  const int32_t own = std::max(rtl::SaturatedSum({Stored, -kZeroLayer}), kBoxBelowNegativeLayers + 1);
  return ContainerLayer < 0 ? std::max(own, ContainerLayer) : own;
}

// The box whose stacking context E's parent holds E in: the nearest ancestor that stacks.
TElement* ContextBoxAbove(const TElement& E) {
  for (TElement* box = AsElement(E.Parent()); box; box = AsElement(box->Parent()))
    if (StackingZIndex(*box) != 0) return box;
  return nullptr;
}

// Boxes of negative z-index paint over the background and borders of the stacking context that
// holds them, under its content: the context's own box moves to a layer below theirs.
void PutBoxBelowNegativeLayers(TElement& Box) {
  if (Box.BoxBelowNegativeLayers) return;
  THtDocument& doc = *Box.Document;
  const int32_t context = Box.BaseStyle()->ZIndex;
  Box.BoxBelowNegativeLayers = true;
  Box.BaseStyle()->ZIndex = doc.StackedLayer(context, kBoxBelowNegativeLayers);
  doc.AddLayer(Box.BaseStyle()->ZIndex);
  NoteLayerChange(Box, context);
}

// The layer of a z-index declared and stored as Stored, within Context.
int32_t DeclaredLayer(const TElement& E, int32_t Stored, int32_t Context, int32_t ContainerLayer) {
  if (Stored >= kZeroLayer) return Stored;
  if (Context != 0 && !E.Document->Paged)
    if (TElement* box = ContextBoxAbove(E)) PutBoxBelowNegativeLayers(*box);
  return NegativeLayer(Stored, ContainerLayer);
}

void PlaceInContext(TElement& E, int32_t Context, int32_t Layer) {
  E.ContextLayer = Context;
  E.LocalLayer = Layer;
  E.BaseStyle()->ZIndex = E.Document->StackedLayer(Context, Layer);
}

}  // namespace

// Opacity is inherited as it stands, so only a box that differs from its parent set one.
bool HasOwnOpacity(const TElement& E) {
  const TBaseElementStyle& S = *E.BaseStyle();
  const TElement* parent = AsElement(E.Parent());
  return S.fOpacity < 1 && parent && parent->BaseStyle() && parent->BaseStyle()->fOpacity != S.fOpacity;
}

int32_t ContextInside(const TElement& E) {
  if (StackingZIndex(E) == 0) return E.ContextLayer;
  if (E.BoxBelowNegativeLayers) return E.Document->StackedLayer(E.ContextLayer, E.LocalLayer);
  return E.BaseStyle()->ZIndex;
}

void AssignLayer(TElement& E) {
  TBaseElementStyle& S = *E.BaseStyle();
  const TElement* parent = AsElement(E.Parent());
  const int32_t context = parent ? ContextInside(*parent) : 0;
  const int32_t containerLayer = LayerWithin(E.Container, context);
  if (S.ZIndex == kInheritedZIndex) S.ZIndex = parent ? parent->OwnZIndex : 0;
  E.OwnZIndex = S.ZIndex;
  E.BoxBelowNegativeLayers = false;
  if (const int32_t stacking = StackingZIndex(E); stacking != 0) {
    PlaceInContext(E, context, DeclaredLayer(E, stacking, context, containerLayer));
    return;
  }
  // The dragged box paints above every other, out of any stacking context.
  if (E.Document->DragElement == &E) {
    PlaceInContext(E, 0, kDraggedLayer);
    return;
  }
  const int32_t implied = ImpliedLayer(S, containerLayer, LayerWithin(parent, context));
  PlaceInContext(E, context, std::max(implied, containerLayer));
}

void AssignGeneratedLayer(TElement& Generated, int32_t HostLayer) {
  const TElement& host = *AsElement(Generated.Parent());
  int32_t& declared = Generated.BaseStyle()->ZIndex;
  if (declared == kInheritedZIndex) declared = host.OwnZIndex;
  const int32_t context = ContextInside(host);
  Generated.OwnZIndex = declared != HostLayer ? declared : 0;
  Generated.BoxBelowNegativeLayers = false;
  if (const int32_t stacking = StackingZIndex(Generated); stacking != 0)
    PlaceInContext(Generated, context,
                   DeclaredLayer(Generated, stacking, context, LayerWithin(Generated.Container, context)));
  else if (declared == HostLayer)
    PlaceInContext(Generated, context, LayerWithin(&host, context));
  else
    PlaceInContext(Generated, 0, 0);
}

void RegisterLayer(TElement& E) {
  TBaseElementStyle& S = *E.BaseStyle();
  if (E.Document->Paged) {
    S.ZIndex = 0;
    E.ContextLayer = E.LocalLayer = 0;
  }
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
