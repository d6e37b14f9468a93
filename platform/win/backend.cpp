/*
 * Keeps the process's choice of backend and passes it to listeners whenever it is set, even to the
 * same value. One mutex guards the choice, the listeners and the token counter, and listeners run
 * in the order they were added while it is held. A listener must therefore not call these
 * functions itself, since std::mutex is not recursive.
 */
#include "vexo/win/backend.h"

#include <map>
#include <mutex>

namespace vexo::win {
namespace {

struct TBackendRegistry {
  std::mutex Mutex;
  TBackendChoice Choice;
  std::map<uint64_t, TBackendListener> Listeners;
  uint64_t NextToken = 1;
};

TBackendRegistry& BackendRegistry() {
  static TBackendRegistry registry;
  return registry;
}

}  // namespace

void SelectBackend(TBackendKind kind, std::string display) {
  TBackendRegistry& registry = BackendRegistry();
  // Held while the listeners run: a listener removed concurrently is never called afterwards.
  std::lock_guard lock(registry.Mutex);
  registry.Choice = TBackendChoice{kind, std::move(display)};
  for (const auto& [token, listener] : registry.Listeners)
    listener(registry.Choice);
}

TBackendChoice SelectedBackend() {
  TBackendRegistry& registry = BackendRegistry();
  std::lock_guard lock(registry.Mutex);
  return registry.Choice;
}

uint64_t AddBackendListener(TBackendListener listener) {
  TBackendRegistry& registry = BackendRegistry();
  std::lock_guard lock(registry.Mutex);
  // Tokens count up from 1 and are not handed out again after removal.
  const uint64_t token = registry.NextToken++;
  registry.Listeners.emplace(token, std::move(listener));
  return token;
}

void RemoveBackendListener(uint64_t token) {
  TBackendRegistry& registry = BackendRegistry();
  std::lock_guard lock(registry.Mutex);
  registry.Listeners.erase(token);
}

}  // namespace vexo::win
