// Work items run each in a forked process of its own, a few at a time, so that an item that crashes
// or hangs costs only itself.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace vexo::tests {

struct TForkedRun {
  enum class TEnd { Done, Failed, Crashed, TimedOut };
  TEnd End = TEnd::Done;
  // What the item's work returned (Done), or what went wrong.
  std::string Output;
};

// Runs Work(i) for every i below Count in a child process, at most Jobs at once, each allowed
// Timeout. Work runs only in the children; what it returns reaches the parent. An exception from
// Work ends that run as Failed with its message, a signal as Crashed with the signal's name.
std::vector<TForkedRun> RunForked(size_t Count, int Jobs, std::chrono::seconds Timeout,
                                  const std::function<std::string(size_t)>& Work);

}  // namespace vexo::tests
