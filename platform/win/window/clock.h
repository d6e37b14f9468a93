// The clock of timers and GetTickCount64: the steady clock, or the headless back-end's virtual one.
#pragma once

#include <cstdint>

namespace vexo::win::detail {

uint64_t NowMs();
// Moves the virtual clock; the steady clock is not moved.
void AdvanceVirtualClock(uint64_t ms);

}  // namespace vexo::win::detail
