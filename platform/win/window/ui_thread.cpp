/*
 * Gives each thread that asks its own UI state and keeps weak links to their queues, so that one
 * call can wake the loops still alive.
 */
#include "ui_thread.h"

#include <mutex>

namespace vexo::win::detail {
namespace {

struct TLoopRegistry {
  std::mutex Mutex;
  std::vector<std::weak_ptr<TMessageQueue>> Queues;
};

TLoopRegistry& LoopRegistry() {
  static auto* registry = new TLoopRegistry;
  return *registry;
}

TUiThread& NewUiThread() {
  thread_local TUiThread state;
  TLoopRegistry& registry = LoopRegistry();
  std::lock_guard lock(registry.Mutex);
  // Runs once per thread, so this is where the queues of ended threads leave the list.
  std::erase_if(registry.Queues, [](const std::weak_ptr<TMessageQueue>& q) { return q.expired(); });
  registry.Queues.push_back(state.Queue);
  return state;
}

}  // namespace

TUiThread& ThisUiThread() {
  thread_local TUiThread& state = NewUiThread();
  return state;
}

void WakeAllLoops() {
  TLoopRegistry& registry = LoopRegistry();
  std::lock_guard lock(registry.Mutex);
  // The weak link lets a queue die with its thread; one already gone is passed over.
  for (const std::weak_ptr<TMessageQueue>& weak : registry.Queues)
    if (const std::shared_ptr<TMessageQueue> queue = weak.lock()) queue->Wake();
}

}  // namespace vexo::win::detail
