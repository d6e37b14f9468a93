/*
 * Checks how the animation thread hands time steps to documents and subscribers, what it does when
 * one of them raises, and on which thread repaints run. The fixture's tests register documents and
 * subscribers, then call Start, which returns once the first pass has reached its Sleep. After
 * that Advance moves the time and RunPass lets one pass through, so between these calls the thread
 * is parked and a test can read locals that the callbacks write. The last test has no fixture
 * because it destroys the thread in the middle of a pass.
 */
#include "vexo/style/animation/animation_thread.h"

#include <gtest/gtest.h>

#include <atomic>

#include "debug_output_capture.h"
#include "manual_clock.h"
#include "test_animation_thread.h"
#include "vexo/rtl/exceptions.h"
#include "vexo/rtl/libraryhost.h"

namespace vexo {
namespace {

using tests::TestAnimationThread;
using Call = TestAnimationThread::Call;

class AnimationClock : public ::testing::Test {
 protected:
  AnimationClock() : clock(new tests::ManualClock), thread(std::unique_ptr<TAnimationClock>(clock)) {}

  // The thread makes its first pass unasked, so a check made right after thread.Start() would race
  // with it.
  void Start() {
    thread.Start();
    clock->WaitForFirstPass();
  }
  // A subscriber that records what it is called with.
  void SubscribeRecorder(std::vector<int32_t>& steps, const rtl::TObject* owner) {
    thread.Subscribe([&steps](int32_t step) { steps.push_back(step); }, owner);
  }

