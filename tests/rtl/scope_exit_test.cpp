/*
 * Checks that TScopeExit runs its action on normal and exceptional exit, and which exception wins.
 */
#include "vexo/rtl/scope_exit.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace vexo::rtl {
namespace {

TEST(ScopeExit, RunsHoweverTheScopeEnds) {
  int runs = 0;
  {
    const TScopeExit count([&] { ++runs; });
  }
  EXPECT_EQ(runs, 1);
  EXPECT_THROW(
      {
        const TScopeExit count([&] { ++runs; });
        throw std::runtime_error("drawing failed");
      },
      std::runtime_error);
  EXPECT_EQ(runs, 2);
}

TEST(ScopeExit, TheFirstFailureReachesTheCaller) {
  // Alone, the action's exception leaves the destructor. During unwinding it must be swallowed,
  // since a second escaping exception would end the program.
  const auto failingUndo = [] { throw std::logic_error("undo failed"); };
  EXPECT_THROW({ const TScopeExit undo(failingUndo); }, std::logic_error);
  EXPECT_THROW(
      {
        const TScopeExit undo(failingUndo);
        throw std::runtime_error("drawing failed");
      },
      std::runtime_error);
}

}  // namespace
}  // namespace vexo::rtl
