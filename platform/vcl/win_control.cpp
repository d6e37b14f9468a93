/*
 * Ties a control to a window of the window layer and routes that window's messages. Windows are
 * made on demand, parents before children, and each message goes through MainWndProc() to
 * WndProc(), where a style hook may take it first. Mouse messages and painting are passed on to
 * the graphic children, which have no window of their own. Changes of size come back as WM_SIZE
 * and lead to aligning the children. One pointer for the whole process records the focused
 * control.
 */
#include "vexo/vcl/win_control.h"

#include <algorithm>

#include "message_params.h"
#include "vexo/gfx/pixels.h"
#include "vexo/rtl/exceptions.h"
#include "vexo/rtl/scope_exit.h"
#include "vexo/vcl/canvas.h"
#include "vexo/vcl/graphic_control.h"
#include "vexo/vcl/style_hooks.h"
#include "vexo/win/input.h"
#include "vexo/win/paint.h"

namespace vexo::vcl {
namespace {

// The control with the keyboard focus; UI thread only.
TWinControl* gFocused = nullptr;

bool IsMouseMessage(uint32_t Msg) {
  // The wheel message carries screen coordinates, so its point cannot be compared with the bounds
  // of children as the others can.
  return Msg >= win::WM_MOUSEFIRST && Msg <= win::WM_MOUSELAST && Msg != win::WM_MOUSEWHEEL;
}

bool Contains(const rtl::TRect& R, rtl::TPoint P) {
  // The right and bottom edges are outside, so a point on the border of two adjoining controls
  // belongs to one of them only.
  return P.X >= R.Left && P.X < R.Right && P.Y >= R.Top && P.Y < R.Bottom;
}

bool IsWindowed(const TControl* Control) {
  return dynamic_cast<const TWinControl*>(Control) != nullptr;
}

}  // namespace

VEXO_IMPLEMENT_CLASS(TWinControl, TControl)

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {}

TWinControl::~TWinControl() {
  // The windows go while the child list is still whole, so child windows close before this one.
  // The children themselves are not deleted here, only cut loose from a parent that is about to
  // vanish.
  DestroyHandle();
  for (TControl* child : fControls)
    child->fParent = nullptr;
  fControls.clear();
  if (gFocused == this) gFocused = nullptr;
}

win::HWND TWinControl::Handle() {
  if (!HandleAllocated()) {
    if (Parent()) Parent()->HandleNeeded();  // makes this one too
    if (!HandleAllocated()) CreateHandle();
  }
  return fHandle;
}

void TWinControl::CreateParams(TCreateParams& Params) {
  Params.X = Left();
  Params.Y = Top();
  Params.Width = Width();
  Params.Height = Height();
  Params.WindowClass.style = win::CS_DBLCLKS;
  // Parent()->Handle() makes the parent's window if there is none yet. A control without a parent
  // becomes a popup owned by the application window.
  if (Parent()) {
    Params.Style = win::WS_CHILD | win::WS_CLIPSIBLINGS;
    if (Visible()) Params.Style |= win::WS_VISIBLE;
    Params.WndParent = Parent()->Handle();
  } else {
    Params.Style = win::WS_POPUP;
    Params.WndParent = win::ApplicationWindow();
  }
  if (fTabStop) Params.Style |= win::WS_TABSTOP;
}

void TWinControl::CreateWnd() {
  TCreateParams params;
  CreateParams(params);
  win::TCreateWindow window;
  window.Style = params.Style;
  window.ExStyle = params.ExStyle;
  window.ClassStyle = params.WindowClass.style;
  (params.Style & win::WS_CHILD ? window.Parent : window.Owner) = params.WndParent;
  window.X = params.X;
  window.Y = params.Y;
  window.W = params.Width;
  window.H = params.Height;
  window.Caption = params.Caption;
  window.WndProc = [this](win::HWND Window, uint32_t Msg, uintptr_t WParam, intptr_t LParam) {
    return MainWndProc(Window, Msg, WParam, LParam);
  };
  const win::HWND made = win::CreateWindowEx(window);
  if (made == win::HWND{}) throw rtl::EOSError(u"Error creating window", 0);
  fHandle = made;
  rtl::TRect client;
  win::GetClientRect(fHandle, client);
  // Announces the first client size by hand, so that WindowSized() takes over the window's bounds
  // and the children are aligned.
  win::SendMessage(fHandle, win::WM_SIZE, win::SIZE_RESTORED, win::MakeLong(client.Right, client.Bottom));
}

void TWinControl::DestroyWnd() {
  win::DestroyWindow(fHandle);
  fHandle = {};
}

void TWinControl::CreateHandle() {
  if (HandleAllocated()) return;
  CreateWnd();
  // A copy of the list is walked here and in the other loops over children, since code run for one
  // child may change fControls and invalidate its iterators.
  for (TControl* child : std::vector<TControl*>(fControls))
    if (auto* windowed = dynamic_cast<TWinControl*>(child)) windowed->CreateHandle();
}

void TWinControl::DestroyHandle() {
  if (!HandleAllocated()) return;
  for (TControl* child : std::vector<TControl*>(fControls))
    if (auto* windowed = dynamic_cast<TWinControl*>(child)) windowed->DestroyHandle();
  // The pointer state belongs to the old window. It is dropped without sending CM_MOUSELEAVE to
  // anyone.
  fMouseControl = fCaptureControl = nullptr;
  fMouseInControl = false;
  DestroyWnd();
}

void TWinControl::RecreateWnd() {
  // Counts every request, including those made while there is no window to replace. A handle
  // fetched earlier must be fetched again after this call.
  ++fRecreateCount;
  if (!HandleAllocated()) return;
  DestroyHandle();
  CreateHandle();
}

void TWinControl::SetParent(TWinControl* Value) {
  if (Value == Parent()) return;
  // The layer moves no window to another parent: the window is made again under the new one.
  DestroyHandle();
  TControl::SetParent(Value);
}

intptr_t TWinControl::MainWndProc(win::HWND Window, uint32_t Msg, uintptr_t WParam, intptr_t LParam) {
  // WM_CREATE arrives before CreateWindowEx answers the id.
  if (!HandleAllocated()) fHandle = Window;
  TMessage message{Msg, static_cast<intptr_t>(WParam), LParam, 0};
  WndProc(message);
  return message.Result;
}

void TWinControl::DefaultHandler(TMessage& Message) {
  if (HandleAllocated())
    Message.Result =
        win::DefWindowProc(fHandle, Message.Msg, static_cast<uintptr_t>(Message.WParam), Message.LParam);
}

// The hook is made on first need, kept when one custom style follows another, and dropped once the
// style is disabled or the system one. A class without a factory is looked up again at each
// message, so a later registration still takes effect.
TStyleHook* TWinControl::StyleHook() {
  const std::shared_ptr<const TCustomStyleServices> style = StyleServices();
  if (!style->Enabled() || style->IsSystemStyle()) {
    fStyleHook.reset();
    return nullptr;
  }
  if (!fStyleHook)
    if (const TStyleHookFactory factory = StyleHookFactoryOf(ClassType())) fStyleHook = factory(this);
  return fStyleHook.get();
}

void TWinControl::WndProc(TMessage& Message) {
  if (TStyleHook* hook = StyleHook(); hook && hook->HandleMessage(Message)) return;
  switch (Message.Msg) {
    case win::WM_DESTROY:
      // The default handler needs the handle, so it is cleared only afterwards.
      DefaultHandler(Message);
      fHandle = {};
      return;
    case win::WM_SIZE:
      WindowSized();
      break;
    case win::WM_PAINT:
      PaintHandler();
      return;
    case win::WM_ERASEBKGND:
      // WParam carries the buffer to erase, and only its clip is filled. The result 1 reports the
      // background as erased, with or without a buffer.
      if (const auto* buffer = reinterpret_cast<const win::TWindowBuffer*>(Message.WParam);
          buffer && buffer->Bitmap)
        gfx::Fill(*buffer->Bitmap, buffer->Clip, ColorToArgb(Color()));
      Message.Result = 1;
      return;
    case win::WM_KEYDOWN: {
      auto key = static_cast<uint16_t>(Message.WParam);
      // KeyDown() takes the key by reference: a handler that sets it to 0 swallows the key, and
      // the message goes no further.
      KeyDown(key, KeyShiftState());
      if (key == 0) return;
      break;
    }
    case win::WM_SETFOCUS:
      // SetFocus() moves gFocused before it asks the layer, so the message that follows finds
      // nothing to do and OnExit and OnEnter do not run twice.
      if (gFocused != this) {
        TWinControl* previous = std::exchange(gFocused, this);
        if (previous) previous->Exited();
        Entered();
      }
      break;
    case win::WM_MOUSELEAVE:
      MouseLeft();
      break;
    case CM_VISIBLECHANGED:
      if (HandleAllocated()) win::ShowWindow(fHandle, Message.WParam ? win::SW_SHOWNOACTIVATE : win::SW_HIDE);
      return;
    default:
      break;
  }
  if (IsMouseMessage(Message.Msg)) {
    // Enter and leave are settled before the child under the pointer receives the move itself.
    if (Message.Msg == win::WM_MOUSEMOVE) TrackMouse(PointOfParam(Message.LParam));
    if (ForwardToGraphicChild(Message)) return;
  }
  TControl::WndProc(Message);
}

bool TWinControl::ForwardToGraphicChild(TMessage& Message) {
  // The capture can be lost without this control being told, so the child's claim holds only while
  // the window still has it.
  if (fCaptureControl && win::GetCapture() != fHandle) fCaptureControl = nullptr;
  const rtl::TPoint p = PointOfParam(Message.LParam);
  TControl* target = fCaptureControl ? fCaptureControl : ControlAtPos(p, false);
  if (!target) return false;
  // The child expects its own coordinates: the point (50, 30) reaches a child at left 40, top 25
  // as (10, 5).
  Message.Result =
      target->Perform(Message.Msg, Message.WParam, win::MakeLong(p.X - target->Left(), p.Y - target->Top()));
  return true;
}

void TWinControl::TrackMouse(rtl::TPoint P) {
  if (!fMouseInControl) {
    fMouseInControl = true;
    Perform(CM_MOUSEENTER, 0, 0);
  }
  // A graphic child holding the capture stays the one under the pointer until it lets go.
  TControl* under = fCaptureControl ? fCaptureControl : ControlAtPos(P, false);
  if (under == fMouseControl) return;
  // fMouseControl already names the new child when the old one hears of the leave, so a handler
  // that leads back here does not send it twice.
  if (TControl* left = std::exchange(fMouseControl, under)) left->Perform(CM_MOUSELEAVE, 0, 0);
  if (under) under->Perform(CM_MOUSEENTER, 0, 0);
}

void TWinControl::MouseLeft() {
  if (TControl* left = std::exchange(fMouseControl, nullptr)) left->Perform(CM_MOUSELEAVE, 0, 0);
  if (std::exchange(fMouseInControl, false)) Perform(CM_MOUSELEAVE, 0, 0);
}

TControl* TWinControl::ControlAtPos(rtl::TPoint P, bool AllowDisabled) const {
  // Later children are painted over earlier ones, so the search runs backwards to find the
  // topmost. Windowed children are skipped because they get their own messages. With AllowDisabled
  // false, a disabled child lets the one beneath it be found.
  for (auto it = fControls.rbegin(); it != fControls.rend(); ++it) {
    TControl* child = *it;
    if (!IsWindowed(child) && child->Visible() && (AllowDisabled || child->Enabled()) &&
        Contains(child->BoundsRect(), P))
      return child;
  }
  return nullptr;
}

void TWinControl::PaintHandler() {
  win::TPaintStruct paint;
  if (!win::BeginPaint(fHandle, paint)) return;
  // Pairs EndPaint with the successful BeginPaint on every way out, including the early return for
  // an empty update.
  const rtl::TScopeExit end([&] { win::EndPaint(fHandle, paint); });
  gfx::TBitmap32* buffer = paint.Buffer.Bitmap;
  if (!buffer || buffer->Empty() || paint.rcPaint.Right <= paint.rcPaint.Left ||
      paint.rcPaint.Bottom <= paint.rcPaint.Top)
    return;
  TCanvas canvas;
  canvas.BindBitmap(*buffer, &paint.rcPaint);
  PaintWindow(canvas);
  PaintControls(*buffer, paint.rcPaint);
}

void TWinControl::PaintControls(gfx::TBitmap32& Buffer, const rtl::TRect& Update) {
  for (TControl* child : std::vector<TControl*>(fControls)) {
    auto* graphic = dynamic_cast<TGraphicControl*>(child);
    if (!graphic || !graphic->Visible()) continue;
    const rtl::TRect bounds = graphic->BoundsRect();
    // The part of the child that is inside both the update and the buffer; a child with none is
    // skipped.
    const rtl::TRect place{std::max({bounds.Left, Update.Left, 0}), std::max({bounds.Top, Update.Top, 0}),
                           std::min({bounds.Right, Update.Right, Buffer.Width()}),
                           std::min({bounds.Bottom, Update.Bottom, Buffer.Height()})};
    if (place.Right <= place.Left || place.Bottom <= place.Top) continue;
    // The control draws at its own origin on a bitmap that reaches as far as it shows, over a copy
    // of what lies below it.
    gfx::TBitmap32 image(place.Right - bounds.Left, place.Bottom - bounds.Top);
    // In a large enough buffer, a child at {10, 10, 60, 40} and an update of {30, 0, 100, 30} give
    // place {30, 10, 60, 30}, an image of 50 x 20 and inImage {20, 0, 50, 20}. Both rectangles
    // have the same size, so the copies there and back match pixel for pixel.
    const rtl::TRect inImage{place.Left - bounds.Left, place.Top - bounds.Top, image.Width(), image.Height()};
    gfx::CopyRect(image, inImage, Buffer, place);
    TCanvas canvas;
    canvas.BindBitmap(image, &inImage);
    graphic->PaintOn(canvas);
    gfx::CopyRect(Buffer, place, image, inImage);
  }
}

void TWinControl::KeyDown(uint16_t& Key, rtl::TShiftState Shift) {
  if (OnKeyDown) OnKeyDown(this, Key, Shift);
}

rtl::TRect TWinControl::ClientRect() const {
  rtl::TRect client;
  if (HandleAllocated() && win::GetClientRect(fHandle, client)) return client;
  return TControl::ClientRect();
}

rtl::TPoint TWinControl::ClientOrigin() const {
  rtl::TPoint origin;
  if (HandleAllocated() && win::ClientToScreen(fHandle, origin)) return origin;
  return TControl::ClientOrigin();
}

void TWinControl::Update() {
  if (HandleAllocated()) win::UpdateWindow(fHandle);
}

void TWinControl::BoundsChanged(const rtl::TRect& Old) {
  if (!HandleAllocated()) {
    // With no window there is no WM_SIZE, so a change of size is handled here. A mere move aligns
    // nothing.
    if (Old.Right - Old.Left != Width() || Old.Bottom - Old.Top != Height()) Resized();
    return;
  }
  // A change of size comes back as WM_SIZE.
  fPlacingWindow = true;
  // While the flag is set, WindowSized() knows that the new bounds came from this control and does
  // not read them back from the window.
  const rtl::TScopeExit placed([this] { fPlacingWindow = false; });
  win::SetWindowPos(fHandle, win::HWND{}, Left(), Top(), Width(), Height(),
                    win::SWP_NOZORDER | win::SWP_NOACTIVATE);
}

void TWinControl::WindowSized() {
  // The user sized the window (the layer's own sizing loop): the bounds follow it.
  rtl::TRect screen;
  if (!fPlacingWindow && win::GetWindowRect(fHandle, screen)) {
    // Window bounds come in screen coordinates, while fBounds is relative to the parent's client
    // area, or to the screen without a parent.
    const rtl::TPoint origin =
        Parent() ? Parent()->ScreenToClient({screen.Left, screen.Top}) : rtl::TPoint{screen.Left, screen.Top};
    fBounds = {origin.X, origin.Y, origin.X + screen.Right - screen.Left,
               origin.Y + screen.Bottom - screen.Top};
  }
  Resized();
}

void TWinControl::Resized() {
  Realign();
  Resize();
}

void TWinControl::Realign() {
  // Placing a child can lead back here; the nested call is dropped so that alignment does not
  // restart itself.
  if (fAligning) return;
  fAligning = true;
  const rtl::TScopeExit done([this] { fAligning = false; });
  rtl::TRect rect = ClientRect();
  AdjustClientRect(rect);
  AlignControls(nullptr, rect);
}

void TWinControl::AlignControls(TControl* AControl, rtl::TRect& Rect) {
  // The order sets who gets the corners: top and bottom take the full width, left and right the
  // height that remains, and alClient the rest. In {0, 0, 200, 100}, a top child 20 high and a
  // left child 50 wide leave {50, 20, 200, 100}.
  for (const TAlign align : {alTop, alBottom, alLeft, alRight, alClient}) {
    for (TControl* child : std::vector<TControl*>(fControls)) {
      if (child->Align() != align || !child->Visible()) continue;
      // Limited to the room left, so a child that is too large is shrunk and cannot push the edges
      // of Rect past each other.
      const int32_t w = std::max(0, std::min(child->Width(), Rect.Right - Rect.Left));
      const int32_t h = std::max(0, std::min(child->Height(), Rect.Bottom - Rect.Top));
      const int32_t roomW = std::max(0, Rect.Right - Rect.Left), roomH = std::max(0, Rect.Bottom - Rect.Top);
      rtl::TRect place;
      switch (align) {
        case alTop:
          place = {Rect.Left, Rect.Top, Rect.Left + roomW, Rect.Top + h};
          Rect.Top += h;
          break;
        case alBottom:
          place = {Rect.Left, Rect.Bottom - h, Rect.Left + roomW, Rect.Bottom};
          Rect.Bottom -= h;
          break;
        case alLeft:
          place = {Rect.Left, Rect.Top, Rect.Left + w, Rect.Top + roomH};
          Rect.Left += w;
          break;
        case alRight:
          place = {Rect.Right - w, Rect.Top, Rect.Right, Rect.Top + roomH};
          Rect.Right -= w;
          break;
        default:
          // Rect is not reduced here, so several alClient children share the same place.
          place = {Rect.Left, Rect.Top, Rect.Left + roomW, Rect.Top + roomH};
          break;
      }
      // Children already in place are left alone, which spares them a needless round of resizing.
      if (place != child->BoundsRect())
        child->SetBounds(place.Left, place.Top, place.Right - place.Left, place.Bottom - place.Top);
    }
  }
}

void TWinControl::ChangeScale(int32_t M, int32_t D, bool isDpiChange) {
  TControl::ChangeScale(M, D, isDpiChange);
  for (TControl* child : std::vector<TControl*>(fControls))
    child->ChangeScale(M, D, isDpiChange);
}

bool TWinControl::CanFocus() const {
  // A hidden or disabled ancestor rules out the focus as much as the control's own state does.
  for (const TControl* c = this; c; c = c->Parent())
    if (!c->Visible() || !c->Enabled()) return false;
  return true;
}

void TWinControl::SetFocus() {
  if (!CanFocus()) throw rtl::EInvalidOperation("Cannot focus a disabled or invisible window");
  TWinControl* previous = gFocused;
  // Set before the handlers run, so Focused() already gives the new answer inside OnExit and
  // OnEnter.
  gFocused = this;
  if (previous && previous != this) previous->Exited();
  if (previous != this) Entered();
  if (HandleAllocated()) win::SetFocus(fHandle);
}

void TWinControl::KillFocus() {
  if (gFocused == this) gFocused = nullptr;
  Exited();
}

void TWinControl::Entered() {
  if (OnEnter) OnEnter(this);
}

void TWinControl::Exited() {
  if (OnExit) OnExit(this);
}

bool TWinControl::Focused() const {
  return gFocused == this;
}

void TWinControl::InsertControl(TControl* AControl) {
  fControls.push_back(AControl);
  // Must precede CreateHandle(), because CreateParams() asks Parent() whether to make a child
  // window or a popup.
  AControl->fParent = this;
  if (auto* windowed = dynamic_cast<TWinControl*>(AControl); windowed && HandleAllocated())
    windowed->CreateHandle();
  else if (HandleAllocated())
    AControl->Invalidate();
  if (AControl->Align() != alNone) Realign();
}

void TWinControl::RemoveControl(TControl* AControl) {
  // Both pointers must let go of the child, or the next mouse message would be sent to a control
  // that has left and may be gone.
  if (fMouseControl == AControl) fMouseControl = nullptr;
  if (fCaptureControl == AControl) {
    fCaptureControl = nullptr;
    if (HandleAllocated() && win::GetCapture() == fHandle) win::ReleaseCapture();
  }
  // A graphic child is drawn in this window's own pixels, so its area has to be painted again once
  // it leaves.
  if (HandleAllocated() && !IsWindowed(AControl) && AControl->Visible()) {
    const rtl::TRect place = AControl->BoundsRect();
    win::InvalidateRect(fHandle, &place, true);
  }
  fControls.erase(std::remove(fControls.begin(), fControls.end(), AControl), fControls.end());
  AControl->fParent = nullptr;
  // The child is already off the list, so the others move into the room it held.
  if (AControl->Align() != alNone) Realign();
}

}  // namespace vexo::vcl
