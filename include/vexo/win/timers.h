// Window timers and the clocks.
#pragma once

#include <cstdint>

#include "vexo/win/export.h"
#include "vexo/win/window.h"

namespace vexo::win {

// WM_TIMER with `id` in wParam every `ms` milliseconds (at least 1) of GetTickCount64, once for
// each time it comes due however late; a second call with the same id restarts it. Answers `id`,
// or 0 for a dead window.
VEXO_WIN_API uintptr_t SetTimer(HWND hwnd, uintptr_t id, uint32_t ms);
VEXO_WIN_API bool KillTimer(HWND hwnd, uintptr_t id);

// Milliseconds of the steady clock; the headless back-end keeps a virtual clock instead, from
// 10,000,000, that only headless::AdvanceTime moves.
VEXO_WIN_API uint64_t GetTickCount64();
// The real steady clock in every back-end.
VEXO_WIN_API bool QueryPerformanceCounter(int64_t& count);
VEXO_WIN_API bool QueryPerformanceFrequency(int64_t& frequency);

}  // namespace vexo::win
