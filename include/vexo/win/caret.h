// The caret: one per thread, a blinking rectangle drawn inverted over a window's client buffer.
#pragma once

#include <cstdint>

#include "vexo/win/export.h"
#include "vexo/win/window.h"

namespace vexo::win {

// Replaces the thread's caret by a hidden one of w x h pixels in the window.
VEXO_WIN_API bool CreateCaret(HWND hwnd, int32_t width, int32_t height);
// Client coordinates of the caret's window.
VEXO_WIN_API bool SetCaretPos(int32_t x, int32_t y);
// Hiding nests: the caret shows after as many ShowCaret as HideCaret.
VEXO_WIN_API bool ShowCaret(HWND hwnd);
VEXO_WIN_API bool HideCaret(HWND hwnd);
VEXO_WIN_API bool DestroyCaret();
// Blink half-period in milliseconds.
VEXO_WIN_API uint32_t GetCaretBlinkTime();

}  // namespace vexo::win
