// The coordinate model of elements: the origin of the space each element's OuterRect is given in,
// in document and surface coordinates, and the conversions to document, canvas and control pixels.
#include <utility>
#include <vector>

#include "style/node/box_values.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/style/draw/matrix.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/surface/surface.h"
#include "view/layout/layout_elements.h"
#include "view/layout/nearest_joint.h"
#include "view/layout/origin_memo.h"

namespace vexo {

namespace {

// The two axes of the origin: what each reads of an element, its style and its document.
struct TAxis {
  bool Vertical;

  float Start(const rtl::TRectF& R) const { return Vertical ? R.Top : R.Left; }
  // Where E's padding box starts: PaddingRect's side, without the other three.
  float PaddingStart(const TElement& E) const {
    return Start(E.BorderRect) + E.Style()->GetBorder(Vertical ? bsTop : bsLeft).FW();
  }
  float Delta(const TElement& E) const { return Vertical ? E.TopDelta : E.LeftDelta; }
  int32_t Scroll(const TElement& E) const { return Vertical ? E.GetScrollTop() : E.GetScrollLeft(); }
  // The offsets that place the element on this axis (left and right, or top and bottom).
  bool OffsetsAuto(const TElementStyle& S) const {
    return Vertical ? S.Top.GetAuto() && S.Bottom.GetAuto() : S.Left.GetAuto() && S.Right.GetAuto();
  }
  float DocOffset(const THtDocument& D) const { return Vertical ? D.FDocOffsetY : D.FDocOffsetX; }
  int32_t Drag(const THtDocument& D) const { return Vertical ? D.DragY : D.DragX; }
};

constexpr TAxis kHorizontal{false};
constexpr TAxis kVertical{true};

// IsText reads no state, though the styled node declares it without const.
bool IsTextElement(const TElement& E) {
  return const_cast<TElement&>(E).IsText();
}

// The running element's offset on the page: in the top margin band for "heading", else in the
// bottom band; horizontally at the left margin.
float RunningOffset(const TElement& E, const TAxis& Axis) {
  if (!E.Document) return 0;
  const THtDocument& doc = *E.Document;
  if (!Axis.Vertical) return -static_cast<float>(doc.PageMargins[bsLeft]);
  const float top = static_cast<float>(doc.PageMargins[bsTop]);
  const float band =
      IsRunningHeading(E) ? -top : doc.PageHeightPixels - static_cast<float>(doc.PageMargins[bsBottom]) - top;
  return band - doc.FDocOffsetY;
}

// One level of an origin: the element's own term, and the ancestor whose origin is added to it
// (null when the term is the whole origin).
struct TOriginStep {
  float Term = 0;
  TElement* Next = nullptr;
};

// The origin of an element in normal flow: its container's content box.
TOriginStep FlowOriginStep(const TElement& E, const TAxis& Axis) {
  if (E.IsOwnContainer()) return {};
  TElement* container = ContainerOf(E);
  float term = Axis.Start(container->OuterRect) + Axis.Delta(*container);
  if (container->HasOverflowData()) term -= static_cast<float>(Axis.Scroll(*container));
  if (Axis.Vertical) {
    const bool floats = !IsTextElement(E) && E.Style()->Float != fNone;
    if (!floats || container->Style()->Display() == dsTableCell) term += container->VDelta;
  }
  return {term, container};
}

// The origin of an absolutely positioned element: the padding edge of its containing block.
TOriginStep AbsoluteOriginStep(const TElement& E, const TAxis& Axis) {
  if (Axis.OffsetsAuto(*E.Style())) {
    TElement* block = NearestBlockAncestor(E);
    if (!block) return {};
    float term = Axis.PaddingStart(*block);
    if (Axis.Vertical) term += block->VDelta;
    return {term, block};
  }
  if (E.IsOwnContainer()) return {};
  TElement* container = ContainerOf(E);
  // The container of an absolute element is its absolute parent.
  float term = FormsInlineContainingBlock(*container) ? Axis.Start(InlineContainingBlock(*container))
                                                      : Axis.PaddingStart(*container);
  if (Axis.Vertical) term += container->VDelta;
  return {term, container};
}

float DragOffset(const TElement& E, const TAxis& Axis) {
  if (!E.Document || !E.Flags.Contains(efDrag) || !E.Flags.Contains(efDragMoved)) return 0;
  return static_cast<float>(Axis.Drag(*E.Document));
}

TOriginStep OriginStep(const TElement& E, const TAxis& Axis) {
  if (IsTextElement(E)) return FlowOriginStep(E, Axis);
  switch (E.Style()->Position()) {
    case epFixed:
      return {(E.Document ? -Axis.DocOffset(*E.Document) : 0) + DragOffset(E, Axis), nullptr};
    case epRunning:
      return {RunningOffset(E, Axis), nullptr};
    case epAbsolute: {
      TOriginStep step = AbsoluteOriginStep(E, Axis);
      step.Term += DragOffset(E, Axis);
      return step;
    }
    case epRelative: {
      TOriginStep step = FlowOriginStep(E, Axis);
      step.Term += DragOffset(E, Axis);
      return step;
    }
    default:
      return FlowOriginStep(E, Axis);
  }
}

// The sum of the terms up the chain of ancestors an origin needs, summed from the top down: a loop,
// so a deep tree needs no deep stack. With a memo in use the climb stops at the first origin it
// knows, and the ancestors passed on the way are remembered: their children ask next, while E
// itself is most often a leaf that nothing climbs through.
float Origin(const TElement& E, const TAxis& Axis) {
  TOriginMemo* memo = TOriginMemo::Active();
  thread_local std::vector<std::pair<const TElement*, float>> chain;
  chain.clear();
  float origin = 0;
  for (const TElement* at = &E; at;) {
    if (const float* known = memo ? memo->Find(*at, Axis.Vertical) : nullptr) {
      origin = *known;
      break;
    }
    const TOriginStep step = OriginStep(*at, Axis);
    chain.emplace_back(at, step.Term);
    at = step.Next;
  }
  for (auto link = chain.rbegin(); link != chain.rend(); ++link) {
    origin += link->second;
    if (memo && link->first != &E) memo->Remember(*link->first, Axis.Vertical, origin);
  }
  return origin;
}

// Fixed and running elements ignore the document's scrolling on the surface.
float SurfaceOrigin(const TElement& E, const TAxis& Axis) {
  if (!IsTextElement(E) && E.Document) {
    const THtDocument& doc = *E.Document;
    switch (E.Style()->Position()) {
      case epFixed:
        return -Axis.DocOffset(doc);
      case epRunning:
        return Axis.Vertical ? RunningOffset(E, Axis) : RunningOffset(E, Axis) - doc.FDocOffsetX;
      default:
        break;
    }
  }
  return Origin(E, Axis);
}

float ScaleOf(const TElement& E) {
  return E.Document && E.Document->Surface ? E.Document->Surface->ScaleFactor() : 1;
}

// x in pixels of the target canvas: the surface's scaling, else rounded.
int32_t ScaleToCanvas(const TElement& E, float x) {
  return E.Document && E.Document->Surface ? E.Document->Surface->Scale(x) : rtl::SaturatedRound(x);
}

bool IsInlineDisplay(TDisplayStyle Display) {
  return Display == dsInline || Display == dsInlineBlock || Display == dsInlineTable;
}

}  // namespace

float TElement::GetRealLeft() const {
  return Origin(*this, kHorizontal);
}

float TElement::GetRealTop() const {
  return Origin(*this, kVertical);
}

float TElement::GetSurfaceLeft() const {
  return SurfaceOrigin(*this, kHorizontal);
}

float TElement::GetSurfaceTop() const {
  return SurfaceOrigin(*this, kVertical);
}

rtl::TPoint TElement::ClienttoDocument(const rtl::TPoint& P) const {
  return {rtl::SaturatedRound(GetRealLeft() + static_cast<float>(P.X) + OuterRect.Left),
          rtl::SaturatedRound(GetRealTop() + static_cast<float>(P.Y) + OuterRect.Top)};
}

rtl::TPoint TElement::ClientToDestCanvas(const rtl::TPoint& P) const {
  const float offsetX = Document ? Document->FDocOffsetX : 0, offsetY = Document ? Document->FDocOffsetY : 0;
  return {ScaleToCanvas(*this, GetRealLeft() + static_cast<float>(P.X) + offsetX),
          ScaleToCanvas(*this, GetRealTop() + static_cast<float>(P.Y) + offsetY)};
}

rtl::TPointF TElement::DocumenttoClient(const rtl::TPointF& P) const {
  const THtMatrix* joint = Parent() ? NearestJoint(*Parent()) : nullptr;
  return joint ? joint->TransformPoint(P) : P;
}

rtl::TPoint TElement::AbsolutePosition() {
  // The whole sum is scaled, as ClientToDestCanvas scales it: the document offsets and the surface
  // origin are document pixels too.
  const rtl::TRectF r = Rects(0);
  const float offsetX = Document ? Document->FDocOffsetX : 0, offsetY = Document ? Document->FDocOffsetY : 0;
  return {ScaleToCanvas(*this, GetSurfaceLeft() + r.Left + offsetX),
          ScaleToCanvas(*this, GetSurfaceTop() + r.Top + offsetY)};
}

int32_t TElement::GetParentCanvasLeft() {
  float left = InnerRect().Left;
  if (IsInlineDisplay(Style()->Display())) left = Rects(0).Left + Style()->Padding[bsLeft].GetFPixels();
  const float offset = Document ? Document->FDocOffsetX : 0;
  const float viewPort = Document ? static_cast<float>(Document->CanvasViewPort.Left) : 0;
  return rtl::SaturatedRound((GetRealLeft() + offset + left) * ScaleOf(*this) + viewPort);
}

int32_t TElement::GetParentCanvasTop() {
  const float offset = Document ? Document->FDocOffsetY : 0;
  const float viewPort = Document ? static_cast<float>(Document->CanvasViewPort.Top) : 0;
  return rtl::SaturatedRound((GetRealTop() + offset + InnerRect().Top) * ScaleOf(*this) + viewPort);
}

}  // namespace vexo
