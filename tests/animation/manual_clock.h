// A clock that the test moves by hand and that lets the animation thread run one pass at a time:
// each Sleep waits until the test grants the next pass.
#pragma once

#include <condition_variable>
#include <mutex>
#include <vector>

#include "vexo/style/animation/animation_clock.h"

namespace vexo::tests {

class ManualClock : public TAnimationClock {
 public:
  static constexpr int64_t kTicksPerSecond = 1'000'000;

  int64_t Ticks() override {
    const std::lock_guard lock(fMutex);
    return fTicks;
  }
  int64_t TicksPerSecond() override { return kTicksPerSecond; }

  void Sleep(int32_t Milliseconds) override {
    std::unique_lock lock(fMutex);
    fSleeps.push_back(Milliseconds);
    fChanged.notify_all();
    fChanged.wait(lock, [this] { return fInterrupted || fGranted >= fSleeps.size(); });
  }

  void Interrupt() override {
    const std::lock_guard lock(fMutex);
    fInterrupted = true;
    fChanged.notify_all();
  }

  void Advance(int64_t milliseconds) {
    const std::lock_guard lock(fMutex);
    fTicks += milliseconds * (kTicksPerSecond / 1000);
  }

  // Waits until the thread has finished its first pass (it runs as soon as the thread starts).
  void WaitForFirstPass() {
    std::unique_lock lock(fMutex);
    fChanged.wait(lock, [this] { return fInterrupted || !fSleeps.empty(); });
  }

  // Lets the thread run one more pass and waits until it sleeps again.
  void RunPass() {
    std::unique_lock lock(fMutex);
    ++fGranted;
    fChanged.notify_all();
    fChanged.wait(lock, [this] { return fInterrupted || fSleeps.size() > fGranted; });
  }

  std::vector<int32_t> Sleeps() {
    const std::lock_guard lock(fMutex);
    return fSleeps;
  }

 private:
  std::mutex fMutex;
  std::condition_variable fChanged;
  int64_t fTicks = 1'000'000'000;
  size_t fGranted = 0;
  std::vector<int32_t> fSleeps;
  bool fInterrupted = false;
};

}  // namespace vexo::tests
