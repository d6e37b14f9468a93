// The GDI-shaped back-end's drawing objects: the two-record path, the pen, the font at its device
// size, images with GIF frames, the matrix and the bitmap.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "fixtures_dir.h"
#include "vexo/gdi/blit.h"
#include "vexo/gdi/fonts.h"
#include "vexo/gdi/path.h"
#include "vexo/gdi/shapes.h"
#include "vexo/gdi/text_metric.h"
#include "vexo/gdiplus/graphics.h"
#include "vexo/gdiplus/solid_brush.h"
#include "vexo/gfx/image_decoder.h"
#include "vexo/gfx/pixels.h"
#include "vexo/gfx/png.h"
#include "vexo/gfx/text_shaper.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/rtl/unicode.h"
#include "vexo/view.h"

namespace vexo {
namespace {

using gdi::PT_BEZIERTO;
using gdi::PT_CLOSEFIGURE;
using gdi::PT_LINETO;
using gdi::PT_MOVETO;

// Tests the objects the GDI canvas draws with: paths, pens, matrices, fonts, images and bitmaps. A
// path keeps two records, whole device points with their GDI types and a floating-point facade
// path, and the tests compare both, or replay the path into a device context and read back what
// was recorded. Font tests set expected values from the matched face at the device size, image
// tests load small fixture files, and bitmap tests read single pixels. The New helpers put the raw
// pointers that the class objects return into owning ones.
std::unique_ptr<THtPathGDI> NewGDIPath(bool ForClip = false) {
  return std::unique_ptr<THtPathGDI>(static_cast<THtPathGDI*>(THtPathGDI::StaticClass().Create(ForClip)));
}

// What a replay into a fresh bracket records.
gdi::TPathData GDIReplayed(const THtPathGDI& Path) {
  const std::unique_ptr<gdi::TDC> dc = gdi::TDC::CreateScreenCompatible();
  // No BeginPath or EndPath is called here: with true as second argument, ReplayInto has to leave
  // a finished bracket, as GetPath reads nothing from an open one.
  Path.ReplayInto(*dc, true);
  gdi::TPathData data;
  gdi::GetPath(*dc, data);
  return data;
}

// What drawing calls record in a fresh compatible-mode bracket.
gdi::TPathData GDIRecorded(const std::function<void(gdi::TDC&)>& Draw) {
  const std::unique_ptr<gdi::TDC> dc = gdi::TDC::CreateScreenCompatible();
  // GDI records drawing calls as a path only between BeginPath and EndPath, and GetPath works only
  // after the bracket is closed.
  gdi::BeginPath(*dc);
  Draw(*dc);
  gdi::EndPath(*dc);
  gdi::TPathData data;
  gdi::GetPath(*dc, data);
  return data;
}

// Build runs on an empty path made with ForClip; the fields after it are what the path must report
// afterwards.
struct TGDIPathCase {
  const char* Name;
  bool ForClip;
  std::function<void(THtPathGDI&)> Build;
  std::vector<rtl::TPoint> Points;
  std::vector<uint8_t> Types;
  bool IsRect;
  bool HasCurves;
};

TEST(GDIPath, EachAdditionRecordsWholeDevicePointsAndItsMarks) {
  const std::vector<TGDIPathCase> cases = {
      {"rectangle without its right and bottom edge",
       false,
       [](THtPathGDI& p) { p.AddRectangle(1, 2, 10, 5); },
       {{1, 2}, {10, 2}, {10, 6}, {1, 6}},
       {PT_MOVETO, PT_LINETO, PT_LINETO, PT_LINETO | PT_CLOSEFIGURE},
       true,
       false},
      {"clip rectangle gets its edges back",
       true,
       [](THtPathGDI& p) { p.AddRectangle(1, 2, 10, 5); },
       {{1, 2}, {11, 2}, {11, 7}, {1, 7}},
       {PT_MOVETO, PT_LINETO, PT_LINETO, PT_LINETO | PT_CLOSEFIGURE},
       true,
       false},
      {"rectangle rounds halves to even",
       false,
       [](THtPathGDI& p) { p.AddRectangle(0.5f, 1.5f, 2, 2); },
       {{0, 2}, {1, 2}, {1, 3}, {0, 3}},
       {PT_MOVETO, PT_LINETO, PT_LINETO, PT_LINETO | PT_CLOSEFIGURE},
       true,
       false},
      {"moves and lines round halves away from zero",
       false,
       [](THtPathGDI& p) {
         // The x values tell the two rounding rules apart: 2.5 gives 3 here, where rounding to
         // even would give 2. The y value -3.5 gives -4 under both.
         p.MoveTo(2.5f, -3.5f);
         p.LineTo(6.5f, -3.5f);
       },
       {{3, -4}, {7, -4}},
       {PT_MOVETO, PT_LINETO},
       false,
       false},
      {"vertical line",
       false,
       [](THtPathGDI& p) { p.AddLine(3, 0, 3, 8); },
       {{3, 0}, {3, 8}},
       {PT_MOVETO, PT_LINETO},
       false,
       false},
      {"diagonal line",
       false,
       [](THtPathGDI& p) { p.AddLine(0, 0, 10, 5); },
       {{0, 0}, {10, 5}},
       {PT_MOVETO, PT_LINETO},
       false,
       true},
      {"diagonal LineTo",
       false,
       [](THtPathGDI& p) {
         // A slanted line sets HasCurves just as a real curve does; the horizontal and vertical
         // lines in this table leave it false.
         p.MoveTo(0, 0);
         p.LineTo(4, 4);
       },
       {{0, 0}, {4, 4}},
       {PT_MOVETO, PT_LINETO},
       false,
       true},
      // Centre (Round(4.5), Round(4.5)), radius Round(4.9); the quarter's controls 5 x 0.5523 away.
      {"circle arc from its start point",
       false,
       [](THtPathGDI& p) { p.AddArc(0, 0, 10, 10, 0, 90, 7); },
       {{9, 4}, {9, 4}, {9, 7}, {7, 9}, {4, 9}},
       {PT_MOVETO, PT_LINETO, PT_BEZIERTO, PT_BEZIERTO, PT_BEZIERTO},
       false,
       true},
      {"Bezier run rounds halves to even",
       false,
       [](THtPathGDI& p) {
         // Both halves land on 2: 1.5 goes up and 2.5 goes down.
         p.AddBeziers({{0, 0}, {1.5f, 0}, {3, 2.5f}, {4, 4}});
       },
       {{0, 0}, {2, 0}, {3, 2}, {4, 4}},
       {PT_MOVETO, PT_BEZIERTO, PT_BEZIERTO, PT_BEZIERTO},
       false,
       true},
      {"Bezier run after a figure joins it by a line",
       false,
       [](THtPathGDI& p) {
         // The figure is still open, so the run's first point (6, 0) becomes the end of a joining
         // line and only the other three are curve points.
         p.AddLine(0, 0, 4, 0);
         p.AddBeziers({{6, 0}, {7, 1}, {8, 2}, {9, 3}});
       },
       {{0, 0}, {4, 0}, {6, 0}, {7, 1}, {8, 2}, {9, 3}},
       {PT_MOVETO, PT_LINETO, PT_LINETO, PT_BEZIERTO, PT_BEZIERTO, PT_BEZIERTO},
       false,
       true},
      {"empty Bezier run adds nothing and keeps the mark",
       false,
       [](THtPathGDI& p) {
         // The rectangle mark must survive, because nothing was added that the remembered
         // rectangle fails to describe.
         p.AddRectangle(0, 0, 3, 3);
         p.AddBeziers({});
       },
       {{0, 0}, {2, 0}, {2, 2}, {0, 2}},
       {PT_MOVETO, PT_LINETO, PT_LINETO, PT_LINETO | PT_CLOSEFIGURE},
       true,
       false},
      {"a line clears the rectangle mark",
       false,
       [](THtPathGDI& p) {
         // The rectangle is closed, so the line starts a new figure with its own move. One
         // rectangle can no longer stand for the whole path, hence the lost mark.
         p.AddRectangle(0, 0, 3, 3);
         p.AddLine(5, 5, 5, 9);
       },
       {{0, 0}, {2, 0}, {2, 2}, {0, 2}, {5, 5}, {5, 9}},
       {PT_MOVETO, PT_LINETO, PT_LINETO, PT_LINETO | PT_CLOSEFIGURE, PT_MOVETO, PT_LINETO},
       false,
       false},
  };
  // Each case gets its own path, so marks and open figures cannot leak from one to the next.
  for (const TGDIPathCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::unique_ptr<THtPathGDI> path = NewGDIPath(c.ForClip);
    c.Build(*path);
    EXPECT_EQ(path->Points(), c.Points);
    EXPECT_EQ(path->PointTypes(), c.Types);
    EXPECT_EQ(path->IsRect(), c.IsRect);
    EXPECT_FALSE(path->IsRoundRect());
    EXPECT_EQ(path->HasCurves(), c.HasCurves);
  }
}

TEST(GDIPath, RoundedRectangleReplaysAsOneRoundRectAlsoAfterAddPathIntoAnEmptyPath) {
  const std::unique_ptr<THtPathGDI> path = NewGDIPath();
  // The last two arguments are radii, 3 and 2, while the GDI call takes the full width and height
  // of the corner ellipse, so the expected calls pass 6 and 4.
  path->AddRoundRect(0, 0, 20, 12, 3, 2);
  EXPECT_TRUE(path->IsRoundRect());
  EXPECT_TRUE(path->HasCurves());
  // The corners are Round(2 x radius) wide; the box Round(edge - 0.01). The path records clockwise,
  // a replay in the target's direction.
  const gdi::TPathData clockwise = GDIRecorded([](gdi::TDC& dc) {
    // Direction decides the order in which the corner points are recorded, so the reference must
    // be set to clockwise before it is drawn to match Points.
    dc.SetArcDirection(gdi::TArcDirection::Clockwise);
    gdi::RoundRect(dc, 0, 0, 20, 12, 6, 4);
  });
  EXPECT_EQ(path->Points(), clockwise.Points);
  const gdi::TPathData direct = GDIRecorded([](gdi::TDC& dc) { gdi::RoundRect(dc, 0, 0, 20, 12, 6, 4); });
  EXPECT_EQ(GDIReplayed(*path).Points, direct.Points);

  const std::unique_ptr<THtPathGDI> copy = NewGDIPath();
  // The target is empty, so it takes over the mark and replays as one RoundRect call, not point by
  // point.
  copy->AddPath(*path);
  EXPECT_TRUE(copy->IsRoundRect());
  EXPECT_EQ(GDIReplayed(*copy).Points, direct.Points);
}

TEST(GDIPath, TwoRectanglesReplayAsTheFirstWhileTheirPointsHoldBoth) {
  const std::unique_ptr<THtPathGDI> path = NewGDIPath();
  path->AddRectangle(0, 0, 10, 10);
  path->AddRectangle(20, 20, 10, 10);
  // Four points for each rectangle: nothing is merged or dropped from the record itself.
  EXPECT_EQ(path->PointCount(), 8);
  const gdi::TPathData first = GDIRecorded([](gdi::TDC& dc) { gdi::Rectangle(dc, 0, 0, 10, 10); });
  // The replay goes by the remembered first rectangle and not by the eight points, so the second
  // one is missing from it.
  EXPECT_EQ(GDIReplayed(*path).Points, first.Points);
  rtl::TRectF bounds;
  path->GetBounds(bounds, nullptr);
  // 20 + 10 - 1 = 29: these bounds come from the whole device points, which lack the right and
  // bottom edge.
  EXPECT_EQ(bounds, (rtl::TRectF{0, 0, 29, 29}));
}

TEST(GDIPath, MovesStartFiguresInBothRecordsAndArcsStartAtThemselves) {
  const std::unique_ptr<THtPathGDI> path = NewGDIPath();
  path->AddLine(0, 0, 10, 0);
  // MoveTo has to reach both records: the text form and the point types checked below must both
  // show a second move.
  path->MoveTo(20, 20);
  path->LineTo(30, 20);
  EXPECT_EQ(path->AsString(), u"M0 0L10 0M20 20L30 20") << "no line joins the figures";
  EXPECT_EQ(path->PointTypes(), (std::vector<uint8_t>{PT_MOVETO, PT_LINETO, PT_MOVETO, PT_LINETO}));

  // Centre (Round(29.5), Round(19.5)), radius 20: the arc starts at (50, 20), not at the origin.
  const std::unique_ptr<THtPathGDI> arc = NewGDIPath();
  arc->AddArc(10, 10, 40, 20, 0, -90, 1);
  ASSERT_FALSE(arc->Empty());
  EXPECT_EQ(arc->Points()[0], (rtl::TPoint{50, 20}));
  EXPECT_EQ(arc->PointTypes()[0], PT_MOVETO);
  const size_t arcPoints = arc->Points().size();
  arc->AddRectangle(0, 0, 4, 4);
  // Only the points past arcPoints belong to the rectangle. If the arc's counter-clockwise
  // direction had stayed set, (0, 3) would come before (3, 0).
  const std::vector<rtl::TPoint> rectangle(arc->Points().begin() + static_cast<ptrdiff_t>(arcPoints),
                                           arc->Points().end());
  EXPECT_EQ(rectangle, (std::vector<rtl::TPoint>{{0, 0}, {3, 0}, {3, 3}, {0, 3}}))
      << "still clockwise after a counter-clockwise arc";
}

TEST(GDIPath, EmptyPathHasZeroBoundsAndReplaysNothing) {
  const std::unique_ptr<THtPathGDI> path = NewGDIPath();
  // The starting values are non-zero so that a GetBounds that writes nothing for an empty path
  // would be noticed.
  rtl::TRectF bounds{1, 2, 3, 4};
  path->GetBounds(bounds, nullptr);
  EXPECT_EQ(bounds, rtl::TRectF{});
  EXPECT_TRUE(path->Empty());
  EXPECT_TRUE(GDIReplayed(*path).Points.empty());
  EXPECT_TRUE(path->AsString().empty());
}

TEST(GDIPath, ABracketOpenedTwiceRaisesAndEndPathAllowsANewOne) {
  const std::unique_ptr<THtPathGDI> path = NewGDIPath();
  path->AddLine(0, 0, 5, 0);
  try {
    // A new path has its bracket open from the start, so the first explicit BeginPath is already
    // the duplicate.
    path->BeginPath();
    FAIL() << "no exception";
  } catch (const rtl::Exception& e) {
    EXPECT_EQ(e.Message(), u"Duplicate call to BeginPath");
  }
  // EndPath closes the bracket and keeps the points; the BeginPath that follows is then allowed
  // and empties both records.
  path->EndPath();
  EXPECT_EQ(path->PointCount(), 2);
  path->BeginPath();
  EXPECT_TRUE(path->Empty());
  EXPECT_TRUE(path->GPPath().Points().empty());
}

TEST(GDIPath, AdditionsAfterAReadStillCount) {
  const std::unique_ptr<THtPathGDI> path = NewGDIPath();
  path->AddLine(0, 0, 10, 0);
  path->LineTo(10, 10);
  // The reads here and the EndPath further down fall between additions. Each later LineTo must go
  // on from the last point and not start a new figure or be lost.
  EXPECT_FALSE(path->Empty());
  rtl::TRectF bounds;
  path->GetBounds(bounds, nullptr);
  path->LineTo(30, 10);
  path->EndPath();
  path->LineTo(30, 40);
  path->GetBounds(bounds, nullptr);
  EXPECT_EQ(bounds, (rtl::TRectF{0, 0, 30, 40}));
  EXPECT_EQ(path->Points(), (std::vector<rtl::TPoint>{{0, 0}, {10, 0}, {10, 10}, {30, 10}, {30, 40}}))
      << "one figure: the read did not break it";
  EXPECT_EQ(path->AsString(), u"M0 0L10 0L10 10L30 10L30 40");
}

TEST(GDIPath, TransformMapsWhatIsRecordedInBothRecordsAndNotLaterAdditions) {
  const std::unique_ptr<THtPathGDI> path = NewGDIPath();
  path->AddArc(0, 0, 40, 40, 0, 180, 1);
  const std::vector<rtl::TPoint> before = path->Points();
  // The arguments are the four matrix cells followed by the shift, so this moves points by (100,
  // 50) and nothing else.
  const std::unique_ptr<THtMatrix> shift(THtMatrixGDI::StaticClass().Create(1, 0, 0, 1, 100, 50));
  path->Transform(*shift);
  const rtl::TRectF facade = path->GPPath().GetBounds();
  // The arc runs from 0 to 180 degrees through the lower half of a 40 x 40 box, so its left edge
  // moves from 0 to 100 and its bottom from 40 to 90.
  EXPECT_NEAR(facade.Left, 100, 1);
  EXPECT_NEAR(facade.Bottom, 90, 1) << "the facade arc moved with the GDI one";
  // Transform works on what is already there and is not remembered: this line must land at its own
  // coordinates, adding exactly two points.
  path->AddLine(0, 0, 0, 5);
  const std::vector<rtl::TPoint>& after = path->Points();
  ASSERT_EQ(after.size(), before.size() + 2);
  for (size_t i = 0; i < before.size(); ++i)
    EXPECT_EQ(after[i], (rtl::TPoint{before[i].X + 100, before[i].Y + 50})) << i;
  EXPECT_EQ(after[before.size()], (rtl::TPoint{0, 0}));
  EXPECT_EQ(path->GPPath().Points().back(), (rtl::TPointF{0, 5}));

  const std::unique_ptr<THtPathGDI> box = NewGDIPath();
  box->AddRectangle(0, 0, 10, 10);
  const std::unique_ptr<THtMatrix> turn(THtMatrixGDI::StaticClass().CreateRotation(30));
  // Turned by 30 degrees the sides are slanted, so the box stops being a rectangle and counts as
  // having curves. The replay then has to use the points themselves.
  box->Transform(*turn);
  EXPECT_FALSE(box->IsRect()) << "the remembered rectangle no longer stands for the path";
  EXPECT_TRUE(box->HasCurves());
  EXPECT_EQ(GDIReplayed(*box).Points, box->Points());
}

TEST(GDIPath, CloneKeepsBothRecordsAndTheMarksButDrawsThroughGDI) {
  for (bool forClip : {false, true}) {
    const std::unique_ptr<THtPathGDI> path = NewGDIPath(forClip);
    path->AddRoundRect(2, 2, 30, 20, 4, 4);
    // Clone returns the base type; the cast holds because the source is a THtPathGDI.
    const std::unique_ptr<THtPathGDI> clone(static_cast<THtPathGDI*>(path->Clone()));
    EXPECT_EQ(clone->ForClip(), forClip);
    EXPECT_EQ(clone->AsString(), path->AsString());
    EXPECT_FALSE(clone->AsString().empty());
    EXPECT_EQ(clone->Points(), path->Points()) << "no pixel lost to the compatible mode";
    EXPECT_TRUE(clone->IsRoundRect());
    // A rounded rectangle normally reports curves, as the source does, but this mark is not
    // carried over to the clone, while the round-rectangle mark and the clip flag are.
    EXPECT_FALSE(clone->HasCurves());
    EXPECT_EQ(GDIReplayed(*clone).Points, GDIReplayed(*path).Points);
  }
}

TEST(GDIPath, AddPathTakesMarksOnlyIntoAnEmptyPath) {
  const std::unique_ptr<THtPathGDI> rect = NewGDIPath();
  rect->AddRectangle(10, 10, 5, 5);
  const std::unique_ptr<THtPathGDI> lines = NewGDIPath();
  lines->AddLine(0, 0, 0, 8);
  lines->AddPath(*rect);
  EXPECT_FALSE(lines->IsRect());
  // Two points of the line plus four of the rectangle. Had the rectangle's mark been taken over,
  // the replay would have drawn that alone.
  EXPECT_EQ(GDIReplayed(*lines).Points.size(), 6u) << "the lines are drawn too";

  const std::unique_ptr<THtPathGDI> marked = NewGDIPath();
  marked->AddRectangle(0, 0, 3, 3);
  // The direction matters: here the marked path is the target, and the added figures have no mark,
  // so its own must go.
  marked->AddPath(*lines);
  EXPECT_FALSE(marked->IsRect()) << "a path without a mark clears it";
  const std::unique_ptr<THtPathGDI> empty = NewGDIPath();
  empty->AddPath(*rect);
  EXPECT_TRUE(empty->IsRect());
}

TEST(GDIPath, AddingAPathToItselfDoublesItsFigures) {
  const std::unique_ptr<THtPathGDI> path = NewGDIPath();
  path->AddLine(0, 0, 0, 8);
  path->AddArc(10, 10, 20, 20, 0, 90, 1);
  // Points and text are copied before the path grows, as they are compared with the doubled path
  // afterwards.
  const std::vector<rtl::TPoint> once = path->Points();
  const String figures = path->AsString();
  // Source and target are the same object here, so the figures being read must not be disturbed by
  // those being appended.
  path->AddPath(*path);
  ASSERT_EQ(path->Points().size(), 2 * once.size());
  EXPECT_TRUE(
      std::equal(once.begin(), once.end(), path->Points().begin() + static_cast<ptrdiff_t>(once.size())));
  // The text need not be exactly twice as long; more than one and a half times shows that the
  // facade record grew too.
  EXPECT_GT(path->AsString().size(), figures.size() + figures.size() / 2);
  EXPECT_TRUE(path->HasCurves());
}

TEST(GDIPath, HitRegionFollowsTheGrowingPath) {
  const std::unique_ptr<THtPathGDI> path = NewGDIPath();
  path->AddLine(0, 0, 10, 0);
  path->LineTo(10, 10);
  path->LineTo(0, 10);
  path->CloseFigure();
  EXPECT_TRUE(gdi::PtInRegion(path->HitRegion(), 5, 5));
  // The region has been asked for twice before the second square is added, so a region kept from
  // these calls and not renewed would fail the next check at (25, 25).
  EXPECT_FALSE(gdi::PtInRegion(path->HitRegion(), 25, 25));
  path->MoveTo(20, 20);
  path->LineTo(30, 20);
  path->LineTo(30, 30);
  path->LineTo(20, 30);
  path->CloseFigure();
  EXPECT_TRUE(gdi::PtInRegion(path->HitRegion(), 25, 25));
  // Clearing must drop the region as well, or the old square would still be hit.
  path->Clear();
  EXPECT_FALSE(gdi::PtInRegion(path->HitRegion(), 5, 5));
}

TEST(GDIPath, AsStringWritesMovesLinesCurvesAndCloses) {
  const std::unique_ptr<THtPathGDI> path = NewGDIPath();
  path->AddLine(0, 0, 10.25f, 0);
  path->LineTo(10.25f, 10);
  path->LineTo(0, 10);
  EXPECT_EQ(path->AsString(), u"M0 0L10.25 0L10.25 10L0 10");
  path->CloseFigure();
  path->MoveTo(-1.5f, 2);
  // The run starts where MoveTo left off, so no line is written before the C. Numbers are
  // shortened: 2.0004 comes out as 2, while 10.25 keeps both decimals.
  path->AddBeziers({{-1.5f, 2}, {0, 3}, {1, 4}, {2.0004f, 5}});
  EXPECT_EQ(path->AsString(), u"M0 0L10.25 0L10.25 10L0 10ZM-1.5 2C0 3 1 4 2 5");
}

// Pixels of a facade path filled black on white, anti-aliased.
std::unique_ptr<gfx::TBitmap32> GDIFilled(const gdip::TGraphicsPath& Path, int32_t Size) {
  auto bitmap = std::make_unique<gfx::TBitmap32>(Size, Size);
  gfx::Fill(*bitmap, {0, 0, Size, Size}, 0xFFFFFFFF);
  gdip::TGraphics graphics(*bitmap);
  // Smoothing is set before the fill, so edge pixels get grey values; GDIOppositePixels is made to
  // tolerate those.
  graphics.SetSmoothingMode(gdip::TSmoothingMode::AntiAlias);
  graphics.FillPath(gdip::TSolidBrush(0xFF000000), Path);
  return bitmap;
}

// Pixels where one image is dark and the other light: a difference beyond the anti-aliased edge.
int32_t GDIOppositePixels(const gfx::TBitmap32& A, const gfx::TBitmap32& B) {
  // The loops use A's size, so B must be at least as large. One channel is enough, since the
  // pictures are black on white.
  int32_t count = 0;
  for (int32_t y = 0; y < A.Height(); ++y)
    for (int32_t x = 0; x < A.Width(); ++x) {
      // Values from 64 to 192 are neither dark nor light: 30 against 220 counts as a difference,
      // 30 against 150 does not.
      const bool darkA = (A.Pixel(x, y) & 0xFF) < 64, darkB = (B.Pixel(x, y) & 0xFF) < 64;
      const bool lightA = (A.Pixel(x, y) & 0xFF) > 192, lightB = (B.Pixel(x, y) & 0xFF) > 192;
      if ((darkA && lightB) || (lightA && darkB)) ++count;
    }
  return count;
}

// Paths whose text form an oracle reads back.
std::vector<std::pair<const char*, std::unique_ptr<THtPathGDI>>> GDIOracleShapes() {
  std::vector<std::pair<const char*, std::unique_ptr<THtPathGDI>>> shapes;
  shapes.emplace_back("closed rectangle", NewGDIPath());
  shapes.back().second->AddRectangle(5, 6, 40, 30);
  shapes.emplace_back("rounded rectangle", NewGDIPath());
  shapes.back().second->AddRoundRect(4, 4, 50, 40, 10, 8);
  shapes.emplace_back("arc", NewGDIPath());
  // The sweep of 240 degrees leaves the arc open, so CloseFigure follows to make the text end with
  // a closing mark and give one definite outline.
  shapes.back().second->AddArc(6, 8, 48, 36, 30, 240, 1);
  shapes.back().second->CloseFigure();
  return shapes;
}

TEST(GDIPathText, ParsesBackToTheSameShape) {
  for (const auto& [name, path] : GDIOracleShapes()) {
    SCOPED_TRACE(name);
    // The text is read back by a different path class, so the check does not depend on the GDI
    // path's own records.
    const std::unique_ptr<THtPathGP> parsed(static_cast<THtPathGP*>(THtPathGP::StaticClass().Create(false)));
    parsed->Parse(path->AsString(), &THtMatrixGP::StaticClass());
    ASSERT_FALSE(parsed->Empty());
    // Shapes are compared by their filled pixels, not by their points, because the same outline
    // can be parsed into other segments.
    EXPECT_EQ(GDIOppositePixels(*GDIFilled(path->GPPath(), 64), *GDIFilled(parsed->GPPath(), 64)), 0);
  }
}

TEST(GDIPathText, RendersInLibrsvgAsTheFacadeFillsIt) {
  // A missing converter skips the test instead of failing it; the shell's exit status is 0 only
  // when the command is found.
  if (std::system("command -v rsvg-convert > /dev/null 2>&1") != 0) GTEST_SKIP() << "rsvg-convert is missing";
  const std::string svg = testing::TempDir() + "gdi_path_text.svg";
  const std::string png = testing::TempDir() + "gdi_path_text.png";
  for (const auto& [name, path] : GDIOracleShapes()) {
    SCOPED_TRACE(name);
    // The stream is a temporary and closes at the end of the statement, so the file is complete
    // before the converter starts. The white rectangle matters because an SVG has no background of
    // its own.
    std::ofstream(svg) << "<svg xmlns='http://www.w3.org/2000/svg' width='64' height='64'>"
                       << "<rect width='64' height='64' fill='white'/><path fill='black' d='"
                       << rtl::UTF8Encode(path->AsString()) << "'/></svg>";
    ASSERT_EQ(std::system(("rsvg-convert -o '" + png + "' '" + svg + "'").c_str()), 0);
    std::ifstream file(png, std::ios::binary);
    const rtl::TBytes data((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The picture must decode to the same 64 x 64 size as the facade fill, as the two are compared
    // pixel by pixel.
    const std::unique_ptr<gfx::TBitmap32> rendered = gfx::DecodePngBitmap(data);
    ASSERT_TRUE(rendered);
    EXPECT_EQ(GDIOppositePixels(*GDIFilled(path->GPPath(), 64), *rendered), 0);
  }
  std::remove(svg.c_str());
  std::remove(png.c_str());
}

TEST(GDIPen, AlignInsetIsKept) {
  const std::unique_ptr<THtPen> pen(THtPenGDI::StaticClass().Create(0xFF000000, 2));
  EXPECT_FALSE(pen->GetAlignInset());
  pen->SetAlignInset(true);
  EXPECT_TRUE(pen->GetAlignInset());
  // Clone returns a new pen that the caller owns, so it is wrapped at once and freed at the end of
  // the statement.
  EXPECT_TRUE(std::unique_ptr<THtPen>(pen->Clone())->GetAlignInset());
}

TEST(GDIMatrix, InverseResetsOnlyAnExactlySingularMatrix) {
  // The determinant is 2 x 2 - 4 x 1 = 0. Inverse still returns true but leaves the identity,
  // shift included.
  const std::unique_ptr<THtMatrix> singular(THtMatrixGDI::StaticClass().Create(2, 4, 1, 2, 5, 6));
  EXPECT_TRUE(singular->Inverse());
  EXPECT_TRUE(singular->IsIdentity());
  // The determinant is only about 0.000001, yet this matrix must be inverted normally: 1 / 0.001 =
  // 1000.
  const std::unique_ptr<THtMatrix> tiny(THtMatrixGDI::StaticClass().Create(0.001f, 0, 0, 0.001f, 0, 0));
  EXPECT_TRUE(tiny->Inverse());
  EXPECT_NEAR(HtMatrixDataOf(*tiny).m11, 1000, 0.01) << "no threshold above zero";
  const std::unique_ptr<THtMatrix> custom(THtCustomMatrix::StaticClass().Create(1, 2, 3, 4, 5, 6));
  const std::unique_ptr<THtMatrix> copy(THtMatrixGDI::StaticClass().CreateIdentity());
  // The source is of another matrix class, so Assign has to go through the common matrix data. It
  // must also clear the identity state that copy started with.
  copy->Assign(*custom);
  EXPECT_EQ(HtMatrixDataOf(*copy), (THtMatrixData{1, 2, 3, 4, 5, 6}));
  EXPECT_FALSE(copy->IsIdentity());
}

std::unique_ptr<THtFontGDI> NewGDIFont(const String& Family, float Height, THtFontStyles Style, float Scale) {
  std::unique_ptr<THtFontGDI> font(static_cast<THtFontGDI*>(THtFontGDI::StaticClass().Create(nullptr)));
  // Create alone gives a font with no family or size; the metrics the tests read are filled in by
  // SetFont.
  font->SetFont(Family, Height, Style, Scale);
  return font;
}

TEST(GDIFont, MetricsAreReadAtTheDeviceSizeAndGivenInDocumentUnits) {
  struct TCase {
    const char16_t* Family;
    const char16_t* RealName;
    float Scale;
  };
  for (const TCase& c :
       {TCase{u"Arial", u"Liberation Sans", 1}, TCase{u"Arial", u"Liberation Sans", 2},
        TCase{u"Courier New", u"Liberation Mono", 1}, TCase{u"Courier New", u"Liberation Mono", 2}}) {
    SCOPED_TRACE(rtl::UTF8Encode(c.Family) + " at scale " + std::to_string(c.Scale));
    const std::unique_ptr<THtFontGDI> font = NewGDIFont(c.Family, 16, {}, c.Scale);
    const int32_t device = static_cast<int32_t>(16 * c.Scale);
    // A negative height asks GDI for the character height without internal leading, so 16 at scale
    // 2 becomes -32.
    EXPECT_EQ(font->LogFont().Height, -device);
    EXPECT_EQ(font->RealName, c.RealName);
    EXPECT_EQ(font->Height, 16);
    // 16 pixels x 72 / 96 = 12 points, the same at both scales because it follows the document
    // height.
    EXPECT_EQ(font->Size, 12);
    EXPECT_EQ(font->Scale, c.Scale);
    const std::shared_ptr<gfx::TFontFace> face = gdi::MatchFontFace(c.Family, false, false);
    ASSERT_TRUE(face);
    // The metric holds whole device pixels. Dividing by the scale turns it back into document
    // units, which can leave halves at scale 2.
    const gdi::TTextMetric metric = gdi::TextMetricAt(face->Metrics(), device);
    EXPECT_FLOAT_EQ(font->Ascent, metric.Ascent / c.Scale);
    EXPECT_FLOAT_EQ(font->Descent, metric.Descent / c.Scale);
    EXPECT_FLOAT_EQ(font->LineHeight, (metric.Height + metric.ExternalLeading) / c.Scale);
    const int32_t i = gfx::IntegerExtent(face, device, u"i");
    EXPECT_FLOAT_EQ(font->MinCharWidth, i / c.Scale);
    // The space is measured as the width of "i " less that of "i". It is truncated after the
    // division by the scale, so 9 device pixels at scale 2 give 4.
    EXPECT_EQ(font->SpaceWidth, std::trunc((gfx::IntegerExtent(face, device, u"i ") - i) / c.Scale));
    // Unlike the values above, this one is computed from the document height of 16 and not from
    // the device height, so the scale does not touch it.
    EXPECT_FLOAT_EQ(font->NormalLineHeight, face->Metrics().NormalLineHeightPixels(16));
    if (c.Scale == 1) {
      EXPECT_EQ(font->Fixed, face->Metrics().FixedPitch);
      if (font->Fixed) {
        EXPECT_EQ(font->FixedCharWidth, font->SpaceWidth);
      }
    }
  }
}

TEST(GDIFont, ScaleToAsksForTheFontAtTheNewSize) {
  const std::unique_ptr<THtFontGDI> font = NewGDIFont(u"Arial", 16, {}, 1);
  const float ascent = font->Ascent;
  font->ScaleTo(3);
  // 16 x 3 = 48 device pixels.
  EXPECT_EQ(font->LogFont().Height, -48);
  EXPECT_EQ(font->Scale, 3);
  // The ascent stays in document units and should hardly change; the tolerance covers rounding to
  // whole pixels at two different sizes.
  EXPECT_NEAR(font->Ascent, ascent, 0.5f);
  // Holding the pointer keeps the first font alive, so an equal pointer later really means the
  // same object and not a reused address.
  const std::shared_ptr<const gdi::TFont> made = font->GDIFont();
  font->ScaleTo(3);
  EXPECT_EQ(font->GDIFont(), made) << "already at that size: nothing is made again";
}

TEST(GDIFont, LogicalFontFollowsFamilyHeightAndStyle) {
  const std::unique_ptr<THtFontGDI> font =
      NewGDIFont(u"Arial", 16.5f, {hfsBold, hfsItalic, hfsUnderline, hfsStrikeOut, hfsLight}, 0);
  const gdi::TLogFont& log = font->LogFont();
  EXPECT_EQ(log.FaceName, u"Arial");
  EXPECT_EQ(log.Height, -16) << "16.5 rounds to even";
  // Bold and light are both asked for, and bold wins.
  EXPECT_EQ(log.Weight, 700);
  EXPECT_TRUE(log.Italic);
  EXPECT_TRUE(log.StrikeOut);
  // Underline was asked for but is kept out of the logical font, unlike italic and strike-out.
  EXPECT_FALSE(log.Underline);
  EXPECT_EQ(font->Scale, 1) << "a scale of 0 keeps the previous one";
  EXPECT_EQ(NewGDIFont(u"Arial", 15, {}, 1)->Size, 11) << "15 x 72 / 96 = 11.25";
  EXPECT_EQ(NewGDIFont(u"Arial", 18, {}, 1)->Size, 14) << "18 x 72 / 96 = 13.5, away from zero";
}

TEST(GDIFont, ANewFontIsOpaqueBlackAndColoursReachTheLogicalFont) {
  const std::unique_ptr<THtFontGDI> font = NewGDIFont(u"Arial", 12, {}, 1);
  EXPECT_EQ(font->Color, 0xFF000000u);
  EXPECT_EQ(font->Opacity, 1);
  EXPECT_EQ(font->FontColor(), 0u);
  EXPECT_EQ(font->CanvasClass, nullptr);
  font->SetColor(0xFF112233, 0.5f, 0);
  // GDI has red in the lowest byte, so 0x112233 turns into 0x332211. The decoration colour keeps
  // the original order and alpha.
  EXPECT_EQ(font->FontColor(), 0x332211u);
  EXPECT_EQ(font->TextDecorationColor, 0xFF112233u);
}

TEST(GDIFont, WidthCacheIsClearedWholePastTenThousandTexts) {
  const std::unique_ptr<THtFontGDI> font = NewGDIFont(u"Arial", 12, {}, 1);
  int32_t measured = 0;
  // Each real measurement returns the next number, so the result itself tells whether the width
  // was measured or came from the cache.
  const auto measure = [&measured] { return static_cast<float>(++measured); };
  EXPECT_EQ(font->CachedWidth(u"a", 1, measure), 1);
  EXPECT_EQ(font->CachedWidth(u"a", 1, measure), 1) << "kept";
  EXPECT_EQ(font->CachedWidth(u"a", 2, measure), 2) << "another scale measures again";
  for (int32_t i = 1; i < 10000; ++i)
    font->CachedWidth(rtl::IntToStr(i), 1, measure);
  // The text "a" and the 9999 numbers make 10000. Measuring "a" at a second scale added no entry,
  // so there is one for each text, not for each scale.
  EXPECT_EQ(font->Widths.Count(), 10000);
  // One text past the limit empties the whole cache, and the new text is not kept either.
  font->CachedWidth(u"one more", 1, measure);
  EXPECT_EQ(font->Widths.Count(), 0);
}

TEST(GDIGlobalsThreads, EachThreadMeasuresOnItsOwnContextAndFontCache) {
  gdi::TDC& mine = gdicanvas::MemoryDC();
  EXPECT_EQ(&gdicanvas::MemoryDC(), &mine);
  // Asking for the cache creates it on this thread. ExistingFontCache merely reports one, as the
  // worker shows below.
  THtFontCache& cache = gdicanvas::FontCache(THtCanvasGDI::StaticClass());
  EXPECT_EQ(gdicanvas::ExistingFontCache(), &cache);
  const gdi::TDC* theirs = nullptr;
  // Starts as a real address, so that the null expected below must have been written by the
  // worker.
  const THtFontCache* theirCache = &cache;
  float ascent = 0;
  std::thread worker([&] {
    theirs = &gdicanvas::MemoryDC();
    // This has to run before the worker makes its font, so that the thread has not used a font
    // yet.
    theirCache = gdicanvas::ExistingFontCache();
    ascent = NewGDIFont(u"Arial", 16, {}, 1)->Ascent;
  });
  // The worker writes to locals of this function by reference, so it must be joined before they
  // are read.
  worker.join();
  // The worker has ended, so its context is compared by address and must not be used.
  EXPECT_NE(theirs, &mine);
  EXPECT_EQ(theirCache, nullptr) << "made on first use only";
  EXPECT_EQ(ascent, NewGDIFont(u"Arial", 16, {}, 1)->Ascent);
}

rtl::TBytes GDIFixture(const std::string& Name) {
  std::ifstream file(vexo::tests::FixturesDir() + "/gfx/" + Name, std::ios::binary);
  return rtl::TBytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

rtl::TRefPtr<THtImage> LoadGDIImage(const rtl::TBytes& Data) {
  return THtImageGDI::StaticClass().Create(Data);
}

const THtImageGDI& AsGDIImage(const rtl::TRefPtr<THtImage>& Image) {
  // The cast holds only for images made by THtImageGDI's class object, as LoadGDIImage does.
  return static_cast<const THtImageGDI&>(*Image);
}

TEST(GDIImage, GIFFramesAndDelaysAsStored) {
  struct TCase {
    const char* File;
    std::vector<int32_t> Delays;  // identify -format "%T ", hundredths
  };
  for (const TCase& c : {TCase{"gif-disposal.gif", {10, 20, 30, 40}}, TCase{"gif-delay0.gif", {0, 0, 0}}}) {
    SCOPED_TRACE(c.File);
    const rtl::TRefPtr<THtImage> image = LoadGDIImage(GDIFixture(c.File));
    const THtImageGDI& gdiImage = AsGDIImage(image);
    ASSERT_TRUE(image->Loaded());
    EXPECT_TRUE(image->Animated);
    EXPECT_EQ(gdiImage.FrameCount(), static_cast<int32_t>(c.Delays.size()));
    // Stored hundredths become milliseconds: 20 gives 200, and a stored 0 counts as 10 hundredths,
    // giving 100.
    for (size_t i = 0; i < c.Delays.size(); ++i)
      EXPECT_EQ(gdiImage.FrameDelay(static_cast<int32_t>(i)), (c.Delays[i] ? c.Delays[i] : 10) * 10);
    // Before a step is taken, the current delay is that of frame 0.
    EXPECT_EQ(gdiImage.AniDelay(), gdiImage.FrameDelay(0));
    const auto* gif = dynamic_cast<const vcl::TGIFImage*>(gdiImage.Image());
    ASSERT_TRUE(gif);
    EXPECT_TRUE(gif->Animate());
  }
}

TEST(GDIImage, NextFrameStepsByTheFrameDelaysAndWraps) {
  const rtl::TRefPtr<THtImage> image = LoadGDIImage(GDIFixture("gif-disposal.gif"));
  const THtImageGDI& gdiImage = AsGDIImage(image);
  const auto* gif = dynamic_cast<const vcl::TGIFImage*>(gdiImage.Image());
  ASSERT_TRUE(gif);
  // Elapsed time adds up over calls: 99 is one short of the first frame's 100 ms, and the next 1
  // completes it.
  EXPECT_FALSE(image->NextFrame(99));
  EXPECT_TRUE(image->NextFrame(1)) << "100 ms reached";
  EXPECT_EQ(gdiImage.NewFrame(), 1);
  EXPECT_EQ(gif->SelectedFrame(), 1);
  // Frame 1 lasts 200 ms, so 199 is not enough. The three calls after it step one frame each, from
  // 1 to 2 to 3 and back to 0.
  EXPECT_FALSE(image->NextFrame(199));
  EXPECT_TRUE(image->NextFrame(200));
  EXPECT_TRUE(image->NextFrame(300));
  EXPECT_TRUE(image->NextFrame(400));
  EXPECT_EQ(gdiImage.NewFrame(), 0);
}

TEST(GDIImage, StillAndUnreadableDataAsSpecified) {
  const rtl::TRefPtr<THtImage> still = LoadGDIImage(GDIFixture("gif-one-frame.gif"));
  EXPECT_TRUE(still->Loaded());
  EXPECT_FALSE(still->Animated);
  EXPECT_EQ(still->Width, 3);
  // With a single frame there is nothing to step to, however much time passes.
  EXPECT_FALSE(still->NextFrame(1000));

  const rtl::TBytes gif = GDIFixture("gif-one-frame.gif");
  // Nine bytes cut from the front of a good file are too few to load: the image ends up with
  // neither a graphic nor data, and no exception reaches the caller.
  const rtl::TRefPtr<THtImage> nine = LoadGDIImage(rtl::TBytes(gif.begin(), gif.begin() + 9));
  EXPECT_FALSE(nine->Loaded());
  EXPECT_EQ(AsGDIImage(nine).Image(), nullptr);
  EXPECT_EQ(nine->GetData(), nullptr);

  rtl::TBytes broken = GDIFixture("ico-png.ico");
  broken.resize(40);
  const rtl::TRefPtr<THtImage> cut = LoadGDIImage(broken);
  EXPECT_FALSE(cut->Loaded()) << "the failure is swallowed";
  // The format is still reported for the truncated file, so Format alone does not tell that an
  // image can be drawn; Loaded does.
  EXPECT_EQ(cut->Format, hifIcon);
}

TEST(GDIImage, EachFormatMakesItsGraphic) {
  struct TCase {
    const char* File;
    THtImageFormat Format;
    std::function<bool(const vcl::TGraphic*)> IsItsClass;
  };
  // The null pointer passed in serves only to name a type. The returned function tests a graphic
  // against that type with dynamic_cast.
  const auto is = [](auto* sample) {
    return [](const vcl::TGraphic* g) { return dynamic_cast<decltype(sample)>(g) != nullptr; };
  };
  for (const TCase& c : {TCase{"bmp-topdown-32.bmp", hifBitmap, is((const vcl::TBitmap*)nullptr)},
                         TCase{"jpeg-grey.jpg", hifJPEG, is((const vcl::TJPEGImage*)nullptr)},
                         TCase{"ico-24-mask.ico", hifIcon, is((const vcl::TIcon*)nullptr)}}) {
    SCOPED_TRACE(c.File);
    const rtl::TRefPtr<THtImage> image = LoadGDIImage(GDIFixture(c.File));
    ASSERT_TRUE(image->Loaded());
    EXPECT_EQ(image->Format, c.Format);
    const vcl::TGraphic* graphic = AsGDIImage(image).Image();
    EXPECT_TRUE(c.IsItsClass(graphic));
    EXPECT_EQ(image->Width, graphic->Width());
    EXPECT_EQ(image->Height, graphic->Height());
    // Of the three formats tried, the icon alone must report itself as transparent.
    EXPECT_EQ(graphic->Transparent(), c.Format == hifIcon);
  }
}

TEST(GDIImage, BitmapDrawsUpright) {
  const rtl::TBytes data = GDIFixture("bmp-bottomup-24.bmp");
  const rtl::TRefPtr<THtImage> image = LoadGDIImage(data);
  ASSERT_TRUE(image->Loaded());
  // The general decoder supplies the expected pixels. All of them are compared, so rows in the
  // wrong order would show.
  const std::unique_ptr<gfx::TBitmap32> reference = gfx::DecodeImage(data);
  gfx::TBitmap32 target(image->Width, image->Height);
  const std::unique_ptr<gdi::TDC> dc = gdi::TDC::Bitmap(target);
  AsGDIImage(image).Image()->Draw(*dc, {0, 0, image->Width, image->Height});
  for (int32_t y = 0; y < target.Height(); ++y)
    for (int32_t x = 0; x < target.Width(); ++x)
      ASSERT_EQ(target.Pixel(x, y), reference->Pixel(x, y)) << x << "," << y;
}

TEST(GDIImage, EveryByteValueSurvivesTheStringForm) {
  rtl::TBytes data = GDIFixture("gif-one-frame.gif");
  // The extra bytes follow the end of a valid GIF, so the image still loads while all 256 values,
  // zero included, pass through the string form.
  for (int32_t value = 0; value < 256; ++value)
    data.push_back(static_cast<uint8_t>(value));
  const rtl::TRefPtr<THtImage> image = THtImageGDI::StaticClass().Create(HtImageBytesToString(data));
  EXPECT_TRUE(image->Loaded());
  // The stream is read while the image is alive and is not freed here.
  rtl::TStream* stream = image->GetData();
  ASSERT_TRUE(stream);
  rtl::TBytes read(static_cast<size_t>(stream->Size()));
  stream->ReadBuffer(read.data(), stream->Size());
  EXPECT_EQ(read, data);
}

TEST(GDIImage, AssignShowsAForeignGraphicWithoutOwningIt) {
  vcl::TBitmap bitmap(7, 5);
  {
    const rtl::TRefPtr<THtImage> image = THtImageGDI::StaticClass().Create(rtl::TBytes{});
    static_cast<THtImageGDI&>(*image).Assign(bitmap);
    EXPECT_TRUE(image->Loaded());
    EXPECT_EQ(image->Width, 7);
    EXPECT_EQ(image->Height, 5);
    // The very same object is shown, not a copy of it, so changes to the bitmap's lifetime matter
    // to the image.
    EXPECT_EQ(AsGDIImage(image).Image(), &bitmap);
  }
  EXPECT_EQ(bitmap.Width(), 7) << "the image left the bitmap alone";
}

// A white target with its context.
struct TGDITarget {
  explicit TGDITarget(int32_t Size) : Pixels(Size, Size) {
    gfx::Fill(Pixels, {0, 0, Size, Size}, 0xFFFFFFFF);
  }
  // Pixels must stay ahead of DC: members are initialised in this order and the context is created
  // on the finished bitmap.
  gfx::TBitmap32 Pixels;
  std::unique_ptr<gdi::TDC> DC = gdi::TDC::Bitmap(Pixels);
};

std::unique_ptr<THtBitmapGDI> NewGDIBitmap(int32_t Width, int32_t Height, bool DIB) {
  return std::unique_ptr<THtBitmapGDI>(
      static_cast<THtBitmapGDI*>(THtBitmapGDI::StaticClass().Create(Width, Height, DIB)));
}

TEST(GDIBitmap, FillRectFillsRWithEitherAlpha) {
  const std::unique_ptr<THtBitmapGDI> bitmap = NewGDIBitmap(4, 4, true);
  EXPECT_EQ(bitmap->Bitmap.PixelFormat(), vcl::pf32bit);
  EXPECT_EQ(NewGDIBitmap(1, 1, false)->Bitmap.PixelFormat(), vcl::pf24bit);
  // The canvas is the bitmap's own context, so drawing on it lands directly in Bitmap.
  EXPECT_EQ(bitmap->GetCanvas(), &bitmap->Bitmap.DC());
  bitmap->FillRect({0, 0, 2, 2}, 0xFFFF0000);
  EXPECT_EQ(bitmap->Bitmap.Bitmap32().Pixel(1, 1), 0xFFFF0000u);
  EXPECT_EQ(bitmap->Bitmap.Bitmap32().Pixel(2, 2), 0u) << "an opaque fill covers R only";
  bitmap->FillRect({2, 2, 4, 4}, 0x800000FF);
  // Blue 0xFF at alpha 0x80 is stored as 0x80. BGColor below keeps the colour as it was given.
  EXPECT_EQ(bitmap->Bitmap.Bitmap32().Pixel(3, 3), 0x80000080u) << "premultiplied";
  EXPECT_EQ(bitmap->BGColor, 0x800000FFu);
}

TEST(GDIBitmap, DrawOnCanvasCopiesOrBlendsOntoAContextOrABareBitmap) {
  const std::unique_ptr<THtBitmapGDI> bitmap = NewGDIBitmap(2, 2, true);
  bitmap->FillRect({0, 0, 2, 2}, 0x80FF0000);
  for (bool onBitmap : {false, true}) {
    SCOPED_TRACE(onBitmap ? "bare bitmap" : "context");
    TGDITarget copied(4), blended(4), stretched(4);
    // DrawOnCanvas takes a general object and has to find out by itself whether it got a context
    // or a bitmap. The cast gives both branches one type.
    const auto canvas = [onBitmap](TGDITarget& t) -> rtl::TObject* {
      return onBitmap ? static_cast<rtl::TObject*>(&t.Pixels) : t.DC.get();
    };
    bitmap->DrawOnCanvas(canvas(copied), {1, 1, 3, 3}, 255, false);
    // The stored pixel is premultiplied, so red 0xFF at alpha 0x80 arrives as 0x80.
    EXPECT_EQ(copied.Pixels.Pixel(1, 1), 0x80800000u) << "a plain copy, alpha included";
    EXPECT_EQ(copied.Pixels.Pixel(0, 0), 0xFFFFFFFFu);
    bitmap->DrawOnCanvas(canvas(blended), {1, 1, 3, 3}, 255, true);
    // Red adds up to 128 + 127 = 255 over white, while green and blue keep 127 (0x7F).
    EXPECT_EQ(blended.Pixels.Pixel(2, 2), 0xFFFF7F7Fu);
    bitmap->DrawOnCanvas(canvas(stretched), {0.4f, 0.4f, 3.6f, 3.6f}, 255, false);
    EXPECT_EQ(stretched.Pixels.Pixel(3, 3), 0xFF800000u)
        << "R rounded to (0, 0, 4, 4): stretched through the blend, the source opaque without AlphaBlend";
    EXPECT_EQ(stretched.Pixels.Pixel(0, 0), 0xFF800000u);
  }
}

TEST(GDIBitmap, CopyFromCanvasTakesRToTheOrigin) {
  TGDITarget source(4);
  // One green pixel at (2, 1) marks the position. R starts at (1, 1), so the pixel must arrive at
  // (1, 0) in the copy.
  gfx::Fill(source.Pixels, {2, 1, 3, 2}, 0xFF00FF00);
  const std::unique_ptr<THtBitmapGDI> bitmap = NewGDIBitmap(2, 2, true);
  bitmap->CopyFromCanvas(source.DC.get(), {1, 1, 3, 3});
  EXPECT_EQ(bitmap->Bitmap.Bitmap32().Pixel(1, 0), 0xFF00FF00u);
  EXPECT_EQ(bitmap->Bitmap.Bitmap32().Pixel(0, 0), 0xFFFFFFFFu);
}

}  // namespace
}  // namespace vexo
