// Mouse input from the host control: the point converted to document coordinates, the press,
// release, move and wheel routed through the z-index layers to elements, hover and cursors, drags
// and resizes continued or ended, the selection started and extended, and the element events run
// at the end of each operation.
#include <algorithm>
#include <cstdlib>
#include <utility>

#include "vexo/core/base/string_utils.h"
#include "vexo/rtl/scope_exit.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/vcl/control.h"
#include "vexo/view/document/document.h"
#include "vexo/view/document/mouse_event.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/input/hit_test.h"
#include "vexo/view/surface/surface.h"
#include "vexo/view/text/selection.h"
#include "view/document/layer_walk.h"
#include "view/document/view_scale.h"
#include "view/input/layer_root_hit.h"

namespace vexo {
namespace {

// A touch release after the view scrolled further than this keeps the selection.
constexpr int64_t kTouchScrollSlop = 5;

// The z-index layers from the highest down, copied: a walk may add layers.
std::vector<int32_t> LayersFromTop(const THtDocument& Doc) {
  std::vector<int32_t> layers = Doc.LayersInPaintOrder();
  std::reverse(layers.begin(), layers.end());
  return layers;
}

// The CSS cursor; a link without one shows the hand.
rtl::TCursor ElementCursor(const TElement& E) {
  const TElementStyle* style = E.Style();
  const TElementCursor cursor = style ? style->ElementCursor : ecAuto;
  if (cursor == ecAuto && E.CurrentPC().Contains(pcLink)) return rtl::crHandPoint;
  return ElementCursorToCursor(cursor);
}

}  // namespace

void THtDocument::ConvertPoint(int32_t X, int32_t Y) {
  const rtl::TPointF page = ViewporttoDocument({static_cast<float>(X), static_cast<float>(Y)});
  Event->ClientX = X;
  Event->ClientY = Y;
  Event->PageX = rtl::SaturatedRound(page.X);
  Event->PageY = rtl::SaturatedRound(page.Y);
  Event->ClearStop();
  Event->Target = nullptr;
}

void THtDocument::OnMouseDown(int32_t X, int32_t Y, bool Down, rtl::TShiftState Shift) {
  BeginInput();
  const rtl::TScopeExit endInput([this] { EndInput(); });
  SetChanged(false);
  bool ignore = false;
  if (Down) ActiveTable = nullptr;
  ConvertPoint(X, Y);
  bool scrolled = false;
  if (Down)
    fPressOffset = {DocOffsetX(), DocOffsetY()};
  else
    scrolled = std::abs(int64_t{DocOffsetX()} - fPressOffset.X) > kTouchScrollSlop ||
               std::abs(int64_t{DocOffsetY()} - fPressOffset.Y) > kTouchScrollSlop;
  if (Down && Shift.Contains(rtl::ssLeft)) {
    if (TouchEnabled() && GrabTouchHandle()) return;
    if (!Shift.Contains(rtl::ssTouch)) Selection->Clear();
  }
  if (!Down) EndPointerActions(Shift, scrolled, ignore);
  if (Down)
    PressHit(Shift);
  else
    MouseDown(Event->PageX, Event->PageY, false, 0, Shift, false);
  for (TElement* E : AncestorChain(Event->Target))
    if (!DeletedDuringInput(E)) E->DoMouseDown(Event->PageX, Event->PageY, Down, ignore, Shift);
  RunInputEvents();
  if (Down) StartSelection(Shift);
  RestyleAfterPress();
}

// A press on a touch handle makes that handle the selection's end, to be dragged.
bool THtDocument::GrabTouchHandle() {
  bool left = false;
  if (!Selection->AtPoint(Event->PageX, Event->PageY, left)) return false;
  if (left != Selection->Inverted()) Selection->Invert();
  TouchMarkerTracking = left ? tmLeft : tmRight;
  return true;
}

// The release ends touch tracking, a drag that moved and a resize.
void THtDocument::EndPointerActions(rtl::TShiftState Shift, bool Scrolled, bool& Ignore) {
  if (TouchEnabled()) {
    bool left = false;
    if (TouchMarkerTracking != tmNone) {
      TouchMarkerTracking = tmNone;
      NeedRepaint = true;
    } else if (!Scrolled && !Shift.Contains(rtl::ssDouble) &&
               !Selection->AtPoint(Event->PageX, Event->PageY, left)) {
      Selection->Clear();
    }
  }
  if (DragElement && DragElement->Flags.Contains(efDragMoved)) {
    DragElement->EndDrag(Event->PageX, Event->PageY);
    if (!fUnderDrag.empty()) {
      Event->Target = fUnderDrag.front();
      for (TElement* E : std::exchange(fUnderDrag, {}))
        if (!DeletedDuringInput(E)) E->RunEvent(u"dragleave", Shift);
    }
    Ignore = true;
  }
  DragElement = nullptr;
  if (TElement* sizing = SizingElement) {
    sizing->EndSizing();
    sizing->ApplyUserSize();
    if (OnElementResizeEnd) OnElementResizeEnd(sizing);
    if (!DeletedDuringInput(sizing) && sizing->RunImmediateEvent(u"resizeend")) {
      sizing->SetUserWidth(0);
      sizing->SetUserHeight(0);
    }
    SizingElement = nullptr;
  }
}

// An element being resized takes the press first, in its own coordinates and layer; then the
// layers from the top until one holds the target.
void THtDocument::PressHit(rtl::TShiftState Shift) {
  // The press looks for its target without changing the tree, as a move does.
  const std::vector<int32_t> layers = LayersFromTop(*this);
  const TLayerWalk walk(*this, layers.size());
  if (TElement* sizing = SizingElement) {
    const rtl::TPointF P =
        sizing->DocumenttoClient({static_cast<float>(Event->PageX), static_cast<float>(Event->PageY)});
    const int32_t layer = sizing->Style() ? sizing->Style()->ZIndex : 0;
    sizing->MouseDown(rtl::SaturatedRound(P.X), rtl::SaturatedRound(P.Y), true, layer, Shift, false);
  }
  for (const int32_t layer : layers) {
    if (Event->Target) break;
    MouseDown(Event->PageX, Event->PageY, true, layer, Shift, false);
  }
}

void THtDocument::StartSelection(rtl::TShiftState Shift) {
  if (!Shift.Contains(rtl::ssLeft) || Selection->StartElement() || !EnableSelection || SizingElement ||
      DragElement)
    return;
  TElement* E = nullptr;
  int32_t position = 0;
  GetNearestElement(Event->PageX, Event->PageY, E, position);
  Selection->SetStartElement(E);
  Selection->StartPos = position;
}

// A press that changes only how boxes paint (an :active colour) repaints them, as a hover does.
void THtDocument::RestyleAfterPress() {
  if (Changed() && !RestyleKeepingLayout()) {
    SetChanged(false);
    fCacheReady = false;
    if (NeedRecalc()) Recalc();
    Repaint();
    return;
  }
  if (NeedRepaint) Repaint();
}

// Host events and handlers may raise anywhere past the hover bookkeeping's start; a move never
// passes an error on.
void THtDocument::OnMouseMove(int32_t X, int32_t Y, rtl::TShiftState State) {
  if (!Flags.Contains(efDrawn)) return;
  BeginInput();
  const rtl::TScopeExit endInput([this] { EndInput(); });
  if (NeedRecalc()) Recalc();
  SetChanged(false);
  if (!State.Contains(rtl::ssLeft)) {
    SizingElement = nullptr;
    SizingHandle = spNone;
    DragElement = nullptr;
  }
  try {
    Cursor = X < 0 || Y < 0 ? rtl::crDefault : DefaultCursor;
    ConvertPoint(X, Y);
    const bool maySelect = !(State.Contains(rtl::ssTouch) && TouchMarkerTracking == tmNone);
    const TElement* oldEnd = Selection->EndElement();
    const int32_t oldEndPos = Selection->EndPos;
    const bool extend = maySelect && EnableSelection && State.Contains(rtl::ssLeft);
    if (extend) Selection->SetEndElement(nullptr);
    if (DragElement) {
      ProcessDragEvents(X, Y, State);
    } else if (TElement* sizing = SizingElement) {
      sizing->ProcessSizing(Event->PageX, Event->PageY, State);
      if (!DeletedDuringInput(sizing)) sizing->RunImmediateEvent(u"resize");
    } else {
      HoverMove(State);
      if (extend) {
        TElement* E = nullptr;
        int32_t position = 0;
        GetNearestElement(Event->PageX, Event->PageY, E, position);
        Selection->SetEndElement(E);
        Selection->EndPos = position;
        if (E != oldEnd || position != oldEndPos) NeedRepaint = true;
      }
    }
    RunInputEvents();
    RestyleAfterMove();
    if (NeedRepaint) Repaint();
    if (SizingElement && SizingHandle != spNone) Cursor = SizingPointCursor(SizingHandle);
    if (vcl::TControl* control = Control(); control && control->Cursor() != Cursor)
      control->SetCursor(Cursor);
  } catch (...) {
  }
}

// The target of the highest layer under the point; the elements left leave (those holding the new
// target stay hovered), then the target and its ancestors are entered and give the cursor.
void THtDocument::HoverMove(rtl::TShiftState State) {
  const int32_t x = Event->PageX;
  const int32_t y = Event->PageY;
  {
    // Moves set the target, the cursor and the element to size; nothing of the tree changes.
    const TLayerWalk walk(*this, LayerList().Count());
    TLayerRootHit rooted(*this);
    ForLayersFromTop({static_cast<float>(x), static_cast<float>(y)}, [&](int32_t Layer) {
      if (Event->Target) return false;
      // With the button held, a box being sized stops the walks through it.
      if (State.Contains(rtl::ssLeft) && SizingElement)
        MouseMove(x, y, State, Layer, false);
      else
        rooted.From(Layer, [&](TElement& From) { From.MouseMove(x, y, State, Layer, false); });
      return true;
    });
  }
  if (fLastHovered && fLastHovered != Event->Target)
    for (TElement* E : AncestorChain(fLastHovered)) {
      const TElement* target = Event->Target;
      if (!DeletedDuringInput(E) && (!target || (E != target && !target->HasAsParent(E))))
        E->DoMouseLeave(x, y, State);
    }
  for (TElement* E : AncestorChain(Event->Target)) {
    if (DeletedDuringInput(E)) continue;
    E->RunEvent(u"mousemove", State);
    E->DoMouseEnter(x, y, State);
    if (!DeletedDuringInput(E) && (Cursor == rtl::crDefault || Cursor == DefaultCursor))
      Cursor = ElementCursor(*E);
  }
  fLastHovered = Event->Target;
}

// A hover that changes only how boxes paint repaints those boxes; one that changes geometry lays
// out again. A transition that starts from an automatic value needs every style computed again.
void THtDocument::RestyleAfterMove() {
  if (!Changed()) {
    if (NeedRecalc()) Recalc();
    if (NeedRepaint) {
      ResetCache();
      Repaint();
    }
    return;
  }
  if (RestyleKeepingLayout()) return;
  if (NeedRecalc()) Recalc();
  if (RestyleAll) {
    RecalcStyles();
    Recalc();
    RestyleAll = false;
  }
  Repaint();
}

void THtDocument::OnMouseWheel(rtl::TShiftState Shift, int32_t WheelDelta, rtl::TPoint MousePos) {
  BeginInput();
  const rtl::TScopeExit endInput([this] { EndInput(); });
  const double scale = UsableScale(Surface->ScaleFactor());
  Event->ClientX = MousePos.X;
  Event->ClientY = MousePos.Y;
  Event->PageX = MathRound(MousePos.X / scale - FDocOffsetX);
  Event->PageY = MathRound(MousePos.Y / scale - FDocOffsetY);
  Event->ClearStop();
  MouseWheel(Shift, WheelDelta, {Event->PageX, Event->PageY});
  RunInputEvents();
  if (NeedRepaint) Repaint();
}

// The drag enters the element under the control point and its ancestors that were not under it
// before; the first of those it left, and its ancestors, are left.
void THtDocument::ProcessDragEvents(int32_t X, int32_t Y, rtl::TShiftState Shift) {
  TElement* dragged = DragElement;
  if (!dragged) return;
  dragged->ProcessDrag(Event->PageX, Event->PageY, Shift);
  if (DragElement != dragged || !dragged->Flags.Contains(efDragMoved) || !GetScriptAdapter() ||
      !HasEventListeners())
    return;
  TElement* under = GetElementAt(X, Y, u"*", u"");
  if (!under) return;
  std::vector<TElement*> chain = AncestorChain(under);
  for (TElement* E : chain) {
    if (const auto before = std::find(fUnderDrag.begin(), fUnderDrag.end(), E); before != fUnderDrag.end()) {
      fUnderDrag.erase(before);
      continue;
    }
    Event->Target = E;
    for (TElement* A : AncestorChain(E))
      A->RunEvent(u"dragenter", Shift);
  }
  if (!fUnderDrag.empty()) {
    Event->Target = fUnderDrag.front();
    for (TElement* A : AncestorChain(fUnderDrag.front()))
      A->RunEvent(u"dragleave", Shift);
  }
  fUnderDrag = std::move(chain);
}

}  // namespace vexo
