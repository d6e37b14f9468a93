/*
 * Steps the colour, integer, float and image tweens directly, with no thread or clock, and
 * compares what they write and report. Start writes a first value through the pointer or the
 * setter, and each NextStep then moves the tween on by the given milliseconds. NextStep returns
 * false while the delay lasts and, as the colour test shows, once the tween has finished. The
 * later tests cover the comparisons between tweens and the target values they report.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "vexo/style/animation/animated_color.h"
#include "vexo/style/animation/animated_float.h"
#include "vexo/style/animation/animated_image.h"
#include "vexo/style/animation/animated_int.h"

namespace vexo {
namespace {

// Steps a tween until it finishes, recording what it wrote after each step.
template <class Tween, class T>
std::vector<T> StepToTheEnd(Tween& tween, const T& value, int32_t stepTime) {
  std::vector<T> written;
  // The guard ends the loop after 1000 steps, so a tween that never finishes fails the comparison
  // and does not hang the test.
  for (int guard = 0; tween.Active() && guard < 1000; ++guard) {
    tween.NextStep(stepTime);
    written.push_back(value);
  }
  return written;
}

TEST(AnimatedColor, StartsTenMillisecondsAheadAndFinishesWhenShorterThanAStep) {
  uint32_t color = 0;
  TAnimatedColor tween;
  tween.Start(0xFF000000, 0xFFFFFFFF, 100, 0, &color);
  // 255 x 10 / 100 = 25.5 rounds away from zero.
  EXPECT_EQ(color, 0xFF1A1A1Au);
  EXPECT_FLOAT_EQ(tween.Position, 0.1f);

  // Finishing early is judged by the number of whole steps that fit, not by the 10 ms Start has
  // already shown.
  EXPECT_TRUE(tween.NextStep(150));  // 100 div 150 = 0: done at once
  EXPECT_EQ(color, 0xFFFFFFFFu);
  EXPECT_FALSE(tween.Active());
  EXPECT_FALSE(tween.NextStep(15));
}

TEST(AnimatedColor, DelayCountsDownAndItsOvershootCountsAsTimePassed) {
  struct Case {
    int32_t delay;
    std::vector<bool> results;
    std::vector<uint32_t> written;
  };
  // Blue channel from 0 to 0xFF over 100 ms, stepped by 15 ms.
  const Case cases[] = {
      // 20 - 15 - 15 = -10: 10 ms count, then 25.
      {20, {false, true, true}, {0x00, 0x1A, 0x40}},
      // 30 - 15 - 15 = 0 exactly: no time has passed yet.
      {30, {false, true, true}, {0x00, 0x00, 0x26}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.delay);
    uint32_t color = 0xAB;
    TAnimatedColor tween;
    tween.Start(0x00, 0xFF, 100, test.delay, &color);
    // With a delay, Start writes the plain start colour over 0xAB; the 10 ms lead is not applied.
    EXPECT_EQ(color, 0u);
    for (size_t i = 0; i < test.results.size(); ++i) {
      EXPECT_EQ(tween.NextStep(15), test.results[i]) << i;
      EXPECT_EQ(color, test.written[i]) << i;
    }
  }
}

TEST(AnimatedColor, ChannelsMoveApartRoundingHalvesAwayFromZero) {
  uint32_t color = 0;
  TAnimatedColor tween;
  // The delay of 1000 is still pending, yet StepValue writes at once: it sets the place directly,
  // 50 of 100.
  tween.Start(0x00FF0000, 0x01007F80, 100, 1000, &color);
  tween.StepValue(50);
  // 0 -> 1: 0.5 -> 1; 0xFF -> 0: 127.5 -> 128 down; 0 -> 0x7F: 63.5 -> 64; 0 -> 0x80: 64.
  EXPECT_EQ(color, 0x017F4040u);
  EXPECT_FLOAT_EQ(tween.Position, 0.5f);
}

TEST(AnimatedColor, WritesThroughTheSetterAndToleratesNoTarget) {
  struct Sink {
    void Write(uint32_t c) { written.push_back(c); }
    std::vector<uint32_t> written;
  } sink;
  TAnimatedColor withSetter;
  withSetter.Setter = rtl::Bind<&Sink::Write>(&sink);
  withSetter.Start(0, 0x64, 20, 0, nullptr);
  withSetter.NextStep(15);
  // Start writes twice, first the start colour and then the one 10 ms ahead: 100 x 10 / 20 = 50 =
  // 0x32. The step of 15 ms gives 100 x 15 / 20 = 75 = 0x4B, so the lead is not added to it.
  EXPECT_EQ(sink.written, (std::vector<uint32_t>{0x00, 0x32, 0x4B}));

  TAnimatedColor withoutTarget;
  withoutTarget.Start(0, 0x64, 100, 0, nullptr);
  // Six steps reach 90 ms and the seventh passes 100. With neither pointer nor setter the steps
  // still count, though nothing is written.
  EXPECT_EQ(StepToTheEnd(withoutTarget, 0, 15).size(), 7u);
}

TEST(AnimatedColor, AStepTimeOfZeroCountsAsOne) {
  uint32_t color = 0;
  TAnimatedColor tween;
  tween.Start(0, 0x64, 100, 0, &color);
  EXPECT_TRUE(tween.NextStep(0));
  EXPECT_EQ(color, 0x01u);  // 1 ms of 100: the 10 ms of Start are not counted
}

TEST(AnimatedInt, StepsByOneNthAndTheLastStepWritesTheEnd) {
  struct Case {
    int32_t allTime;
    int32_t stepTime;
    std::vector<int32_t> written;
  };
  // n is the whole number of steps that fit into allTime. In the first row each step adds 100 / 10
  // = 10 until the ninth, which goes from 80 straight to the end.
  const Case cases[] = {
      {150, 15, {10, 20, 30, 40, 50, 60, 70, 80, 100}},  // n = 10
      {20, 15, {100}},                                   // n = 1
      {10, 15, {100}},                                   // n = 0
      {3, 0, {0, 33, 100}},                              // step time 0 counts as 1: n = 3
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(testing::Message() << test.allTime << "/" << test.stepTime);
    int32_t value = -1;
    TAnimatedInt tween;
    tween.Start(0, 100, test.allTime, 0, &value);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(StepToTheEnd(tween, value, test.stepTime), test.written);
  }
}

TEST(AnimatedInt, TheWholeRangeMovesWithoutOverflow) {
  int32_t value = 0;
  TAnimatedInt tween;
  // The distance is 2^32 - 1, too large for an int32_t, so it must be computed in a wider type. A
  // wrapped value would break the sorted order checked below.
  tween.Start(INT32_MIN, INT32_MAX, 150, 0, &value);
  const std::vector<int32_t> written = StepToTheEnd(tween, value, 15);
  ASSERT_EQ(written.size(), 9u);
  EXPECT_EQ(written[0], INT32_MIN + 429496730);  // (2^32 - 1) / 10, rounded
  EXPECT_TRUE(std::is_sorted(written.begin(), written.end()));
  EXPECT_EQ(written.back(), INT32_MAX);
}

TEST(AnimatedInt, WaitsForItsDelay) {
  int32_t value = 0;
  TAnimatedInt tween;
  tween.Start(0, 100, 150, 20, &value);
  EXPECT_FALSE(tween.NextStep(15));
  EXPECT_TRUE(tween.NextStep(15));
  // The delay is overshot by 10 ms, but that does not show: the first moving step adds a plain
  // tenth of the distance.
  EXPECT_EQ(value, 10);
}

TEST(AnimatedFloat, ANegligibleChangeFinishesAtStart) {
  float value = 0;
  TAnimatedFloat tween;
  // The two values are neighbouring floats or nearly so, yet not equal. Start must therefore write
  // the end value itself and not leave the start in place.
  tween.Start(10, 10.000001f, 300, 0, &value);
  EXPECT_EQ(value, 10.000001f);
  EXPECT_EQ(tween.Position, 1.0f);
  EXPECT_FALSE(tween.Active());
}

TEST(AnimatedFloat, FollowsItsCurveAfterTheDelayAndSnapsTheLastHundredth) {
  struct Case {
    TCSSTiming timing;
    int32_t allTime;
    int32_t delay;
    std::vector<int32_t> steps;
    std::vector<float> written;
  };
  // Linear values are the time passed as a share of allTime, so 25 of 100 ms gives 25. The ease-in
  // row gets 25 at half time, the same halfway value that CalcEase returns for tmEaseIn.
  const Case cases[] = {
      {tmLinear, 100, 0, {25, 50, 24, 1}, {25, 75, 99, 100}},  // 99 is 1 % away: kept
      {tmLinear, 200, 0, {50, 149}, {25, 100}},                // 99.5 snaps to the end
      {tmEaseIn, 100, 0, {50, 50}, {25, 100}},
      {tmLinear, 100, 30, {15, 20, 20}, {0, 5, 25}},  // 30 - 15 - 20: 5 ms overshoot
      {tmLinear, 100, 30, {15, 15, 25}, {0, 0, 25}},  // exactly 0: no time yet
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(testing::Message() << test.timing << " delay " << test.delay);
    float value = -1;
    TAnimatedFloat tween;
    tween.Timing = test.timing;
    tween.Start(0, 100, test.allTime, test.delay, &value);
    // Unlike the colour tween, this one has no 10 ms lead: even without a delay Start writes the
    // exact start.
    EXPECT_EQ(value, 0.0f);
    EXPECT_EQ(tween.StartDelay, test.delay);
    std::vector<float> written;
    for (int32_t step : test.steps) {
      tween.NextStep(step);
      written.push_back(value);
    }
    EXPECT_EQ(written, test.written);
  }
}

TEST(AnimatedFloat, DescribesItself) {
  TAnimatedFloat tween;
  tween.Start(10, 20, 300, 0, nullptr);
  EXPECT_EQ(tween.AsString(), u"from 10.00 to 20.00, time 300");
  EXPECT_EQ(TAnimatedColor().AsString(), u"");
}

// A target with pairs of routines that share a signature, so that two bindings can differ in the
// routine alone or in the object alone.
class Gauge {
 public:
  void SetLevel(float level) { fLevel = level; }
  void SetOther(float level) { fLevel = level; }
  void SetColor(uint32_t color) { fColor = color; }
  bool NextFrame(int32_t) { return true; }
  bool OtherFrame(int32_t) { return false; }
  float fLevel = 0;
  uint32_t fColor = 0;
};

TEST(AnimationComparisons, SettersCompareByRoutineAndValuesByAddress) {
  Gauge a;
  Gauge b;
  float x = 0;
  float y = 0;
  auto floatWith = [](float* value, TFloatSetter setter, float end, int32_t delay) {
    TAnimatedFloat tween;
    // The setter goes in before Start, which already writes the first value through it.
    tween.Setter = setter;
    tween.Start(0, end, 100, delay, value);
    return tween;
  };
  const TAnimatedFloat aLevel = floatWith(nullptr, rtl::Bind<&Gauge::SetLevel>(&a), 50, 0);
  // Differs from aLevel in the object and by 0.005 in the end value; Same must overlook both.
  const TAnimatedFloat bLevel = floatWith(nullptr, rtl::Bind<&Gauge::SetLevel>(&b), 50.005f, 0);
  const TAnimatedFloat aOther = floatWith(nullptr, rtl::Bind<&Gauge::SetOther>(&a), 50, 0);
  const TAnimatedFloat bLevelLater = floatWith(nullptr, rtl::Bind<&Gauge::SetLevel>(&b), 50, 10);
  const TAnimatedFloat onX = floatWith(&x, {}, 50, 0);
  const TAnimatedFloat onY = floatWith(&y, {}, 50, 0);
  const TAnimatedFloat onXElsewhere = floatWith(&x, {}, 60, 0);

  EXPECT_TRUE(aLevel.SameProperty(bLevel));
  EXPECT_TRUE(aLevel.Same(bLevel));
  EXPECT_FALSE(aLevel.Same(bLevelLater));  // another delay
  EXPECT_FALSE(aLevel.SameProperty(aOther));
  EXPECT_TRUE(onX.SameProperty(onXElsewhere));
  EXPECT_FALSE(onX.Same(onXElsewhere));
  EXPECT_FALSE(onX.SameProperty(onY));
  EXPECT_TRUE(onX.IsProperty(&x));
  EXPECT_FALSE(onX.IsProperty(&y));
  // aLevel has no value pointer, but null must not match null, or every tween with a setter would
  // count as the same property.
  EXPECT_FALSE(aLevel.IsProperty(nullptr));

  TAnimatedColor aColor;
  aColor.Setter = rtl::Bind<&Gauge::SetColor>(&a);
  aColor.Start(0, 0xFF, 100, 0, nullptr);
  TAnimatedColor bColor;
  bColor.Setter = rtl::Bind<&Gauge::SetColor>(&b);
  bColor.Start(0, 0xFF, 100, 0, nullptr);
  EXPECT_TRUE(aColor.Same(bColor));
  EXPECT_FALSE(aColor.SameProperty(aLevel));  // another class
  EXPECT_FALSE(aLevel.SameProperty(aColor));

  int32_t i = 0;
  int32_t j = 0;
  TAnimatedInt onI;
  onI.Start(0, 7, 100, 0, &i);
  TAnimatedInt onJ;
  onJ.Start(3, 7, 100, 0, &j);
  // For integers Same does not include SameProperty: start and address both differ here, and the
  // equal end of 7 decides.
  EXPECT_TRUE(onI.Same(onJ));  // the end value alone
  EXPECT_FALSE(onI.SameProperty(onJ));

  TAnimatedImage aFrames;
  aFrames.NextFrameProc = rtl::Bind<&Gauge::NextFrame>(&a);
  TAnimatedImage bFrames;
  bFrames.NextFrameProc = rtl::Bind<&Gauge::NextFrame>(&b);
  TAnimatedImage otherFrames;
  otherFrames.NextFrameProc = rtl::Bind<&Gauge::OtherFrame>(&a);
  EXPECT_TRUE(aFrames.Same(bFrames));
  EXPECT_FALSE(aFrames.SameProperty(otherFrames));
  EXPECT_FALSE(aFrames.IsProperty(&x));
}

TEST(AnimationComparisons, ClassesAreTheirOwn) {
  const TAnimatedFloat tween;
  EXPECT_EQ(tween.ClassName(), u"TAnimatedFloat");
  EXPECT_TRUE(tween.InheritsFrom(&TAnimatedProperty::StaticClass()));
  EXPECT_NE(tween.ClassType(), TAnimatedInt().ClassType());
}

TEST(AnimatedImage, StepsThroughItsFrameProcedure) {
  Gauge gauge;
  TAnimatedImage image;
  // An image tween is active even before it has a frame procedure; NextStep then just returns
  // false.
  EXPECT_TRUE(image.Active());
  EXPECT_FALSE(image.NextStep(15));
  image.NextFrameProc = rtl::Bind<&Gauge::NextFrame>(&gauge);
  EXPECT_TRUE(image.NextStep(15));
  EXPECT_TRUE(image.TargetValue().IsEmpty());
}

TEST(AnimationTargetValue, EachTweenAnswersItsOwnType) {
  TAnimatedColor color;
  color.Start(0, 0xFF102030, 100, 0, nullptr);
  TAnimatedInt integer;
  integer.Start(0, -5, 100, 0, nullptr);
  TAnimatedFloat real;
  real.Start(0, 2.5f, 100, 0, nullptr);
  EXPECT_EQ(color.TargetValue().VarType(), rtl::varLongWord);
  // The colour has its top bit set, so it must come back as the positive 4279246896; a signed
  // 32-bit value would be negative.
  EXPECT_EQ(color.TargetValue().AsInt64(), 0xFF102030);
  EXPECT_EQ(integer.TargetValue().VarType(), rtl::varInteger);
  EXPECT_EQ(integer.TargetValue().AsInteger(), -5);
  EXPECT_EQ(real.TargetValue().VarType(), rtl::varSingle);
  EXPECT_EQ(real.TargetValue().AsDouble(), 2.5);
}

}  // namespace
}  // namespace vexo
