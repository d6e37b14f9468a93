/*
 * Answers screen and mouse queries by asking the system on each call, so the values are not cached
 * in the shared TScreen and TMouse objects.
 */
#include "vexo/vcl/screen.h"

#include "vexo/win/input.h"
#include "vexo/win/system.h"

namespace vexo::vcl {

int32_t TScreen::Width() const {
  return win::GetSystemMetrics(win::SM_CXSCREEN);
}

int32_t TScreen::Height() const {
  return win::GetSystemMetrics(win::SM_CYSCREEN);
}

int32_t TScreen::PixelsPerInch() const {
  return win::GetSystemDpi();
}

rtl::TRect TScreen::WorkAreaRect() const {
  // The work area equals the full screen, with nothing subtracted.
  return {0, 0, Width(), Height()};
}

rtl::TPoint TMouse::CursorPos() const {
  return win::GetCursorPos();
}

TScreen& Screen() {
  static TScreen screen;
  return screen;
}

TMouse& Mouse() {
  static TMouse mouse;
  return mouse;
}

}  // namespace vexo::vcl
