// Interned names held and let go on several threads at once.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "vexo/core/base/interned_string.h"

namespace vexo {
namespace {

TEST(InternedStringThreads, HoldAndReleaseTheSameNames) {
  const String names[] = {u"Arial", u"Courier New", u"Segoe UI"};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&names, t] {
      for (int i = 0; i < 2000; ++i) {
        const TInternedString held(names[(i + t) % 3]);
        TInternedString copy = held;
        ASSERT_EQ(copy.Get(), names[(i + t) % 3]);
      }
    });
  }
  for (std::thread& thread : threads)
    thread.join();
  EXPECT_EQ(TInternedString(names[1]).Get(), u"Courier New");
}

}  // namespace
}  // namespace vexo
