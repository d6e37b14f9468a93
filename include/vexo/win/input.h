// Mouse, keyboard, focus and touch gestures.
//
// Mouse messages (the wheel too) go to the window holding the capture, else to the topmost visible
// enabled window under the pointer: top-most windows above pop-ups above other top-level windows,
// children above their parents. Their lParam holds client coordinates as two signed 16-bit halves
// (the wheel's: the screen point), their wParam the MK_ bits (the wheel's delta in its high half).
#pragma once

#include <cstdint>

#include "vexo/rtl/types.h"
#include "vexo/rtl/uitypes.h"
#include "vexo/win/export.h"
#include "vexo/win/window.h"

namespace vexo::win {

// Virtual keys; letters and digits are their upper-case ASCII codes.
enum : int32_t {
  VK_LBUTTON = 0x01,
  VK_RBUTTON = 0x02,
  VK_MBUTTON = 0x04,
  VK_BACK = 0x08,
  VK_TAB = 0x09,
  VK_RETURN = 0x0D,
  VK_SHIFT = 0x10,
  VK_CONTROL = 0x11,
  VK_MENU = 0x12,
  VK_PAUSE = 0x13,
  VK_CAPITAL = 0x14,
  VK_ESCAPE = 0x1B,
  VK_SPACE = 0x20,
  VK_PRIOR = 0x21,
  VK_NEXT = 0x22,
  VK_END = 0x23,
  VK_HOME = 0x24,
  VK_LEFT = 0x25,
  VK_UP = 0x26,
  VK_RIGHT = 0x27,
  VK_DOWN = 0x28,
  VK_INSERT = 0x2D,
  VK_DELETE = 0x2E,
  VK_F1 = 0x70,  // VK_F1 + n - 1 is Fn, up to F12
  VK_F12 = 0x7B,
};

// Mouse and modifier bits in mouse messages' wParam.
enum : uint32_t {
  MK_LBUTTON = 0x0001,
  MK_RBUTTON = 0x0002,
  MK_SHIFT = 0x0004,
  MK_CONTROL = 0x0008,
  MK_MBUTTON = 0x0010,
};

// One notch of the wheel.
inline constexpr int32_t WHEEL_DELTA = 120;

// WM_NCHITTEST answers.
enum : int32_t {
  HTNOWHERE = 0,
  HTCLIENT = 1,
  HTHSCROLL = 6,
  HTVSCROLL = 7,
  HTLEFT = 10,
  HTRIGHT = 11,
  HTTOP = 12,
  HTTOPLEFT = 13,
  HTTOPRIGHT = 14,
  HTBOTTOM = 15,
  HTBOTTOMLEFT = 16,
  HTBOTTOMRIGHT = 17,
  HTBORDER = 18,
};

// WM_MOUSEACTIVATE answers.
enum : intptr_t { MA_ACTIVATE = 1, MA_NOACTIVATE = 3 };

// WM_GETDLGCODE answers.
enum : intptr_t { DLGC_WANTARROWS = 1, DLGC_WANTTAB = 2, DLGC_WANTCHARS = 0x80 };

// The capture sends every mouse message to `hwnd` until released; answers the previous holder.
VEXO_WIN_API HWND SetCapture(HWND hwnd);
VEXO_WIN_API bool ReleaseCapture();
VEXO_WIN_API HWND GetCapture();

// The focus takes the keys: WM_KILLFOCUS to the window that had it, WM_SETFOCUS to the new one
// (each with the other's id in wParam). Answers the window that had it.
VEXO_WIN_API HWND SetFocus(HWND hwnd);
VEXO_WIN_API HWND GetFocus();

// The state of a virtual key as of the message last taken from the queue: negative while down,
// bit 0 set while toggled.
VEXO_WIN_API int16_t GetKeyState(int32_t virtualKey);

VEXO_WIN_API rtl::TPoint GetCursorPos();
// A second press of the same button within this time (500 ms until set) and inside a 4 x 4 square
// around the first, on a CS_DBLCLKS window, is a double click.
VEXO_WIN_API uint32_t GetDoubleClickTime();
VEXO_WIN_API void SetDoubleClickTime(uint32_t ms);

// The pointer's shape over the window's client area.
VEXO_WIN_API bool SetWindowCursor(HWND hwnd, rtl::TCursor cursor);

// Touch gestures: WM_GESTURE's lParam is a handle that GetGestureInfo reads while the message is
// the one last taken.
enum : uint32_t { GID_BEGIN = 1, GID_END = 2, GID_ZOOM = 3, GID_PAN = 4, GID_PRESSANDTAP = 7 };
enum : uint32_t { GF_BEGIN = 0x1, GF_INERTIA = 0x2, GF_END = 0x4 };

struct VEXO_WIN_API TGestureInfo {
  uint32_t dwFlags = 0;
  uint32_t dwID = 0;
  HWND hwndTarget{};
  rtl::TPoint ptsLocation;    // on the screen
  uint64_t ullArguments = 0;  // GID_ZOOM: the distance between the fingers
};

VEXO_WIN_API bool GetGestureInfo(intptr_t handle, TGestureInfo& info);

}  // namespace vexo::win