  // Owned by thread and kept as a plain pointer for the test to drive. It must stay declared
  // before thread: members are initialised in this order, and thread's initialiser reads it.
  tests::ManualClock* clock;
  TestAnimationThread thread;
  rtl::TObject a, b, c;
};

TEST_F(AnimationClock, PassesStepDocumentsInOrderWithTheMeasuredTime) {
  std::vector<int32_t> subscriberSteps;
  thread.RegisterDoc(&a);
  thread.RegisterDoc(&b);
  SubscribeRecorder(subscriberSteps, &c);
  Start();
  // ManualClock's 1,000,000 ticks per second are 1000 per millisecond.
  EXPECT_EQ(thread.QPFrequency(), 1000);
  clock->Advance(40);
  clock->RunPass();
  clock->Advance(7);
  clock->RunPass();

  // Documents get at least 1 ms, subscribers at least Step.
  EXPECT_EQ(thread.Calls(), (std::vector<Call>{{&a, 1}, {&b, 1}, {&a, 40}, {&b, 40}, {&a, 7}, {&b, 7}}));
  // The passes measure 0, 40 and 7 ms. Here 0 and 7 are raised to 15, while the documents got 1,
  // 40 and 7.
  EXPECT_EQ(subscriberSteps, (std::vector<int32_t>{15, 40, 15}));
  EXPECT_EQ(clock->Sleeps(), (std::vector<int32_t>{15, 15, 15}));
}

TEST_F(AnimationClock, UnregisteredDocumentsAreSkippedAndReRegistrationCancels) {
  thread.RegisterDoc(&a);
  thread.UnregisterDoc(&a);  // before any pass: never animated
  thread.RegisterDoc(&b);
  thread.UnregisterDoc(&b);
  thread.RegisterDoc(&b);  // cancels the pending removal
  thread.RegisterDoc(&b);  // listed once
  Start();
  EXPECT_EQ(thread.Calls(), (std::vector<Call>{{&b, 1}}));

  // Both changes are made while the thread is parked, so the next pass sees them together: a is
  // animated and b no longer is.
  thread.UnregisterDoc(&b);
  thread.RegisterDoc(&a);
  clock->RunPass();
  EXPECT_EQ(thread.Calls(), (std::vector<Call>{{&b, 1}, {&a, 1}}));
}

TEST_F(AnimationClock, ADocumentWithNothingLeftToAnimateDrops) {
  // Returning false takes the document off the list, so a is called in the first pass and b in
  // both.
  thread.OnAnimate = [this](rtl::TObject* doc, int32_t, bool&) { return doc != &a; };
  thread.RegisterDoc(&a);
  thread.RegisterDoc(&b);
  Start();
  clock->RunPass();
  EXPECT_EQ(thread.Calls(), (std::vector<Call>{{&a, 1}, {&b, 1}, {&b, 1}}));
}

TEST_F(AnimationClock, TheFirstPassAfterDisablingGetsTheWholeDisabledTime) {
  struct Case {
    int64_t disabledMilliseconds;
    int32_t expected;
  };
  // 2,592,000,000 ms is more than an int32_t holds, so the step must stop at INT32_MAX. The LL
  // keeps the product itself from overflowing.
  constexpr int64_t kThirtyDays = 30LL * 24 * 60 * 60 * 1000;
  std::vector<int32_t> subscriberSteps;
  SubscribeRecorder(subscriberSteps, &c);
  thread.RegisterDoc(&a);
  Start();
  for (const Case& test : {Case{1000, 1000}, Case{kThirtyDays, INT32_MAX}}) {
    SCOPED_TRACE(test.disabledMilliseconds);
    subscriberSteps.clear();
    thread.SetDisabled(true);
    clock->Advance(test.disabledMilliseconds / 2);
    clock->RunPass();
    clock->Advance(test.disabledMilliseconds - test.disabledMilliseconds / 2);
    clock->RunPass();
    thread.SetDisabled(false);
    // The clock has not moved since the last disabled pass, so the time this pass reports was all
    // gathered while disabled.
    clock->RunPass();
    EXPECT_EQ(thread.Calls().back(), (Call{&a, test.expected}));
    // A single entry also shows that the two disabled passes did not call the subscriber.
    EXPECT_EQ(subscriberSteps, std::vector<int32_t>{test.expected});
  }
}

TEST_F(AnimationClock, ARaisingSubscriberIsDroppedAndTheOthersGoOn) {
  tests::DebugOutputCapture capture;
  int raisingCalls = 0;
  std::vector<int32_t> steps;
  thread.Subscribe(
      [&](int32_t) {
        ++raisingCalls;
        throw rtl::Exception(u"subscriber failed");
      },
      &a);
  SubscribeRecorder(steps, &b);
  Start();
  clock->RunPass();
  // Of the two passes, the raising entry saw the first alone; the recorder behind it got both.
  EXPECT_EQ(raisingCalls, 1);
  EXPECT_EQ(steps.size(), 2u);
  EXPECT_EQ(capture.Lines(), std::vector<rtl::String>{u"HtAnimationThread: subscriber failed"});
}

TEST_F(AnimationClock, SubscribersLeaveAtOnceAndNewOnesWaitForTheNextPass) {
  std::vector<rtl::String> calls;
  // a unsubscribes itself and b (whose first entry comes later in this very pass) and adds c.
  thread.Subscribe(
      [&](int32_t) {
        calls.push_back(u"a");
        thread.Unsubscribe(&a);
        thread.Unsubscribe(&b);
        thread.Subscribe([&](int32_t) { calls.push_back(u"c"); }, &c);
      },
      &a);
  thread.Subscribe([&](int32_t) { calls.push_back(u"b1"); }, &b);
  thread.Subscribe([&](int32_t) { calls.push_back(u"b2"); }, &b);
  Start();
  // Unsubscribe(&b) takes out one entry, the first: b1 is gone before its turn, b2 still runs in
  // this pass, and c waits for the next.
  EXPECT_EQ(calls, (std::vector<rtl::String>{u"a", u"b2"}));
  clock->RunPass();
  EXPECT_EQ(calls, (std::vector<rtl::String>{u"a", u"b2", u"b2", u"c"}));
}

TEST_F(AnimationClock, ARaisingDocumentIsLoggedAndTheClockStillSleeps) {
  tests::DebugOutputCapture capture;
  int passes = 0;
  thread.OnAnimate = [&](rtl::TObject* doc, int32_t, bool&) -> bool {
    if (doc == &b) return true;
    if (++passes == 1) throw rtl::Exception(u"document failed");
    // An int is no rtl::Exception, so this reaches the handler that logs "Unknown exception".
    throw 42;
  };
  thread.RegisterDoc(&a);
  thread.RegisterDoc(&b);
  Start();
  clock->RunPass();
  // The failing document ends each pass early but stays registered; each pass still sleeps, or
  // the passes would run ahead of the clock.
  EXPECT_EQ(thread.Calls(), (std::vector<Call>{{&a, 1}, {&a, 1}}));
  EXPECT_EQ(clock->Sleeps().size(), 2u);
  EXPECT_EQ(capture.Lines(), (std::vector<rtl::String>{u"HtAnimationThread: document failed",
                                                       u"HtAnimationThread: Unknown exception"}));
}

TEST_F(AnimationClock, RepaintsWaitInTheMainThreadQueueOneAtATime) {
  tests::DebugOutputCapture capture;
  // Empties the main thread's queue, so that nothing left by an earlier test runs into the checks
  // below.
  rtl::CheckSynchronize();
  thread.OnAnimate = [](rtl::TObject*, int32_t, bool& needRepaint) {
    needRepaint = true;
    return true;
  };
  thread.OnRepaint = [this](rtl::TObject* doc) {
    if (doc == &a) throw rtl::Exception(u"repaint failed");
  };
  thread.RegisterDoc(&a);
  thread.RegisterDoc(&b);
  thread.RegisterDoc(&c);
  Start();
  clock->RunPass();
  clock->RunPass();
  EXPECT_TRUE(thread.Repaints().empty());
  // The repaint of c is already queued. Unregistering must cancel it, so three passes over three
  // documents leave two repaints, one each for a and b.
  thread.UnregisterDoc(&c);

  EXPECT_TRUE(rtl::CheckSynchronize());
  const auto repaints = thread.Repaints();
  ASSERT_EQ(repaints.size(), 2u);
  EXPECT_EQ(repaints[0].Doc, &a);
  EXPECT_EQ(repaints[1].Doc, &b);
  EXPECT_EQ(repaints[1].Thread, std::this_thread::get_id());
  EXPECT_EQ(capture.Lines(), std::vector<rtl::String>{u"HtAnimationThread: repaint failed"});
  EXPECT_FALSE(rtl::CheckSynchronize());

  // Once a queued repaint has run, the next pass may queue another: a and b again, making 4.
  clock->RunPass();
  EXPECT_TRUE(rtl::CheckSynchronize());
  EXPECT_EQ(thread.Repaints().size(), 4u);
}

TEST_F(AnimationClock, ALibraryHostRepaintsOnTheClockThread) {
  rtl::CheckSynchronize();
  // Set before Start because the first pass already repaints, and set back once that pass is over
  // so that other tests do not run as a library.
  rtl::SetIsLibrary(true);
  thread.OnAnimate = [](rtl::TObject*, int32_t, bool& needRepaint) {
    needRepaint = true;
    return true;
  };
  thread.RegisterDoc(&a);
  Start();
  rtl::SetIsLibrary(false);
  const auto repaints = thread.Repaints();
  ASSERT_EQ(repaints.size(), 1u);
  EXPECT_NE(repaints[0].Thread, std::this_thread::get_id());
  EXPECT_FALSE(rtl::CheckSynchronize());
}

TEST(AnimationClockShutdown, DestructionMidPassWaitsAndDropsTheQueuedRepaint) {
  rtl::CheckSynchronize();
  auto thread = std::make_unique<TestAnimationThread>(std::make_unique<tests::ManualClock>());
  rtl::TObject doc;
  std::atomic<bool> inPass{false};
  std::atomic<int> subscriberCalls{0};
  // The callback needs its own pointer: reset() clears the unique_ptr before it deletes the
  // thread.
  TestAnimationThread* running = thread.get();
  thread->OnAnimate = [&](rtl::TObject*, int32_t, bool& needRepaint) {
    needRepaint = true;
    inPass.store(true);
    while (!running->Terminated())
      std::this_thread::yield();
    return true;
  };
  thread->Subscribe([&](int32_t) { ++subscriberCalls; }, &doc);
  thread->RegisterDoc(&doc);
  thread->Start();
  while (!inPass.load())
    std::this_thread::yield();
  thread.reset();
  // The pass ran to its end (the subscriber too) and nothing it queued is left to run.
  EXPECT_EQ(subscriberCalls.load(), 1);
  EXPECT_FALSE(rtl::CheckSynchronize());
}

}  // namespace
}  // namespace vexo
