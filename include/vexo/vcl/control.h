// TControl: a component with a place on its parent window, shown or hidden, enabled or not. In the
// headless back-end everything stays in memory, and each control logs the moves it was asked for.
#pragma once

#include <cstdint>
#include <vector>

#include "vexo/rtl/types.h"
#include "vexo/rtl/uitypes.h"
#include "vexo/vcl/component.h"
#include "vexo/vcl/export.h"
#include "vexo/vcl/font.h"
#include "vexo/vcl/forward.h"
#include "vexo/vcl/graphics.h"
#include "vexo/vcl/messages.h"
#include "vexo/win/messages.h"

namespace vexo::vcl {

class VEXO_VCL_API TControl : public TComponent {
  VEXO_CLASS(TControl)

 public:
  explicit TControl(TComponent* AOwner);
  // Leaves its parent; what was posted to it and not yet delivered is dropped.
  ~TControl() override;

  TWinControl* Parent() const { return fParent; }
  void SetParent(TWinControl* Value);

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

  bool Visible() const { return fVisible; }
  void SetVisible(bool Value) { fVisible = Value; }
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  bool Enabled() const { return fEnabled; }
  void SetEnabled(bool Value) { fEnabled = Value; }

  // Changing the font calls FontChanged.
  TFont& Font() { return fFont; }
  const TFont& Font() const { return fFont; }
  TColor Color() const { return fColor; }
  void SetColor(TColor Value) { fColor = Value; }

  // The mouse cursor over the control; a change is sent to it as CM_CURSORCHANGED.
  rtl::TCursor Cursor() const { return fCursor; }
  void SetCursor(rtl::TCursor Value);

  // Asks for a repaint of the whole control; the headless back-end counts the requests.
  void Invalidate() { ++fInvalidateCount; }
  int32_t InvalidateCount() const { return fInvalidateCount; }
  // From any thread: Invalidate and the message are delivered on the UI thread by
  // ProcessMessages.
  void InvalidateAsync();
  void PostMessage(uint32_t Msg, intptr_t WParam, intptr_t LParam);
  // Sends the message to WndProc at once; answers its Result.
  intptr_t Perform(uint32_t Msg, intptr_t WParam, intptr_t LParam);

 protected:
  // Handles a message sent or posted to the control; nothing here.
  virtual void WndProc(TMessage& Message) {}
  // The font changed; controls that size themselves to it override this.
  virtual void FontChanged() {}
  // A text line's height: the font's pixel height + 8, the width kept (DefaultWidth while 0).
  void FitHeightToFont(int32_t DefaultWidth);

 private:
  friend class TWinControl;

  // The control's receiver of messages posted from other threads, on the thread that made it.
  win::TTargetId fTarget;
  TWinControl* fParent = nullptr;
  rtl::TRect fBounds;
  std::vector<rtl::TRect> fMoveLog;
  bool fVisible = true;
  bool fEnabled = true;
  rtl::TCursor fCursor = rtl::crDefault;
  int32_t fInvalidateCount = 0;
  TFont fFont;
  TColor fColor = clWindow;
};

}  // namespace vexo::vcl
