// TThread on std::thread.
#include "vexo/rtl/threads.h"

#include <pthread.h>

#include <string>
#include <utility>
#include <vector>

namespace vexo::rtl {

TThread::~TThread() {
  Terminate();
  WaitFor();
  // Freed by its own Execute: nobody is left to join it.
  if (fThread.joinable()) fThread.detach();
  RemoveQueuedEvents(this);
}

void TThread::Start() {
  // A thread that has been joined is no longer joinable, so fFinished is what stops a second run
  // after WaitFor.
  if (fThread.joinable() || fFinished.load(std::memory_order_acquire)) return;
  fThread = std::thread([this] { Run(); });
}

// An exception leaving a std::thread function would end the process, so it is kept in
// fFatalException. That is written before fFinished is set, because FatalException reads it only
// once Finished reports true.
void TThread::Run() {
  try {
    Execute();
  } catch (...) {
    fFatalException = std::current_exception();
  }
  fFinished.store(true, std::memory_order_release);
}

void TThread::Terminate() {
  fTerminated.store(true, std::memory_order_release);
  TerminatedSet();
}

void TThread::WaitFor() {
  // A thread cannot join itself, so a call from its own Execute returns at once.
  if (fThread.joinable() && fThread.get_id() != std::this_thread::get_id()) fThread.join();
}

std::exception_ptr TThread::FatalException() const {
  return Finished() ? fFatalException : nullptr;
}

void TThread::NameThreadForDebugging(std::string_view name) {
  // The kernel keeps 15 bytes and the terminating zero.
  const std::string truncated(name.substr(0, 15));
  pthread_setname_np(pthread_self(), truncated.c_str());
}

namespace {

class TThreadExitActions {
 public:
  ~TThreadExitActions() {
    for (std::function<void()>& action : fActions)
      action();
  }
  void Add(std::function<void()> action) { fActions.push_back(std::move(action)); }

 private:
  std::vector<std::function<void()>> fActions;
};

// Each thread has its own list, whose destructor runs the actions at thread exit in the order they
// were added.
thread_local TThreadExitActions tThreadExitActions;

}  // namespace

void AtThreadExit(std::function<void()> action) {
  tThreadExitActions.Add(std::move(action));
}

}  // namespace vexo::rtl
