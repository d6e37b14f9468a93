// The application window's procedure: timers and deferred frees run on it.
#pragma once

#include <cstdint>
#include <functional>

#include "vexo/win/window.h"

namespace vexo::vcl::detail {

// The application window, its procedure installed on the first call.
win::HWND ApplicationWindow();
// Runs Handler every Interval milliseconds until KillApplicationTimer; again with the same id
// restarts it. Ids come from NewApplicationTimerId.
uintptr_t NewApplicationTimerId();
void SetApplicationTimer(uintptr_t Id, uint32_t Interval, std::function<void()> Handler);
void KillApplicationTimer(uintptr_t Id);
// Posts Work to the application window: it runs when the loop reaches it.
void PostApplicationWork(uintptr_t Id, std::function<void()> Work);

}  // namespace vexo::vcl::detail
