#include "vexo/rtl/arena.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <deque>
#include <mutex>
#include <optional>
#include <random>
#include <thread>
#include <vector>

namespace vexo::rtl {
namespace {

struct ArenaTestBlock {
  void* Block;
  size_t Size;
  unsigned char Fill;
};

// Fills each block with its own byte, so that overlapping blocks show as a changed byte.
ArenaTestBlock ArenaTestAllocate(size_t Size, unsigned char Fill) {
  void* block = ArenaAllocate(Size);
  std::memset(block, Fill, Size);
  return {block, Size, Fill};
}

bool ArenaTestIntact(const ArenaTestBlock& Block) {
  const auto* bytes = static_cast<const unsigned char*>(Block.Block);
  return std::all_of(bytes, bytes + Block.Size, [&](unsigned char b) { return b == Block.Fill; });
}

TEST(Arena, BlocksAreAlignedAndDistinctInAndOutOfAScope) {
  std::mt19937 random(7);
  std::vector<ArenaTestBlock> blocks;
  for (int pass = 0; pass < 2; ++pass) {
    std::optional<TArenaScope> scope;
    if (pass == 0) scope.emplace();
    // Sizes across several chunks, some above the largest block a chunk serves.
    for (int i = 0; i < 20000; ++i) {
      const size_t size = i % 500 == 0 ? 5000 : 1 + random() % 300;
      blocks.push_back(ArenaTestAllocate(size, static_cast<unsigned char>(i)));
      EXPECT_EQ(reinterpret_cast<uintptr_t>(blocks.back().Block) % 16, 0u);
    }
  }
  std::shuffle(blocks.begin(), blocks.end(), random);
  for (const ArenaTestBlock& block : blocks) {
    ASSERT_TRUE(ArenaTestIntact(block));
    ArenaFree(block.Block);
  }
  ArenaFree(nullptr);
}

TEST(Arena, ChunkSpaceComesBackOnceEveryBlockOfItIsFree) {
  TArenaScope scope;
  // Build and free a batch many times over: the thread starts over in its chunk instead of
  // taking new ones, and every block is still its own.
  for (int round = 0; round < 200; ++round) {
    std::vector<ArenaTestBlock> blocks;
    for (int i = 0; i < 500; ++i)
      blocks.push_back(ArenaTestAllocate(100, static_cast<unsigned char>(round + i)));
    for (const ArenaTestBlock& block : blocks) {
      ASSERT_TRUE(ArenaTestIntact(block));
      ArenaFree(block.Block);
    }
    // Kept chunks may go back to the system at any time.
    if (round % 50 == 0) ArenaTrim();
  }
}

// A growing container leaves its earlier storage to the next block of that size.
TEST(Arena, BlocksFreedOnTheirThreadServeTheNextOfTheirSize) {
  TArenaScope scope;
  void* first = ArenaAllocate(40);
  void* other = ArenaAllocate(200);
  ArenaFree(first);
  void* again = ArenaAllocate(36);
  EXPECT_EQ(again, first);
  ArenaFree(again);
  ArenaFree(other);
}

TEST(Arena, BlocksOutliveTheirScopeAndThread) {
  std::vector<ArenaTestBlock> blocks;
  std::thread maker([&] {
    TArenaScope scope;
    for (int i = 0; i < 3000; ++i)
      blocks.push_back(ArenaTestAllocate(64, static_cast<unsigned char>(i)));
  });
  maker.join();
  for (const ArenaTestBlock& block : blocks) {
    ASSERT_TRUE(ArenaTestIntact(block));
    ArenaFree(block.Block);
  }
}

TEST(Arena, ContainersGrowInTheArena) {
  TArenaScope scope;
  std::vector<int64_t, TArenaAllocator<int64_t>> values;
  for (int64_t i = 0; i < 10000; ++i)
    values.push_back(i);
  for (int64_t i = 0; i < 10000; ++i)
    ASSERT_EQ(values[static_cast<size_t>(i)], i);
}

// The owner keeps carving blocks from its chunks while other threads free the earlier ones: the
// chunks' counts meet no matter who frees last.
TEST(ArenaThreads, BlocksFreedOnOtherThreadsWhileTheOwnerAllocates) {
  constexpr int kFreers = 4;
  std::mutex lock;
  std::condition_variable ready;
  std::deque<ArenaTestBlock> handed;
  bool done = false;
  std::atomic<int> damaged{0};
  std::vector<std::thread> freers;
  for (int t = 0; t < kFreers; ++t) {
    freers.emplace_back([&] {
      for (;;) {
        std::unique_lock<std::mutex> guard(lock);
        ready.wait(guard, [&] { return done || !handed.empty(); });
        if (handed.empty()) return;
        const ArenaTestBlock block = handed.front();
        handed.pop_front();
        guard.unlock();
        if (!ArenaTestIntact(block)) ++damaged;
        ArenaFree(block.Block);
      }
    });
  }
  {
    TArenaScope scope;
    for (int i = 0; i < 50000; ++i) {
      const ArenaTestBlock block = ArenaTestAllocate(48 + i % 80, static_cast<unsigned char>(i));
      const std::lock_guard<std::mutex> guard(lock);
      handed.push_back(block);
      ready.notify_one();
    }
  }
  {
    const std::lock_guard<std::mutex> guard(lock);
    done = true;
  }
  ready.notify_all();
  for (std::thread& freer : freers)
    freer.join();
  EXPECT_EQ(damaged.load(), 0);
}

}  // namespace
}  // namespace vexo::rtl
