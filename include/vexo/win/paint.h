// Painting: invalid regions, the client buffer each window keeps, presenting and scrolling it.
//
// Each window keeps its client area in a buffer of pixels; painting writes the buffer and
// presenting shows it (X11: XShmPutImage, Expose shows it again without WM_PAINT). While
// WM_SETREDRAW has drawing off, invalidations are kept and nothing is painted or presented.
#pragma once

#include <cstdint>
#include <memory>

#include "vexo/gfx/bitmap32.h"
#include "vexo/rtl/types.h"
#include "vexo/win/export.h"
#include "vexo/win/window.h"

namespace vexo::win {

// A window's pixels: (x, y) of the window's client area (GetDC) or of the whole window
// (GetWindowDC) is pixel (x + Origin.X, y + Origin.Y) of Bitmap; draw only inside Clip (bitmap
// coordinates).
struct VEXO_WIN_API TWindowBuffer {
  gfx::TBitmap32* Bitmap = nullptr;
  rtl::TPoint Origin;
  rtl::TRect Clip;
};

struct VEXO_WIN_API TPaintStruct {
  TWindowBuffer Buffer;  // the client buffer, clipped to rcPaint
  rtl::TRect rcPaint;    // the update rectangle, client coordinates
  bool fErase = false;   // erasing was asked and WM_ERASEBKGND left it to the painter
};

// RedrawWindow flags.
enum : uint32_t {
  RDW_INVALIDATE = 0x0001,
  RDW_ERASE = 0x0004,
  RDW_ALLCHILDREN = 0x0080,
  RDW_UPDATENOW = 0x0100,
};

// ScrollWindowEx flags.
enum : uint32_t {
  SW_SCROLLCHILDREN = 0x0001,
  SW_INVALIDATE = 0x0002,
  SW_ERASE = 0x0004,
};

// Adds the rectangle (client coordinates; the whole client area when null) to the invalid region:
// up to 8 rectangles, then their union. `erase` asks for WM_ERASEBKGND at BeginPaint.
VEXO_WIN_API bool InvalidateRect(HWND hwnd, const rtl::TRect* rect, bool erase);
// Whether part of the client area waits to be painted; `rect`, when given, receives the bounds of
// that part (empty when none).
VEXO_WIN_API bool GetUpdateRect(HWND hwnd, rtl::TRect* rect);
// Sends WM_NCPAINT and WM_PAINT at once when they are due.
VEXO_WIN_API bool UpdateWindow(HWND hwnd);
// RDW_INVALIDATE (with RDW_ERASE) the rectangle (all when null), in the children too with
// RDW_ALLCHILDREN; RDW_UPDATENOW then paints them.
VEXO_WIN_API bool RedrawWindow(HWND hwnd, const rtl::TRect* rect, uint32_t flags);

// Sends WM_ERASEBKGND (wParam: a TWindowBuffer*) when erasing was asked, answers the client buffer
// clipped to the update rectangle and validates the window. False for a dead id.
VEXO_WIN_API bool BeginPaint(HWND hwnd, TPaintStruct& paint);
// Presents what was painted.
VEXO_WIN_API bool EndPaint(HWND hwnd, const TPaintStruct& paint);
// The client buffer (GetDC) or the window's non-client bitmap with its scroll bars (GetWindowDC);
// ReleaseDC presents it. Bitmap is null for a dead id.
VEXO_WIN_API TWindowBuffer GetDC(HWND hwnd);
VEXO_WIN_API TWindowBuffer GetWindowDC(HWND hwnd);
VEXO_WIN_API bool ReleaseDC(HWND hwnd, const TWindowBuffer& buffer);

// Moves the pixels of scroll ∩ clip (client coordinates; the client area when null) by (dx, dy);
// with SW_INVALIDATE the part of the clip they uncovered is invalidated (to be erased with
// SW_ERASE); with SW_SCROLLCHILDREN the children that meet the scroll rectangle move too. An
// empty clip moves only children. Answers the uncovered rectangle.
VEXO_WIN_API rtl::TRect ScrollWindowEx(HWND hwnd, int32_t dx, int32_t dy, const rtl::TRect* scroll,
                                       const rtl::TRect* clip, uint32_t flags);

// The window as shown, with its visible children: composed from the buffers (headless) or read
// from the server (X11). Null for a dead id.
VEXO_WIN_API std::unique_ptr<gfx::TBitmap32> CaptureWindow(HWND hwnd);

// Copies `bitmap` into the client buffer (its top-left at the client's) and presents it; false
// for a dead id.
VEXO_WIN_API bool PresentClient(HWND hwnd, const gfx::TBitmap32& bitmap);
// The window whose client buffer `bitmap` is; 0 for any other bitmap.
VEXO_WIN_API HWND WindowFromBuffer(const gfx::TBitmap32* bitmap);

}  // namespace vexo::win
