// TWinControl: a control with a window of its own, that holds child controls and can take the
// keyboard focus. The window is made when the parent has one (hidden while not Visible), when
// Handle is asked, or, for a top-level window, when it is shown; the children's windows follow.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "vexo/gfx/bitmap32.h"
#include "vexo/rtl/types.h"
#include "vexo/rtl/uitypes.h"
#include "vexo/vcl/control.h"
#include "vexo/vcl/export.h"
#include "vexo/win/window.h"

namespace vexo::vcl {

class TStyleHook;

struct VEXO_VCL_API TWndClass {
  uint32_t style = 0;
};

// What CreateWnd makes the window with; CreateParams fills it.
struct VEXO_VCL_API TCreateParams {
  String Caption;
  uint32_t Style = 0;
  uint32_t ExStyle = 0;
  int32_t X = 0;
  int32_t Y = 0;
  int32_t Width = 0;
  int32_t Height = 0;
  // The parent window of a child window, the owner of a top-level one.
  win::HWND WndParent{};
  TWndClass WindowClass;
};

class VEXO_VCL_API TWinControl : public TControl {
  VEXO_CLASS(TWinControl)

 public:
  explicit TWinControl(TComponent* AOwner);
  // The window goes with its children's; the children leave (their owners free them); the focus
  // leaves with the control.
  ~TWinControl() override;

  // The window, made now when there is none (the parents' first).
  win::HWND Handle();
  bool HandleAllocated() const { return fHandle != win::HWND{}; }
  void HandleNeeded() { Handle(); }
  // Destroys the window and makes it again, bounds, children and visibility kept; nothing
  // without a window. Every call is counted.
  void RecreateWnd();
  int32_t RecreateCount() const { return fRecreateCount; }

  void SetParent(TWinControl* Value) override;
  rtl::TRect ClientRect() const override;
  void Update() override;

  int32_t ControlCount() const { return static_cast<int32_t>(fControls.size()); }
  TControl* Controls(int32_t Index) const { return fControls.at(static_cast<size_t>(Index)); }
  // The topmost visible graphic child at P (client coordinates), enabled unless AllowDisabled.
  TControl* ControlAtPos(rtl::TPoint P, bool AllowDisabled) const;

  bool TabStop() const { return fTabStop; }
  void SetTabStop(bool Value) { fTabStop = Value; }
  // Visible and enabled, and so are its parents.
  bool CanFocus() const;
  // Takes the focus; raises rtl::EInvalidOperation "Cannot focus a disabled or invisible window"
  // when it cannot.
  // The control that had the focus before hears OnExit, this one OnEnter.
  void SetFocus();
  bool Focused() const;
  // The focus leaves the control (to another window): OnExit runs.
  void KillFocus();

  void ChangeScale(int32_t M, int32_t D, bool isDpiChange) override;
  // Places the aligned children again inside the rectangle AdjustClientRect answers.
  void Realign();

  // The hook registered for the control's class while a style other than the system's is active,
  // made on first use; null otherwise.
  TStyleHook* StyleHook();

  // The control got or lost the keyboard focus.
  rtl::TNotifyEvent OnEnter;
  rtl::TNotifyEvent OnExit;
  TKeyEvent OnKeyDown;

 protected:
  // WS_CHILD | WS_CLIPSIBLINGS under a parent (WS_POPUP without one), WS_TABSTOP with TabStop,
  // WS_VISIBLE while Visible under a parent; double clicks; the bounds.
  virtual void CreateParams(TCreateParams& Params);
  // Makes the window from CreateParams and sends it one WM_SIZE.
  virtual void CreateWnd();
  virtual void DestroyWnd();
  // The window and then the children's.
  void CreateHandle();
  // The children's windows, then the control's own.
  void DestroyHandle();
  // The style hook first, when there is one; then WM_PAINT (PaintWindow, then the graphic children),
  // WM_ERASEBKGND (filled with Color, answered 1), WM_SIZE, WM_KEYDOWN, focus, CM_VISIBLECHANGED, and the
  // mouse: graphic children under the pointer (or holding the capture) get its messages, enter and leave are
  // told.
  void WndProc(TMessage& Message) override;
  // The window's procedure; nothing without a window.
  void DefaultHandler(TMessage& Message) override;
  // OnKeyDown.
  virtual void KeyDown(uint16_t& Key, rtl::TShiftState Shift);
  // Paints the window's client area onto Canvas, bound to the paint buffer and clipped to the
  // update rectangle; nothing here. The visible graphic children are painted after it.
  virtual void PaintWindow(TCanvas& Canvas) {}
  // Fits the control to what it shows; nothing here.
  virtual void AdjustSize() {}
  // The room aligned children take; the client rectangle here.
  virtual void AdjustClientRect(rtl::TRect& Rect) {}
  // Places the children aligned alTop, then alBottom, alLeft, alRight, and alClient, each kind in
  // the order of Controls, inside Rect.
  virtual void AlignControls(TControl* AControl, rtl::TRect& Rect);
  void BoundsChanged(const rtl::TRect& Old) override;
  rtl::TPoint ClientOrigin() const override;
  // The size of the window changed: the aligned children follow, then Resize.
  void Resized();

 private:
  friend class TControl;
  void Entered();
  void Exited();
  void InsertControl(TControl* AControl);
  void RemoveControl(TControl* AControl);
  intptr_t MainWndProc(win::HWND Window, uint32_t Msg, uintptr_t WParam, intptr_t LParam);
  // A mouse message for a graphic child: handled there, with the point in its coordinates.
  bool ForwardToGraphicChild(TMessage& Message);
  void TrackMouse(rtl::TPoint P);
  void MouseLeft();
  void WindowSized();
  void PaintHandler();
  void PaintControls(gfx::TBitmap32& Buffer, const rtl::TRect& Update);

  win::HWND fHandle{};
  std::vector<TControl*> fControls;
  bool fTabStop = false;
  int32_t fRecreateCount = 0;
  bool fAligning = false;
  bool fPlacingWindow = false;
  bool fMouseInControl = false;
  // The graphic child under the pointer, and the one holding the capture.
  TControl* fMouseControl = nullptr;
  TControl* fCaptureControl = nullptr;
  std::unique_ptr<TStyleHook> fStyleHook;
};

}  // namespace vexo::vcl
