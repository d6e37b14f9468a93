/*
 * Gives visual controls their bounds, state setters, mouse handling and message dispatch, whether
 * or not they have a window of their own. Messages come through Perform, or posted through the
 * registered target, and WndProc turns them into virtual methods that fire the events. Setters
 * such as SetColor return at once when nothing changes, and otherwise store the value before they
 * announce it and redraw. A control that is not a TWinControl draws in its parent's window and
 * captures the mouse through it, which is why several methods test for that class.
 */
#include "vexo/vcl/control.h"

#include <algorithm>
#include <cstdint>

#include "message_params.h"
#include "vexo/rtl/scope_exit.h"
#include "vexo/vcl/application.h"
#include "vexo/vcl/canvas.h"
#include "vexo/vcl/popup_menu.h"
#include "vexo/vcl/win_control.h"
#include "vexo/win/input.h"
#include "vexo/win/messages.h"
#include "vexo/win/paint.h"
#include "vexo/win/system.h"

namespace vexo::vcl {

VEXO_IMPLEMENT_CLASS(TControl, TComponent)

namespace {

// Posted by InvalidateAsync; no window message has this number.
constexpr uint32_t kInvalidateMessage = 0xB00E;

}  // namespace

TControl::TControl(TComponent* AOwner)
    : TComponent(AOwner),
      fTarget(win::RegisterTarget([this](uint32_t Msg, uintptr_t WParam, intptr_t LParam) {
        // The control's own number is handled here and does not reach WndProc; other posted
        // messages go the same way as sent ones.
        if (Msg == kInvalidateMessage) {
          Invalidate();
        } else {
          Perform(Msg, static_cast<intptr_t>(WParam), LParam);
        }
      })) {
  // FontChanged runs before the message, so handlers of CM_FONTCHANGED find its work done.
  fFont.OnChange = [this](rtl::TObject*) {
    FontChanged();
    Perform(CM_FONTCHANGED, 0, 0);
  };
}

TControl::~TControl() {
  SetParent(nullptr);
  // The registered callback holds this pointer, so the registration must end with the control.
  win::UnregisterTarget(fTarget);
}

// The field fParent is not written here; the old parent's RemoveControl and the new one's
// InsertControl do the work, in that order.
void TControl::SetParent(TWinControl* Value) {
  if (Value == fParent) return;
  if (fParent) fParent->RemoveControl(this);
  if (Value) Value->InsertControl(this);
}

void TControl::SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) {
  // Sizes from a page can be huge: the far edges saturate.
  const auto edge = [](int32_t From, int32_t Size) {
    // The sum is made in 64 bits: 2147483000 plus 1000 becomes 2147483647 instead of wrapping to a
    // negative edge.
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t{From} + Size, INT32_MIN, INT32_MAX));
  };
  const rtl::TRect old = fBounds;
  fBounds = {ALeft, ATop, edge(ALeft, AWidth), edge(ATop, AHeight)};
  // Logged before the comparison, so a call that changes nothing is recorded too.
  fMoveLog.push_back(fBounds);
  if (fBounds == old) return;
  BoundsChanged(old);
  // An aligned control takes part in the parent's layout, so its new size can move its siblings.
  if (fParent && fAlign != alNone) fParent->Realign();
}

void TControl::BoundsChanged(const rtl::TRect& Old) {
  if (const win::HWND window = ParentWindow(); window != win::HWND{}) {
    // Both places need drawing: the old one to show what lay beneath, the new one to show the
    // control.
    win::InvalidateRect(window, &Old, true);
    win::InvalidateRect(window, &fBounds, true);
  }
  // A plain move does not count as a resize.
  if (Old.Right - Old.Left != Width() || Old.Bottom - Old.Top != Height()) Resize();
}

rtl::TRect TControl::ClientRect() const {
  return {0, 0, Width(), Height()};
}

void TControl::SetAlign(TAlign Value) {
  if (Value == fAlign) return;
  fAlign = Value;
  if (fParent) fParent->Realign();
}

void TControl::SetEnabled(bool Value) {
  if (Value == fEnabled) return;
  fEnabled = Value;
  Invalidate();
}

void TControl::SetVisible(bool Value) {
  if (Value == fVisible) return;
  // Runs while fVisible still holds the old value; CM_VISIBLECHANGED follows once the new one is
  // stored.
  VisibleChanging();
  fVisible = Value;
  Perform(CM_VISIBLECHANGED, Value, 0);
  // A control without a window covers part of the parent's, and that part is redrawn on showing
  // and on hiding.
  if (const win::HWND window = ParentWindow(); window != win::HWND{} && !dynamic_cast<TWinControl*>(this))
    win::InvalidateRect(window, &fBounds, true);
  if (fParent && fAlign != alNone) fParent->Realign();
}

