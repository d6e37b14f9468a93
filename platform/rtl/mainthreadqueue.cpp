// The process-wide main-thread queue behind TThread::Queue and CheckSynchronize.
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <deque>
#include <mutex>

#include "vexo/rtl/debugoutput.h"
#include "vexo/rtl/exceptions.h"
#include "vexo/rtl/threads.h"

namespace vexo::rtl {

namespace {

// Recorded while the library loads, on the thread that loads it.
const std::thread::id kMainThreadId = std::this_thread::get_id();

struct QueuedCall {
  TThread* owner;
  std::function<void()> proc;
};

class MainThreadQueue {
 public:
  static MainThreadQueue& Instance() {
    static MainThreadQueue queue;
    return queue;
  }

  int WakeupFd() const { return fWakeupFd; }

  void Push(TThread* owner, std::function<void()> proc) {
    const std::lock_guard lock(fMutex);
    fCalls.push_back({owner, std::move(proc)});
    if (fCalls.size() == 1) SignalWakeup();
  }

  void Remove(TThread* owner) {
    const std::lock_guard lock(fMutex);
    std::erase_if(fCalls, [owner](const QueuedCall& call) { return call.owner == owner; });
    if (fCalls.empty()) ClearWakeup();
  }

  size_t Size() {
    const std::lock_guard lock(fMutex);
    return fCalls.size();
  }

  // Takes the first call out; false when none waits.
  bool Pop(QueuedCall& call) {
    const std::lock_guard lock(fMutex);
    if (fCalls.empty()) return false;
    call = std::move(fCalls.front());
    fCalls.pop_front();
    if (fCalls.empty()) ClearWakeup();
    return true;
  }

 private:
  MainThreadQueue() : fWakeupFd(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
    if (fWakeupFd < 0) throw EOSError(u"eventfd failed", errno);
  }

  void SignalWakeup() {
    const uint64_t one = 1;
    while (write(fWakeupFd, &one, sizeof one) < 0 && errno == EINTR) {
    }
  }
  void ClearWakeup() {
    uint64_t count;
    while (read(fWakeupFd, &count, sizeof count) < 0 && errno == EINTR) {
    }
  }

  std::mutex fMutex;
  std::deque<QueuedCall> fCalls;
  int fWakeupFd;
};

}  // namespace

bool IsMainThread() {
  return std::this_thread::get_id() == kMainThreadId;
}

void TThread::Queue(TThread* thread, std::function<void()> proc) {
  if (proc) MainThreadQueue::Instance().Push(thread, std::move(proc));
}

void TThread::RemoveQueuedEvents(TThread* thread) {
  MainThreadQueue::Instance().Remove(thread);
}

bool CheckSynchronize() {
  if (!IsMainThread()) return false;
  MainThreadQueue& queue = MainThreadQueue::Instance();
  // Calls queued by the calls themselves wait for the next round, so a call that queues itself
  // cannot keep the host's loop here forever. Each one is taken out just before it runs, so one
  // may remove those after it.
  size_t remaining = queue.Size();
  QueuedCall call;
  bool ran = false;
  for (; remaining > 0 && queue.Pop(call); --remaining) {
    ran = true;
    try {
      call.proc();
    } catch (...) {
      OutputDebugString(u"Queued call failed: " + CurrentExceptionMessage());
    }
  }
  return ran;
}

int MainThreadWakeupFd() {
  return MainThreadQueue::Instance().WakeupFd();
}

}  // namespace vexo::rtl
