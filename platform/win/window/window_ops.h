// Steps on a window record that several calls share: sending, geometry, buffers, presenting.
#pragma once

#include <memory>

#include "vexo/rtl/types.h"
#include "window_record.h"

namespace vexo::win::detail {

// Calls the window procedure (DefWindowProc when empty); the record stays alive meanwhile, even
// when the procedure destroys the window.
intptr_t Deliver(const std::shared_ptr<TWindow>& window, uint32_t message, uintptr_t wParam, intptr_t lParam);

// The top-left of the client area, and the window's rectangle, on the screen.
rtl::TPoint ClientOriginOnScreen(const TWindow& window);
rtl::TRect WindowRectOnScreen(const TWindow& window);
// Shown itself and all its parents.
bool ShownOnScreen(const TWindow& window);
// Drawing on for the window and every parent.
bool DrawingOn(const TWindow& window);

// Sizes the client buffer to the client area (keeping the pixels both share) and the frame to the
// window, raising rtl::EOutOfMemory before anything changes.
void FitBuffers(TWindow& window);
// After the client area changed: buffers fitted, everything invalid, the frame due, WM_SIZE sent.
void ClientAreaChanged(const std::shared_ptr<TWindow>& window);

// Shows `area` of the window (window coordinates) unless drawing is off.
void PresentArea(TWindow& window, const rtl::TRect& area);
// Shows the client area's `area` (client coordinates).
void PresentClientArea(TWindow& window, const rtl::TRect& area);

// The topmost shown, enabled window under the screen point; 0 for none.
HWND WindowAtPoint(const rtl::TPoint& screen);
// The top-level window that holds `hwnd` (itself for a top-level).
std::shared_ptr<TWindow> TopLevelOf(std::shared_ptr<TWindow> window);

// Clamps a side to what the X protocol holds.
int32_t ClampSide(int32_t side);

}  // namespace vexo::win::detail
