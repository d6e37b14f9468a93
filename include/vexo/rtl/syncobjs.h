// Locks: re-entrant like the platform's critical sections.
#pragma once

#include <mutex>

#include "vexo/rtl/export.h"

namespace vexo::rtl {

class VEXO_RTL_API TCriticalSection {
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
