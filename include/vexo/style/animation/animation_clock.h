// The time source of the animation thread: monotonic ticks and a sleep that can be cut short.
// Tests give the thread a clock that they move by hand.
#pragma once

#include <cstdint>
#include <memory>

#include "vexo/core/export.h"

namespace vexo {

class VEXO_CORE_API TAnimationClock {
 public:
  virtual ~TAnimationClock() = default;

  // Monotonic; only differences between two readings mean anything.
  virtual int64_t Ticks() = 0;
  virtual int64_t TicksPerSecond() = 0;
  // Waits `Milliseconds`, or less once Interrupt has been called.
  virtual void Sleep(int32_t Milliseconds) = 0;
  // Cuts the current sleep and every later one short; called from another thread.
  virtual void Interrupt() = 0;
};

// The clock of std::chrono::steady_clock.
VEXO_CORE_API std::unique_ptr<TAnimationClock> MakeSteadyAnimationClock();

}  // namespace vexo
