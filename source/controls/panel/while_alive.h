// Handlers the panel hands to objects it does not own: they may be called after the panel is gone.
#pragma once

#include <memory>
#include <utility>

namespace vexo::detail {

// Handler while Alive (the panel's token) has not expired; afterwards an empty answer.
template <class THandler>
auto WhileAlive(std::weak_ptr<void> Alive, THandler Handler) {
  return [Alive = std::move(Alive), Handler = std::move(Handler)](auto&&... Args) {
    using TAnswer = decltype(Handler(std::forward<decltype(Args)>(Args)...));
    if (Alive.expired()) return TAnswer();
    return Handler(std::forward<decltype(Args)>(Args)...);
  };
}

}  // namespace vexo::detail
