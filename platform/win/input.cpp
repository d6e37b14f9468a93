/*
 * Forwards capture, focus, cursor and double-click calls to the window layer, and answers key and
 * gesture queries from the calling thread's state. The message loop updates that state as it
 * removes queued messages, so a query reflects the messages taken so far.
 */
#include "vexo/win/input.h"

#include "window/input_router.h"
#include "window/ui_thread.h"
#include "window/window_backend.h"
#include "window/window_table.h"

namespace vexo::win {

HWND SetCapture(HWND hwnd) {
  if (!detail::TWindowTable::Instance().Own(hwnd)) return HWND{};
  return detail::SetCaptureHolder(hwnd);
}

bool ReleaseCapture() {
  detail::SetCaptureHolder(HWND{});
  return true;
}

HWND GetCapture() {
  return detail::CaptureHolder();
}

HWND SetFocus(HWND hwnd) {
  if (hwnd != HWND{} && !detail::TWindowTable::Instance().Own(hwnd)) return HWND{};
  return detail::SetFocusHolder(hwnd);
}

HWND GetFocus() {
  return detail::FocusHolder();
}

// Bit 15 set makes the result negative while the key is down; a key both down and toggled gives
// 0x8001.
int16_t GetKeyState(int32_t virtualKey) {
  const detail::TKeyState& keys = detail::ThisUiThread().Keys;
  const size_t key = static_cast<size_t>(virtualKey) & 0xFF;
  return static_cast<int16_t>((keys.Down[key] ? 0x8000 : 0) | (keys.Toggled[key] ? 1 : 0));
}

rtl::TPoint GetCursorPos() {
  return detail::CursorPos();
}

uint32_t GetDoubleClickTime() {
  return detail::DoubleClickTime();
}

void SetDoubleClickTime(uint32_t ms) {
  detail::SetDoubleClickTime(ms);
}

bool SetWindowCursor(HWND hwnd, rtl::TCursor cursor) {
  const std::shared_ptr<detail::TWindow> window = detail::TWindowTable::Instance().Own(hwnd);
  if (!window) return false;
  window->Cursor = cursor;
  detail::Backend().SetCursor(*window);
  return true;
}

bool GetGestureInfo(intptr_t handle, TGestureInfo& info) {
  const detail::TUiThread& thread = detail::ThisUiThread();
  // The handle must be the lParam of the gesture message last removed; with another one info stays
  // untouched.
  if (!thread.Gesture || thread.GestureHandle != handle) return false;
  info = *thread.Gesture;
  return true;
}

}  // namespace vexo::win