void TControl::SetColor(TColor Value) {
  if (Value == fColor) return;
  fColor = Value;
  Perform(CM_COLORCHANGED, 0, 0);
  Invalidate();
}

void TControl::FitHeightToFont(int32_t DefaultWidth) {
  constexpr int32_t kTextRoom = 8;
  // A width already set is kept; DefaultWidth serves when it is zero or less.
  SetBounds(Left(), Top(), Width() > 0 ? Width() : DefaultWidth, fFont.Height() + kTextRoom);
}

void TControl::ChangeScale(int32_t M, int32_t D, bool isDpiChange) {
  // Equal values would change nothing, and zero or negative ones make no usable ratio. With M 144
  // and D 96, a width of 100 becomes 150.
  if (M == D || M <= 0 || D <= 0) return;
  const auto scaled = [M, D](int32_t Value) { return win::MulDiv(Value, M, D); };
  SetBounds(scaled(Left()), scaled(Top()), scaled(Width()), scaled(Height()));
  // Taken before SetPixelsPerInch and set after it, so the font ends at its old height times M / D
  // whatever the new resolution does to it.
  const int32_t height = scaled(fFont.Height());
  if (isDpiChange) fFont.SetPixelsPerInch(M);
  fFont.SetHeight(height);
}

void TControl::SetCursor(rtl::TCursor Value) {
  if (Value == fCursor) return;
  fCursor = Value;
  Perform(CM_CURSORCHANGED, 0, 0);
}

void TControl::SetPopupMenu(TPopupMenu* Value) {
  if (Value == fPopupMenu) return;
  fPopupMenu = Value;
  // The menu will report its end to Notification, which clears the pointer. It compares with the
  // current menu, so the end of an earlier one changes nothing.
  if (Value) FreeNotification(Value);
}

bool TControl::ShowHint() const {
  // The question climbs the parents until a control with its own setting, or without a parent,
  // answers it.
  return fParentShowHint && fParent ? fParent->ShowHint() : fShowHint;
}

void TControl::SetShowHint(bool Value) {
  fShowHint = Value;
  // A value set here counts from now on instead of the parent's.
  fParentShowHint = false;
}

void TControl::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == fPopupMenu) fPopupMenu = nullptr;
}

void TControl::Invalidate() {
  // Counts requests, including those made while there is no window to redraw.
  ++fInvalidateCount;
  if (const win::HWND window = ParentWindow(); window != win::HWND{})
    win::InvalidateRect(window, dynamic_cast<TWinControl*>(this) ? nullptr : &fBounds, true);
}

void TControl::Update() {
  if (fParent) fParent->Update();
}

void TControl::Repaint() {
  Invalidate();
  Update();
}

void TControl::InvalidateAsync() {
  // Returns at once; the callback set up in the constructor calls Invalidate when the message is
  // delivered.
  win::PostTargetMessage(fTarget, kInvalidateMessage, 0, 0);
}

void TControl::PostMessage(uint32_t Msg, intptr_t WParam, intptr_t LParam) {
  win::PostTargetMessage(fTarget, Msg, static_cast<uintptr_t>(WParam), LParam);
}

intptr_t TControl::Perform(uint32_t Msg, intptr_t WParam, intptr_t LParam) {
  // Runs WndProc directly, without a queue, so the result is ready on return; it is 0 unless a
  // handler sets it.
  TMessage message{Msg, WParam, LParam, 0};
  WndProc(message);
  return message.Result;
}

// The window the control draws in: its own for a TWinControl, otherwise the parent's. It can be
// null, and callers check for that.
win::HWND TControl::ParentWindow() const {
  if (auto* self = dynamic_cast<const TWinControl*>(this)) return self->fHandle;
  return fParent ? fParent->fHandle : win::HWND{};
}

rtl::TPoint TControl::ClientOrigin() const {
  if (!fParent) return {Left(), Top()};
  // Each level adds its own corner: {10, 20} inside a parent whose origin is {100, 200} gives
  // {110, 220}.
  const rtl::TPoint origin = fParent->ClientOrigin();
  return {origin.X + Left(), origin.Y + Top()};
}

