/*
 * Keeps the calling thread's timer list and answers clock queries. SetTimer only records when a
 * timer is due; it delivers nothing itself.
 */
#include "vexo/win/timers.h"

#include <algorithm>
#include <chrono>

#include "window/clock.h"
#include "window/ui_thread.h"
#include "window/window_table.h"

namespace vexo::win {

uintptr_t SetTimer(HWND hwnd, uintptr_t id, uint32_t ms) {
  if (!detail::TWindowTable::Instance().Own(hwnd)) return 0;
  // An interval of 0 becomes 1, so a new timer is due later than the present tick.
  const uint32_t interval = std::max<uint32_t>(ms, 1);
  const uint64_t due = detail::NowMs() + interval;
  std::vector<detail::TTimer>& timers = detail::ThisUiThread().Timers;
  const auto same = std::find_if(timers.begin(), timers.end(),
                                 [&](const detail::TTimer& t) { return t.Window == hwnd && t.Id == id; });
  // Window and id together name a timer, so setting it again restarts it instead of adding a
  // second.
  if (same != timers.end()) {
    *same = {hwnd, id, interval, due};
  } else {
    timers.push_back({hwnd, id, interval, due});
  }
  return id;
}

bool KillTimer(HWND hwnd, uintptr_t id) {
  if (!detail::TWindowTable::Instance().Own(hwnd)) return false;
  return std::erase_if(detail::ThisUiThread().Timers,
                       [&](const detail::TTimer& t) { return t.Window == hwnd && t.Id == id; }) > 0;
}

uint64_t GetTickCount64() {
  return detail::NowMs();
}

bool QueryPerformanceCounter(int64_t& count) {
  count = std::chrono::duration_cast<std::chrono::nanoseconds>(
              std::chrono::steady_clock::now().time_since_epoch())
              .count();
  return true;
}

bool QueryPerformanceFrequency(int64_t& frequency) {
  // Matches the counter's nanoseconds: a difference of 1,500,000 counts is 1.5 ms.
  frequency = 1'000'000'000;
  return true;
}

}  // namespace vexo::win
