/*
 * Checks path building and hit testing by geometry, without drawing anything. CubicAt evaluates
 * the curves an arc was turned into and RadialError measures them against the exact ellipse, while
 * the two angle helpers compare end points without regard to whole turns. Other tests read the
 * point and type arrays a path has built up, where the order of the Add, Start and Close calls
 * decides what joins what. Star and Ring build overlapping outlines that the region test then
 * queries under both fill modes.
 */
#include "vexo/gdiplus/graphics_path.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "vexo/gdiplus/region.h"

namespace vexo::gdip {
namespace {

// Needs four readable points at c: start, two controls, end. The weights sum to 1 and are 1/8,
// 3/8, 3/8, 1/8 at t = 0.5; t = 0 and t = 1 give the end points.
rtl::TPointF CubicAt(const rtl::TPointF* c, double t) {
  const double u = 1 - t;
  const double a = u * u * u, b = 3 * u * u * t, d = 3 * u * t * t, e = t * t * t;
  return {static_cast<float>(a * c[0].X + b * c[1].X + d * c[2].X + e * c[3].X),
          static_cast<float>(a * c[0].Y + b * c[1].Y + d * c[2].Y + e * c[3].Y)};
}

// Distance of p from the ellipse with centre c and radii rx, ry, along the ray from the centre.
double RadialError(rtl::TPointF p, double cx, double cy, double rx, double ry) {
  const double dx = p.X - cx, dy = p.Y - cy;
  const double r = std::hypot(dx, dy);
  // dx / r and dy / r are the cosine and sine of the ray. With radii 20 and 15, a ray along x
  // gives 300 / 15 = 20. A point exactly at the centre has no ray and would divide by zero.
  const double onEllipse = rx * ry / std::hypot(ry * dx / r, rx * dy / r);
  return std::abs(r - onEllipse);
}

// The result lies between -180 and 180, and with y growing downwards a positive angle turns
// clockwise on screen.
double RayAngleDegrees(rtl::TPointF p, double cx, double cy) {
  return std::atan2(p.Y - cy, p.X - cx) * 180 / std::numbers::pi;
}

// Reduces the difference to between -180 and 180, so a start of 450 matches a measured 90: 90 -
// 450 = -360 becomes 0.
double AngleDifference(double a, double b) {
  return std::remainder(a - b, 360.0);
}

// Angles are those of the ray from the centre, not the ellipse's parameter: a start of 45 must lie
// on the 45 degree ray even though the radii differ.
TEST(GraphicsPath, ArcsFollowTheEllipseForAnyStartAndSweep) {
  const double cx = 30, cy = 25, rx = 20, ry = 15;
  for (int start = -450; start <= 450; start += 45) {
    for (int sweep = -450; sweep <= 450; sweep += 30) {
      if (sweep == 0) continue;
      SCOPED_TRACE(::testing::Message() << "start " << start << " sweep " << sweep);
      TGraphicsPath path;
      path.AddArc(10, 10, 40, 30, start, sweep);
      const auto& pts = path.Points();
      // One start point plus three points for each cubic, so neighbouring curves share an end
      // point and curve s begins at index 3 * s.
      ASSERT_EQ((pts.size() - 1) % 3, 0u);
      const size_t segments = (pts.size() - 1) / 3;
      const int drawn = std::clamp(sweep, -360, 360);  // more than a turn draws the ellipse once
      EXPECT_LE(segments, 4u);
      EXPECT_NEAR(AngleDifference(RayAngleDegrees(pts.front(), cx, cy), start), 0, 0.01);
      EXPECT_NEAR(AngleDifference(RayAngleDegrees(pts.back(), cx, cy), start + drawn), 0, 0.01);
      double worst = 0;
      for (size_t s = 0; s < segments; ++s) {
        // Seventeen samples, both ends included, because a cubic only approximates an ellipse and
        // may stray between its end points.
        for (int i = 0; i <= 16; ++i)
          worst = std::max(worst, RadialError(CubicAt(&pts[3 * s], i / 16.0), cx, cy, rx, ry));
      }
      EXPECT_LT(worst, 0.01);
    }
  }
}

TEST(GraphicsPath, LinesAndArcsJoinTheOpenFigure) {
  TGraphicsPath path;
  path.AddLine(0, 0, 10, 0);
  path.AddLine(10, 0, 10, 10);           // starts where the figure ends: no extra point
  path.AddArc(20, 20, 10, 10, 180, 90);  // joined by a line to (20, 25)
  // Closing sets a flag on the arc's last point and adds no point, which is why the expected list
  // has a single entry carrying both bits.
  path.CloseFigure();
  path.AddLine(50, 50, 60, 50);  // a new figure after the close
  // Without this call the next line would be joined to (60, 50), as the figure there is still
  // open.
  path.StartFigure();
  path.AddLine(70, 70, 80, 70);

  const std::vector<uint8_t> expected = {PathPointStart,
                                         PathPointLine,
                                         PathPointLine,
                                         PathPointLine,
                                         PathPointBezier,
                                         PathPointBezier,
                                         PathPointBezier | PathPointClose,
                                         PathPointStart,
                                         PathPointLine,
                                         PathPointStart,
                                         PathPointLine};
  EXPECT_EQ(path.Types(), expected);
  // The arc's circle has centre (25, 25) and radius 5, so 180 degrees is (20, 25) and the end at
  // 270 degrees is (25, 20).
  EXPECT_EQ(path.Points()[3], (rtl::TPointF{20, 25}));
  EXPECT_EQ(path.Points()[6], (rtl::TPointF{25, 20}));
}

TEST(GraphicsPath, ClosedShapesAndConnectedPaths) {
  TGraphicsPath path;
  path.AddRectangle({1, 2, 11, 22});
  // The first corner is not repeated at the end; the close flag supplies the fourth side.
  EXPECT_EQ(path.Points(), (std::vector<rtl::TPointF>{{1, 2}, {11, 2}, {11, 22}, {1, 22}}));
  EXPECT_EQ(path.Types().back(), PathPointLine | PathPointClose);

  TGraphicsPath open;
  open.AddLine(0, 0, 5, 0);
  TGraphicsPath tail;
  tail.AddLine(5, 5, 9, 9);
  // Connecting turns the tail's start into a line point, so the two figures become one of four
  // points. Appending it unconnected, further down, keeps the start type.
  open.AddPath(tail, true);
  EXPECT_EQ(open.Types(),
            (std::vector<uint8_t>{PathPointStart, PathPointLine, PathPointLine, PathPointLine}));
  open.AddPath(tail, false);
  EXPECT_EQ(open.Types()[4], PathPointStart);

  TGraphicsPath onlyStart;
  onlyStart.StartFigure();
  // Closing with no points must not try to flag a last point.
  onlyStart.CloseFigure();
  EXPECT_EQ(onlyStart.PointCount(), 0u);
}

TEST(GraphicsPath, BoundsFollowTheOutlineNotTheControlPoints) {
  TGraphicsPath circle;
  circle.AddEllipse(10, 20, 40, 40);
  const rtl::TRectF b = circle.GetBounds();
  EXPECT_NEAR(b.Left, 10, 1e-3);
  EXPECT_NEAR(b.Top, 20, 1e-3);
  EXPECT_NEAR(b.Right, 50, 1e-3);
  EXPECT_NEAR(b.Bottom, 60, 1e-3);

  // A quarter arc from 45 degrees: its control points reach beyond its extreme points.
  TGraphicsPath arc;
  arc.AddArc(0, 0, 100, 100, 45, 90);
  const rtl::TRectF a = arc.GetBounds();
  EXPECT_NEAR(a.Bottom, 100, 0.02);
  // The arc runs from 45 to 135 degrees, so its highest points are its two ends at y = 85.36, and
  // its lowest is y = 100 at 90 degrees.
  EXPECT_NEAR(a.Top, 50 + 50 * std::sin(std::numbers::pi / 4), 0.02);

  TMatrix scale;
  scale.Scale(2, 3, TMatrixOrder::Append);
  // The bounds are those of the transformed outline: left 10 * 2 = 20 and bottom 60 * 3 = 180.
  const rtl::TRectF scaled = circle.GetBounds(&scale);
  EXPECT_NEAR(scaled.Left, 20, 1e-3);
  EXPECT_NEAR(scaled.Bottom, 180, 1e-3);
}

TEST(GraphicsPath, TransformAndCloneAreIndependent) {
  TGraphicsPath path;
  path.AddLine(1, 1, 2, 2);
  TGraphicsPath copy = path.Clone();
  TMatrix m;
  m.Translate(10, 0, TMatrixOrder::Append);
  path.Transform(m);
  EXPECT_EQ(path.Points()[0], (rtl::TPointF{11, 1}));
  EXPECT_EQ(copy.Points()[0], (rtl::TPointF{1, 1}));
}

// A five-point star drawn in one stroke overlaps itself: its centre has winding number 2.
TGraphicsPath Star(TFillMode mode) {
  TGraphicsPath star(mode);
  std::vector<rtl::TPointF> corners;
  for (int i = 0; i < 5; ++i) {
    // Steps of 144 degrees visit every second corner of a pentagon, starting at the top, (50, 10).
    // That crossing order is what makes the middle overlap.
    const double a = (-90 + 144 * i) * std::numbers::pi / 180;
    corners.push_back({static_cast<float>(50 + 40 * std::cos(a)), static_cast<float>(50 + 40 * std::sin(a))});
  }
  // Each line starts at exactly the stored corner where the last one ended, so the five lines form
  // one figure.
  for (int i = 0; i < 5; ++i)
    star.AddLine(corners[i].X, corners[i].Y, corners[(i + 1) % 5].X, corners[(i + 1) % 5].Y);
  star.CloseFigure();
  return star;
}

// Two circles of the same direction: the hole is filled only by the winding rule.
TGraphicsPath Ring(TFillMode mode) {
  TGraphicsPath ring(mode);
  ring.AddEllipse(0, 0, 100, 100);
  ring.AddEllipse(30, 30, 40, 40);
  return ring;
}

TEST(Region, HitTestsFollowTheFillMode) {
  struct TCase {
    const char* Name;
    TGraphicsPath Path;
    rtl::TPointF Point;
    bool Inside;
  };
  // The alternate rule counts crossings: two around the star's centre or the ring's hole make it
  // outside, one in a star point or in the ring's band makes it inside. The ring corner (4, 4) is
  // within the bounding box but 65 from the centre, beyond the radius of 50.
  const TCase cases[] = {
      {"star centre, winding", Star(TFillMode::Winding), {50, 50}, true},
      {"star centre, alternate", Star(TFillMode::Alternate), {50, 50}, false},
      {"star point, alternate", Star(TFillMode::Alternate), {50, 15}, true},
      {"outside the star", Star(TFillMode::Winding), {5, 5}, false},
      {"ring centre, winding", Ring(TFillMode::Winding), {50, 50}, true},
      {"ring centre, alternate", Ring(TFillMode::Alternate), {50, 50}, false},
      {"ring band, alternate", Ring(TFillMode::Alternate), {15, 50}, true},
      {"ring corner, outside the curve", Ring(TFillMode::Winding), {4, 4}, false},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(TRegion(c.Path).IsVisible(c.Point.X, c.Point.Y), c.Inside) << c.Name;
  }
}

}  // namespace
}  // namespace vexo::gdip