rtl::TPoint TControl::ClientToScreen(rtl::TPoint Point) const {
  const rtl::TPoint origin = ClientOrigin();
  return {Point.X + origin.X, Point.Y + origin.Y};
}

rtl::TPoint TControl::ScreenToClient(rtl::TPoint Point) const {
  const rtl::TPoint origin = ClientOrigin();
  return {Point.X - origin.X, Point.Y - origin.Y};
}

void TControl::SetMouseCapture(bool Value) {
  if (Value == MouseCapture()) return;
  auto* self = dynamic_cast<TWinControl*>(this);
  // A control without a window captures through its parent's, and fCaptureControl records which
  // child the capture is for. Without a parent there is no window to use, and the call does
  // nothing.
  TWinControl* holder = self ? self : fParent;
  if (!holder) return;
  if (Value) {
    win::SetCapture(holder->Handle());
    if (!self) holder->fCaptureControl = this;
  } else {
    holder->fCaptureControl = nullptr;
    win::ReleaseCapture();
  }
}

bool TControl::MouseCapture() const {
  if (auto* self = dynamic_cast<const TWinControl*>(this))
    return self->HandleAllocated() && win::GetCapture() == self->fHandle;
  // Both tests are needed: the parent's record can remain after another window has taken the
  // capture.
  return fParent && fParent->fCaptureControl == this && fParent->HandleAllocated() &&
         win::GetCapture() == fParent->fHandle;
}

// Cases that break go on to DefaultHandler after the events; cases that return end the message
// here.
void TControl::WndProc(TMessage& Message) {
  const auto wParam = static_cast<uintptr_t>(Message.WParam);
  switch (Message.Msg) {
    case win::WM_LBUTTONDOWN:
    case win::WM_LBUTTONDBLCLK:
    case win::WM_LBUTTONUP:
      HandleMouseButton(Message, mbLeft, Message.Msg != win::WM_LBUTTONUP,
                        Message.Msg == win::WM_LBUTTONDBLCLK);
      break;
    case win::WM_RBUTTONDOWN:
    case win::WM_RBUTTONDBLCLK:
    case win::WM_RBUTTONUP:
      HandleMouseButton(Message, mbRight, Message.Msg != win::WM_RBUTTONUP,
                        Message.Msg == win::WM_RBUTTONDBLCLK);
      break;
    case win::WM_MBUTTONDOWN:
    case win::WM_MBUTTONDBLCLK:
    case win::WM_MBUTTONUP:
      HandleMouseButton(Message, mbMiddle, Message.Msg != win::WM_MBUTTONUP,
                        Message.Msg == win::WM_MBUTTONDBLCLK);
      break;
    case win::WM_MOUSEMOVE: {
      const rtl::TPoint p = PointOfParam(Message.LParam);
      Application().HintMouseMessage(this, ClientToScreen(p));
      MouseMove(ShiftOfMouseKeys(wParam), p.X, p.Y);
      break;
    }
    case win::WM_MOUSEWHEEL:
      // The low word holds keys and buttons, the high word the distance turned. An unhandled wheel
      // goes on to DefaultHandler.
      if (DoMouseWheel(ShiftOfMouseKeys(wParam & 0xFFFF), win::HighWord(wParam),
                       PointOfParam(Message.LParam)))
        return;
      break;
    case win::WM_GESTURE:
      if (HandleGesture(Message)) return;
      break;
    case CM_MOUSEENTER:
      MouseEnter();
      return;
    case CM_MOUSELEAVE:
      Application().HintLeft(this);
      MouseLeave();
      return;
    case win::WM_CONTEXTMENU:
      HandleContextMenu(Message);
      return;
    default:
      break;
  }
  DefaultHandler(Message);
}

void TControl::HandleMouseButton(TMessage& Message, TMouseButton Button, bool Down, bool Twice) {
  const auto wParam = static_cast<uintptr_t>(Message.WParam);
  rtl::TShiftState shift = ShiftOfMouseKeys(wParam);
  const rtl::TPoint p = PointOfParam(Message.LParam);
  if (Down) {
    Application().CancelHint();
    if (Twice) shift.Include(rtl::ssDouble);
    // Taken before MouseDown, so the release comes here even when the pointer has left the
    // control, and a handler finds the capture in place.
    if (fControlStyle.Contains(csCaptureMouse)) SetMouseCapture(true);
    MouseDown(Button, shift, p.X, p.Y);
    return;
  }
  // On a release the parameter lists the buttons still down: with left and right held, letting one
  // go keeps the capture until the other follows.
  if ((wParam & (win::MK_LBUTTON | win::MK_RBUTTON | win::MK_MBUTTON)) == 0 && MouseCapture())
    SetMouseCapture(false);
  // The capture is settled first, so a handler may take it anew without losing it here.
  MouseUp(Button, shift, p.X, p.Y);
  // A graphic control has no window whose default procedure would ask for the context menu.
  if (Button == mbRight && !dynamic_cast<TWinControl*>(this)) {
    const rtl::TPoint screen = ClientToScreen(p);
    Perform(win::WM_CONTEXTMENU, 0, win::MakeLong(screen.X, screen.Y));
  }
}

