// The headless back-end for tests and hosts without a display: a virtual screen, input injected as
// the X11 back-end receives it from the server, and what a person would see.
#pragma once

#include <cstdint>

#include "vexo/rtl/types.h"
#include "vexo/win/export.h"
#include "vexo/win/input.h"
#include "vexo/win/window.h"

namespace vexo::win::headless {

// The virtual screen: 1920 x 1080 until set.
VEXO_WIN_API void SetScreenSize(int32_t width, int32_t height);

enum class TMouseButton { Left, Right, Middle };

// Input is routed as it comes (capture, z-order, activation, double clicks) and queued on the
// thread that owns the window it reaches; the calling thread's loop takes it.
VEXO_WIN_API void MoveMouse(int32_t x, int32_t y);
VEXO_WIN_API void Press(TMouseButton button);
VEXO_WIN_API void Release(TMouseButton button);
// Notches of the wheel: +1 away from the user (X button 4), -1 towards (button 5).
VEXO_WIN_API void Wheel(int32_t notches);
VEXO_WIN_API void KeyDown(int32_t virtualKey);
VEXO_WIN_API void KeyUp(int32_t virtualKey);
// WM_CHAR for each UTF-16 unit, to the focus.
VEXO_WIN_API void TypeText(const String& text);
// WM_GESTURE to the window under the gesture's location.
VEXO_WIN_API void Gesture(const TGestureInfo& info);
// Moves the virtual clock (GetTickCount64); due timers fire at the next look into the queue.
VEXO_WIN_API void AdvanceTime(uint32_t ms);

// Inspection.
VEXO_WIN_API uint8_t Alpha(HWND hwnd);  // 255 unless layered with LWA_ALPHA
// 0x00BBGGRR, or -1 without LWA_COLORKEY.
VEXO_WIN_API int64_t ColorKey(HWND hwnd);
VEXO_WIN_API bool IsTopMost(HWND hwnd);
VEXO_WIN_API HWND Focus();
// How many times the window's pixels were presented.
VEXO_WIN_API uint64_t PresentCount(HWND hwnd);
// The cursor set for the window's client area.
VEXO_WIN_API rtl::TCursor WindowCursor(HWND hwnd);

}  // namespace vexo::win::headless
