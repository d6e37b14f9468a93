// TControl: a component with a place on its parent window, shown or hidden, enabled or not. Its
// window's messages (a graphic control's arrive through its parent) reach WndProc, which turns
// mouse, key and change messages into the virtual handlers and events below. Each control logs
// the moves it was asked for and counts the repaints asked of it.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "vexo/rtl/set.h"
#include "vexo/rtl/types.h"
#include "vexo/rtl/uitypes.h"
#include "vexo/vcl/component.h"
#include "vexo/vcl/export.h"
#include "vexo/vcl/font.h"
#include "vexo/vcl/forward.h"
#include "vexo/vcl/graphics.h"
#include "vexo/vcl/messages.h"
#include "vexo/vcl/touch_manager.h"
#include "vexo/win/messages.h"

namespace vexo::vcl {

enum TMouseButton : uint8_t { mbLeft, mbRight, mbMiddle };

// csCaptureMouse: a press holds the mouse until no button is down. csOverrideStylePaint: the
// control paints itself under a non-system style too.
enum TControlStyleItem : uint8_t { csCaptureMouse, csOverrideStylePaint };
using TControlStyle = rtl::TSet<TControlStyleItem, 2, uint8_t>;
// csCustomPaint: a paint of the control's own is running.
enum TControlStateItem : uint8_t { csCustomPaint };
using TControlState = rtl::TSet<TControlStateItem, 1, uint8_t>;

// Where AlignControls puts a child inside its parent.
enum TAlign : uint8_t { alNone, alTop, alBottom, alLeft, alRight, alClient };

using TMouseEvent = std::function<void(rtl::TObject* Sender, TMouseButton Button, rtl::TShiftState Shift,
                                       int32_t X, int32_t Y)>;
using TMouseMoveEvent =
    std::function<void(rtl::TObject* Sender, rtl::TShiftState Shift, int32_t X, int32_t Y)>;
// MousePos is on the screen; Handled stops the wheel from reaching the parent.
using TMouseWheelEvent = std::function<void(rtl::TObject* Sender, rtl::TShiftState Shift, int32_t WheelDelta,
                                            rtl::TPoint MousePos, bool& Handled)>;
// Setting Key to 0 consumes the key.
using TKeyEvent = std::function<void(rtl::TObject* Sender, uint16_t& Key, rtl::TShiftState Shift)>;

class VEXO_VCL_API TControl : public TComponent {
  VEXO_CLASS(TControl)

 public:
  explicit TControl(TComponent* AOwner);
  // Leaves its parent; what was posted to it and not yet delivered is dropped.
  ~TControl() override;

  TWinControl* Parent() const { return fParent; }
  // A windowed control's window follows: made under a parent that has one, destroyed without a
  // parent.
  virtual void SetParent(TWinControl* Value);

  int32_t Left() const { return fBounds.Left; }
  int32_t Top() const { return fBounds.Top; }
  int32_t Width() const { return fBounds.Right - fBounds.Left; }
  int32_t Height() const { return fBounds.Bottom - fBounds.Top; }
  rtl::TRect BoundsRect() const { return fBounds; }
  // Moves and sizes the control without activating it or changing its z-order.
  void SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight);
  // Every SetBounds since the last ClearMoveLog, as the rectangle asked for.
  const std::vector<rtl::TRect>& MoveLog() const { return fMoveLog; }
  void ClearMoveLog() { fMoveLog.clear(); }
  // The area children and painting use, in the control's own coordinates.
  virtual rtl::TRect ClientRect() const;
  int32_t ClientWidth() const { return ClientRect().Right - ClientRect().Left; }
  int32_t ClientHeight() const { return ClientRect().Bottom - ClientRect().Top; }
  TAlign Align() const { return fAlign; }
  void SetAlign(TAlign Value);

  bool Visible() const { return fVisible; }
  void SetVisible(bool Value);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  bool Enabled() const { return fEnabled; }
  // A change repaints the control, which may look disabled.
  void SetEnabled(bool Value);

  // Changing the font calls FontChanged and sends CM_FONTCHANGED.
  TFont& Font() { return fFont; }
  const TFont& Font() const { return fFont; }
  TColor Color() const { return fColor; }
  // Sends CM_COLORCHANGED and repaints.
  void SetColor(TColor Value);

  // The mouse cursor over the control; a change is sent to it as CM_CURSORCHANGED.
  rtl::TCursor Cursor() const { return fCursor; }
  void SetCursor(rtl::TCursor Value);

  TControlStyle ControlStyle() const { return fControlStyle; }
  void SetControlStyle(TControlStyle Value) { fControlStyle = Value; }
  TControlState ControlState() const { return fControlState; }
  void SetControlState(TControlState Value) { fControlState = Value; }

  // The menu a right click or WM_CONTEXTMENU opens; forgotten when it is freed.
  TPopupMenu* PopupMenu() const { return fPopupMenu; }
  void SetPopupMenu(TPopupMenu* Value);

  // The text the application's hint shows while the pointer rests on the control.
  const String& Hint() const { return fHint; }
  void SetHint(const String& Value) { fHint = Value; }
  // Whether the control shows its hint: the parent's choice while ParentShowHint (the default),
  // else its own (false until set).
  bool ShowHint() const;
  // Sets the control's own choice and clears ParentShowHint.
  void SetShowHint(bool Value);
  bool ParentShowHint() const { return fParentShowHint; }
  void SetParentShowHint(bool Value) { fParentShowHint = Value; }

