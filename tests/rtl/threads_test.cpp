/*
 * Tests worker threads from start to end, and the queue that hands calls to the main thread.
 * Entries queued on any thread wait until CheckSynchronize runs them on the main thread, and a
 * descriptor stays readable as long as some are waiting. Queue and descriptor belong to the whole
 * process, so a fixture empties the queue around each test that uses them. Worker threads report
 * their progress under a mutex, which spares the tests from sleeping.
 */
#include "vexo/rtl/threads.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <pthread.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "debug_output_capture.h"
#include "vexo/rtl/exceptions.h"

namespace vexo::rtl {
namespace {

// The zero timeout makes poll return at once. Nothing is read from the descriptor, so asking does
// not clear the signal.
bool WakeupFdReadable() {
  pollfd fd{MainThreadWakeupFd(), POLLIN, 0};
  return poll(&fd, 1, 0) == 1 && (fd.revents & POLLIN) != 0;
}

// Runs until terminated, after telling the test that it started.
class SpinningThread : public TThread {
 public:
  // The thread has to end here and not in the base destructor: Execute uses the mutex, the
  // condition and the name, which are destroyed before the base destructor runs. It must also
  // return for a thread that was not started.
  ~SpinningThread() override {
    Terminate();
    WaitFor();
  }
  void WaitUntilRunning() {
    std::unique_lock lock(fMutex);
    // The predicate covers spurious wake-ups and a notification sent before the wait began.
    fChanged.wait(lock, [this] { return fRunning; });
  }
  // Takes no lock, so call it after WaitUntilRunning, which has locked the same mutex after the
  // name was written.
  std::string Name() const { return fName; }

 protected:
  void Execute() override {
    NameThreadForDebugging("HTAnimation-and-more");
    // Linux limits a thread name to 15 characters and a closing zero, so the longer name must
    // arrive as "HTAnimation-and".
    char name[16] = {};
    pthread_getname_np(pthread_self(), name, sizeof name);
    {
      const std::lock_guard lock(fMutex);
      fName = name;
      fRunning = true;
    }
    fChanged.notify_all();
    while (!Terminated())
      std::this_thread::yield();
  }

