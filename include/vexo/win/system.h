// System colours, system metrics and arithmetic of the window system layer.
#pragma once

#include <cstdint>

#include "vexo/win/export.h"

namespace vexo::win {

// System colour indices 0..30.
enum : int32_t {
  COLOR_SCROLLBAR = 0,
  COLOR_BACKGROUND = 1,
  COLOR_ACTIVECAPTION = 2,
  COLOR_INACTIVECAPTION = 3,
  COLOR_MENU = 4,
  COLOR_WINDOW = 5,
  COLOR_WINDOWFRAME = 6,
  COLOR_MENUTEXT = 7,
  COLOR_WINDOWTEXT = 8,
  COLOR_CAPTIONTEXT = 9,
  COLOR_ACTIVEBORDER = 10,
  COLOR_INACTIVEBORDER = 11,
  COLOR_APPWORKSPACE = 12,
  COLOR_HIGHLIGHT = 13,
  COLOR_HIGHLIGHTTEXT = 14,
  COLOR_BTNFACE = 15,
  COLOR_BTNSHADOW = 16,
  COLOR_GRAYTEXT = 17,
  COLOR_BTNTEXT = 18,
  COLOR_INACTIVECAPTIONTEXT = 19,
  COLOR_BTNHIGHLIGHT = 20,
  COLOR_3DDKSHADOW = 21,
  COLOR_3DLIGHT = 22,
  COLOR_INFOTEXT = 23,
  COLOR_INFOBK = 24,
  COLOR_HOTLIGHT = 26,
  COLOR_GRADIENTACTIVECAPTION = 27,
  COLOR_GRADIENTINACTIVECAPTION = 28,
  COLOR_MENUHILIGHT = 29,
  COLOR_MENUBAR = 30,
};

constexpr int32_t kSysColorCount = 31;

// 0x00BBGGRR of a system colour; 0 for an index outside 0..30. The defaults are a light
// desktop theme; the host may replace any of them.
VEXO_WIN_API uint32_t GetSysColor(int32_t index);
VEXO_WIN_API void SetSysColor(int32_t index, uint32_t color);
// The same colour as opaque 0xAARRGGBB, for drawing.
VEXO_WIN_API uint32_t GetSysColorArgb(int32_t index);

// System metric indices.
enum : int32_t {
  SM_CXSCREEN = 0,    // width of the screen
  SM_CYSCREEN = 1,    // height of the screen
  SM_CXVSCROLL = 2,   // width of a vertical scroll bar
  SM_CYHSCROLL = 3,   // height of a horizontal scroll bar
  SM_DIGITIZER = 94,  // NID_ bits of the touch input
};

// SM_DIGITIZER bits.
enum : int32_t { NID_MULTI_INPUT = 0x40, NID_READY = 0x80 };

// A system metric in pixels; 0 for an index the layer does not keep. Both scroll bar thicknesses
// are 17 and SM_DIGITIZER is 0 until the host (or a test) sets others; the screen's size is the
// back-end's (setting it does nothing).
VEXO_WIN_API int32_t GetSystemMetrics(int32_t index);
VEXO_WIN_API void SetSystemMetrics(int32_t index, int32_t value);

// Dots per inch of the screen: X11 reads Xft.dpi from the root window's resources (96 without
// it). A change, from the server or from SetSystemDpi (hosts, tests), sends WM_DPICHANGED to the
// calling thread's top-level windows: the new DPI in both halves of wParam, a TRect* of the window
// scaled to it in lParam.
VEXO_WIN_API int32_t GetSystemDpi();
VEXO_WIN_API void SetSystemDpi(int32_t dpi);

// a * b / c in 64 bits, rounded half away from zero; -1 when c is 0 or the result overflows.
VEXO_WIN_API int32_t MulDiv(int32_t a, int32_t b, int32_t c);

}  // namespace vexo::win