  // The gestures the control takes.
  TTouchManager& Touch() { return fTouch; }

  // Asks for a repaint of the whole control; every request is counted.
  void Invalidate();
  int32_t InvalidateCount() const { return fInvalidateCount; }
  // Paints what is invalid now.
  virtual void Update();
  // Invalidate, then Update.
  virtual void Repaint();
  // From any thread: Invalidate and the message are delivered on the UI thread by
  // ProcessMessages.
  void InvalidateAsync();
  void PostMessage(uint32_t Msg, intptr_t WParam, intptr_t LParam);
  // Sends the message to WndProc at once; answers its Result.
  intptr_t Perform(uint32_t Msg, intptr_t WParam, intptr_t LParam);

  // The point between the control's client coordinates and the screen's.
  rtl::TPoint ClientToScreen(rtl::TPoint Point) const;
  rtl::TPoint ScreenToClient(rtl::TPoint Point) const;

  // Scales by M / D: the bounds (each value by MulDiv) and the font's height; a change of DPI
  // (M the new one, D the old) sets the font's PixelsPerInch to M. A windowed control's children
  // follow.
  virtual void ChangeScale(int32_t M, int32_t D, bool isDpiChange);

  // Runs OnMouseWheel, then, unhandled, the parent's; answers whether one handled it.
  virtual bool DoMouseWheel(rtl::TShiftState Shift, int32_t WheelDelta, rtl::TPoint MousePos);

  // A step of a touch gesture; Handled keeps it from the window's default handling.
  virtual void DoGesture(const TGestureEventInfo& EventInfo, bool& Handled) {}

  TMouseEvent OnMouseDown;
  TMouseMoveEvent OnMouseMove;
  TMouseEvent OnMouseUp;
  TMouseWheelEvent OnMouseWheel;
  rtl::TNotifyEvent OnMouseEnter;
  rtl::TNotifyEvent OnMouseLeave;
  rtl::TNotifyEvent OnResize;

 protected:
  // Handles a message sent or posted to the control: mouse messages become MouseDown, MouseMove,
  // MouseUp and DoMouseWheel, WM_GESTURE DoGesture, CM_MOUSEENTER and CM_MOUSELEAVE MouseEnter and
  // MouseLeave, WM_CONTEXTMENU opens PopupMenu; anything else goes to DefaultHandler.
  virtual void WndProc(TMessage& Message);
  // What no handler took; nothing here, the window's default procedure for a windowed control.
  virtual void DefaultHandler(TMessage& Message) {}
  virtual void MouseDown(TMouseButton Button, rtl::TShiftState Shift, int32_t X, int32_t Y);
  virtual void MouseMove(rtl::TShiftState Shift, int32_t X, int32_t Y);
  virtual void MouseUp(TMouseButton Button, rtl::TShiftState Shift, int32_t X, int32_t Y);
  virtual void MouseEnter();
  virtual void MouseLeave();
  // Before Visible changes.
  virtual void VisibleChanging() {}
  // After the size changed: OnResize.
  virtual void Resize();
  // The font changed; controls that size themselves to it override this.
  virtual void FontChanged() {}
  // A text line's height: the font's pixel height + 8, the width kept (DefaultWidth while 0).
  void FitHeightToFont(int32_t DefaultWidth);
  void Notification(TComponent* AComponent, TOperation Operation) override;
  // Takes the mouse for the control (a graphic control through its parent's window) or lets it go.
  void SetMouseCapture(bool Value);
  bool MouseCapture() const;
  // The window the control is drawn in and receives the mouse through: its own or its parent's.
  win::HWND ParentWindow() const;
  // The bounds changed from Old: a graphic control repaints both places in its parent and, when
  // its size changed, runs Resize; a windowed one moves its window.
  virtual void BoundsChanged(const rtl::TRect& Old);
  // The screen point of the client area's top-left corner.
  virtual rtl::TPoint ClientOrigin() const;
  // Runs Paint with Canvas bound to Target's context, the control's font and csCustomPaint set,
  // and unbinds Canvas afterwards.
  void PaintThrough(TCanvas& Canvas, TCanvas& Target, const std::function<void()>& Paint);

 private:
  friend class TWinControl;

  void HandleMouseButton(TMessage& Message, TMouseButton Button, bool Down, bool Twice);
  void HandleContextMenu(TMessage& Message);
  // WM_GESTURE as DoGesture; true when handled.
  bool HandleGesture(TMessage& Message);

  // The control's receiver of messages posted from other threads, on the thread that made it.
  win::TTargetId fTarget;
  TWinControl* fParent = nullptr;
  rtl::TRect fBounds;
  std::vector<rtl::TRect> fMoveLog;
  TAlign fAlign = alNone;
  bool fVisible = true;
  bool fEnabled = true;
  rtl::TCursor fCursor = rtl::crDefault;
  int32_t fInvalidateCount = 0;
  TFont fFont;
  TColor fColor = clWindow;
  TControlStyle fControlStyle;
  TControlState fControlState;
  TPopupMenu* fPopupMenu = nullptr;
  TTouchManager fTouch;
  String fHint;
  bool fShowHint = false;
  bool fParentShowHint = true;
};

}  // namespace vexo::vcl
