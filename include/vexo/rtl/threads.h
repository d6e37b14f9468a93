// Threads and the main-thread queue.
//
// A TThread is created suspended and runs its Execute once Start is called. Work for the UI goes
// through the process-wide main-thread queue: any thread queues a call with TThread::Queue, and the
// host's loop runs what waits with CheckSynchronize, polling MainThreadWakeupFd to learn when to.
// The main thread is the one that loaded the run-time layer.
#pragma once

#include <atomic>
#include <exception>
#include <functional>
#include <string_view>
#include <thread>

#include "vexo/rtl/export.h"

namespace vexo::rtl {

class VEXO_RTL_API TThread {
 public:
  TThread() = default;
  TThread(const TThread&) = delete;
  TThread& operator=(const TThread&) = delete;
  // Terminates and waits when still running, and drops the calls it queued. A derived class whose
  // Execute uses its own members must do the same in its destructor, before those members go.
  virtual ~TThread();

  // Runs Execute on a new thread; a second call does nothing.
  void Start();
  // Asks Execute to stop; Execute polls Terminated.
  void Terminate();
  bool Terminated() const { return fTerminated.load(std::memory_order_acquire); }
  // Blocks until Execute has returned; returns at once when never started or called on the thread itself.
  void WaitFor();
  bool Finished() const { return fFinished.load(std::memory_order_acquire); }
  // What escaped Execute, if anything (it is caught so that it cannot end the process).
  std::exception_ptr FatalException() const;

  // Names the calling thread for debuggers and tools (at most 15 bytes are kept).
  static void NameThreadForDebugging(std::string_view name);

  // Appends `proc` to the main-thread queue without waiting; `thread` (may be null) owns the entry.
  static void Queue(TThread* thread, std::function<void()> proc);
  // Drops every entry that `thread` queued and that has not started running.
  static void RemoveQueuedEvents(TThread* thread);

 protected:
  virtual void Execute() = 0;
  // Called by Terminate after the flag is set: wake the thread from any wait of its own here.
  virtual void TerminatedSet() {}

 private:
  void Run();

  std::thread fThread;
  std::atomic<bool> fTerminated{false};
  std::atomic<bool> fFinished{false};
  std::exception_ptr fFatalException;
};

// Runs every entry that waited in the main-thread queue when it was called, in order, and answers
// whether any ran. On any other thread than the main thread it does nothing. An entry that raises is
// reported through OutputDebugString and the rest still run.
VEXO_RTL_API bool CheckSynchronize();

// An eventfd that is readable exactly while entries wait in the main-thread queue; a host adds it to
// its poll loop and calls CheckSynchronize when it turns readable.
VEXO_RTL_API int MainThreadWakeupFd();

VEXO_RTL_API bool IsMainThread();

// Runs `action` on the calling thread when that thread ends (for the main thread: at process exit),
// after the thread's other work, in the order the actions were added.
VEXO_RTL_API void AtThreadExit(std::function<void()> action);

}  // namespace vexo::rtl
