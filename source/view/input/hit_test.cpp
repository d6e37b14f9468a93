// Hit tests of elements: the rectangle of each line of an element, whether the element shows on the
// surface, whether a point hits it or its subtree, where on its box a point falls, and the elements
// of one layer under a point.
#include <algorithm>
#include <cstdlib>

#include "vexo/core/base/geometry.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/style/draw/canvas.h"
#include "vexo/style/draw/matrix.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element.h"
#include "vexo/view/element/element_depth.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/input/hit_test.h"
#include "vexo/view/layout/flow.h"
#include "vexo/view/layout/line_block.h"
#include "vexo/view/surface/surface.h"
#include "view/element/hit_reach.h"
#include "view/input/hit_bounds.h"
#include "view/input/hit_rules.h"
#include "view/layout/layer_members.h"
#include "view/layout/nearest_joint.h"

namespace vexo {

namespace {

// Where the left edge of a line's rectangle starts before any box narrows it: beyond every box, so
// that a line without boxes of the element contains no point.
constexpr float kNoBoxLeft = 2147483648.0f;

// The line Index of Flow; null when the flow has no such line.
const TLineInfo* LineOf(TFlow* Flow, int32_t Index) {
  if (!Flow || Index < 0 || Index >= Flow->LineCount()) return nullptr;
  return Flow->GetLine(Index);
}

// The top and bottom of line Line (relative to the element's first line) of an inline element
// whose first box is First: the first line is the box's; each later line places the box by its own
// alignment, shifted as the first line shifted it (a relative offset).
void InlineLineTopBottom(const TElement& E, const THtLineBlock& First, int32_t Line, rtl::TRectF& R) {
  R.Top = First.Top;
  R.Bottom = First.Top + First.Height;
  if (Line == 0) return;
  const TElement* container = ContainerOf(E);
  TFlow* flow = container ? container->SelfFlow.get() : nullptr;
  const TLineInfo* l0 = LineOf(flow, First.Line);
  const TLineInfo* l = LineOf(flow, First.Line + Line);
  if (!l0 || !l) return;
  R.Top = flow->PlacedTop(*l, First) + (First.Top - flow->PlacedTop(*l0, First));
  R.Bottom = R.Top + First.Height;
}

// The horizontal extent of the in-flow boxes on line Line (absolute) from First to Last in chain
// order. A block inside the element stands on a line of its own, where the element has no box.
void InlineLineLeftRight(const THtLineBlock& First, const THtLineBlock& Last, int32_t Line, rtl::TRectF& R) {
  R.Left = kNoBoxLeft;
  R.Right = 0;
  for (const THtLineBlock* B = &First; B; B = B->NextBlock()) {
    if (B->Line > Line) break;
    // Spaces that hang past the line's end lie outside the box.
    if (B->Line == Line && B->InFlow() && !B->HangsAtLineEnd() && !B->Flags.Contains(trfBlock)) {
      R.Left = std::min(R.Left, B->Left);
      R.Right = std::max(R.Right, B->Left + B->Width);
    }
    if (B == &Last) break;
  }
}

// The margins of an inline element's start and end boxes lie outside its border box, on the lines
// that hold them.
void ExcludeInlineMargins(const TBaseElementStyle& Style, const THtLineBlock& Start, const THtLineBlock& End,
                          int32_t Line, rtl::TRectF& R) {
  if (Start.Line == Line && R.Left == Start.Left)
    R.Left += static_cast<float>(Style.Margin[bsLeft].GetPixels());
  if (End.Line == Line && R.Right == End.Left + End.Width)
    R.Right -= static_cast<float>(Style.Margin[bsRight].GetPixels());
}

bool HasLineBoxes(const TElement& E) {
  return E.LineBlocks.Count() > 0;
}

// How far a box shadow reaches beyond the border box, in whole pixels; 0 without one.
int32_t ShadowReach(const TBaseElementStyle& Style) {
  const TElementShadow* shadow = Style.BoxShadow.get();
  if (!shadow) return 0;
  const int64_t offset = std::max(std::abs(int64_t{shadow->HOffset.GetPixels()}),
                                  std::abs(int64_t{shadow->VOffset.GetPixels()}));
  return rtl::SaturatedSum({offset, shadow->Blur.GetPixels()});
}

// The rectangle a replaced inline element's box Box shows, in surface coordinates.
rtl::TRectF ReplacedBoxRect(const TElement& E, const THtLineBlock& Box) {
  const TBaseElementStyle& style = StyleOf(E);
  rtl::TRectF R = Box.R();
  ROffset(R, E.GetSurfaceLeft(), E.GetSurfaceTop());
  R.Top -= style.Padding[bsTop].GetFPixels() + static_cast<float>(style.GetBorder(bsTop).W());
  R.Bottom = R.Top + E.CalcHeight();
  return R;
}

// An inline element's span from its start box to its end box, the container's width across when
// they lie on different lines, in surface coordinates.
rtl::TRectF InlineSpanRect(const TElement& E) {
  const THtLineBlock& start = *E.LineBlocks.GetBlock(0);
  const THtLineBlock& end = *E.LineBlocks.GetBlock(E.LineBlocks.Count() > 1 ? 1 : 0);
  const rtl::TRectF s = start.R(), e = end.R();
  rtl::TRectF R{s.Left, s.Top, std::max(s.Right, e.Right), std::max(s.Bottom, e.Bottom)};
  if (start.Line != end.Line) {
    R.Left = 0;
    R.Right = E.Container ? E.Container->CalcWidth() : 0;
  }
  ROffset(R, E.GetSurfaceLeft(), E.GetSurfaceTop());
  return R;
}

// Whether the element's own box holds P (relative to its container space).
bool SelfContains(TElement& E, const rtl::TPointF& P) {
  const TBaseElementStyle& style = StyleOf(E);
  if (style.Display() == dsInline && E.Container) {
    const int32_t start = E.StartLine();
    for (int32_t line = E.EndLine(); line >= start; --line) {
      const rtl::TRectF R = E.Rects(line - start);
      if (R.Bottom < P.Y) return false;
      if (RContains(R, P)) return true;
    }
    return false;
  }
  rtl::TRectF R = E.Rects(0);
  if (style.BorderCollapse == bcCollapse) {
    R.Right -= static_cast<float>(style.GetBorder(bsRight).W());
    R.Bottom -= static_cast<float>(style.GetBorder(bsBottom).W());
  }
  return RContains(R, P);
}

}  // namespace

rtl::TRectF TElement::Rects(int32_t Line) {
  const TBaseElementStyle& style = StyleOf(*this);
  if (style.Display() != dsInline) return BorderRect;
  rtl::TRectF R = BorderRect;
  if (LineBlocks.Count() >= 2) {
    const THtLineBlock& first = *LineBlocks.GetBlock(0);
    const THtLineBlock& last = *LineBlocks.GetBlock(1);
    InlineLineTopBottom(*this, first, Line, R);
    InlineLineLeftRight(first, last, first.Line + Line, R);
    ExcludeInlineMargins(style, first, last, first.Line + Line, R);
  }
  R.Top -= style.Padding[bsTop].GetFPixels();
  R.Bottom += style.Padding[bsBottom].GetFPixels();
  return R;
}

bool TElement::InView() {
  if (Document && this == Document->Body()) return true;
  const TBaseElementStyle& style = StyleOf(*this);
  if (style.Display() != dsInline) {
    rtl::TRectF R = BorderRect;
    ROffset(R, GetSurfaceLeft(), GetSurfaceTop());
    const auto reach = static_cast<float>(ShadowReach(style));
    R = {R.Left - reach, R.Top - reach, R.Right + reach, R.Bottom + reach};
    return RectInView(R);
  }
  if (IsReplacedElement()) {
    if (!HasLineBoxes(*this)) return false;
    for (int32_t i = 0; i < LineBlocks.Count(); ++i)
      if (RectInView(ReplacedBoxRect(*this, *LineBlocks.GetBlock(i)))) return true;
    return false;
  }
  if (!HasLineBoxes(*this)) {
    rtl::TRectF R = BorderRect;
    ROffset(R, GetSurfaceLeft(), GetSurfaceTop());
    return RectInView(R);
  }
  return RectInView(InlineSpanRect(*this));
}

bool TElement::RectInView(const rtl::TRectF& R) const {
  const TSurface* surface = Document ? Document->Surface.get() : nullptr;
  if (!surface) return true;
  if (const THtMatrix* joint = NearestJoint(*this)) return surface->InView(joint->TransformRect(R));
  // Without a transform of its own the rectangle lies where the scene's scale and scroll put it.
  const THtCanvas* canvas = surface->G.get();
  if (canvas && canvas->RootMatrix) return surface->InView(canvas->RootMatrix->TransformRect(R));
  return surface->InView(R);
}

bool TElement::RectInView(const rtl::TRect& R) const {
  return RectInView(R2F(R));
}

bool TElement::HitTest(float X, float Y, bool SelfOnly, bool Outside) {
  if (!CanBeHit(*this)) return false;
  return InternalHitTest(X, Y, GetRealLeft(), GetRealTop(), SelfOnly, Outside);
}

bool TElement::InternalHitTest(float X, float Y, float OffsetX, float OffsetY, bool SelfOnly, bool Outside) {
  if (Flags.Contains(efHSizeTracking) || Flags.Contains(efVSizeTracking)) return true;
  if (!CanBeHit(*this)) return false;
  const TLayoutDepthGuard depth;
  if (depth.Exceeded()) return false;
  const rtl::TPointF P{X - OffsetX, Y - OffsetY};
  Outside = OutsideClipping(*this, P, Outside);
  const bool hit = !Outside && SelfContains(*this, P);
  if (hit || SelfOnly) return hit;
  const rtl::TPointF C = ChildPoint(*this, X, Y);
  const bool childOutside = Outside || OutsideMarginClip(*this, P);
  for (int32_t i = 0; i < Count(); ++i) {
    TElement* child = E_(i);
    if (!child->IsText() && child->HitTest(C.X, C.Y, false, childOutside)) return true;
  }
  return false;
}

rtl::TRectF TElement::OwnHitReach() {
  if (Flags.Contains(efHSizeTracking) || Flags.Contains(efVSizeTracking)) return kReachEverywhere;
  // A move near an edge or a handle of a box the user may resize arms the resize, a little outside
  // the box.
  if (StyleOf(*this).Resize != erNone) return kReachEverywhere;
  rtl::TRectF reach = kReachNowhere;
  if (StyleOf(*this).Display() == dsInline && Container) {
    for (int32_t line = 0; line <= EndLine() - StartLine(); ++line)
      reach = RUnion(reach, Rects(line));
  } else {
    reach = Rects(0);
  }
  ROffset(reach, GetRealLeft(), GetRealTop());
  return reach;
}

THitTestArea TElement::HitTestEx(int32_t X, int32_t Y) {
  if (IsNotDisplayed(*this) || !Flags.Contains(efDrawn)) return htOutside;
  if (Flags.Contains(efHSizeTracking) || Flags.Contains(efVSizeTracking)) return htInside;
  const rtl::TPointF P = RelativePoint(*this, static_cast<float>(X), static_cast<float>(Y));
  if (StyleOf(*this).Display() == dsInline) {
    const int32_t start = StartLine();
    for (int32_t line = start; line <= EndLine(); ++line)
      if (RContains(Rects(line - start), P)) return htInside;
    return htOutside;
  }
  const rtl::TRectF inner = InnerRect();
  if (RContains(inner, P)) return htInside;
  if (!RContains(OuterRect, P)) return htOutside;
  if (P.Y < inner.Top) return htBefore;
  if (P.Y > inner.Bottom) return htAfter;
  return P.X < inner.Left ? htBefore : htAfter;
}

void TElement::GetElementsfromPoint(float X, float Y, int32_t ZIndex, bool Outside, IHtNodeList& List) {
  const TLayoutDepthGuard depth;
  if (depth.Exceeded()) return;
  Outside = OutsideClipping(*this, RelativePoint(*this, X, Y), Outside);
  const rtl::TPointF C = ChildPoint(*this, X, Y);
  const bool childOutside = Outside || OutsideMarginClip(*this, RelativePoint(*this, X, Y));
  const auto enter = [&](TElement& child) {
    if (!IsNotDisplayed(child) && !IsHidden(child))
      child.GetElementsfromPoint(C.X, C.Y, ZIndex, childOutside, List);
  };
  THitBounds* bounds = Document ? Document->HitBounds() : nullptr;
  const TLayerMembers* members = Document ? Document->LayerMembers() : nullptr;
  // The layer index hands out few children; a walk of every child passes runs of them at once.
  if (bounds && !(members && members->Indexes(ZIndex)))
    bounds->ForChildrenAtFromLast(*this, C, enter);
  else
    ForChildrenFromLast(*this, ZIndex, [&](TElement& child) {
      if (!bounds || bounds->SubtreeMayHold(child, C)) enter(child);
    });
  if (StyleOf(*this).ZIndex == ZIndex && InternalHitTest(X, Y, GetRealLeft(), GetRealTop(), true, Outside))
    List.AddNode(this);
}

}  // namespace vexo
