// The wheel: the view scrolls through its vertical bar, Ctrl+wheel zooms, and the document gets
// the wheel for its own scroll boxes.
#include <algorithm>
#include <cstdlib>

#include "vexo/controls/panel/panel.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/win/messages.h"
#include "vexo/win/paint.h"
#include "vexo/win/scroll_bars.h"

namespace vexo {
namespace {

// Percent of the current zoom per wheel message.
constexpr int32_t kZoomStepPercent = 5;
// A wheel delta past this came from a touch pad or wheel, not a slip of a finger.
constexpr int32_t kTouchScrollDelta = 3;
// Positions a WM_VSCROLL carries in its 16-bit half.
constexpr int32_t kThumbPositionLimit = 0x8000;

int32_t Sign(int32_t x) {
  return (x > 0) - (x < 0);
}

}  // namespace

// The deltas of the queued wheel messages add to this one's, so a quick reversal scrolls by what
// the wheel actually did.
bool THtPanel::DoMouseWheel(rtl::TShiftState Shift, int32_t WheelDelta, rtl::TPoint MousePos) {
  if (!FDoc) return false;
  int32_t delta = WheelDelta;
  const win::HWND window = Handle();
  win::TMsg pending;
  while (win::PeekMessage(pending, window, win::WM_MOUSEWHEEL, win::WM_MOUSEWHEEL, win::PM_REMOVE))
    delta += win::HighWord(pending.wParam);
  if (std::abs(delta) > kTouchScrollDelta) fTouchScrolled = true;
  if (OnMouseWheel) {
    bool handled = false;
    OnMouseWheel(this, Shift, delta, MousePos, handled);
    if (handled) return true;
  }
  if (Shift.Contains(rtl::ssCtrl) && FAllowScaling) {
    const int32_t scale = GetScale();
    SetScale(
        std::max(scale + rtl::SaturatedRound(Sign(delta) * kZoomStepPercent * scale / 100.0), kLeastScale));
    return true;
  }
  win::TScrollInfo info;
  info.fMask = win::SIF_ALL;
  win::GetScrollInfo(window, win::SB_VERT, info);
  info.fMask = win::SIF_POS;
  info.nPos = std::max(0, info.nPos - delta);
  win::SetScrollInfo(window, win::SB_VERT, info, true);
  if (info.nPos < kThumbPositionLimit)
    win::SendMessage(window, win::WM_VSCROLL, win::MakeLong(win::SB_THUMBPOSITION, info.nPos), 0);
  else
    ScrollY(-delta);
  win::UpdateWindow(window);
  // The document takes control pixels and applies its offsets itself: the scroll position added
  // here would count twice and send the wheel to a box below the pointer.
  if (FDoc) FDoc->OnMouseWheel(Shift, delta, ScreenToClient(MousePos));
  return true;
}

}  // namespace vexo
