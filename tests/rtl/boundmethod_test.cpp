/*
 * Checks bound methods, which pair a member function fixed at compile time with an object given at
 * run time. Comparison looks at the routine alone or at both parts, and a call lands on the bound
 * object.
 */
#include "vexo/rtl/boundmethod.h"

#include <gtest/gtest.h>

namespace vexo::rtl {
namespace {

class Gauge {
 public:
  void SetLevel(float level) { fLevel = level; }
  // Same body as SetLevel: still a routine of its own.
  void SetOther(float level) { fLevel = level; }
  bool Exceeds(int32_t limit) const { return fLevel > static_cast<float>(limit); }
  float fLevel = 0;
};

TEST(RtlBoundMethod, ComparesByRoutineOrByRoutineAndObject) {
  Gauge a;
  Gauge b;
  const auto aLevel = Bind<&Gauge::SetLevel>(&a);
  const auto bLevel = Bind<&Gauge::SetLevel>(&b);
  const auto aOther = Bind<&Gauge::SetOther>(&a);

  EXPECT_TRUE(aLevel.SameRoutine(bLevel));
  EXPECT_FALSE(aLevel == bLevel);
  EXPECT_TRUE(aLevel == Bind<&Gauge::SetLevel>(&a));
  EXPECT_FALSE(aLevel.SameRoutine(aOther));
  EXPECT_EQ(aLevel.Data(), &a);

  TBoundMethod<void(float)> unassigned;
  EXPECT_FALSE(unassigned);
  // An unassigned value matches no bound routine, yet equals another unassigned one.
  EXPECT_FALSE(unassigned.SameRoutine(aLevel));
  EXPECT_TRUE(unassigned == TBoundMethod<void(float)>());
}

TEST(RtlBoundMethod, CallsTheMethodOnItsObject) {
  Gauge a;
  Gauge b;
  Bind<&Gauge::SetLevel> (&b)(2.5f);
  EXPECT_EQ(a.fLevel, 0.0f);
  EXPECT_EQ(b.fLevel, 2.5f);
  // A const method can be bound through a pointer to const; the level of 2.5 set above exceeds 2
  // but not 3.
  const Gauge& constB = b;
  const TBoundMethod<bool(int32_t)> exceeds = Bind<&Gauge::Exceeds>(&constB);
  EXPECT_TRUE(exceeds(2));
  EXPECT_FALSE(exceeds(3));
}

}  // namespace
}  // namespace vexo::rtl
