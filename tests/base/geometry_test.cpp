/*
 * Tests the helpers for integer and float rectangles: size, moving, inflating, intersecting, point
 * tests and rounding. A rectangle is given as left, top, right and bottom, and the moving helpers
 * change it in place.
 */
#include "vexo/core/base/geometry.h"

#include <gtest/gtest.h>

namespace vexo {
namespace {

using rtl::TPoint;
using rtl::TPointF;
using rtl::TRect;
using rtl::TRectF;

TEST(Geometry, MovingAndResizing) {
  TRect r{10, 20, 40, 60};
  EXPECT_EQ(RW(r), 30);
  EXPECT_EQ(RH(r), 40);
  // The size stays: the right edge becomes -5 + 30 = 25 and the bottom 7 + 40 = 47.
  RSetLocation(r, -5, 7);
  EXPECT_EQ(r, (TRect{-5, 7, 25, 47}));
  ROffset(r, 5, -7);
  EXPECT_EQ(r, (TRect{0, 0, 30, 40}));
  // Both opposite edges move outward, so the width grows by 4 and the height by 6.
  RInflate(r, 2, 3);
  EXPECT_EQ(r, (TRect{-2, -3, 32, 43}));

  TRectF f{1.5f, 2.5f, 4.0f, 8.0f};
  EXPECT_FLOAT_EQ(RW(f), 2.5f);
  EXPECT_FLOAT_EQ(RH(f), 5.5f);
  RSetLocation(f, 0.25f, 0.5f);
  EXPECT_EQ(f, (TRectF{0.25f, 0.5f, 2.75f, 6.0f}));
  ROffset(f, 1.0f, -0.5f);
  EXPECT_EQ(f, (TRectF{1.25f, 0.0f, 3.75f, 5.5f}));
}

TEST(Geometry, IntersectionIsNotNormalised) {
  EXPECT_EQ(RIntersect({0, 0, 10, 10}, {5, -5, 20, 8}), (TRect{5, 0, 10, 8}));
  // The left edge is max(0, 20) = 20 and the right min(10, 30) = 10. A caller has to test for left
  // beyond right to see that nothing overlaps.
  EXPECT_EQ(RIntersect({0, 0, 10, 10}, {20, 5, 30, 8}), (TRect{20, 5, 10, 8}));
  EXPECT_TRUE(RSame({1, 2, 3, 4}, {1, 2, 3, 4}));
  EXPECT_FALSE(RSame({1, 2, 3, 4}, {1, 2, 3, 5}));
}

TEST(Geometry, ContainsIsHalfOpen) {
  const TRect r{0, 0, 10, 10};
  const TRectF f{0, 0, 10, 10};
  struct Case {
    TPoint p;
    bool inside;
  };
  // Left and top edges belong to the rectangle, right and bottom do not, so rectangles side by
  // side share no point.
  const Case cases[] = {
      {{0, 0}, true}, {{9, 9}, true}, {{10, 5}, false}, {{5, 10}, false}, {{-1, 5}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RContains(r, c.p), c.inside) << c.p.X << "," << c.p.Y;
    EXPECT_EQ(RContains(f, c.p), c.inside) << c.p.X << "," << c.p.Y;
  }
  EXPECT_TRUE(RContains(f, TPointF{9.99f, 0.0f}));
  EXPECT_FALSE(RContains(f, TPointF{10.0f, 0.0f}));
  EXPECT_FALSE(RContains(TRect{10, 0, 0, 10}, TPoint{5, 5}));  // an inverted rectangle holds nothing
}

TEST(Geometry, FloatToIntegerRoundsHalvesToEven) {
  // Adding 0.5 and truncating would turn 0.5 into 1 and 2.5 into 3 instead of 0 and 2.
  EXPECT_EQ(R2R({0.5f, 1.5f, 2.5f, -0.5f}), (TRect{0, 2, 2, 0}));
  EXPECT_EQ(R2R({-1.5f, 2.49f, 2.51f, 7.0f}), (TRect{-2, 2, 3, 7}));
  EXPECT_EQ(P2P({2.5f, -2.5f}), (TPoint{2, -2}));
  EXPECT_EQ(R2F({1, -2, 3, 4}), (TRectF{1, -2, 3, 4}));
}

}  // namespace
}  // namespace vexo
