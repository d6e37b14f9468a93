// Messages and the loop of a UI thread.
//
// Each UI thread has one FIFO for posted and input messages. WM_PAINT is made only when no
// matching message waits, for windows with an invalid region and drawing on (top-level windows
// first, then children in the order they were made); then WM_TIMER, once for each due timer
// however late it is.
#pragma once

#include <cstdint>
#include <functional>

#include "vexo/rtl/types.h"
#include "vexo/win/export.h"
#include "vexo/win/window.h"

namespace vexo::win {

enum : uint32_t {
  WM_NULL = 0x0000,
  WM_CREATE = 0x0001,
  WM_DESTROY = 0x0002,
  WM_SIZE = 0x0005,
  WM_SETFOCUS = 0x0007,
  WM_KILLFOCUS = 0x0008,
  WM_SETREDRAW = 0x000B,
  WM_PAINT = 0x000F,
  WM_CLOSE = 0x0010,
  WM_QUIT = 0x0012,
  WM_ERASEBKGND = 0x0014,
  WM_MOUSEACTIVATE = 0x0021,
  WM_CONTEXTMENU = 0x007B,
  WM_NCHITTEST = 0x0084,
  WM_NCPAINT = 0x0085,
  WM_GETDLGCODE = 0x0087,
  WM_KEYDOWN = 0x0100,
  WM_KEYUP = 0x0101,
  WM_CHAR = 0x0102,
  WM_GESTURE = 0x0119,
  WM_TIMER = 0x0113,
  WM_HSCROLL = 0x0114,
  WM_VSCROLL = 0x0115,
  WM_MOUSEMOVE = 0x0200,
  WM_LBUTTONDOWN = 0x0201,
  WM_LBUTTONUP = 0x0202,
  WM_LBUTTONDBLCLK = 0x0203,
  WM_RBUTTONDOWN = 0x0204,
  WM_RBUTTONUP = 0x0205,
  WM_RBUTTONDBLCLK = 0x0206,
  WM_MBUTTONDOWN = 0x0207,
  WM_MBUTTONUP = 0x0208,
  WM_MBUTTONDBLCLK = 0x0209,
  WM_MOUSEWHEEL = 0x020A,
  WM_PARENTNOTIFY = 0x0210,
  WM_MOUSELEAVE = 0x02A3,
  WM_DPICHANGED = 0x02E0,
  WM_USER = 0x0400,
};

// The first and last message of the mouse and of the keyboard, for PeekMessage ranges.
inline constexpr uint32_t WM_MOUSEFIRST = WM_MOUSEMOVE;
inline constexpr uint32_t WM_MOUSELAST = WM_MOUSEWHEEL;
inline constexpr uint32_t WM_KEYFIRST = WM_KEYDOWN;
inline constexpr uint32_t WM_KEYLAST = WM_CHAR;

// WM_SIZE's wParam.
inline constexpr uintptr_t SIZE_RESTORED = 0;

// PeekMessage's removal flags.
enum : uint32_t { PM_NOREMOVE = 0, PM_REMOVE = 1 };

// A receiver without a window (a control of the widget layer); 0 is none.
enum class TTargetId : uint64_t {};
using TTargetDispatch = std::function<void(uint32_t message, uintptr_t wParam, intptr_t lParam)>;

struct VEXO_WIN_API TMsg {
  HWND hwnd{};
  uint32_t message = 0;
  uintptr_t wParam = 0;
  intptr_t lParam = 0;
  uint64_t time = 0;  // GetTickCount64 when queued
  rtl::TPoint pt;     // the cursor on the screen when queued
  TTargetId target{};
};

// The two 16-bit halves of a word, and a word made of them; positions are signed.
inline constexpr uint32_t MakeLong(int32_t low, int32_t high) {
  return (static_cast<uint32_t>(low) & 0xFFFF) | (static_cast<uint32_t>(high) & 0xFFFF) << 16;
}
inline constexpr int16_t LowWord(uintptr_t value) {
  return static_cast<int16_t>(value & 0xFFFF);
}
inline constexpr int16_t HighWord(uintptr_t value) {
  return static_cast<int16_t>(value >> 16 & 0xFFFF);
}

// From any thread: false, and the message dropped, when the window is gone or 10,000 messages
// already wait in its thread's queue; wakes that thread's loop.
VEXO_WIN_API bool PostMessage(HWND hwnd, uint32_t message, uintptr_t wParam, intptr_t lParam);
// The same for a windowless receiver; what waits for a receiver that is unregistered is dropped.
VEXO_WIN_API bool PostTargetMessage(TTargetId target, uint32_t message, uintptr_t wParam, intptr_t lParam);
// A receiver whose messages the calling thread's loop dispatches.
VEXO_WIN_API TTargetId RegisterTarget(TTargetDispatch dispatch);
VEXO_WIN_API void UnregisterTarget(TTargetId target);
// Calls the window procedure at once and answers its result.
VEXO_WIN_API intptr_t SendMessage(HWND hwnd, uint32_t message, uintptr_t wParam, intptr_t lParam);

// The first message of `hwnd` (any window when 0) within first..last (any when both are 0), removed
// with PM_REMOVE. Waits for nothing.
VEXO_WIN_API bool PeekMessage(TMsg& msg, HWND hwnd, uint32_t first, uint32_t last, uint32_t remove);
// Waits for the next message, polling the X connection, the queue's wake-up, the main-thread queue
// (whose work it runs with rtl::CheckSynchronize) and the next timer or caret blink. False once
// PostQuitMessage was called, with WM_QUIT and the exit code in msg.
VEXO_WIN_API bool GetMessage(TMsg& msg, HWND hwnd, uint32_t first, uint32_t last);
// Hands the message to its window's procedure or its receiver; answers the result.
VEXO_WIN_API intptr_t DispatchMessage(const TMsg& msg);
VEXO_WIN_API void PostQuitMessage(int32_t exitCode);
// From any thread: every waiting GetMessage looks again (at a clock, a flag or a queue of its own).
VEXO_WIN_API void WakeMessageLoop();

}  // namespace vexo::win
