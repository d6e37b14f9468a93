// The pointer and the keyboard: routing input to windows, the capture, the focus, leaving,
// double clicks, the scroll bars' mouse and the sizing loop. One pointer and one keyboard for the
// process; the state is touched only by the UI thread that runs the loop.
#pragma once

#include <cstdint>
#include <optional>

#include "vexo/rtl/types.h"
#include "vexo/win/headless.h"
#include "vexo/win/input.h"
#include "vexo/win/window.h"

namespace vexo::win::detail {

// Input as a server reports it (and the headless injection too), in screen coordinates.
void InputMouseMove(rtl::TPoint screen);
void InputButton(headless::TMouseButton button, bool down);
void InputWheel(int32_t delta);
void InputKey(int32_t virtualKey, bool down);
void InputChar(char16_t unit);
void InputGesture(const TGestureInfo& info);

// The window is going: capture, focus, hover and tracking let go of it.
void ForgetWindow(HWND hwnd);
// Activation by a press or by ShowWindow: raises the top-level window and moves the focus into it.
void Activate(HWND hwnd);

HWND CaptureHolder();
HWND SetCaptureHolder(HWND hwnd);
HWND FocusHolder();
HWND SetFocusHolder(HWND hwnd);
// Any thread may ask.
rtl::TPoint CursorPos();
uint32_t DoubleClickTime();
void SetDoubleClickTime(uint32_t ms);

// The scroll bars' repeat: the next time it is due (none while no arrow or track is held), and
// the step that fires it.
std::optional<uint64_t> NextInputDeadline();
void RunInputDeadline(uint64_t now);

}  // namespace vexo::win::detail
