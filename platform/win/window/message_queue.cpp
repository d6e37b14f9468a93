/*
 * Holds the messages of one thread behind a mutex and signals new ones through an eventfd. Push
 * stores the message and then wakes the loop; Take scans from the oldest, so a filter can pull a
 * later message past earlier ones without disturbing their order.
 */
#include "message_queue.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>

#include "../os_error.h"

namespace vexo::win::detail {

bool TMessageFilter::MatchesMessage(uint32_t message) const {
  return (First == 0 && Last == 0) || (message >= First && message <= Last);
}

bool TMessageFilter::Matches(HWND hwnd, uint32_t message) const {
  return (Window == HWND{} || Window == hwnd) && MatchesMessage(message);
}

// Non-blocking, so the read in ClearWake returns at once when the counter is zero.
TMessageQueue::TMessageQueue() : fWakeFd(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
  if (fWakeFd < 0) RaiseOSError(errno);
}

TMessageQueue::~TMessageQueue() {
  close(fWakeFd);
}

bool TMessageQueue::Push(TQueuedMessage message) {
  {
    std::lock_guard lock(fMutex);
    if (fMessages.size() >= kCapacity) return false;
    fMessages.push_back(std::move(message));
  }
  // Runs after the message is stored and the lock is released, so a woken thread finds it and need
  // not wait for this one.
  Wake();
  return true;
}

std::optional<TQueuedMessage> TMessageQueue::Take(const TMessageFilter& filter, bool remove) {
  std::lock_guard lock(fMutex);
  for (auto it = fMessages.begin(); it != fMessages.end(); ++it) {
    if (!filter.Matches(it->Msg.hwnd, it->Msg.message)) continue;
    TQueuedMessage found = *it;
    if (remove) fMessages.erase(it);
    return found;
  }
  return std::nullopt;
}

void TMessageQueue::DropWindow(HWND hwnd) {
  std::lock_guard lock(fMutex);
  std::erase_if(fMessages, [hwnd](const TQueuedMessage& m) { return m.Msg.hwnd == hwnd; });
}

void TMessageQueue::DropTarget(TTargetId target) {
  std::lock_guard lock(fMutex);
  std::erase_if(fMessages, [target](const TQueuedMessage& m) { return m.Msg.target == target; });
}

void TMessageQueue::Wake() const {
  // A wake already signalled needs no second write, which saves a system call per message in a
  // burst.
  if (fSignalled.exchange(true)) return;
  const uint64_t one = 1;
  // The counter only saturates, which still leaves it readable.
  [[maybe_unused]] const ssize_t written = write(fWakeFd, &one, sizeof one);
}

void TMessageQueue::ClearWake() const {
  if (!fSignalled.exchange(false)) return;
  uint64_t count = 0;
  [[maybe_unused]] const ssize_t got = read(fWakeFd, &count, sizeof count);
}

}  // namespace vexo::win::detail
