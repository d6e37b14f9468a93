// The application's hint: the text of the control under the pointer, shown after a pause.
#include <algorithm>

#include "application_window.h"
#include "vexo/vcl/application.h"
#include "vexo/vcl/canvas.h"
#include "vexo/vcl/control.h"
#include "vexo/vcl/hints.h"
#include "vexo/vcl/screen.h"

namespace vexo::vcl {
namespace {

// How far below the pointer's hot spot a hint starts: past the arrow cursor.
constexpr int32_t kBelowCursor = 20;
constexpr int32_t kHintMaxWidth = 300;
// Room around the text: THintWindow's caption indent each side, and its border.
constexpr int32_t kHintTextRoom = 2 * 2 + 2;

}  // namespace

void TApplication::SetShowHint(bool Value) {
  fShowHint = Value;
  if (!Value) CancelHint();
}

void TApplication::HintMouseMessage(TControl* Control, rtl::TPoint CursorPos) {
  // Stored before the early return, so the hint appears at the pointer's latest position, not
  // where it entered the control.
  fHintCursor = CursorPos;
  if (Control == fHintControl) return;
  ForgetHintControl();
  if (!fShowHint || !Control) return;
  // Stays true only when a hint was active and the new control has one of its own. Moving along a
  // row of such controls then uses the short pause.
  fHintActive = fHintActive && Control->ShowHint() && !Control->Hint().empty();
  fHintControl = Control;
  FreeNotification(Control);
  // One id serves all hints, so setting the timer again replaces the earlier wait.
  if (!fHintTimer) fHintTimer = detail::NewApplicationTimerId();
  const int32_t pause = fHintActive ? fHintShortPause : fHintPause;
  detail::SetApplicationTimer(fHintTimer, static_cast<uint32_t>(pause), [this] { ActivateHint(); });
}

// Leaves fHintActive alone, unlike CancelHint, so the next control can still get the short pause.
// A leave from a control that is no longer current changes nothing.
void TApplication::HintLeft(TControl* Control) {
  if (Control == fHintControl) ForgetHintControl();
}

void TApplication::CancelHint() {
  fHintActive = false;
  ForgetHintControl();
}

void TApplication::ForgetHintControl() {
  HideHint();
  if (fHintControl) RemoveFreeNotification(fHintControl);
  fHintControl = nullptr;
}

void TApplication::HideHint() {
  // The same timer measures the pause before showing and the time until hiding, so this stops
  // either.
  if (fHintTimer) detail::KillApplicationTimer(fHintTimer);
  if (fHintWindow) fHintWindow->ReleaseHandle();
}

void TApplication::ActivateHint() {
  // Application timers repeat, so this one is stopped before anything else.
  detail::KillApplicationTimer(fHintTimer);
  TControl* control = fHintControl;
  if (!control || !fShowHint || !control->ShowHint() || control->Hint().empty()) return;
  THintInfo info;
  info.HintControl = control;
  info.HintPos = {fHintCursor.X, fHintCursor.Y + kBelowCursor};
  info.HintMaxWidth = kHintMaxWidth;
  info.CursorPos = control->ScreenToClient(fHintCursor);
  info.CursorRect = control->ClientRect();
  info.HintStr = control->Hint();
  info.HideTimeout = fHintHidePause;
  bool canShow = true;
  if (OnShowHint) OnShowHint(info.HintStr, canShow, info);
  // The handler may veto the hint, empty its text, or cause the current control to change or be
  // forgotten.
  if (!canShow || info.HintStr.empty() || fHintControl != control) return;

  if (!fHintWindow) {
    fHintWindow = new THintWindow(this);
    FreeNotification(fHintWindow);
  }
  gfx::TBitmap32 scratch(1, 1);
  TCanvas measure;
  measure.BindBitmap(scratch);
  measure.Font().Assign(fHintWindow->Font());
  // Only the width is limited; DT_CALCRECT sets the rectangle to the size of the wrapped text.
  rtl::TRect text{0, 0, info.HintMaxWidth, 0};
  measure.TextRect(text, info.HintStr, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
  const int32_t width = text.Right + kHintTextRoom, height = text.Bottom + kHintTextRoom;
  const rtl::TRect screen = Screen().WorkAreaRect();
  int32_t top = info.HintPos.Y;
  // Flips the hint above the pointer when it would leave the work area: with the pointer at 1000,
  // a height of 30 and a bottom of 1040, 1020 becomes 970.
  if (top + height > screen.Bottom) top = fHintCursor.Y - height;
  // The inner max keeps the clamp bounds in order when the hint is wider than the work area; it
  // then starts at the left edge.
  const int32_t left = std::clamp(info.HintPos.X, screen.Left, std::max(screen.Left, screen.Right - width));
  fHintWindow->SetColor(fHintColor);
  fHintWindow->ActivateHint({left, top, left + width, top + height}, info.HintStr);
  fHintActive = true;
  if (info.HideTimeout > 0)
    detail::SetApplicationTimer(fHintTimer, static_cast<uint32_t>(info.HideTimeout), [this] {
      // fHintControl stays set, so the hint does not return until the pointer goes to another
      // control, which waits the full pause.
      fHintActive = false;
      HideHint();
    });
}

}  // namespace vexo::vcl
