// SVG path data read through a path's own operations, one table of data against the calls made.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "path_call_log.h"
#include "vexo/core/base/string_parser.h"
#include "vexo/rtl/unicode.h"
#include "vexo/style/draw/custom_path.h"
#include "vexo/style/draw/matrix.h"

namespace vexo::path_data_test {
namespace {

using testing::ParsedCalls;

struct TPathDataCase {
  const char* Data;
  const char* Calls;
};

const TPathDataCase kPathDataCases[] = {
    // A move continues as lines; commas separate like blanks; a close returns to the figure start.
    {"M10 10 20 20", "M 10 10; L 20 20"},
    {"m10,10 l5,0 z", "M 10 10; L 15 10; Z; F"},
    {"m10,10 l5,0 z l1 1", "M 10 10; L 15 10; Z; F; L 11 11"},
    {"m10,10 l5,0 z m1 1", "M 10 10; L 15 10; Z; F; M 11 11"},
    {"M0 0 Z L 1 1", "M 0 0; Z; F; L 1 1"},
    // Curves: the S control reflects the previous second control; a quadratic is raised to cubic.
    {"M0 0 C 10 0 20 10 20 20 S 30 40 40 40", "M 0 0; C 0 0 10 0 20 10 20 20; C 20 20 20 30 30 40 40 40"},
    {"M0 0 Q 10 0 10 10", "M 0 0; C 0 0 6.6667 0 10 3.3333 10 10"},
    // Arcs: centre (10, 0), start 180, sweep 180; radii too small are scaled until they reach.
    {"M0 0 A 10 10 0 0 1 20 0", "M 0 0; A 0 -10 20 20 180 180 1"},
    {"M0 0 A 10 10 0 0 0 20 0", "M 0 0; A 0 -10 20 20 180 -180 1"},
    {"M0 0 A 1 1 0 0 1 20 0", "M 0 0; A 0 -10 20 20 180 180 1"},
    {"M0 0 A -10 -10 0 0 1 20 0", "M 0 0; A 0 -10 20 20 180 180 1"},
    // Compact flags, as minifiers write them: "011 1" is large 0, sweep 1, then (1, 1).
    {"M0 0 a1 1 0 011 1", "M 0 0; A -1 0 2 2 270 90 1"},
    {"M0 0 a1,1 0 0,1 1,1", "M 0 0; A -1 0 2 2 270 90 1"},
    {"M0 0 A1 1 0 1 0 1 1", "M 0 0; A -1 0 2 2 270 -270 1"},
    // A rotated arc: the arc of the unrotated ellipse, turned about its centre (0, 10).
    {"M0 0 A 10 5 90 0 1 0 20", "M 0 0; A -10 5 20 10 180 180 1; T 0 1 -1 0 10 10"},
    // A zero radius draws a line; an arc to its own start draws nothing.
    {"M0 0 A 0 5 0 0 1 20 0", "M 0 0; L 20 0"},
    {"M0 0 a 5 0 0 0 1 20 0", "M 0 0; L 20 0"},
    {"M5 5 A 10 10 0 0 1 5 5 L 6 6", "M 5 5; L 6 6"},
    // Numbers: exponents, a second "." starts a number, so does a sign.
    {"M1e1 2E-1 L-1.5e+1 .5", "M 10 0.2; L -15 0.5"},
    {"M0.5.5", "M 0.5 0.5"},
    {"M-1-2", "M -1 -2"},
    {"M+1+2", "M 1 2"},
    {"M-.5-.5", "M -0.5 -0.5"},
    {"M1.5e-2 1e40", "M 0.015 1"},
    // Every relative command.
    {"M10 10 h5 v5 H0 V0 l1 1", "M 10 10; L 15 10; L 15 15; L 0 15; L 0 0; L 1 1"},
    {"M10 10 c1 1 2 2 3 3 4 4 5 5 6 6", "M 10 10; C 10 10 11 11 12 12 13 13 17 17 18 18 19 19"},
    {"M10 10 s1 0 2 2 3 0 4 4", "M 10 10; C 10 10 10 10 11 10 12 12 13 14 15 12 16 16"},
    {"M10 10 q1 0 2 2 3 0 4 4",
     "M 10 10; C 10 10 10.6667 10 11.3333 10.6667 12 12 14 12 15.3333 13.3333 16 16"},
    {"M0 0 t10 0 10 10", "M 0 0; C 0 0 0 0 3.3333 0 10 0 16.6667 0 20 3.3333 20 10"},
    {"m1 1 m1 1 1 1", "M 1 1; M 2 2; L 3 3"},
    // Repeated groups of each command.
    {"M0 0 L1 1 2 2", "M 0 0; L 1 1; L 2 2"},
    {"M0 0 H1 2 V3 4", "M 0 0; L 1 0; L 2 0; L 2 3; L 2 4"},
    {"M0 0 C1 1 2 2 3 3 4 4 5 5 6 6", "M 0 0; C 0 0 1 1 2 2 3 3 4 4 5 5 6 6"},
    {"M0 0 S1 1 2 2 3 3 4 4", "M 0 0; C 0 0 0 0 1 1 2 2 3 3 3 3 4 4"},
    {"M0 0 Q1 1 2 2 3 3 4 4", "M 0 0; C 0 0 0.6667 0.6667 1.3333 1.3333 2 2 2.6667 2.6667 3.3333 3.3333 4 4"},
    {"M0 0 A 10 10 0 0 1 20 0 10 10 0 0 1 0 0", "M 0 0; A 0 -10 20 20 180 180 1; A 0 -10 20 20 0 180 1"},
    // Repeated T groups each reflect the control before them.
    {"M0 0 Q 5 5 10 0 T 20 0 30 0",
     "M 0 0; C 0 0 3.3333 3.3333 6.6667 3.3333 10 0; "
     "C 10 0 13.3333 -3.3333 16.6667 -3.3333 20 0 23.3333 3.3333 26.6667 3.3333 30 0"},
    // S and T after a command of another family take the current point as their control.
    {"M0 0 L10 0 S 20 10 20 20", "M 0 0; L 10 0; C 10 0 10 0 20 10 20 20"},
    {"M0 0 L10 0 T 20 0", "M 0 0; L 10 0; C 10 0 10 0 13.3333 0 20 0"},
    {"M0 0 Q 5 5 10 0 S 20 10 20 20",
     "M 0 0; C 0 0 3.3333 3.3333 6.6667 3.3333 10 0; C 10 0 10 0 20 10 20 20"},
    {"M0 0 C 1 1 2 2 3 3 T 5 5", "M 0 0; C 0 0 1 1 2 2 3 3; C 3 3 3 3 3.6667 3.6667 5 5"},
    // Separators other than blanks and commas are skipped between groups.
    {"M10 20;L30 40#50 60", "M 10 20; L 30 40; L 50 60"},
    // An unknown command ends the reading without raising; what came before stays.
    {"X 1 2", ""},
    {"M0 0 L 1 1 X 2 2 L 3 3", "M 0 0; L 1 1"},
    {"M0 0 e 1 1", "M 0 0"},
    // Truncated and malformed groups end the reading; complete curve segments are still added.
    {"M10 10 L 20 Z", "M 10 10"},
    {"M 10", ""},
    {"M0 0 L 1", "M 0 0"},
    {"M0 0 H", "M 0 0"},
    {"M0 0 C 1 1 2 2 3", "M 0 0"},
    {"M0 0 C 1 1 2 2 3 3 4 4", "M 0 0; C 0 0 1 1 2 2 3 3"},
    {"M0 0 Q 1 1 2 2 3 3 X", "M 0 0; C 0 0 0.6667 0.6667 1.3333 1.3333 2 2"},
    {"M0 0 S 1 1", "M 0 0"},
    {"M0 0 T", "M 0 0"},
    {"M0 0 A 1 1 0 2 1 5 5", "M 0 0"},
    {"M0 0 A 1 1 0 0 1 5", "M 0 0"},
    {"M0 0 A 1 1 0 0", "M 0 0"},
    {"M0 0 Z 5 5 L 1 1", "M 0 0; Z; F"},
    {"5 5 L 1 1", ""},
    {"M0 0 L - 1", "M 0 0"},
    {"M0 0 L 1,,2", "M 0 0"},
    {"M0 0 L 1 -", "M 0 0"},
    {"M0 0 L 1 .", "M 0 0"},
    {"", ""},
    {"   , ;", ""},
};

TEST(DrawPathData, TableOfCalls) {
  for (const TPathDataCase& c : kPathDataCases)
    EXPECT_EQ(ParsedCalls(c.Data), c.Calls) << "path data: " << c.Data;
}

// The reader takes plain numbers on a path of its own: each must read as the general number
// reader reads it, on both sides of the plain path's limits.
TEST(DrawPathData, NumbersReadAsTheGeneralReaderReadsThem) {
  const char16_t* const numbers[] = {u"0",
                                     u"-0",
                                     u"7",
                                     u"+7",
                                     u"-.25",
                                     u"1.",
                                     u"0.1",
                                     u"3.1415926535",
                                     u"-4999.99",
                                     u"123456789012345",
                                     u"1234567890123456",
                                     u"0.000000000000001",
                                     u"0.0000000000000001",
                                     u"99999999999999.9",
                                     u"1e3",
                                     u"2.5E-2",
                                     u"9007199254740993"};
  for (const char16_t* number : numbers) {
    THtCustomPath path(false);
    path.Parse(String(u"M") + number + u" 0", &THtCustomMatrix::StaticClass());
    ASSERT_EQ(path.Recs.size(), 1u) << rtl::UTF8Encode(number);
    TStringParser general{String(number)};
    EXPECT_EQ(path.Recs[0].Points[0].X, static_cast<float>(static_cast<double>(general.ReadNumEx())))
        << rtl::UTF8Encode(number);
  }
}

TEST(DrawPathData, QuadraticsBelowThreePointsAddNothing) {
  testing::TCallLogPath Path(false);
  Path.AddQBeziers({});
  Path.AddQBeziers({{0, 0}, {1, 1}});
  EXPECT_EQ(Path.Text(), "");
  // Five points are two segments; a sixth, unpaired point is left out.
  Path.AddQBeziers({{0, 0}, {3, 0}, {3, 3}, {3, 6}, {0, 6}, {9, 9}});
  EXPECT_EQ(Path.Text(), "C 0 0 2 0 3 1 3 3 3 5 2 6 0 6");
}

TEST(DrawPathData, RotatedArcThroughACustomPathKeepsItsRotation) {
  // The ellipse rx 10, ry 5 turned a quarter: from (0, 0) round to (0, 20) through (5, 10).
  THtCustomPath Path(false);
  Path.Parse(u"M0 0 A 10 5 90 0 1 0 20", &THtCustomMatrix::StaticClass());
  ASSERT_EQ(Path.Recs.size(), 3u);
  EXPECT_EQ(Path.Recs[1].Kind, prLineTo);
  EXPECT_NEAR(Path.Recs[1].Points[0].X, 0, 1e-4);
  EXPECT_NEAR(Path.Recs[1].Points[0].Y, 0, 1e-4);
  ASSERT_EQ(Path.Recs[2].Kind, prCurveTo);
  const TPointFArray& Curve = Path.Recs[2].Points;
  ASSERT_EQ(Curve.size(), 7u);
  EXPECT_NEAR(Curve[3].X, 5, 1e-4);  // the middle, on the far side of the turned ellipse
  EXPECT_NEAR(Curve[3].Y, 10, 1e-4);
  EXPECT_NEAR(Curve[6].X, 0, 1e-4);
  EXPECT_NEAR(Curve[6].Y, 20, 1e-4);
}

TEST(DrawPathData, EveryPassConsumesText) {
  // Long runs of what ends the reading or is skipped finish at once.
  std::string Data = "M0 0";
  for (int i = 0; i < 20000; ++i)
    Data += " ;,";
  EXPECT_EQ(ParsedCalls(Data), "M 0 0");
  EXPECT_EQ(ParsedCalls("M0 0 z" + std::string(100000, '1')), "M 0 0; Z; F");
}

// Angles of the ellipse rx 2, ry 1 in radians.
constexpr double kPi = std::numbers::pi;

TEST(DrawPathArcs, XEllipseAndXCircleAtTheQuarters) {
  const THtPathClass& Meta = THtPath::StaticClass();
  for (int quarter = 0; quarter <= 4; ++quarter) {
    const double angle = quarter * kPi / 2;
    EXPECT_NEAR(Meta.XEllipse(angle, 2, 1), angle, 1e-9) << quarter;
    EXPECT_NEAR(THtPathClass::XCircle(angle, 2, 1), angle, 1e-9) << quarter;
  }
  // 90 degrees is 90 degrees (the tangent form answers 270).
  EXPECT_NEAR(Meta.XEllipse(kPi / 2, 3, 1), kPi / 2, 1e-12);
  EXPECT_NEAR(THtPathClass::XCircle(kPi / 2, 3, 1), kPi / 2, 1e-12);
  // Between the quarters the two are inverse: tan(polar) = ry/rx * tan(parametric).
  EXPECT_NEAR(Meta.XEllipse(kPi / 4, 2, 1), std::atan(0.5), 1e-12);
  EXPECT_NEAR(THtPathClass::XCircle(kPi / 4, 2, 1), std::atan(2.0), 1e-12);
  for (double t = -1; t < 8; t += 0.37) {
    const double polar = Meta.XEllipse(t, 2, 1);
    EXPECT_GE(polar, 0);
    EXPECT_LE(polar, 2 * kPi);
    const double back = THtPathClass::XCircle(polar, 2, 1);
    EXPECT_NEAR(std::remainder(back - t, 2 * kPi), 0, 1e-9) << t;
  }
  // One range step: -90 degrees is 270.
  EXPECT_NEAR(Meta.XEllipse(-kPi / 2, 2, 1), 3 * kPi / 2, 1e-12);
}

TEST(DrawPathArcs, ZeroRadiiAndNaN) {
  const THtPathClass& Meta = THtPath::StaticClass();
  // With rx 0 every point of the ellipse lies on the vertical axis.
  EXPECT_NEAR(Meta.XEllipse(0, 0, 1), 0, 1e-12);
  EXPECT_NEAR(Meta.XEllipse(kPi / 4, 0, 1), kPi / 2, 1e-12);
  EXPECT_NEAR(Meta.XEllipse(5 * kPi / 4, 0, 1), 3 * kPi / 2, 1e-12);
  EXPECT_NEAR(THtPathClass::XCircle(kPi / 4, 0, 1), 0, 1e-12);
  EXPECT_NEAR(THtPathClass::XCircle(3 * kPi / 4, 0, 1), kPi, 1e-12);
  EXPECT_TRUE(std::isnan(Meta.XEllipse(std::nan(""), 1, 1)));
  EXPECT_TRUE(std::isnan(THtPathClass::XCircle(1, std::nan(""), 1)));
}

TEST(DrawPathArcs, CalcArcOfTheHalfCircleAndScaledRadii) {
  const THtPathClass& Meta = THtPath::StaticClass();
  THtArcCenter A = Meta.CalcArc(0, 0, 20, 0, 10, 10, 0, false, true);
  EXPECT_NEAR(A.cx, 10, 1e-9);
  EXPECT_NEAR(A.cy, 0, 1e-9);
  EXPECT_NEAR(A.StartAngle, 180, 1e-9);
  EXPECT_NEAR(A.SweepAngle, 180, 1e-9);
  A = Meta.CalcArc(0, 0, 20, 0, 10, 10, 0, false, false);
  EXPECT_NEAR(A.SweepAngle, -180, 1e-9);

  // Radii 1 and 2 are too small for a chord of 20 along x: both grow by sqrt(lambda) = 10.
  A = Meta.CalcArc(0, 0, 20, 0, 1, 2, 0, false, true);
  EXPECT_NEAR(A.rx, 10, 1e-9);
  EXPECT_NEAR(A.ry, 20, 1e-9);
  EXPECT_NEAR(A.cx, 10, 1e-9);
  EXPECT_NEAR(A.cy, 0, 1e-9);
  EXPECT_NEAR(A.StartAngle, 180, 1e-9);
  EXPECT_NEAR(A.SweepAngle, 180, 1e-9);

  // A quarter of the circle r 10 around (10, 10) from (0, 10) to (10, 0), small and large.
  A = Meta.CalcArc(0, 10, 10, 0, 10, 10, 0, false, true);
  EXPECT_NEAR(A.cx, 10, 1e-9);
  EXPECT_NEAR(A.cy, 10, 1e-9);
  EXPECT_NEAR(A.StartAngle, 180, 1e-9);
  EXPECT_NEAR(A.SweepAngle, 90, 1e-9);
  A = Meta.CalcArc(0, 10, 10, 0, 10, 10, 0, true, false);
  EXPECT_NEAR(A.cx, 10, 1e-9);
  EXPECT_NEAR(A.cy, 10, 1e-9);
  EXPECT_NEAR(A.SweepAngle, -270, 1e-9);
  A = Meta.CalcArc(0, 10, 10, 0, 10, 10, 0, true, true);
  EXPECT_NEAR(A.cx, 0, 1e-9);
  EXPECT_NEAR(A.cy, 0, 1e-9);
  EXPECT_NEAR(A.StartAngle, 90, 1e-9);
  EXPECT_NEAR(A.SweepAngle, 270, 1e-9);

  // The same end points: the centre is the start, both angles 0.
  A = Meta.CalcArc(3, 4, 3, 4, 10, 10, 0, false, true);
  EXPECT_EQ(A.cx, 3);
  EXPECT_EQ(A.cy, 4);
  EXPECT_EQ(A.StartAngle, 0);
  EXPECT_EQ(A.SweepAngle, 0);
}

TEST(DrawPathArcs, CalcArcOnAnEllipseGivesPolarAngles) {
  // The ellipse rx 20, ry 10 around (20, 0): from (0, 0) to (40, 0) over the bottom.
  const THtArcCenter A = THtPath::StaticClass().CalcArc(0, 0, 40, 0, 20, 10, 0, false, false);
  EXPECT_NEAR(A.cx, 20, 1e-9);
  EXPECT_NEAR(A.cy, 0, 1e-9);
  EXPECT_NEAR(A.StartAngle, 180, 1e-9);
  EXPECT_NEAR(A.SweepAngle, -180, 1e-9);
  // From (20, 10), the bottom, to (40, 0): parametric 90 to 0 is polar 90 to 0 as well; from the
  // point at parametric 45 the polar angle is atan(0.5).
  const double c = 20 + 20 * std::cos(kPi / 4);
  const double s = 10 * std::sin(kPi / 4);
  const THtArcCenter B = THtPath::StaticClass().CalcArc(c, s, 40, 0, 20, 10, 0, false, false);
  EXPECT_NEAR(B.cx, 20, 1e-6);
  EXPECT_NEAR(B.cy, 0, 1e-6);
  EXPECT_NEAR(B.StartAngle, std::atan(0.5) * 180 / kPi, 1e-6);
  EXPECT_NEAR(B.SweepAngle, -std::atan(0.5) * 180 / kPi, 1e-6);
}

}  // namespace
}  // namespace vexo::path_data_test
