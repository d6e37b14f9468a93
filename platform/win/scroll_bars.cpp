/*
 * Stores and reports the range, page and position of a window's own scroll bars. Each call finds
 * the bar's state through BarOf, and fMask selects which fields are written or read. A change only
 * marks the frame as due or has the client area laid out anew; the bar itself is drawn later with
 * the frame.
 */
#include "vexo/win/scroll_bars.h"

#include "window/scroll_bar_layout.h"
#include "window/window_ops.h"
#include "window/window_table.h"

namespace vexo::win {
namespace {

detail::TScrollBarState* BarOf(detail::TWindow& window, int32_t bar) {
  // Checked first, because bar is then used as an index into Bars.
  if (bar != SB_HORZ && bar != SB_VERT) return nullptr;
  detail::TScrollBarState& state = window.Bars[bar];
  return state.Present ? &state : nullptr;
}

}  // namespace

int32_t SetScrollInfo(HWND hwnd, int32_t bar, const TScrollInfo& info, bool redraw) {
  const std::shared_ptr<detail::TWindow> window = detail::TWindowTable::Instance().Own(hwnd);
  detail::TScrollBarState* state = window ? BarOf(*window, bar) : nullptr;
  if (!state) return 0;
  const bool wasVisible = state->Visible();
  if (info.fMask & SIF_RANGE) {
    state->Min = info.nMin;
    // A maximum below the minimum is raised to it: 10 to 5 becomes 10 to 10.
    state->Max = std::max(info.nMax, info.nMin);
  }
  if (info.fMask & SIF_PAGE) state->Page = info.nPage;
  if (info.fMask & SIF_POS) state->Pos = info.nPos;
  // Done even without SIF_POS and after range and page are stored, since a new range can leave the
  // old position outside.
  state->Pos = state->Clamp(state->Pos);
  // During a drag TrackPos follows the thumb and must not jump to the set position.
  if (!state->Tracking) state->TrackPos = state->Pos;
  // Read before ClientAreaChanged, so the result is the position set here whatever that call leads
  // to.
  const int32_t pos = state->Pos;
  if (state->Visible() != wasVisible) {
    // Showing or hiding the bar changes the space left for the client area, so this happens even
    // when redraw is false.
    detail::ClientAreaChanged(window);
  } else if (redraw) {
    window->FrameDirty = true;
  }
  return pos;
}

bool GetScrollInfo(HWND hwnd, int32_t bar, TScrollInfo& info) {
  const std::shared_ptr<detail::TWindow> window = detail::TWindowTable::Instance().Own(hwnd);
  const detail::TScrollBarState* state = window ? BarOf(*window, bar) : nullptr;
  if (!state) return false;
  const uint32_t mask = info.fMask;
  if (mask & SIF_RANGE) {
    info.nMin = state->Min;
    info.nMax = state->Max;
  }
  if (mask & SIF_PAGE) info.nPage = state->Page;
  if (mask & SIF_POS) info.nPos = state->Pos;
  if (mask & SIF_TRACKPOS) info.nTrackPos = state->Tracking ? state->TrackPos : state->Pos;
  return true;
}

rtl::TRect GetScrollBarRect(HWND hwnd, int32_t bar) {
  const std::shared_ptr<detail::TWindow> window = detail::TWindowTable::Instance().Own(hwnd);
  if (!window || !BarOf(*window, bar)) return {};
  return window->BarRect(bar);
}

bool GetScrollBarParts(HWND hwnd, int32_t bar, TScrollBarParts& parts) {
  const std::shared_ptr<detail::TWindow> window = detail::TWindowTable::Instance().Own(hwnd);
  const detail::TScrollBarState* state = window ? BarOf(*window, bar) : nullptr;
  if (!state) return false;
  parts = {};
  parts.Tracking = state->Tracking;
  // A present but hidden bar succeeds with empty rectangles.
  if (!state->Visible()) return true;
  parts.Bar = window->BarRect(bar);
  const detail::TBarLayout layout = detail::LayOutBar(parts.Bar, bar == SB_VERT, *state);
  parts.FirstArrow = layout.FirstArrow;
  parts.SecondArrow = layout.SecondArrow;
  parts.Thumb = layout.Thumb;
  return true;
}

}  // namespace vexo::win
