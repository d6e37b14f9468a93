// The steady clock of the animation thread.
#include "vexo/style/animation/animation_clock.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace vexo {

namespace {

// Supplies ticks from the steady clock and a sleep that another thread can cut short. Interrupt is
// final: the flag is never cleared, so every later Sleep returns at once.
class SteadyAnimationClock : public TAnimationClock {
 public:
  using Clock = std::chrono::steady_clock;

  int64_t Ticks() override { return Clock::now().time_since_epoch().count(); }
  int64_t TicksPerSecond() override { return Clock::period::den / Clock::period::num; }

  void Sleep(int32_t Milliseconds) override {
    std::unique_lock lock(fMutex);
    fWake.wait_for(lock, std::chrono::milliseconds(Milliseconds), [this] { return fInterrupted; });
  }

  void Interrupt() override {
    {
      // Setting the flag under the mutex keeps it from slipping between Sleep's test and its wait,
      // where the wake-up would be lost.
      const std::lock_guard lock(fMutex);
      fInterrupted = true;
    }
    fWake.notify_all();
  }

 private:
  std::mutex fMutex;
  std::condition_variable fWake;
  bool fInterrupted = false;
};

}  // namespace

std::unique_ptr<TAnimationClock> MakeSteadyAnimationClock() {
  return std::make_unique<SteadyAnimationClock>();
}

}  // namespace vexo
