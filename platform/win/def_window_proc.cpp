/*
 * Supplies the default answer to window messages; those without a case return 0, as does a handle
 * that the table does not yield. DefWindowProc looks the window up once and passes it to small
 * helpers for erasing, hit testing and redraw control. Several cases send further messages or
 * destroy the window, so the shared pointer keeps the object alive until the function returns.
 */
#include "vexo/gfx/pixels.h"
#include "vexo/win/input.h"
#include "vexo/win/messages.h"
#include "vexo/win/paint.h"
#include "vexo/win/system.h"
#include "vexo/win/window.h"
#include "window/frame_paint.h"
#include "window/rect_math.h"
#include "window/window_ops.h"
#include "window/window_table.h"

namespace vexo::win {
namespace {

using detail::TWindow;

// wParam is a pointer to a TWindowBuffer or 0. With 0 the whole client bitmap is filled; a buffer
// without a bitmap still supplies the clip, but the client bitmap receives the fill.
intptr_t EraseBackground(TWindow& window, uintptr_t wParam) {
  const auto* buffer = reinterpret_cast<const TWindowBuffer*>(wParam);
  gfx::TBitmap32& bitmap = buffer && buffer->Bitmap ? *buffer->Bitmap : *window.Client;
  const rtl::TRect area = buffer ? buffer->Clip : rtl::TRect{0, 0, bitmap.Width(), bitmap.Height()};
  gfx::Fill(bitmap, area, GetSysColorArgb(COLOR_WINDOW));
  return 1;
}

intptr_t HitTest(const TWindow& window, intptr_t lParam) {
  const rtl::TRect screen = detail::WindowRectOnScreen(window);
  // The point arrives in screen coordinates and is made relative to the window: with the window at
  // 100,50, the point 130,70 becomes 30,20.
  const rtl::TPoint point{LowWord(static_cast<uintptr_t>(lParam)) - screen.Left,
                          HighWord(static_cast<uintptr_t>(lParam)) - screen.Top};
  if (!detail::Contains({0, 0, window.WidthOnScreen(), window.HeightOnScreen()}, point)) return HTNOWHERE;
  if (detail::Contains(window.ClientArea(), point)) return HTCLIENT;
  // BarRect takes 1 for the vertical bar and 0 for the horizontal one. What lies in the window but
  // in none of these areas is border.
  if (detail::Contains(window.BarRect(1), point)) return HTVSCROLL;
  if (detail::Contains(window.BarRect(0), point)) return HTHSCROLL;
  return HTBORDER;
}

void SetRedraw(TWindow& window, bool on) {
  // The old value is needed because just the change from off to on presents; switching on twice
  // shows nothing extra.
  const bool was = window.Redraw;
  window.Redraw = on;
  // What changed in the buffers meanwhile is shown at once; nothing is invalidated.
  if (on && !was) detail::PresentArea(window, {0, 0, window.WidthOnScreen(), window.HeightOnScreen()});
}

}  // namespace

intptr_t DefWindowProc(HWND hwnd, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  const std::shared_ptr<TWindow> window = detail::TWindowTable::Instance().Own(hwnd);
  if (!window) return 0;
  switch (message) {
    case WM_ERASEBKGND:
      return EraseBackground(*window, wParam);
    case WM_PAINT: {
      TPaintStruct paint;
      BeginPaint(hwnd, paint);
      EndPaint(hwnd, paint);
      return 0;
    }
    case WM_NCPAINT:
      detail::PaintFrame(*window);
      return 0;
    case WM_SETREDRAW:
      SetRedraw(*window, wParam != 0);
      return 0;
    case WM_NCHITTEST:
      return HitTest(*window, lParam);
    case WM_MOUSEACTIVATE:
      return MA_ACTIVATE;
    case WM_RBUTTONUP: {
      rtl::TPoint point{LowWord(static_cast<uintptr_t>(lParam)), HighWord(static_cast<uintptr_t>(lParam))};
      // WM_RBUTTONUP carries client coordinates while WM_CONTEXTMENU expects screen ones.
      ClientToScreen(hwnd, point);
      return SendMessage(hwnd, WM_CONTEXTMENU, static_cast<uintptr_t>(hwnd), MakeLong(point.X, point.Y));
    }
    case WM_CLOSE:
      DestroyWindow(hwnd);
      return 0;
    default:
      return 0;
  }
}

}  // namespace vexo::win
