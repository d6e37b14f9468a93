// The document's point queries: the element under a control point, every element under a canvas
// point layer by layer, and the element and character nearest a document point for the caret.
#include "vexo/core/tree/node_list.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/view/document/document.h"
#include "vexo/view/layout/line_block.h"
#include "vexo/view/surface/surface.h"
#include "vexo/view/text/text_element.h"
#include "view/document/layer_walk.h"
#include "view/document/view_scale.h"
#include "view/input/element_at_point.h"
#include "view/input/hit_bounds.h"
#include "view/input/layer_root_hit.h"

namespace vexo {

namespace {

// An empty table cell offers no place for the caret.
bool IsEmptyCell(const TElement& E) {
  return E.Count() == 0 && (E.Tag() == u"td" || E.Tag() == u"th");
}

// B, or the next block in reading order that a caret stands on when B is hidden or no line
// element.
THtLineBlock* VisibleLineBlockFrom(THtLineBlock& B) {
  return B.Flags.Contains(trfHidden) || !B.IsLineElement() ? B.NextVisible() : &B;
}

}  // namespace

THitBounds* THtDocument::HitBounds() {
  if (!FastWalks) return nullptr;
  if (!fHitBounds) fHitBounds = std::make_unique<THitBounds>();
  return fHitBounds.get();
}

void THtDocument::ForgetHitBounds() {
  fHitBounds.reset();
}

TElement* THtDocument::GetElementAt(int32_t X, int32_t Y, const String& ATag, const String& AStyleClass) {
  const double scale = UsableScale(Surface->ScaleFactor());
  const TLayerWalk walk(*this, 1);
  return ElementAtPoint(*this, rtl::SaturatedRound(X / scale - FDocOffsetX),
                        rtl::SaturatedRound(Y / scale - FDocOffsetY), ATag, AStyleClass);
}

rtl::TRefPtr<IHtNodeList> THtDocument::ElementsFromPoint(float x, float y) {
  rtl::TRefPtr<IHtNodeList> list(new THtNodeList(false, true));
  const rtl::TPointF P = ViewporttoDocument({x, y});
  const auto px = static_cast<float>(rtl::SaturatedRound(P.X));
  const auto py = static_cast<float>(rtl::SaturatedRound(P.Y));
  const TLayerWalk walk(*this, LayerList().Count());
  TLayerRootHit rooted(*this);
  ForLayersFromTop({px, py}, [&](int32_t Layer) {
    rooted.From(Layer, [&](TElement& From) { From.GetElementsfromPoint(px, py, Layer, false, *list); });
    return true;
  });
  return list;
}

void THtDocument::ForLayersFromTop(const rtl::TPointF& P, const std::function<bool(int32_t)>& Visit) {
  if (THitBounds* bounds = HitBounds()) {
    bounds->ForLayersAt(*this, P, Visit);
    return;
  }
  // A walk may add layers: the list is a copy.
  const std::vector<int32_t> layers = LayersInPaintOrder();
  for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer)
    if (!Visit(*layer)) return;
}

void THtDocument::GetNearestElement(int32_t x, int32_t y, TElement*& E, int32_t& CharPos) {
  E = nullptr;
  CharPos = 0;
  const auto px = static_cast<float>(x), py = static_cast<float>(y);
  THtLineBlock* block = nullptr;
  GetLineBlockAt(px, py, u"", u"", block, false);
  if (!block) block = FirstRun();
  if (block && !block->IsLineElement()) block = block->E->GetNearestLineBlockAt(px, py);
  if (!block) return;
  TElement& element = *block->E;
  if (IsEmptyCell(element)) return;
  if (element.Count() == 0 && !element.IsText() && element.IsLineElement()) {
    E = &element;
    return;
  }
  block = VisibleLineBlockFrom(*block);
  if (!block) return;
  if (block->IsText()) CharPos = static_cast<TTextElement*>(block->E)->NearestSpace(px, block);
  E = block->E;
}

}  // namespace vexo
