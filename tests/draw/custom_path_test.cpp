// The back-end-independent path: its records, Transform over arcs and ellipses, bounds and
// drawing with plain canvas operations.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <utility>
#include <vector>

#include "logging_canvas.h"
#include "path_call_log.h"
#include "vexo/rtl/unicode.h"
#include "vexo/style/draw/custom_path.h"
#include "vexo/style/draw/matrix.h"
#include "vexo/style/draw/pen.h"

namespace vexo::custom_path_test {
namespace {

constexpr double kPi = std::numbers::pi;

// Create hands back a raw pointer that the caller owns, and the unique_ptr takes it over at once.
// A temporary such as *NewMatrix(...) lives until the end of the full expression, long enough for
// one Transform or GetBounds call.
std::unique_ptr<THtMatrix> NewMatrix(float m11, float m12, float m21, float m22, float dx, float dy) {
  return std::unique_ptr<THtMatrix>(THtCustomMatrix::StaticClass().Create(m11, m12, m21, m22, dx, dy));
}

// Neighbouring segments share an end point, so segment s reads points 3s to 3s + 3: segment 1 uses
// points 3, 4, 5 and 6. The array must therefore hold 3n + 1 points for n segments; nothing is
// checked here. The sum runs in double and is narrowed to float only at the end.
rtl::TPointF BezierAt(const TPointFArray& P, size_t segment, double t) {
  const rtl::TPointF& a = P[3 * segment];
  const rtl::TPointF& b = P[3 * segment + 1];
  const rtl::TPointF& c = P[3 * segment + 2];
  const rtl::TPointF& d = P[3 * segment + 3];
  const double u = 1 - t;
  return {static_cast<float>(u * u * u * a.X + 3 * u * u * t * b.X + 3 * u * t * t * c.X + t * t * t * d.X),
          static_cast<float>(u * u * u * a.Y + 3 * u * u * t * b.Y + 3 * u * t * t * c.Y + t * t * t * d.Y)};
}

// The records, kinds and point counts, as text.
std::string Kinds(const THtCustomPath& Path) {
  // Indexed directly by Rec.Kind, so the order has to follow the values of the record kinds, with
  // an entry for each kind a path can hold.
  static const char* const names[] = {"move", "line", "curve", "arc", "start", "close", "ellipse"};
  std::string text;
  for (const THtPathRec& Rec : Path.Recs) {
    if (!text.empty()) text += " ";
    text += names[Rec.Kind];
    // The count follows the kind without a blank: "curve13" is one curve record of 13 points,
    // which makes four cubic segments.
    text += std::to_string(Rec.Points.size());
  }
  return text;
}

TEST(DrawCustomPath, RecordsEachPrimitive) {
  THtCustomPath Path(false);
  Path.MoveTo(1, 2);
  Path.LineTo(3, 4);
  Path.AddArc(0, 0, 10, 20, 30, 40, 5);
  Path.AddBeziers({{0, 0}, {1, 1}, {2, 2}, {3, 3}});
  Path.AddEllipse(1, 1, 2, 2);
  Path.StartFigure();
  Path.CloseFigure();
  EXPECT_EQ(Kinds(Path), "move1 line1 arc3 curve4 ellipse2 start0 close0");
  // An arc record keeps three points: the corner of its box, the size of the box, then start angle
  // and sweep as X and Y.
  EXPECT_EQ(Path.Recs[2].Points[2], (rtl::TPointF{30, 40}));  // the width is not kept
  // The inherited composites go through the primitives.
  Path.Clear();
  Path.AddRectangle(0, 0, 2, 3);
  EXPECT_EQ(Kinds(Path), "move1 line1 line1 line1 line1");
  Path.Clear();
  Path.AddQBeziers({{0, 0}, {3, 0}, {3, 3}});
  ASSERT_EQ(Kinds(Path), "curve4");
  // A quadratic curve becomes a cubic whose first control point lies two thirds of the way from
  // the start to the quadratic control point: 0 + 2/3 * 3 = 2.
  EXPECT_EQ(Path.Recs[0].Points[1], (rtl::TPointF{2, 0}));
  EXPECT_FALSE(Path.Empty());
  // Add appends an empty record.
  PHtPathRec Rec = Path.Add();
  // Add returns a pointer to the record inside the path, so filling it in changes the path itself,
  // as the extra "line1" below shows.
  Rec->Kind = prLineTo;
  Rec->Points = {{7, 8}};
  EXPECT_EQ(Kinds(Path), "curve4 line1");
}

TEST(DrawCustomPath, CloneAndAddPath) {
  THtCustomPath Path(true);
  Path.MoveTo(1, 2);
  Path.LineTo(3, 4);
  std::unique_ptr<THtPath> Copy(Path.Clone());
  // Clone answers the base type. The exact class is asserted first because the static_cast below
  // is valid only for a THtCustomPath.
  ASSERT_EQ(Copy->ClassType(), &THtCustomPath::StaticClass());
  // The source was created with true, yet its copy answers false: Clone carries over the records
  // but not this flag.
  EXPECT_FALSE(Copy->ForClip());
  auto& Custom = static_cast<THtCustomPath&>(*Copy);
  EXPECT_EQ(Kinds(Custom), "move1 line1");
  Custom.AddPath(Path);
  // Four records have to become eight, so the source being the list that grows must not make the
  // copying run on over the records it has just appended.
  Custom.AddPath(Custom);  // itself: its records twice
  EXPECT_EQ(Kinds(Custom), "move1 line1 move1 line1 move1 line1 move1 line1");
  // Another kind of path without a custom path adds nothing.
  testing::TCallLogPath Other(false);
  Other.MoveTo(0, 0);
  Custom.AddPath(Other);
  EXPECT_EQ(Custom.Recs.size(), 8u);
}

// A path of another kind that keeps a custom path beside its own records.
class TShadowedPath : public testing::TCallLogPath {
 public:
  TShadowedPath() : TCallLogPath(false) { fCustomPath = std::make_unique<THtCustomPath>(false); }
  THtCustomPath& Shadow() { return *fCustomPath; }
};

TEST(DrawCustomPath, AddPathTakesTheCustomPathOfAnotherKind) {
  TShadowedPath Other;
  // These calls go straight to the inner path and bypass the outer object's own methods, so the
  // two records found in Path later can only have come through CustomPath().
  Other.Shadow().MoveTo(5, 6);
  Other.Shadow().AddEllipse(0, 0, 1, 1);
  ASSERT_NE(Other.CustomPath(), nullptr);
  THtCustomPath Path(false);
  Path.AddPath(Other);
  EXPECT_EQ(Kinds(Path), "move1 ellipse2");
}

TEST(DrawCustomPath, GetBoundsCoversPointsArcsCurvesAndEllipses) {
  THtCustomPath Path(false);
  rtl::TRectF R;
  Path.GetBounds(R, nullptr);
  // With no records the result is an inverted rectangle, left above right and top above bottom at
  // plus and minus 2^31. Minimum and maximum start from there, so the first real point replaces
  // all four sides. A caller has to recognise this result as empty.
  EXPECT_EQ(R, (rtl::TRectF{2147483648.0f, 2147483648.0f, -2147483648.0f, -2147483648.0f}));

  Path.MoveTo(10, 10);
  Path.LineTo(20, 5);
  Path.GetBounds(R, nullptr);
  EXPECT_EQ(R, (rtl::TRectF{10, 5, 20, 10}));
  Path.AddArc(0, 8, 4, 4, 0, 90, 1);
  Path.GetBounds(R, nullptr);
  // The whole box of the arc counts, not just the part drawn. The quarter from (4, 10) to (2, 12)
  // never gets left of x = 2, but the box starts at 0, and so do the bounds.
  EXPECT_EQ(R, (rtl::TRectF{0, 5, 20, 12}));

  THtCustomPath Curves(false);
  Curves.AddBeziers({{0, 0}, {-5, 3}, {30, 3}, {10, 1}});
  Curves.GetBounds(R, nullptr);
  // Control points count like end points. The curve itself stays short of x = -5 and x = 30, so
  // the bounds of a curve may be larger than what it covers.
  EXPECT_EQ(R, (rtl::TRectF{-5, 0, 30, 3}));

  THtCustomPath Ellipse(false);
  Ellipse.AddEllipse(1, 2, 3, 4);
  Ellipse.GetBounds(R, NewMatrix(2, 0, 0, 2, 0, 0).get());  // M is not applied
  EXPECT_EQ(R, (rtl::TRectF{1, 2, 4, 6}));
}

TEST(DrawCustomPath, TransformMapsPoints) {
  THtCustomPath Path(false);
  Path.MoveTo(1, 2);
  Path.LineTo(3, 4);
  Path.AddBeziers({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  Path.CloseFigure();
  Path.Transform(*NewMatrix(2, 0, 0, 3, 10, 20));
  EXPECT_EQ(Kinds(Path), "move1 line1 curve4 close0");
  // The matrix maps x to 2x + 10 and y to 3y + 20, so (1, 2) gives (12, 26). Records made of plain
  // points keep their kind and count; only arcs and ellipses change kind.
  EXPECT_EQ(Path.Recs[0].Points[0], (rtl::TPointF{12, 26}));
  EXPECT_EQ(Path.Recs[1].Points[0], (rtl::TPointF{16, 32}));
  EXPECT_EQ(Path.Recs[2].Points[2], (rtl::TPointF{12, 23}));
}

struct TTransformCase {
  const char* Name;
  // A function rather than a finished matrix, which lets the rotate case call Rotate on its matrix
  // before handing it over.
  std::function<std::unique_ptr<THtMatrix>()> Make;
};

// Every point of the curves, mapped back through the inverse, lies on the ellipse (x, y, w, h)
// within 0.1 % of its radius, and the ends sit at the parametric angles a0 and a1.
void ExpectOnEllipse(const THtCustomPath& Path, size_t CurveIndex, const THtMatrix& M, float x, float y,
                     float w, float h, double a0, double a1, const char* Name) {
  // A failing ASSERT leaves only this helper, not the test that called it, so the caller goes on
  // with its next check. The kind and the point count are asserted too because the code below
  // indexes by them.
  ASSERT_LT(CurveIndex, Path.Recs.size()) << Name;
  const THtPathRec& Rec = Path.Recs[CurveIndex];
  ASSERT_EQ(Rec.Kind, prCurveTo) << Name;
  ASSERT_EQ((Rec.Points.size() - 1) % 3, 0u) << Name;
  // The inverse is made on a clone because M is needed unchanged further down to map the expected
  // end points. Each case matrix has determinant 1, far from the near-singular range where Inverse
  // yields the identity.
  std::unique_ptr<THtMatrix> Inverse(M.Clone());
  Inverse->Inverse();
  const double rx = w / 2.0, ry = h / 2.0, cx = x + rx, cy = y + ry;
  const size_t segments = (Rec.Points.size() - 1) / 3;
  // One cubic follows an elliptical arc closely only up to about a quarter turn, so a wider sweep
  // has to be split. The 1e-9 absorbs rounding when a segment is exactly a quarter.
  EXPECT_LE(std::abs(a1 - a0) / segments, kPi / 2 + 1e-9) << Name;
  for (size_t s = 0; s < segments; ++s) {
    // Steps of 0.125 are exact in binary, so t reaches 1 exactly and each segment is sampled at
    // nine points, both ends included.
    for (double t = 0; t <= 1.0001; t += 0.125) {
      const rtl::TPointF p = Inverse->TransformPoint(BezierAt(Rec.Points, s, t));
      // Dividing by the radii turns the ellipse into a unit circle, so the distance from the
      // centre is 1 for a point on the curve, whatever the shape of the box.
      const double r = std::hypot((p.X - cx) / rx, (p.Y - cy) / ry);
      EXPECT_NEAR(r, 1, 1e-3) << Name << " segment " << s << " t " << t;
    }
  }
  auto Expected = [&](double a) {
    return M.TransformPoint(
        {static_cast<float>(cx + rx * std::cos(a)), static_cast<float>(cy + ry * std::sin(a))});
  };
  // The end points are compared after the transform, so the tolerance is in absolute units: 0.12
  // for a longer radius of 30.
  const double tolerance = 1e-3 * std::max(rx, ry) * 4;
  EXPECT_NEAR(Rec.Points.front().X, Expected(a0).X, tolerance) << Name;
  EXPECT_NEAR(Rec.Points.front().Y, Expected(a0).Y, tolerance) << Name;
  EXPECT_NEAR(Rec.Points.back().X, Expected(a1).X, tolerance) << Name;
  EXPECT_NEAR(Rec.Points.back().Y, Expected(a1).Y, tolerance) << Name;
}

TEST(DrawCustomPath, TransformTurnsArcsAndEllipsesIntoCurves) {
  const TTransformCase cases[] = {
      {"translate", [] { return NewMatrix(1, 0, 0, 1, 15, -7); }},
      {"scale", [] { return NewMatrix(2, 0, 0, 0.5f, 0, 0); }},
      {"rotate",
       [] {
         auto m = NewMatrix(1, 0, 0, 1, 0, 0);
         m->Rotate(30);
         return m;
       }},
      {"skew", [] { return NewMatrix(1, 0, 0.4f, 1, 3, 4); }},
  };
  for (const TTransformCase& c : cases) {
    const std::unique_ptr<THtMatrix> M = c.Make();
    THtCustomPath Path(false);
    Path.MoveTo(0, 0);
    // Polar 0 to 90 on the box (10, 20, 40, 20): parametric 0 to 90 as well.
    Path.AddArc(10, 20, 40, 20, 0, 90, 1);
    // Polar 45 sweeping -200 on an ellipse rx 30, ry 10.
    Path.AddArc(-30, -10, 60, 20, 45, -200, 1);
    Path.AddEllipse(100, 100, 50, 30);
    Path.Transform(*M);
    // An arc becomes a line to its start and a curve; an ellipse becomes a move, a curve and a
    // close. The point counts give the segments: one for 90 degrees (4 points), three for the
    // sweep of -200 (10), four for the full ellipse (13).
    ASSERT_EQ(Kinds(Path), "move1 line1 curve4 line1 curve10 move1 curve13 close0") << c.Name;
    ExpectOnEllipse(Path, 2, *M, 10, 20, 40, 20, 0, kPi / 2, c.Name);
    const double start = THtPathClass::XCircle(45 * kPi / 180, 30, 10);
    // A negative sweep has to end below its start, so the end is taken one turn back. The start is
    // about 71.6 degrees and the end about -125.6, a parametric span of some 197 degrees over
    // three segments.
    const double end = THtPathClass::XCircle(-155 * kPi / 180, 30, 10) - 2 * kPi;
    ExpectOnEllipse(Path, 4, *M, -30, -10, 60, 20, start, end, c.Name);
    ExpectOnEllipse(Path, 6, *M, 100, 100, 50, 30, 0, 2 * kPi, c.Name);
    // The line to an arc's start is its first curve point.
    EXPECT_EQ(Path.Recs[1].Points[0], Path.Recs[2].Points[0]) << c.Name;
    EXPECT_EQ(Path.Recs[5].Points[0], Path.Recs[6].Points[0]) << c.Name;
  }
}

struct TAsStringCase {
  const char* Name;
  std::function<void(THtCustomPath&)> Build;
  const char16_t* Text;
};

TEST(DrawCustomPath, AsStringWritesValidPathData) {
  // An ellipse writes no path data, and neither does a close with nothing before it. Each
  // coordinate pair is followed by a blank, also at the end of the text, while "z" is not.
  const TAsStringCase cases[] = {
      {"empty", [](THtCustomPath&) {}, u""},
      {"ellipse only", [](THtCustomPath& P) { P.AddEllipse(0, 0, 10, 10); }, u""},
      {"close only", [](THtCustomPath& P) { P.CloseFigure(); }, u""},
      {"move, line, arc, close",
       [](THtCustomPath& P) {
         P.MoveTo(0, 0);
         P.LineTo(10, 0);
         // The box has its centre at (10, 0), so the arc runs from (20, 0) to (0, 0). The path
         // stands at (10, 0), hence the extra "L20 0". A sweep of exactly 180 leaves the large-arc
         // flag at 0.
         P.AddArc(0, -10, 20, 20, 0, 180, 1);
         P.CloseFigure();
       },
       u"M0 0 L10 0 L20 0 A10 10 0 0 1 0 0 z"},
      // The first point writes "M" even when it is a line or a curve.
      {"first line", [](THtCustomPath& P) { P.LineTo(5, 5), P.LineTo(6, 6.5f); }, u"M5 5 L6 6.5 "},
      {"first curve",
       [](THtCustomPath& P) {
         // One segment takes four points. The fifth, (3, 3), does not complete another segment and
         // is left out of the text.
         P.AddBeziers({{0, 0}, {1, 0}, {1, 1}, {2.25f, 2}, {3, 3}});
       },
       u"M0 0 C1 0 1 1 2.25 2 "},
      {"first arc", [](THtCustomPath& P) { P.AddArc(0, 0, 20, 10, 90, -270, 1); },
       u"M10 10 A10 5 0 1 0 0 5 "},
      // A whole turn is two halves; what lies beyond it follows.
      {"full turn", [](THtCustomPath& P) { P.AddArc(0, 0, 20, 20, 90, 360, 1); },
       u"M10 20 A10 10 0 0 1 10 0 A10 10 0 0 1 10 20 "},
      {"more than a turn", [](THtCustomPath& P) { P.AddArc(0, 0, 20, 20, 90, -450, 1); },
       u"M10 20 A10 10 0 0 0 10 0 A10 10 0 0 0 10 20 A10 10 0 0 0 20 10 "},
      // On an ellipse the angles are polar: 45 degrees of the box 40 x 20 is (20 + 20 cos t,
      // 10 + 10 sin t) with tan t = 2.
      {"polar angles", [](THtCustomPath& P) { P.AddArc(0, 0, 40, 20, 0, 45, 1); },
       u"M40 10 A20 10 0 0 1 28.9443 18.9443 "},
  };
  // Path data cannot express a whole turn as one arc, since an arc with equal ends draws nothing.
  // A sweep of -450 from (10, 20) is therefore two halves, to (10, 0) and back, and a last quarter
  // to (20, 10).
  for (const TAsStringCase& c : cases) {
    THtCustomPath Path(false);
    c.Build(Path);
    EXPECT_EQ(Path.AsString(), c.Text) << c.Name;
  }
}

// What a path draws, as points: moves, lines, curve points, and the line to each arc's start with
// the arc's end.
std::vector<std::pair<char, rtl::TPointF>> KeyPoints(const THtCustomPath& Path) {
  std::vector<std::pair<char, rtl::TPointF>> points;
  auto ArcPoint = [](const THtPathRec& Rec, double polar) {
    const double rx = Rec.Points[1].X / 2.0, ry = Rec.Points[1].Y / 2.0;
    // Records hold polar angles, while cos and sin scaled by the radii need the parametric one. In
    // a 40 x 20 box, polar 45 becomes atan(2), which gives the point (28.94, 18.94).
    const double t = THtPathClass::XCircle(polar * kPi / 180, rx, ry);
    return rtl::TPointF{static_cast<float>(Rec.Points[0].X + rx + rx * std::cos(t)),
                        static_cast<float>(Rec.Points[0].Y + ry + ry * std::sin(t))};
  };
  for (const THtPathRec& Rec : Path.Recs) {
    switch (Rec.Kind) {
      case prMoveTo:
        points.push_back({'M', Rec.Points[0]});
        break;
      case prLineTo:
        points.push_back({'L', Rec.Points[0]});
        break;
      case prCurveTo:
        // Starts at 1 because the first point of a curve is only where it begins. A path read back
        // from text takes that point from the current position, so it cannot be compared as a
        // point of its own.
        for (size_t i = 1; i < Rec.Points.size(); ++i)
          points.push_back({'C', Rec.Points[i]});
        break;
      case prArc:
        points.push_back({'L', ArcPoint(Rec, Rec.Points[2].X)});
        points.push_back({'A', ArcPoint(Rec, Rec.Points[2].X + Rec.Points[2].Y)});
        break;
      default:
        break;
    }
  }
  // A line to where the path already is draws nothing.
  std::vector<std::pair<char, rtl::TPointF>> result;
  for (const auto& p : points) {
    // Text writes the line to an arc's start as a separate "L". After parsing there is a line
    // record and an arc whose own start repeats it, while the source path has only the arc.
    // Dropping the repeat makes the two lists equal.
    if (p.first == 'L' && !result.empty() && std::abs(result.back().second.X - p.second.X) < 1e-3f &&
        std::abs(result.back().second.Y - p.second.Y) < 1e-3f)
      continue;
    result.push_back(p);
  }
  return result;
}

TEST(DrawCustomPath, AsStringReadsBackToTheSamePoints) {
  THtCustomPath Path(false);
  Path.MoveTo(3.14159f, -2.5f);
  Path.LineTo(40, 12.125f);
  Path.AddArc(10, 20, 60, 30, 30, 200, 1);
  Path.AddBeziers({{0, 0}, {1.5f, 2}, {7, 8.75f}, {9, 1}});
  Path.CloseFigure();
  Path.MoveTo(100, 100);
  Path.AddArc(90, 80, 40, 40, -45, -120, 1);
  const String Text = Path.AsString();
  THtCustomPath Read(false);
  Read.Parse(Text, &THtCustomMatrix::StaticClass());
  const auto expected = KeyPoints(Path);
  const auto actual = KeyPoints(Read);
  // Asserted rather than expected, since the loop below indexes both lists by the length of one.
  ASSERT_EQ(actual.size(), expected.size()) << rtl::UTF8Encode(Text);
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(actual[i].first, expected[i].first) << i;
    EXPECT_NEAR(actual[i].second.X, expected[i].second.X, 1e-4) << i << " " << rtl::UTF8Encode(Text);
    EXPECT_NEAR(actual[i].second.Y, expected[i].second.Y, 1e-4) << i << " " << rtl::UTF8Encode(Text);
  }
}

TEST(DrawCustomPath, DrawPathUsesLinesArcsAndEllipses) {
  auto canvas = drawtest::NewLogCanvas();
  std::unique_ptr<THtPen> pen(THtPen::StaticClass().Create(0xFF000000, 1));
  THtCustomPath Path(false);
  Path.LineTo(1, 1);  // nothing before it: only moves
  Path.LineTo(5, 1);
  // Polar 0 sweeping 45 on a box 40 x 20: the line after it starts at the ellipse point at
  // polar 45, (20 + 20 cos t, 10 + 10 sin t) with t = atan(2).
  Path.AddArc(0, 0, 40, 20, 0, 45, 1);
  Path.LineTo(0, 0);
  // The curve adds no call to the log. It only moves the current point to its last point, (7, 7),
  // where the next line begins.
  Path.AddBeziers({{0, 0}, {1, 0}, {1, 1}, {7, 7}});
  Path.LineTo(8, 8);
  Path.CloseFigure();
  Path.AddEllipse(1, 2, 3, 4);
  Path.DrawPath(*canvas, *pen);
  const double t = std::atan(2.0);
  // The consecutive lines share one call. The arc makes the second, the line after it the third,
  // the line after the curve the fourth and the ellipse the fifth; CloseFigure makes none.
  ASSERT_EQ(canvas->Log.size(), 5u);
  EXPECT_EQ(canvas->Log[0], "DrawPath FF000000 1.0000 | shape; M 1.0000 1.0000; L 5.0000 1.0000");
  // Only the beginning of the entry and the arc inside it are compared, so whatever else the log
  // holds around the arc does not matter here.
  EXPECT_EQ(canvas->Log[1].substr(0, 28), "DrawPath FF000000 1.0000 | s");
  EXPECT_NE(canvas->Log[1].find("A 0.0000 0.0000 40.0000 20.0000 0.0000 45.0000"), std::string::npos)
      << canvas->Log[1];
  EXPECT_EQ(canvas->Log[2], "DrawPath FF000000 1.0000 | shape; M " +
                                drawtest::Numbers({20 + 20 * std::cos(t), 10 + 10 * std::sin(t)}) +
                                "; L 0.0000 0.0000");
  EXPECT_EQ(canvas->Log[3], "DrawPath FF000000 1.0000 | shape; M 7.0000 7.0000; L 8.0000 8.0000");
  // An ellipse reaches the canvas as an arc of 360 degrees over its box.
  EXPECT_NE(canvas->Log[4].find("A 1.0000 2.0000 3.0000 4.0000 0.0000 360.0000"), std::string::npos)
      << canvas->Log[4];
}

}  // namespace
}  // namespace vexo::custom_path_test
