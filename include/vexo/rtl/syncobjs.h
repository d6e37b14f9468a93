// Locks: re-entrant like the platform's critical sections.
#pragma once

#include <mutex>

namespace vexo::rtl {

class TCriticalSection {
 public:
  void Enter() { fMutex.lock(); }
  void Leave() { fMutex.unlock(); }
  bool TryEnter() { return fMutex.try_lock(); }

  // BasicLockable, so std::lock_guard and std::scoped_lock work.
  void lock() { Enter(); }
  void unlock() { Leave(); }

 private:
  std::recursive_mutex fMutex;
};

}  // namespace vexo::rtl
