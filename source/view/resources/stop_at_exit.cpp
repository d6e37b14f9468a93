/*
 * Registers stop functions to run at process exit, each of them once, however often the thread it
 * stops is created again.
 */
#include "view/resources/stop_at_exit.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "vexo/rtl/threads.h"

namespace vexo::detail {

void StopAtExit(void (*Stop)()) {
  static std::mutex lock;
  static std::vector<void (*)()>& registered = *new std::vector<void (*)()>;
  const std::lock_guard guard(lock);
  if (std::find(registered.begin(), registered.end(), Stop) != registered.end()) return;
  registered.push_back(Stop);
  // Comes before atexit because exit handlers run in reverse order: any cleanup registered by this
  // call then runs after Stop.
  rtl::MainThreadWakeupFd();
  std::atexit(Stop);
}

}  // namespace vexo::detail
