// TScopeExit: an action that runs when its scope ends, however it ends.
#pragma once

#include <exception>
#include <utility>

namespace vexo::rtl {

// Undoes what the scope changed (a saved state, a colour set for one call). The action's own
// failure reaches the caller, except while an earlier failure unwinds the scope: then the first one
// does, as a catch-and-rethrow would have it.
template <class F>
class TScopeExit {
 public:
  explicit TScopeExit(F Action) : fAction(std::move(Action)) {}
  ~TScopeExit() noexcept(false) {
    if (std::uncaught_exceptions() == fUnwinding) {
      fAction();
      return;
    }
    try {
      fAction();
    } catch (...) {  // the failure that is unwinding the scope wins
    }
  }
  TScopeExit(const TScopeExit&) = delete;
  TScopeExit& operator=(const TScopeExit&) = delete;

 private:
  F fAction;
  const int fUnwinding = std::uncaught_exceptions();
};

}  // namespace vexo::rtl
