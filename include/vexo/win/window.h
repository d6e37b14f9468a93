// Windows: ids, styles, the tree of parents and children, placement and visibility.
//
// A window belongs to the thread that made it: every call here raises rtl::EOSError ("Window call
// from a thread that does not own the window") on another thread, and answers false or 0 and does
// nothing for an id that was destroyed. Ids are never reused in a process.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "vexo/rtl/types.h"
#include "vexo/win/backend.h"
#include "vexo/win/export.h"

namespace vexo::win {

enum class HWND : uint64_t {};
inline constexpr HWND kNoWindow{};

// Insertion points of SetWindowPos.
inline constexpr HWND HWND_TOP{0};
inline constexpr HWND HWND_BOTTOM{1};
inline constexpr HWND HWND_TOPMOST{~uint64_t{0}};
inline constexpr HWND HWND_NOTOPMOST{~uint64_t{0} - 1};

// Answers the message's result.
using TWndProc = std::function<intptr_t(HWND, uint32_t message, uintptr_t wParam, intptr_t lParam)>;

// Window styles.
enum : uint32_t {
  WS_POPUP = 0x80000000,
  WS_CHILD = 0x40000000,
  WS_VISIBLE = 0x10000000,
  WS_DISABLED = 0x08000000,
  WS_CLIPSIBLINGS = 0x04000000,
  WS_CLIPCHILDREN = 0x02000000,
  WS_BORDER = 0x00800000,
  WS_VSCROLL = 0x00200000,
  WS_HSCROLL = 0x00100000,
  WS_TABSTOP = 0x00010000,
};

// Extended window styles.
enum : uint32_t {
  WS_EX_TOPMOST = 0x00000008,
  // Pointer input passes through the window to what lies below it.
  WS_EX_TRANSPARENT = 0x00000020,
  WS_EX_TOOLWINDOW = 0x00000080,
  WS_EX_LAYERED = 0x00080000,
  WS_EX_NOACTIVATE = 0x08000000,
};

// Class styles.
enum : uint32_t {
  CS_DBLCLKS = 0x0008,
  CS_DROPSHADOW = 0x00020000,
};

// Button style of owner-drawn buttons.
inline constexpr uint32_t BS_OWNERDRAW = 0xB;

// ShowWindow commands.
enum : int32_t { SW_HIDE = 0, SW_SHOWNOACTIVATE = 4, SW_SHOW = 5 };

// SetWindowPos flags.
enum : uint32_t {
  SWP_NOSIZE = 0x0001,
  SWP_NOMOVE = 0x0002,
  SWP_NOZORDER = 0x0004,
  SWP_NOACTIVATE = 0x0010,
  SWP_SHOWWINDOW = 0x0040,
  SWP_HIDEWINDOW = 0x0080,
};

// SetLayeredWindowAttributes flags.
enum : uint32_t { LWA_COLORKEY = 0x1, LWA_ALPHA = 0x2 };

struct VEXO_WIN_API TCreateWindow {
  uint32_t ExStyle = 0;
  uint32_t Style = 0;
  uint32_t ClassStyle = 0;
  // A child window when set (its place is in the parent's client coordinates); otherwise a
  // top-level window placed on the screen.
  HWND Parent{};
  // A top-level window's owner; recorded only (pop-ups stack above other top-level windows).
  HWND Owner{};
  int32_t X = 0;
  int32_t Y = 0;
  int32_t W = 0;
  int32_t H = 0;
  TWndProc WndProc;  // empty: DefWindowProc
  String Caption;
};

// Makes the window: WM_CREATE is sent to it, then WM_PARENTNOTIFY (WM_CREATE, the child's id in
// lParam) to its parent. Sides are clamped to 0..32767; rtl::EOutOfMemory when its buffers would
// exceed the image limits. The first window of the process fixes the back-end (SelectBackend);
// an X server that cannot be reached leaves it headless.
VEXO_WIN_API HWND CreateWindowEx(const TCreateWindow& params);
// Sends WM_DESTROY to the window and then to its children, and frees them all; what was posted to
// them is dropped, their timers stop, and the focus and the capture leave them.
VEXO_WIN_API bool DestroyWindow(HWND hwnd);
// Any thread may ask.
VEXO_WIN_API bool IsWindow(HWND hwnd);
VEXO_WIN_API HWND GetParent(HWND hwnd);
VEXO_WIN_API uint32_t GetWindowStyle(HWND hwnd);
VEXO_WIN_API uint32_t GetWindowExStyle(HWND hwnd);
VEXO_WIN_API bool HasChildWindows(HWND hwnd);
// The children from the bottom of their z-order to the top.
VEXO_WIN_API std::vector<HWND> ChildWindows(HWND hwnd);
VEXO_WIN_API bool SetWindowText(HWND hwnd, const String& text);

// The hidden window that owns the application's pop-ups; made on the first call.
VEXO_WIN_API HWND ApplicationWindow();

// The window's DPI: the screen's (one screen).
VEXO_WIN_API int32_t GetDpiForWindow(HWND hwnd);

// Which back-end the windows use: the one chosen when the first window was made.
VEXO_WIN_API TBackendKind WindowBackend();

// Answers whether the window was visible before. SW_SHOW activates a top-level window (raises
// it and gives it the focus); SW_SHOWNOACTIVATE and windows with WS_EX_NOACTIVATE do neither.
VEXO_WIN_API bool ShowWindow(HWND hwnd, int32_t command);
// Visible itself and all its parents.
VEXO_WIN_API bool IsWindowVisible(HWND hwnd);
// HWND_TOPMOST keeps a top-level window above the others until HWND_NOTOPMOST. A change of size
// sends WM_SIZE and invalidates the whole client area.
VEXO_WIN_API bool SetWindowPos(HWND hwnd, HWND insertAfter, int32_t x, int32_t y, int32_t cx, int32_t cy,
                               uint32_t flags);
// On the screen.
VEXO_WIN_API bool GetWindowRect(HWND hwnd, rtl::TRect& rect);
// (0, 0, client width, client height): the window less its border and visible scroll bars.
VEXO_WIN_API bool GetClientRect(HWND hwnd, rtl::TRect& rect);
VEXO_WIN_API bool ClientToScreen(HWND hwnd, rtl::TPoint& point);
VEXO_WIN_API bool ScreenToClient(HWND hwnd, rtl::TPoint& point);

// Installs a new window procedure and answers the old one (empty for a dead id).
VEXO_WIN_API TWndProc SetWindowProc(HWND hwnd, TWndProc proc);
// Calls `proc`, or DefWindowProc when it is empty.
VEXO_WIN_API intptr_t CallWindowProc(const TWndProc& proc, HWND hwnd, uint32_t message, uintptr_t wParam,
                                     intptr_t lParam);
// The layer's own handling: WM_ERASEBKGND fills the update area with COLOR_WINDOW and answers 1;
// WM_PAINT validates; WM_NCPAINT draws the border and the scroll bars; WM_SETREDRAW turns drawing
// off and on; WM_NCHITTEST answers where the point lies; WM_MOUSEACTIVATE answers MA_ACTIVATE;
// WM_RBUTTONUP sends WM_CONTEXTMENU; WM_CLOSE destroys the window; 0 for everything else.
VEXO_WIN_API intptr_t DefWindowProc(HWND hwnd, uint32_t message, uintptr_t wParam, intptr_t lParam);

// Layered windows: `alpha` applies with LWA_ALPHA (X11: _NET_WM_WINDOW_OPACITY, seen under a
// compositor), pixels of the colour `key` (0x00BBGGRR) are cut out of the window with LWA_COLORKEY
// at each present.
VEXO_WIN_API bool SetLayeredWindowAttributes(HWND hwnd, uint32_t key, uint8_t alpha, uint32_t flags);

}  // namespace vexo::win
