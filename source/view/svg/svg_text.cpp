#include <cmath>

#include "vexo/style/draw/canvas.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/layout/flow.h"
#include "vexo/view/layout/line_block.h"
#include "vexo/view/svg/svg_shapes.h"
#include "vexo/view/svg/svg_style.h"
#include "view/svg/svg_elements.h"

namespace vexo {
namespace {

// The anchor's shift of a line Width wide.
float AnchorShift(THtTextAnchor Anchor, float Width) {
  if (Anchor == taEnd) return -Width;
  if (Anchor == taMiddle) return -Width / 2;
  return 0;
}

}  // namespace

VEXO_IMPLEMENT_CLASS_OF(TSVGTextElement, TSVGBaseElement, TElementClass)

void TSVGTextElement::CalcBoxes(TFlow* Flow) {
  if (Count() == 0) return;
  const bool own = Tag() == u"text";
  TFlow* flow = own ? &CheckSelfFlow() : Flow;
  if (!flow) return;
  if (own) flow->Reset();
  for (int32_t i = 0; i < Count(); ++i)
    E_(i)->CalcBoxes(flow);
  if (!own) return;
  flow->UpdateMinMax();
  flow->CalcLines();
  PlaceBlocks(*flow);
}

// A tspan with "x" or "y" starts its text there; "dx" and "dy" shift it and what follows, adding
// up, until the next tspan.
void TSVGTextElement::PlaceBlocks(TFlow& Flow) {
  const TSVGElementStyle& style = SvgStyle();
  const float left = style.Left.GetFPixels(), top = style.Top.GetFPixels();
  const float anchor = AnchorShift(style.TextAnchor, Flow.MaxContentWidth);
  // The text runs on one line: each block starts where the one before it ended.
  float pen = 0, dx = 0, dy = 0;
  const TElement* tspan = nullptr;
  THtLineBlock* first = nullptr;
  THtLineBlock* last = nullptr;
  for (THtLineBlock* block = Flow.FirstBlock; block; block = block->NextBlock()) {
    TElement* parent = block->E ? block->E->Parent() : nullptr;
    if (parent && parent != this && parent != tspan) {
      tspan = parent;
      const auto* shifts = dynamic_cast<const TSVGElementStyle*>(parent->Style());
      if (shifts && !shifts->Left.GetAuto()) dx = shifts->Left.GetFPixels() - left - pen;
      if (shifts && !shifts->Top.GetAuto()) dy = shifts->Top.GetFPixels() - top;
      if (shifts && !shifts->DX.GetAuto()) dx += shifts->DX.GetFPixels();
      if (shifts && !shifts->DY.GetAuto()) dy += shifts->DY.GetFPixels();
    }
    block->Left = left + pen + anchor + dx;
    if (block->InFlow()) pen += block->Width;
    block->Top = top - block->Ascent + dy;
    if (!first) first = block;
    last = block;
  }
  if (!first) return;
  OuterRect = {first->Left, first->Top, last->Left + last->Width, last->Top + last->Height};
  ShapeBounds = OuterRect;
}

void TSVGTextElement::Draw(TFlow* Flow, int32_t ZIndex) {
  TSVGBaseElement::Draw(Flow, ZIndex);
  THtCanvas* G = SvgShapeCanvas(*this, ZIndex);
  if (!G) return;
  const TSvgTransformScope transform(*this, *G);
  for (int32_t i = 0; i < Count(); ++i) {
    TElement* child = E_(i);
    if (!child->IsText()) continue;
    for (int32_t j = 0; j < child->LineBlocks.Count(); ++j)
      child->DrawLineBlock(nullptr, child->LineBlocks.GetBlock(j), ZIndex);
  }
}

// Display and the clipping flag are not asked: text answers wherever its boxes are.
bool TSVGTextElement::InternalHitTest(float X, float Y, float /*OffsetX*/, float /*OffsetY*/,
                                      bool /*SelfOnly*/, bool /*Outside*/) {
  const rtl::TPointF P = SvgLocalPoint(*this, X, Y);
  if (SvgContains(ShapeBounds, {std::round(P.X), std::round(P.Y)})) return true;
  for (int32_t i = 0; i < Count(); ++i) {
    TElement* child = E_(i);
    if (!child->IsText()) {
      if (child->HitTest(P.X, P.Y, false, false)) return true;
      continue;
    }
    for (int32_t j = 0; j < child->LineBlocks.Count(); ++j)
      if (SvgContains(child->LineBlocks.GetBlock(j)->R(), P)) return true;
  }
  return false;
}

}  // namespace vexo
