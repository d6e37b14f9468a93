/*
 * Checks that TPerThread gives each thread its own object and destroys it once, when the thread or
 * the owner ends, whichever comes first. The tests count live objects in gLive, so each must leave
 * it at zero.
 */
#include "vexo/rtl/per_thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace vexo::rtl {
namespace {

std::atomic<int> gLive{0};

struct TCounted {
  TCounted() { ++gLive; }
  ~TCounted() { --gLive; }
  // An implicit copy would skip the increment but still run the decrement, which would falsify
  // gLive.
  TCounted(const TCounted&) = delete;
  TCounted& operator=(const TCounted&) = delete;
};

TEST(PerThread, EachThreadHasItsOwnUntilTheThreadEnds) {
  TPerThread<TCounted> items;
  TCounted* mine = &items.Get();
  EXPECT_EQ(&items.Get(), mine);
  TCounted* theirs = nullptr;
  std::thread other([&] {
    EXPECT_EQ(items.Find(), nullptr);
    theirs = &items.Get();
    EXPECT_EQ(items.Find(), theirs);
    EXPECT_EQ(gLive.load(), 2);
  });
  other.join();
  EXPECT_NE(theirs, mine);
  EXPECT_EQ(gLive.load(), 1) << "the other thread's object ended with it";
  EXPECT_EQ(items.Find(), mine);
}

TEST(PerThread, TheOwnerMayEndFirst) {
  // made holds the owner back until the thread has its object; ownerGone keeps the thread alive
  // until the owner has been destroyed.
  std::atomic<bool> made{false}, ownerGone{false};
  std::thread late;
  {
    TPerThread<TCounted> items;
    late = std::thread([&] {
      items.Get();
      made = true;
      while (!ownerGone)
        std::this_thread::yield();
    });
    while (!made)
      std::this_thread::yield();
    EXPECT_EQ(gLive.load(), 1);
  }
  EXPECT_EQ(gLive.load(), 0) << "the owner freed every thread's object";
  ownerGone = true;
  late.join();  // the thread's exit finds its owner gone and frees nothing twice
  EXPECT_EQ(gLive.load(), 0);

  TPerThread<TCounted> cleared;
  cleared.Get();
  cleared.Clear();
  EXPECT_EQ(cleared.Find(), nullptr);
  EXPECT_EQ(gLive.load(), 0);
}

}  // namespace
}  // namespace vexo::rtl
