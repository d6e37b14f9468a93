// TPerThread<T>: one object for each thread that asks, so that no thread reaches another's.
#pragma once

#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "vexo/rtl/threads.h"

namespace vexo::rtl {

// The owner keeps the objects; a thread's object is freed when the thread ends or when the owner is
// cleared or destroyed, whichever comes first (then a thread that asks again gets a new one).
template <class T>
class TPerThread {
 public:
  TPerThread() = default;
  ~TPerThread() { Clear(); }
  TPerThread(const TPerThread&) = delete;
  TPerThread& operator=(const TPerThread&) = delete;

  // The calling thread's object, made on first use.
  T& Get() {
    const std::thread::id self = std::this_thread::get_id();
    T* made = nullptr;
    {
      const std::lock_guard lock(fState->Lock);
      std::unique_ptr<T>& item = fState->Items[self];
      if (item) return *item;
      item = std::make_unique<T>();
      made = item.get();
    }
    AtThreadExit([state = std::weak_ptr<TState>(fState), self] {
      if (const std::shared_ptr<TState> alive = state.lock()) alive->Take(self);
    });
    return *made;
  }

  // The calling thread's object, or null while it has none.
  T* Find() {
    const std::lock_guard lock(fState->Lock);
    const auto found = fState->Items.find(std::this_thread::get_id());
    return found == fState->Items.end() ? nullptr : found->second.get();
  }

  // Frees every thread's object.
  void Clear() {
    TItems items;
    const std::lock_guard lock(fState->Lock);
    items.swap(fState->Items);
  }

 private:
  using TItems = std::unordered_map<std::thread::id, std::unique_ptr<T>>;
  struct TState {
    std::mutex Lock;
    TItems Items;
    // Frees the thread's object outside the lock: its destructor may ask for other threads' work.
    void Take(std::thread::id thread) {
      std::unique_ptr<T> item;
      const std::lock_guard lock(Lock);
      if (const auto found = Items.find(thread); found != Items.end()) {
        item = std::move(found->second);
        Items.erase(found);
      }
    }
  };

  std::shared_ptr<TState> fState = std::make_shared<TState>();
};

}  // namespace vexo::rtl