bool TControl::HandleGesture(TMessage& Message) {
  win::TGestureInfo info;
  // Without readable details the gesture counts as unhandled, and WndProc passes it to
  // DefaultHandler.
  if (!win::GetGestureInfo(Message.LParam, info)) return false;
  TGestureEventInfo event;
  event.GestureID = static_cast<int32_t>(info.dwID);
  event.Location = ScreenToClient(info.ptsLocation);
  if (info.dwFlags & win::GF_BEGIN) event.Flags.Include(gfBegin);
  if (info.dwFlags & win::GF_INERTIA) event.Flags.Include(gfInertia);
  if (info.dwFlags & win::GF_END) event.Flags.Include(gfEnd);
  // The argument is taken as a distance for a zoom alone; for other gestures Distance is left as
  // the event was created.
  if (info.dwID == win::GID_ZOOM) event.Distance = static_cast<int32_t>(info.ullArguments);
  bool handled = false;
  DoGesture(event, handled);
  return handled;
}

void TControl::HandleContextMenu(TMessage& Message) {
  if (fPopupMenu) {
    // From the keyboard the point is -1: the menu opens at the pointer.
    const rtl::TPoint at = Message.LParam == -1 ? win::GetCursorPos() : PointOfParam(Message.LParam);
    // Set before the menu opens, so its handlers can tell which control it was opened for.
    fPopupMenu->SetPopupComponent(this);
    fPopupMenu->Popup(at.X, at.Y);
    Message.Result = 1;
    return;
  }
  // Without a menu of its own, the parent's opens.
  if (fParent)
    Message.Result = fParent->Perform(Message.Msg, Message.WParam, Message.LParam);
  else
    DefaultHandler(Message);
}

bool TControl::DoMouseWheel(rtl::TShiftState Shift, int32_t WheelDelta, rtl::TPoint MousePos) {
  bool handled = false;
  if (OnMouseWheel) OnMouseWheel(this, Shift, WheelDelta, MousePos, handled);
  // Each control's handler is asked before its parent; the first to report it handled stops the
  // climb.
  if (!handled && fParent) handled = fParent->DoMouseWheel(Shift, WheelDelta, MousePos);
  return handled;
}

void TControl::MouseDown(TMouseButton Button, rtl::TShiftState Shift, int32_t X, int32_t Y) {
  if (OnMouseDown) OnMouseDown(this, Button, Shift, X, Y);
}

void TControl::MouseMove(rtl::TShiftState Shift, int32_t X, int32_t Y) {
  if (OnMouseMove) OnMouseMove(this, Shift, X, Y);
}

void TControl::MouseUp(TMouseButton Button, rtl::TShiftState Shift, int32_t X, int32_t Y) {
  if (OnMouseUp) OnMouseUp(this, Button, Shift, X, Y);
}

void TControl::MouseEnter() {
  if (OnMouseEnter) OnMouseEnter(this);
}

void TControl::MouseLeave() {
  if (OnMouseLeave) OnMouseLeave(this);
}

void TControl::Resize() {
  if (OnResize) OnResize(this);
}

void TControl::PaintThrough(TCanvas& Canvas, TCanvas& Target, const std::function<void()>& Paint) {
  // The control's canvas borrows the target's handle while Paint runs, so drawing code written for
  // the control lands on the target.
  Canvas.SetHandle(Target.Handle());
  Canvas.Font().Assign(Font());
  SetControlState(ControlState() + TControlState{csCustomPaint});
  // Undone on leaving, also when Paint throws; otherwise the canvas would keep a handle that is
  // not its own.
  const rtl::TScopeExit unbind([this, &Canvas] {
    SetControlState(ControlState() - TControlState{csCustomPaint});
    Canvas.SetHandle(nullptr);
  });
  Paint();
}

}  // namespace vexo::vcl
