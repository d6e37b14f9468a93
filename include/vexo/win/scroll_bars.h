// The scroll bars of a window made with WS_VSCROLL or WS_HSCROLL.
//
// A bar shows while nPage <= nMax - nMin and hides while the whole range fits in the page; showing
// or hiding one changes the client rectangle and sends WM_SIZE before SetScrollInfo returns. The
// layer never moves nPos itself: the mouse on a bar sends WM_VSCROLL or WM_HSCROLL (the code in
// wParam's low half, a 16-bit position in its high half) and the window's handler sets the position.
#pragma once

#include <cstdint>

#include "vexo/rtl/types.h"
#include "vexo/win/export.h"
#include "vexo/win/window.h"

namespace vexo::win {

enum : int32_t { SB_HORZ = 0, SB_VERT = 1 };

enum : uint32_t {
  SIF_RANGE = 0x1,
  SIF_PAGE = 0x2,
  SIF_POS = 0x4,
  SIF_TRACKPOS = 0x10,
  SIF_ALL = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS,
};

// WM_VSCROLL and WM_HSCROLL codes (left and right share the values of up and down).
enum : uint32_t {
  SB_LINEUP = 0,
  SB_LINEDOWN = 1,
  SB_PAGEUP = 2,
  SB_PAGEDOWN = 3,
  SB_THUMBPOSITION = 4,
  SB_THUMBTRACK = 5,
  SB_TOP = 6,
  SB_BOTTOM = 7,
  SB_ENDSCROLL = 8,
};

struct VEXO_WIN_API TScrollInfo {
  uint32_t fMask = 0;
  int32_t nMin = 0;
  int32_t nMax = 0;
  uint32_t nPage = 0;
  int32_t nPos = 0;
  int32_t nTrackPos = 0;  // the thumb's place during a drag, nPos otherwise
};

// Sets what fMask names; nPos is clamped to nMin .. nMax - max(nPage - 1, 0). Redraws the bar
// (WM_NCPAINT) when `redraw`. Answers the new position; 0 for a window without that bar.
VEXO_WIN_API int32_t SetScrollInfo(HWND hwnd, int32_t bar, const TScrollInfo& info, bool redraw);
VEXO_WIN_API bool GetScrollInfo(HWND hwnd, int32_t bar, TScrollInfo& info);
// The bar's rectangle in window coordinates (GetWindowDC's); empty while it is hidden.
VEXO_WIN_API rtl::TRect GetScrollBarRect(HWND hwnd, int32_t bar);

// Where a bar's parts lie, in window coordinates: its arrows, and its thumb (empty when the track
// has no room for it). The thumb follows the drag while one is on.
struct VEXO_WIN_API TScrollBarParts {
  rtl::TRect Bar;
  rtl::TRect FirstArrow;
  rtl::TRect SecondArrow;
  rtl::TRect Thumb;
  bool Tracking = false;  // the thumb is being dragged
};
// False for a window without that bar; the rectangles are empty while it is hidden.
VEXO_WIN_API bool GetScrollBarParts(HWND hwnd, int32_t bar, TScrollBarParts& parts);

}  // namespace vexo::win
