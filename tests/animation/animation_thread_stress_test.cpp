// Real passes at Step 1 on the steady clock while other threads change what the clock serves.
// Counts are checked after joining; nothing depends on how fast anything runs.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "test_animation_thread.h"
#include "vexo/style/animation/animation_thread.h"

namespace vexo {
namespace {

using tests::TestAnimationThread;

constexpr int kWorkers = 3;
constexpr int kRoundsPerWorker = 300;
constexpr int kMinimumPasses = 100;

// One object per worker round, so that a call after its removal is plain to see.
struct Target : rtl::TObject {
  std::atomic<bool> removed{false};
};

TEST(AnimationClockThreads, ChangesFromOtherThreadsWhilePassesRun) {
  rtl::CheckSynchronize();
  std::array<std::array<Target, kRoundsPerWorker>, kWorkers> docs;
  std::array<std::array<Target, kRoundsPerWorker>, kWorkers> owners;
  std::atomic<int> lateCalls{0};
  std::atomic<int> repaintsOffTheMainThread{0};
  std::atomic<int> passes{0};
  rtl::TObject passCounter;

  auto thread = std::make_unique<TestAnimationThread>();
  thread->SetStep(1);
  thread->OnAnimate = [&](rtl::TObject* doc, int32_t, bool& needRepaint) {
    if (static_cast<Target*>(doc)->removed.load()) ++lateCalls;
    needRepaint = true;
    return true;
  };
  thread->OnRepaint = [&](rtl::TObject*) {
    if (!rtl::IsMainThread()) ++repaintsOffTheMainThread;
  };
  thread->Subscribe([&](int32_t) { ++passes; }, &passCounter);
  thread->Start();

  std::vector<std::thread> workers;
  std::atomic<int> workersDone{0};
  for (int w = 0; w < kWorkers; ++w) {
    workers.emplace_back([&, w] {
      for (int i = 0; i < kRoundsPerWorker; ++i) {
        Target& doc = docs[w][i];
        Target& owner = owners[w][i];
        thread->RegisterDoc(&doc);
        thread->Subscribe(
            [&owner, &lateCalls](int32_t) {
              if (owner.removed.load()) ++lateCalls;
            },
            &owner);
        std::this_thread::yield();
        thread->UnregisterDoc(&doc);
        doc.removed.store(true);
        thread->Unsubscribe(&owner);
        owner.removed.store(true);
      }
      ++workersDone;
    });
  }

  // The main thread pumps repaints and toggles Disabled until the workers are done and the clock
  // has run enough passes; then the clock is destroyed, most likely in the middle of a pass.
  for (int round = 0; workersDone.load() < kWorkers || passes.load() < kMinimumPasses; ++round) {
    rtl::CheckSynchronize();
    thread->SetDisabled(round % 64 == 63);
    std::this_thread::yield();
  }
  thread->SetDisabled(false);
  for (std::thread& worker : workers)
    worker.join();
  thread.reset();
  rtl::CheckSynchronize();

  EXPECT_EQ(lateCalls.load(), 0);
  EXPECT_EQ(repaintsOffTheMainThread.load(), 0);
  EXPECT_GE(passes.load(), kMinimumPasses);
}

}  // namespace
}  // namespace vexo
