/*
 * Checks that AllocateOrRaise turns std::bad_alloc into EOutOfMemory and passes other exceptions
 * and the result through.
 */
#include "vexo/rtl/exceptions.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <vector>

namespace vexo::rtl {
namespace {

TEST(AllocateOrRaiseTest, FailedAllocationRaisesOutOfMemoryAndOtherErrorsPassThrough) {
  EXPECT_THROW(AllocateOrRaise([]() -> int { throw std::bad_alloc(); }), EOutOfMemory);
  EXPECT_THROW(AllocateOrRaise([]() -> int { throw std::length_error("too long"); }), std::length_error);
}

TEST(AllocateOrRaiseTest, GivesTheStepsResultItselfEvenAReference) {
  EXPECT_EQ(AllocateOrRaise([] { return 42; }), 42);
  std::vector<int> items;
  // The return type is spelled out because a deduced one would drop the reference and return a
  // copy.
  std::vector<int>& same = AllocateOrRaise([&]() -> std::vector<int>& { return items; });
  EXPECT_EQ(&same, &items);
}

}  // namespace
}  // namespace vexo::rtl
