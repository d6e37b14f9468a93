/*
 * Checks CalcEase, which takes a start, an end, a progress in percent and a timing. The first two
 * tests pin the halfway values, the exact ends and the steady course between them. The last one
 * measures the distance to the CSS curves: LargestDeviation samples CalcEase and CubicBezier at
 * the same 1001 places and returns the widest gap.
 */
#include "vexo/style/animation/easing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace vexo {
namespace {

constexpr TCSSTiming kTimings[] = {tmEase, tmEaseIn, tmEaseOut, tmEaseInOut, tmLinear};

TEST(CalcEase, HalfwayValues) {
  struct Case {
    TCSSTiming timing;
    float expected;
  };
  for (const Case& test : {Case{tmEaseIn, 25}, Case{tmEaseOut, 75}, Case{tmEase, 50}, Case{tmEaseInOut, 50},
                           Case{tmLinear, 50}}) {
    EXPECT_EQ(CalcEase(0, 100, 50, test.timing), test.expected) << test.timing;
  }
}

TEST(CalcEase, EndsAreExactAndTheCurveRisesBetweenThem) {
  constexpr float kMax = std::numeric_limits<float>::max();
  struct Range {
    float start;
    float end;
  };
  // Besides plain rising and falling ranges, {-kMax, kMax} has a difference that overflows a
  // float, and the last range ends at a tiny value that is easily lost beside kMax.
  const Range ranges[] = {{0, 100}, {100, 0}, {-3.5f, 7.25f}, {0.1f, 0.3f}, {-kMax, kMax}, {kMax, 1e-30f}};
  for (TCSSTiming timing : kTimings) {
    for (const Range& range : ranges) {
      SCOPED_TRACE(testing::Message() << timing << ": " << range.start << " -> " << range.end);
      EXPECT_EQ(CalcEase(range.start, range.end, 0, timing), range.start);
      EXPECT_EQ(CalcEase(range.start, range.end, 100, timing), range.end);
      // Turns the differences of a falling range round, so the same two comparisons serve both
      // directions.
      const float direction = range.end > range.start ? 1 : -1;
      float previous = range.start;
      for (int tenth = 1; tenth <= 1000; ++tenth) {
        const float value = CalcEase(range.start, range.end, tenth / 10.0f, timing);
        ASSERT_TRUE(std::isfinite(value)) << tenth;
        ASSERT_GE((value - previous) * direction, 0) << tenth;
        ASSERT_LE((value - range.end) * direction, 0) << tenth;
        previous = value;
      }
    }
  }
}

// CSS's cubic-bezier(x1, y1, x2, y2) at progress x, solving x(t) = x by bisection.
double CubicBezier(double x1, double y1, double x2, double y2, double x) {
  // The curve's fixed end points are 0 and 1, so the term of the first vanishes and that of the
  // last is t * t * t.
  auto coordinate = [](double p1, double p2, double t) {
    const double u = 1 - t;
    return 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t;
  };
  double low = 0;
  double high = 1;
  for (int i = 0; i < 60; ++i) {
    const double mid = (low + high) / 2;
    (coordinate(x1, x2, mid) < x ? low : high) = mid;
  }
  return coordinate(y1, y2, (low + high) / 2);
}

struct CssCurve {
  double x1, y1, x2, y2;
};
constexpr CssCurve kCssEase{0.25, 0.1, 0.25, 1};
constexpr CssCurve kCssEaseIn{0.42, 0, 1, 1};
constexpr CssCurve kCssEaseOut{0, 0, 0.58, 1};
constexpr CssCurve kCssEaseInOut{0.42, 0, 0.58, 1};

double LargestDeviation(TCSSTiming timing, const CssCurve& css) {
  double largest = 0;
  for (int tenth = 0; tenth <= 1000; ++tenth) {
    const double ours = CalcEase(0, 1, tenth / 10.0f, timing);
    // The scales differ: tenth = 250 is 25 percent for CalcEase and 0.25 for CubicBezier.
    const double theirs = CubicBezier(css.x1, css.y1, css.x2, css.y2, tenth / 1000.0);
    largest = std::max(largest, std::fabs(ours - theirs));
  }
  return largest;
}

// The curves are our own, not CSS's; these bounds keep them from drifting further, and would catch
// two curves swapped (ease-in against CSS ease-out is 0.44 away).
TEST(CalcEase, StaysNearTheCssCurves) {
  struct Case {
    TCSSTiming timing;
    CssCurve css;
    double bound;
  };
  // tmEase is held to two curves: it lies within 0.012 of CSS ease-in-out but up to 0.37 from CSS
  // ease.
  const Case cases[] = {
      {tmEase, kCssEase, 0.37},       {tmEase, kCssEaseInOut, 0.012},      {tmEaseIn, kCssEaseIn, 0.07},
      {tmEaseOut, kCssEaseOut, 0.07}, {tmEaseInOut, kCssEaseInOut, 0.085},
  };
  for (const Case& test : cases) {
    const double deviation = LargestDeviation(test.timing, test.css);
    EXPECT_LE(deviation, test.bound) << test.timing;
    // The bound is part of the key because tmEase comes twice, and a repeated key would replace
    // the first value.
    RecordProperty("deviation_" + std::to_string(test.timing) + "_" + std::to_string(test.bound),
                   std::to_string(deviation));
  }
  EXPECT_GT(LargestDeviation(tmEaseIn, kCssEaseOut), 0.4);
}

}  // namespace
}  // namespace vexo
