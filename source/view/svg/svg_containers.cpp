/*
 * Draws and hit-tests svg groups and lets a use element paint another element in its own place. A
 * group hands drawing and hits on to its children, while TSVGUseElement::DrawInline resolves its
 * href to a target and calls that target's DrawInline, moved by the use's own left and top. Depth
 * guards and the fDrawing flag end the recursion that deep nesting or circular references would
 * start.
 */
#include "vexo/view/svg/svg_containers.h"

#include <memory>

#include "vexo/rtl/scope_exit.h"
#include "vexo/style/draw/canvas.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element_depth.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/svg/svg_root.h"
#include "view/svg/svg_elements.h"

namespace vexo {
namespace {

TElement* Itself(TElement& Found) {
  return &Found;
}

}  // namespace

VEXO_IMPLEMENT_CLASS_OF(TSVGGElement, TSVGBaseElement, TElementClass)
VEXO_IMPLEMENT_CLASS_OF(TSVGAElement, TSVGBaseElement, TElementClass)
VEXO_IMPLEMENT_CLASS_OF(TSVGUseElement, TSVGBaseElement, TElementClass)

void TSVGGElement::DrawInnerElements(TFlow* Flow, int32_t ZIndex) {
  if (Style()->Visibility != cvVisible) return;
  TSVGBaseElement::DrawInnerElements(Flow, ZIndex);
}

bool TSVGGElement::InternalHitTest(float X, float Y, float /*OffsetX*/, float /*OffsetY*/, bool /*SelfOnly*/,
                                   bool Outside) {
  const TLayoutDepthGuard depth;
  if (Outside || depth.Exceeded()) return false;
  // Last child first: later children paint over earlier ones, so the topmost hit wins.
  for (int32_t i = Count() - 1; i >= 0; --i)
    if (E_(i)->HitTest(X, Y, false, false)) return true;
  return false;
}

TSVGBaseElement* TSVGUseElement::Target() {
  const String href = GetAttribute(u"xlink:href");
  auto* scope = dynamic_cast<TSVGElement*>(Container);
  // Only "#id" names an element of this document; anything else is fetched from nowhere.
  if (!scope || href.size() < 2 || href[0] != u'#') return nullptr;
  return dynamic_cast<TSVGBaseElement*>(fTarget.Resolve(*scope, href.substr(1), Itself));
}

void TSVGUseElement::DrawInline(TFlow* Flow, int32_t ZIndex) {
  const TLayoutDepthGuard depth;
  THtCanvas* G = SvgCanvas(*this);
  TSVGElement* root = OutermostSvgRoot(*this);
  // TakeUseDraw is tested last, so a draw refused for another reason never reaches it.
  if (depth.Exceeded() || fDrawing || !G || !root || !root->TakeUseDraw()) return;
  TSVGBaseElement* target = Target();
  if (!target) return;
  fDrawing = true;
  // Clears the flag on both ways out below; left set, it would stop this element from drawing
  // again.
  const rtl::TScopeExit drawn([this] { fDrawing = false; });
  const TElementStyle& style = *Style();
  // With both offsets auto there is nothing to move, so no shift is set up.
  if (style.Left.GetAuto() && style.Top.GetAuto()) {
    target->DrawInline(Flow, ZIndex);
    return;
  }
  const float dx = style.Left.GetAuto() ? 0 : style.Left.GetFPixels();
  const float dy = style.Top.GetAuto() ? 0 : style.Top.GetFPixels();
  const TSvgShift shift(*this, *G, dx, dy);
  target->DrawInline(Flow, ZIndex);
}

}  // namespace vexo
