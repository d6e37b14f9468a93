// The FIFO of one UI thread: posted and input messages, locked so that any thread may add to it,
// with an eventfd that is readable while something was added since the loop last looked.
#pragma once

#include <atomic>
#include <bitset>
#include <deque>
#include <mutex>
#include <optional>

#include "vexo/win/input.h"
#include "vexo/win/messages.h"

namespace vexo::win::detail {

// Down keys and toggles, as GetKeyState reports them.
struct TKeyState {
  std::bitset<256> Down;
  std::bitset<256> Toggled;
};

struct TQueuedMessage {
  TMsg Msg;
  // Input messages carry the keys as they were, for GetKeyState once taken.
  std::optional<TKeyState> Keys;
  std::optional<TGestureInfo> Gesture;
};

// Which messages a PeekMessage asks for: a window (0 for any) and a range (0, 0 for any).
struct TMessageFilter {
  HWND Window{};
  uint32_t First = 0;
  uint32_t Last = 0;

  bool Matches(HWND hwnd, uint32_t message) const;
  bool MatchesMessage(uint32_t message) const;
};

class TMessageQueue {
 public:
  static constexpr size_t kCapacity = 10000;

  TMessageQueue();
  ~TMessageQueue();
  TMessageQueue(const TMessageQueue&) = delete;
  TMessageQueue& operator=(const TMessageQueue&) = delete;

  // False, and nothing queued, when kCapacity messages wait.
  bool Push(TQueuedMessage message);
  // The first message the filter matches, removed when `remove`.
  std::optional<TQueuedMessage> Take(const TMessageFilter& filter, bool remove);
  void DropWindow(HWND hwnd);
  void DropTarget(TTargetId target);

  // Readable after a Push or a Wake until ClearWake; only the first of them after a ClearWake
  // writes to the descriptor.
  int WakeFd() const { return fWakeFd; }
  void Wake() const;
  void ClearWake() const;

 private:
  std::mutex fMutex;
  std::deque<TQueuedMessage> fMessages;
  int fWakeFd;
  mutable std::atomic<bool> fSignalled{false};
};

}  // namespace vexo::win::detail
