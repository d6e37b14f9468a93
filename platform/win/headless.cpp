/*
 * Lets a program act as the user and inspect the result without a display. Input functions hand
 * simulated mouse, key, text and gesture events to the input router, and AdvanceTime moves the
 * virtual clock. The queries look the window up and read its fields; when the lookup fails they
 * return a neutral value instead of an error.
 */
#include "vexo/win/headless.h"

#include "window/clock.h"
#include "window/input_router.h"
#include "window/ui_thread.h"
#include "window/window_backend.h"
#include "window/window_table.h"

namespace vexo::win::headless {
namespace {

std::shared_ptr<detail::TWindow> Inspected(HWND hwnd) {
  return detail::TWindowTable::Instance().Own(hwnd);
}

}  // namespace

void SetScreenSize(int32_t width, int32_t height) {
  detail::SetHeadlessScreenSize({width, height});
}

void MoveMouse(int32_t x, int32_t y) {
  detail::InputMouseMove({x, y});
}

void Press(TMouseButton button) {
  detail::InputButton(button, true);
}

void Release(TMouseButton button) {
  detail::InputButton(button, false);
}

void Wheel(int32_t notches) {
  // The sign carries the direction: -2 notches become -2 x WHEEL_DELTA.
  detail::InputWheel(notches * WHEEL_DELTA);
}

void KeyDown(int32_t virtualKey) {
  detail::InputKey(virtualKey, true);
}

void KeyUp(int32_t virtualKey) {
  detail::InputKey(virtualKey, false);
}

void TypeText(const String& text) {
  // Sent by UTF-16 unit, so a character outside the basic plane arrives as two calls. No key
  // presses go with them.
  for (const char16_t unit : text)
    detail::InputChar(unit);
}

void Gesture(const TGestureInfo& info) {
  detail::InputGesture(info);
}

void AdvanceTime(uint32_t ms) {
  // The clock moves before the loops wake, so that they see the new time when they look for due
  // work.
  detail::AdvanceVirtualClock(ms);
  detail::WakeAllLoops();
}

uint8_t Alpha(HWND hwnd) {
  const std::shared_ptr<detail::TWindow> window = Inspected(hwnd);
  // 0 can also be the alpha of an existing window, so it does not prove that the handle is
  // unknown.
  return window ? window->Alpha : 0;
}

int64_t ColorKey(HWND hwnd) {
  const std::shared_ptr<detail::TWindow> window = Inspected(hwnd);
  // -1 stands both for a window without a colour key and for an unknown one.
  return window && window->ColorKey ? int64_t{*window->ColorKey} : -1;
}

bool IsTopMost(HWND hwnd) {
  const std::shared_ptr<detail::TWindow> window = Inspected(hwnd);
  return window && window->TopMost;
}

HWND Focus() {
  return detail::FocusHolder();
}

uint64_t PresentCount(HWND hwnd) {
  const std::shared_ptr<detail::TWindow> window = Inspected(hwnd);
  return window ? window->Presents : 0;
}

rtl::TCursor WindowCursor(HWND hwnd) {
  const std::shared_ptr<detail::TWindow> window = Inspected(hwnd);
  return window ? window->Cursor : rtl::crDefault;
}

}  // namespace vexo::win::headless