 private:
  std::mutex fMutex;
  std::condition_variable fChanged;
  bool fRunning = false;
  std::string fName;
};

class RaisingThread : public TThread {
 protected:
  void Execute() override { throw Exception(u"boom"); }
};

TEST(RtlThread, DestroyedUnstartedOrRunningWithoutHanging) {
  { SpinningThread never; }
  SpinningThread thread;
  thread.Start();
  thread.WaitUntilRunning();
  EXPECT_EQ(thread.Name(), "HTAnimation-and");
  EXPECT_FALSE(thread.Finished());
  thread.Terminate();
  thread.WaitFor();
  EXPECT_TRUE(thread.Finished());
  EXPECT_EQ(thread.FatalException(), nullptr);
}

TEST(RtlThread, AnExceptionLeavingExecuteIsKept) {
  RaisingThread thread;
  thread.Start();
  // Wait before looking, since the exception is kept as the worker ends.
  thread.WaitFor();
  ASSERT_NE(thread.FatalException(), nullptr);
  EXPECT_THROW(std::rethrow_exception(thread.FatalException()), Exception);
}

class RtlMainThreadQueue : public ::testing::Test {
 protected:
  // Entries left from elsewhere would upset the checks on order and on the signal.
  void SetUp() override { CheckSynchronize(); }
  void TearDown() override { CheckSynchronize(); }
};

TEST_F(RtlMainThreadQueue, RunsEntriesInOrderAndSignalsWhileTheyWait) {
  std::vector<int> order;
  EXPECT_FALSE(WakeupFdReadable());
  std::thread producer([&] {
    for (int i = 0; i < 3; ++i)
      TThread::Queue(nullptr, [&order, i] { order.push_back(i); });
  });
  // Joining first makes sure that all three entries are queued, and that the signal is checked
  // with no producer running.
  producer.join();
  EXPECT_TRUE(WakeupFdReadable());
  EXPECT_TRUE(CheckSynchronize());
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
  EXPECT_FALSE(WakeupFdReadable());
  EXPECT_FALSE(CheckSynchronize());
}

TEST_F(RtlMainThreadQueue, AnEntryQueuedByAnEntryWaitsForTheNextRound) {
  int runs = 0;
  // The function refers to itself and to the counter by reference, so both must outlive the
  // entries that use them.
  std::function<void()> requeue = [&] {
    ++runs;
    TThread::Queue(nullptr, requeue);
  };
  TThread::Queue(nullptr, requeue);
  CheckSynchronize();
  // One round runs what was waiting when it began; otherwise an entry that queues itself would
  // keep this call from returning.
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(WakeupFdReadable());
  CheckSynchronize();
  EXPECT_EQ(runs, 2);
  // One entry is still waiting and refers to locals of this test. It must go before they do, or
  // the CheckSynchronize in TearDown would run it.
  TThread::RemoveQueuedEvents(nullptr);
  EXPECT_FALSE(WakeupFdReadable());
}

TEST_F(RtlMainThreadQueue, RemoveQueuedEventsDropsOnlyThatThreadsEntries) {
  // Neither thread is started; they serve as owners of queue entries.
  SpinningThread a;
  SpinningThread b;
  std::vector<char> ran;
  TThread::Queue(&a, [&] { ran.push_back('a'); });
  TThread::Queue(&b, [&] { ran.push_back('b'); });
  TThread::Queue(&a, [&] { ran.push_back('A'); });
  TThread::RemoveQueuedEvents(&a);
  // The entry of the other thread still waits, so the signal must stay on.
  EXPECT_TRUE(WakeupFdReadable());
  CheckSynchronize();
  EXPECT_EQ(ran, std::vector<char>{'b'});

  // The last entry removed clears the wake-up signal; destroying a thread drops its entries.
  TThread::Queue(&b, [&] { ran.push_back('x'); });
  {
    SpinningThread c;
    TThread::Queue(&c, [&] { ran.push_back('c'); });
    // Leaves the entry of the inner thread, which the end of the block then drops together with
    // its thread.
    TThread::RemoveQueuedEvents(&b);
    EXPECT_TRUE(WakeupFdReadable());
  }
  EXPECT_FALSE(WakeupFdReadable());
  EXPECT_FALSE(CheckSynchronize());
}

TEST_F(RtlMainThreadQueue, ARaisingEntryIsLoggedAndTheRestRun) {
  tests::DebugOutputCapture capture;
  std::vector<int> ran;
  TThread::Queue(nullptr, [&] { ran.push_back(1); });
  TThread::Queue(nullptr, [] { throw Exception(u"entry failed"); });
  // Not an Exception, so there is no message to log and a fixed text stands in; the entry after it
  // must still run.
  TThread::Queue(nullptr, [] { throw 42; });
  TThread::Queue(nullptr, [&] { ran.push_back(2); });
  CheckSynchronize();
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
  EXPECT_EQ(capture.Lines(), (std::vector<String>{u"Queued call failed: entry failed",
                                                  u"Queued call failed: Unknown exception"}));
}

TEST_F(RtlMainThreadQueue, CheckSynchronizeOffTheMainThreadDoesNothing) {
  bool ran = false;
  TThread::Queue(nullptr, [&] { ran = true; });
  // Starts as true, so the false below has to come from the call on the other thread.
  bool answered = true;
  std::thread other([&] { answered = CheckSynchronize(); });
  other.join();
  EXPECT_FALSE(answered);
  EXPECT_FALSE(ran);
  EXPECT_TRUE(IsMainThread());
  EXPECT_TRUE(CheckSynchronize());
  EXPECT_TRUE(ran);
}

}  // namespace
}  // namespace vexo::rtl
