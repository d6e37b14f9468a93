// Mouse input on elements: the walks that find the target of a move or press on one z-index layer,
// the resizes armed and begun at edges and designer handles, hover and active states with their
// events, the start of a drag, and scrolling by the wheel.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "vexo/rtl/sysutils.h"
#include "vexo/view/document/document.h"
#include "vexo/view/document/mouse_event.h"
#include "vexo/view/element/element.h"
#include "vexo/view/element/element_depth.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/input/hit_test.h"
#include "vexo/view/layout/overflow_data.h"
#include "view/input/hit_rules.h"

namespace vexo {

namespace {

// A resize edge catches the pointer closer than this.
constexpr float kEdgeReach = 5;

bool ResizesWidth(TElementResize Resize) {
  return Resize == erBoth || Resize == erHorizontal;
}

bool ResizesHeight(TElementResize Resize) {
  return Resize == erBoth || Resize == erVertical;
}

// The pointer lies on the right edge of E's margin box, within Low..High vertically (relative).
bool OnRightEdge(const TElement& E, float X, float Y, float Low, float High) {
  // The distance must be below 5: with the edge at 200, a pointer at 196 or 204 catches it and one
  // at 195 does not.
  return std::fabs(E.GetRealLeft() + E.OuterRect.Right - X) < kEdgeReach &&
         InClosedRange(Y - E.GetRealTop(), Low, High);
}

// The pointer lies on the bottom edge of E's margin box, within Low..High horizontally (relative).
bool OnBottomEdge(const TElement& E, float X, float Y, float Low, float High) {
  return std::fabs(E.GetRealTop() + E.OuterRect.Bottom - Y) < kEdgeReach &&
         InClosedRange(X - E.GetRealLeft(), Low, High);
}

// The designer handle of E's margin box under the document point; spNone unless E shows handles.
TSizingPointType DesignerHandleAt(const TElement& E, float X, float Y) {
  const TBaseElementStyle& style = StyleOf(E);
  if (style.Resize == erNone || !E.Flags.Contains(efDesignerSelected) || style.Display() == dsTableCell)
    return spNone;
  // OuterRect is relative to the element, so it is shifted by the element's real position before
  // it is compared with X and Y.
  rtl::TRectF R = E.OuterRect;
  R = {R.Left + E.GetRealLeft(), R.Top + E.GetRealTop(), R.Right + E.GetRealLeft(),
       R.Bottom + E.GetRealTop()};
  return SizingPointAt(R, X, Y);
}

THtMouseEvent* EventOf(const TElement& E) {
  return E.Document ? E.Document->Event.get() : nullptr;
}

// Without a document or event this is false, so a press walk then visits every displayed child on
// its way.
bool HasTarget(const TElement& E) {
  const THtMouseEvent* event = EventOf(E);
  return event && event->Target;
}

// Changes a pseudo-class of the element's style; true when the set changed.
bool ApplyState(TElement& E, TCSSPseudoClass State, bool Add) {
  // Callers raise their events only on a true result, which keeps a repeated press or move from
  // reporting the same state twice.
  TBaseElementStyle* style = E.BaseStyle();
  return style && style->ApplyPseudoClass(State, Add);
}

bool IsDraggable(TElement& E) {
  return StyleOf(E).Draggable == dgTrue || E.GetAttribute(u"draggable") == u"true";
}

}  // namespace

// Walks the children before the element itself, so the innermost hit on the layer becomes the
// target. The result is false on every path; what the walk finds is left in the event's Target and
// in the document's Cursor and SizingElement.
bool TElement::MouseMove(int32_t X, int32_t Y, rtl::TShiftState State, int32_t ZIndex, bool Outside) {
  // While the left button is held, the element being resized takes no part in the walk, and
  // neither does its subtree.
  if (!Document || (State.Contains(rtl::ssLeft) && Document->SizingElement == this)) return false;
  const TLayoutDepthGuard depth;
  if (depth.Exceeded()) return false;
  const auto x = static_cast<float>(X), y = static_cast<float>(Y);
  // Once the point is clipped away by an element it stays Outside for everything below it.
  // Children are also subject to the margin clip, which does not apply to the element itself.
  Outside = OutsideClipping(*this, RelativePoint(*this, x, y), Outside);
  if (Count() > 0) {
    const rtl::TPointF C = ChildPoint(*this, x, y);
    const int32_t cx = rtl::SaturatedRound(C.X), cy = rtl::SaturatedRound(C.Y);
    const bool childOutside = Outside || OutsideMarginClip(*this, RelativePoint(*this, x, y));
    ForChildrenFromLast(*this, ZIndex, [&](TElement& child) {
      if (!IsNotDisplayed(child)) child.MouseMove(cx, cy, State, ZIndex, childOutside);
    });
  }
  const TBaseElementStyle& style = StyleOf(*this);
  // Tested after the children, because a child may lie on the wanted layer when its parent does
  // not.
  if (style.ZIndex != ZIndex) return false;
  THtMouseEvent* event = Document->Event.get();
  // The first hit keeps the target: the children were asked first, so a parent claims only what
  // they left.
  if (event && !event->Target && style.PointerEvents != peNone &&
      InternalHitTest(x, y, GetRealLeft(), GetRealTop(), true, Outside))
    event->Target = this;
  // Edges are not armed while the left button is down, so a drag passing over another element's
  // edge does not change the sizing element. At a corner both tests pass and the vertical cursor,
  // set second, stays.
  if (!Outside && Document->EnableResize() && !State.Contains(rtl::ssLeft)) {
    if (ResizesWidth(style.Resize) && OnRightEdge(*this, x, y, BorderRect.Top, BorderRect.Bottom)) {
      Document->Cursor = rtl::crHSplit;
      Document->SizingElement = this;
    }
    if (ResizesHeight(style.Resize) && OnBottomEdge(*this, x, y, BorderRect.Left, BorderRect.Right)) {
      Document->Cursor = rtl::crVSplit;
      Document->SizingElement = this;
    }
  }
  // Comes after the edges, so a designer handle's cursor replaces theirs. The default cursor
  // stands for no handle here.
  if (const rtl::TCursor cursor = SizingPointCursor(DesignerHandleAt(*this, x, y));
      cursor != rtl::crDefault) {
    Document->Cursor = cursor;
    Document->SizingElement = this;
  }
  return false;
}

// Press and release take different ways. A release visits the whole subtree and ends whatever
// state it finds; a press looks for the target on one layer, starts resizes and records the target
// in the event.
void TElement::MouseDown(int32_t X, int32_t Y, bool Down, int32_t ZIndex, rtl::TShiftState Shift,
                         bool Outside) {
  const TLayoutDepthGuard depth;
  if (depth.Exceeded()) return;
  if (!Down) {
    // No hit, layer or display test: the pointer may have left the pressed element, or that
    // element may have been hidden, and its active state must still end.
    for (int32_t i = 0; i < Count(); ++i)
      E_(i)->MouseDown(X, Y, Down, ZIndex, Shift, Outside);
    if (CurrentPC().Contains(pcActive)) {
      // A drag that really moved gives no "mouseup" and no click on the dragged element.
      if (!Flags.Contains(efDragMoved)) {
        try {
          RunEvent(u"mouseup", Shift);
          if (Document) Document->DoOnClick(this, Shift);
        } catch (...) {
          // Without this a throwing handler would leave the element looking pressed.
          ApplyState(*this, pcActive, false);
          throw;
        }
      }
      ApplyState(*this, pcActive, false);
    }
    // Must follow the click test above, because EndDrag clears the efDragMoved flag which that
    // test reads.
    if (Flags.Contains(efDrag)) EndDrag(X, Y);
    Flags.Exclude(efDragMoved);
    return;
  }

  const auto x = static_cast<float>(X), y = static_cast<float>(Y);
  const TBaseElementStyle& style = StyleOf(*this);
  Outside = OutsideClipping(*this, RelativePoint(*this, x, y), Outside);
  if (!Outside && Document && Document->EnableResize()) {
    bool sizedHorizontally = false;
    if (ResizesWidth(style.Resize) && OnRightEdge(*this, x, y, OuterRect.Top, OuterRect.Bottom)) {
      BeginSizing(true, false, x, y);
      // Remembered for the bottom edge below. At a corner the second BeginSizing then gets both
      // axes and picks spRB; with the vertical axis alone it would replace the handle with spMB.
      sizedHorizontally = Flags.Contains(efHSizeTracking);
    }
    if (ResizesHeight(style.Resize) && OnBottomEdge(*this, x, y, OuterRect.Left, OuterRect.Right))
      BeginSizing(sizedHorizontally, true, x, y);
    // A designer handle overrides the handle chosen at an edge, but an axis is tracked only when
    // the style allows resizing it.
    if (const TSizingPointType handle = DesignerHandleAt(*this, x, y); handle != spNone) {
      Document->SizingHandle = handle;
      if (HandleSizesWidth(handle) && ResizesWidth(style.Resize)) Flags.Include(efHSizeTracking);
      if (HandleSizesHeight(handle) && ResizesHeight(style.Resize)) Flags.Include(efVSizeTracking);
      Document->SizingElement = this;
    }
  }

  const rtl::TPointF C = ChildPoint(*this, x, y);
  const rtl::TPointF P = RelativePoint(*this, x, y);
  // Children outside the border box can still be hit on an axis whose overflow is visible. On any
  // other axis they count as clipped there.
  const bool insideBorder =
      (InClosedRange(P.X, BorderRect.Left, BorderRect.Right) || style.OverflowX == eoVisible) &&
      (InClosedRange(P.Y, BorderRect.Top, BorderRect.Bottom) || style.OverflowY == eoVisible);
  const int32_t cx = rtl::SaturatedRound(C.X), cy = rtl::SaturatedRound(C.Y);
  // Once a child holds the target, the rest of the layer's walk has nothing left to find.
  ForChildrenFromLast(*this, ZIndex, [&](TElement& child) {
    if (!HasTarget(*this) && !IsNotDisplayed(child))
      child.MouseDown(cx, cy, Down, ZIndex, Shift, Outside || !insideBorder);
  });
  THtMouseEvent* event = EventOf(*this);
  // Only records the target, and only if no child has claimed it. The active state and the events
  // belong to DoMouseDown.
  if (event && !event->Target && style.PointerEvents != peNone && style.ZIndex == ZIndex &&
      HitTest(C.X, C.Y, true, Outside))
    event->Target = this;
}

void TElement::DoMouseDown(int32_t /*X*/, int32_t /*Y*/, bool Down, bool& /*Ignore*/,
                           rtl::TShiftState Shift) {
  // A release ends what the press began; only a press activates and starts a drag.
  if (!Down) return;
  // The event runs only when the element was not active yet.
  if (ApplyState(*this, pcActive, true)) RunEvent(u"mousedown", Shift);
  // A resize takes precedence over a drag, and a second drag cannot start while one is under way.
  if (!Document || Document->SizingElement || Document->DragElement || !IsDraggable(*this)) return;
  const THtMouseEvent* event = Document->Event.get();
  // The start point comes from the event's page position, not from the parameters, and is 0, 0
  // without an event.
  BeginDrag(event ? event->PageX : 0, event ? event->PageY : 0);
}

void TElement::DoMouseEnter(int32_t /*X*/, int32_t /*Y*/, rtl::TShiftState /*Shift*/) {
  // An element that already hovers returns here, so the host is told once per entry and not on
  // each move.
  if (!ApplyState(*this, pcHover, true) || !Document) return;
  // The host may delete the element while it hears of it.
  THtDocument* document = Document;
  // The element's own state is read only after a true result; the link event then goes through the
  // saved document pointer.
  if (document->DoElementEnter(this) && CurrentPC().Contains(pcLink))
    document->NotifyHost(document->OnURLEnter, this);
}

void TElement::DoMouseLeave(int32_t /*X*/, int32_t /*Y*/, rtl::TShiftState /*Shift*/) {
  if (!CurrentPC().Contains(pcHover) || !ApplyState(*this, pcHover, false) || !Document) return;
  // Saved before the host is told, for the same reason as in DoMouseEnter.
  THtDocument* document = Document;
  if (document->DoElementExit(this) && CurrentPC().Contains(pcLink))
    document->NotifyHost(document->OnURLExit, this);
}

// Every scrollable element under the pointer takes the wheel, so nested scroll areas move
// together. An element the pointer misses ends the walk for its subtree.
void TElement::MouseWheel(rtl::TShiftState Shift, int32_t WheelDelta, const rtl::TPoint& MousePos) {
  const TLayoutDepthGuard depth;
  if (depth.Exceeded()) return;
  const auto x = static_cast<float>(MousePos.X), y = static_cast<float>(MousePos.Y);
  if (!HitTest(x, y, false, false)) return;
  const TElementOverflow overflowY = StyleOf(*this).OverflowY;
  if (TOverflowData* overflow = OverflowData();
      overflow && (overflowY == eoScroll || overflowY == eoAuto) && HitTest(x, y, true, false)) {
    // A tenth of the delta is scrolled: from offset 30 a delta of 120 leads to 18 and -120 to 42.
    // A delta below 10 moves nothing, as the division drops the fraction. The sum is taken in 64
    // bits and clamped so that it cannot overflow.
    const int64_t offset = int64_t{overflow->VOffset()} - WheelDelta / 10;
    overflow->SetVOffset(static_cast<int32_t>(std::clamp<int64_t>(offset, std::numeric_limits<int32_t>::min(),
                                                                  std::numeric_limits<int32_t>::max())));
  }
  for (int32_t i = 0; i < Count(); ++i)
    if (TElement* child = E_(i); !IsNotDisplayed(*child)) child->MouseWheel(Shift, WheelDelta, MousePos);
}

// The flags follow the axes the style allows, while the handle follows the axes asked for. Callers
// therefore test the style first, as MouseDown does.
void TElement::BeginSizing(bool Horizontal, bool Vertical, float /*X*/, float /*Y*/) {
  if (!Document) return;
  Document->SizingElement = this;
  const TElementResize resize = StyleOf(*this).Resize;
  if (Horizontal && ResizesWidth(resize)) Flags.Include(efHSizeTracking);
  if (Vertical && ResizesHeight(resize)) Flags.Include(efVSizeTracking);
  if (Horizontal && Vertical)
    Document->SizingHandle = spRB;
  else if (Vertical)
    Document->SizingHandle = spMB;
  else if (Horizontal)
    Document->SizingHandle = spRM;
}

void TElement::BeginDrag(int32_t X, int32_t Y) {
  Flags.Include(efDrag);
  // Clears what an earlier drag left, so that ProcessDrag applies its threshold again, measured
  // from DragPoint.
  Flags.Exclude(efDragMoved);
  if (!Document) return;
  Document->DragPoint = {X, Y};
  Document->DragElement = this;
  if (TElementStyle* style = Style()) {
    // Saved before the change below, because EndDrag restores it. A static or inherited position
    // becomes relative for the length of the drag, so that the box can be offset from its place.
    Document->DragElementPosition = style->Position();
    if (style->fPosition == epStatic || style->fPosition == epInherit) style->fPosition = epRelative;
  }
  // The position may just have changed, so the style has to be calculated again.
  SetStyleCalculated(false);
}

}  // namespace vexo
