/*
 * Chooses the time source on each call: steady milliseconds, or under the headless back-end a
 * counter that advances only by AdvanceVirtualClock, so time there stands still between calls to
 * it.
 */
#include "clock.h"

#include <atomic>
#include <chrono>

#include "window_backend.h"

namespace vexo::win::detail {
namespace {

std::atomic<uint64_t> gVirtualMs{10'000'000};

}  // namespace

uint64_t NowMs() {
  if (Backend().Kind() == TBackendKind::Headless) return gVirtualMs.load(std::memory_order_relaxed);
  const auto since = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

void AdvanceVirtualClock(uint64_t ms) {
  gVirtualMs.fetch_add(ms, std::memory_order_relaxed);
}

}  // namespace vexo::win::detail
