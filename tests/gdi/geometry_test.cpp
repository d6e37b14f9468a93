/*
 * Draws GDI figures on small test canvases and compares the painted pixels with pixel sets worked
 * out from the coordinates, the pen width and the graphics mode. The box tests share one rule:
 * Compatible mode drops the right and bottom edge, Advanced mode keeps it, and the pen adds a band
 * around the result. Later tests cover lines, dashes, singular transforms and fills. The last two
 * record figures between BeginPath and EndPath and read the points back with GetPath, since point
 * order can't be seen in pixels.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "gdi_test_canvas.h"
#include "vexo/gdi/path.h"
#include "vexo/gdi/shapes.h"

namespace vexo::gdi {
namespace {

using testkit::Block;
using testkit::TCanvas;
using testkit::TPixelSet;

constexpr uint32_t kPenColor = RGB(200, 0, 0);
constexpr uint32_t kBrushColor = RGB(0, 0, 200);
// A width no real pen has, so that one loop over widths can include the clear pen. Zero can't
// serve, because it is tested as a width of its own that draws one pixel.
constexpr int kClearPen = -1;

TPen PenOf(int width) {
  return width == kClearPen ? TPen(TPenStyle::Null) : TPen(TPenStyle::Solid, width, kPenColor);
}

// Takes its first set by value and erases from that copy, so the caller's set stays whole. Pixels
// of b that a lacks are ignored.
TPixelSet Minus(TPixelSet a, const TPixelSet& b) {
  for (const auto& p : b)
    a.erase(p);
  return a;
}

// Gives the box figures one signature so that a single loop can draw them. The lambdas capture
// nothing, which lets them convert to plain function pointers; RoundRect's corner size is fixed
// inside its lambda.
struct TBoxCase {
  const char* Name;
  bool (*Draw)(TDC&, int, int, int, int);
};

const TBoxCase kBoxes[] = {
    {"Rectangle", [](TDC& dc, int l, int t, int r, int b) { return Rectangle(dc, l, t, r, b); }},
    {"RoundRect", [](TDC& dc, int l, int t, int r, int b) { return RoundRect(dc, l, t, r, b, 6, 6); }},
    {"Ellipse", [](TDC& dc, int l, int t, int r, int b) { return Ellipse(dc, l, t, r, b); }},
};

// The box's right and bottom pixels: r' and b'.
int EdgeOf(int value, TGraphicsMode mode) {
  // For a right edge of 30 this gives column 29 in Compatible mode and 30 in Advanced mode.
  return mode == TGraphicsMode::Advanced ? value : value - 1;
}

// Rectangle with pens 0 to 5 and clear, in both modes, outlined only: the bands of the rules.
TEST(GdiGeometry, RectangleOutlinesFollowThePenBands) {
  for (TGraphicsMode mode : {TGraphicsMode::Compatible, TGraphicsMode::Advanced}) {
    for (int width : {kClearPen, 0, 1, 2, 3, 4, 5}) {
      TCanvas canvas;
      canvas.Dc->SetGraphicsMode(mode);
      canvas.Dc->SelectPen(PenOf(width));
      canvas.Dc->SelectBrush(TBrush::Clear());
      ASSERT_TRUE(Rectangle(*canvas.Dc, 10, 12, 30, 26));
      const int l = 10, t = 12, r = EdgeOf(30, mode), b = EdgeOf(26, mode);
      TPixelSet expected;
      // Width 0 draws like width 1: the box less its interior, a ring one pixel thick. With the
      // clear pen neither branch runs, and the expected set stays empty because the brush is clear
      // too.
      if (width == 0 || width == 1) {
        expected = Minus(Block(l, t, r, b), Block(l + 1, t + 1, r - 1, b - 1));
      } else if (width > 1) {
        // The band straddles the edge. For width 3, before is 1 and after is 2: with l = 10 the
        // left band covers columns 9 to 11, and with r = 29 the right band covers 29 to 31, three
        // columns on both sides.
        const int before = width / 2, after = (width + 1) / 2;
        expected = Minus(Block(l - before, t - before, r + after, b + after),
                         Block(l + after, t + after, r + 1 - before - 1, b + 1 - before - 1));
      }
      EXPECT_EQ(canvas.Painted(), expected) << "mode " << int(mode) << " width " << width << "\n"
                                            << canvas.Picture();
    }
  }
}

// The brush fills inside the corners; a clear pen leaves the box one pixel less.
TEST(GdiGeometry, RectangleFillsInsideTheCorners) {
  for (TGraphicsMode mode : {TGraphicsMode::Compatible, TGraphicsMode::Advanced}) {
    TCanvas canvas;
    canvas.Dc->SetGraphicsMode(mode);
    canvas.Dc->SelectPen(TPen(TPenStyle::Null));
    canvas.Dc->SelectBrush(TBrush::Solid(kBrushColor));
    Rectangle(*canvas.Dc, 10, 12, 30, 26);
    // Without a pen the fill stops one pixel short of the edge EdgeOf gives: columns 10 to 28 in
    // Compatible mode, 10 to 29 in Advanced mode.
    EXPECT_EQ(canvas.Painted(), Block(10, 12, EdgeOf(30, mode) - 1, EdgeOf(26, mode) - 1))
        << canvas.Picture();
    // RGB keeps red in the low byte, while the bitmap's pixel has alpha on top and blue lowest, so
    // a blue of 200 reads back as 0xC8 in the last byte.
    EXPECT_EQ(canvas.Bitmap.Pixel(15, 15), 0xFF0000C8u);
  }
}

// Every box figure with every pen covers the same outer box as the rectangle, and a filled box
// with a pen leaves no hole between fill and outline.
TEST(GdiGeometry, BoxFiguresShareTheRectangleBounds) {
  for (const TBoxCase& box : kBoxes) {
    for (TGraphicsMode mode : {TGraphicsMode::Compatible, TGraphicsMode::Advanced}) {
      for (int width : {kClearPen, 0, 1, 2, 3, 4, 5}) {
        TCanvas canvas;
        canvas.Dc->SetGraphicsMode(mode);
        canvas.Dc->SelectPen(PenOf(width));
        canvas.Dc->SelectBrush(TBrush::Solid(kBrushColor));
        box.Draw(*canvas.Dc, 10, 12, 30, 26);
        const int l = 10, t = 12, r = EdgeOf(30, mode), b = EdgeOf(26, mode);
        const int before = width > 1 ? width / 2 : 0;
        // The clear pen's -1 pulls the right and bottom bounds in by one, as in the fill test
        // above, while left and top stay put. Widths 0 and 1 add nothing outside the box.
        const int after = width > 1 ? (width + 1) / 2 : width == kClearPen ? -1 : 0;
        const TPixelSet painted = canvas.Painted();
        const std::string where = std::string(box.Name) + " mode " + std::to_string(int(mode)) + " width " +
                                  std::to_string(width) + "\n" + canvas.Picture();
        // Stops before the bounds are taken, since with no pixels they would keep their starting
        // values.
        ASSERT_FALSE(painted.empty()) << where;
        // Starts inside out, with the minimum beyond the figures' reach and the maximum below
        // zero, so the first pixel replaces all four.
        int minX = 99, minY = 99, maxX = -1, maxY = -1;
        for (const auto& [x, y] : painted) {
          minX = std::min(minX, x);
          minY = std::min(minY, y);
          maxX = std::max(maxX, x);
          maxY = std::max(maxY, y);
        }
        EXPECT_EQ((std::array{minX, minY, maxX, maxY}),
                  (std::array{l - before, t - before, r + after, b + after}))
            << where;
        // The middle row is one run from edge to edge.
        const int middle = (t + b) / 2;
        for (int x = l - before; x <= r + after; ++x)
          EXPECT_TRUE(painted.count({x, middle})) << x << " " << where;
      }
    }
  }
}

struct TLineCase {
  int X1, Y1, X2, Y2;
};

// A line through its points' pixels, the end pixel left out; wider pens add rows (or columns)
// around it, an even width its extra one below (or right).
TEST(GdiGeometry, LinesLeaveOutTheirEndPixel) {
  // Both directions along both axes, because the pixel left out depends on which end the line is
  // drawn to.
  const TLineCase cases[] = {{5, 10, 25, 10}, {25, 10, 5, 10}, {12, 4, 12, 30}, {12, 30, 12, 4}};
  for (const TLineCase& c : cases) {
    for (int width : {0, 1, 2, 3, 4, 5}) {
      TCanvas canvas;
      canvas.Dc->SelectPen(PenOf(width));
      canvas.Dc->MoveToEx(c.X1, c.Y1);
      ASSERT_TRUE(LineTo(*canvas.Dc, c.X2, c.Y2));
      // The current position moves to the exact end point, although that pixel isn't painted.
      EXPECT_EQ(canvas.Dc->CurrentPosition(), (rtl::TPoint{c.X2, c.Y2}));
      const int n = std::max(width, 1);
      // Width 4 puts one row before the line and two after it. The rectangle's left band does the
      // opposite and starts two columns before its edge, so the two formulas can't be shared.
      const int before = (n - 1) / 2, after = n / 2;
      TPixelSet expected;
      if (c.Y1 == c.Y2) {
        // The start pixel is kept and the end pixel dropped: 5 to 25 paints columns 5 to 24, while
        // 25 to 5 paints 6 to 25.
        const int from = c.X1 < c.X2 ? c.X1 : c.X2 + 1, to = c.X1 < c.X2 ? c.X2 - 1 : c.X1;
        expected = Block(from, c.Y1 - before, to, c.Y1 + after);
      } else {
        const int from = c.Y1 < c.Y2 ? c.Y1 : c.Y2 + 1, to = c.Y1 < c.Y2 ? c.Y2 - 1 : c.Y1;
        expected = Block(c.X1 - before, from, c.X1 + after, to);
      }
      EXPECT_EQ(canvas.Painted(), expected)
          << c.X1 << "," << c.Y1 << " -> " << c.X2 << "," << c.Y2 << " width " << width << "\n"
          << canvas.Picture();
    }
  }
}

TEST(GdiGeometry, DiagonalLinePassesThroughItsPointsPixels) {
  TCanvas canvas;
  canvas.Dc->MoveToEx(30, 5);
  LineTo(*canvas.Dc, 10, 25);
  TPixelSet expected;
  // Twenty steps end at (11, 24); the end point (10, 25) is left out here as well.
  for (int i = 0; i < 20; ++i)
    expected.insert({30 - i, 5 + i});
  EXPECT_EQ(canvas.Painted(), expected) << canvas.Picture();
}

// Dashes are measured in pen widths: a dotted one-pixel line alternates pixels, a dashed
// two-pixel one runs six on, two off.
TEST(GdiGeometry, DashesScaleWithThePen) {
  TCanvas dotted;
  dotted.Dc->SelectPen(TPen(TPenStyle::Dot, 1, kPenColor));
  dotted.Dc->MoveToEx(4, 10);
  LineTo(*dotted.Dc, 14, 10);
  // The pattern starts with a painted pixel at the line's start. Column 13 falls in a gap and 14
  // is the end pixel, so 12 is the last one.
  EXPECT_EQ(dotted.Painted(), (TPixelSet{{4, 10}, {6, 10}, {8, 10}, {10, 10}, {12, 10}})) << dotted.Picture();

  TCanvas dashed;
  dashed.Dc->SelectPen(TPen(TPenStyle::Dash, 2, kPenColor));
  dashed.Dc->MoveToEx(4, 10);
  LineTo(*dashed.Dc, 20, 10);
  // Three pen widths on and one off make 6 and 2 pixels: columns 4 to 9, a gap at 10 and 11, then
  // 12 to 17. The second row is the extra one of an even width.
  EXPECT_EQ(dashed.Painted(), testkit::Union(Block(4, 10, 9, 11), Block(12, 10, 17, 11))) << dashed.Picture();
}

// The forms are an all-zero matrix, one with an infinite entry and one whose determinant 2 x 1 - 2
// x 1 is zero, which flattens the plane onto a line. The transform is accepted and the drawing
// calls still report success.
TEST(GdiGeometry, SingularTransformDrawsNothingAndRaisesNothing) {
  for (const TXForm& form :
       {TXForm{0, 0, 0, 0, 5, 5}, TXForm{1, 0, 0, std::numeric_limits<float>::infinity(), 0, 0},
        TXForm{2, 2, 1, 1, 0, 0}}) {
    TCanvas canvas;
    canvas.Dc->SetGraphicsMode(TGraphicsMode::Advanced);
    ASSERT_TRUE(canvas.Dc->SetWorldTransform(form));
    canvas.Dc->SelectPen(PenOf(3));
    canvas.Dc->SelectBrush(TBrush::Solid(kBrushColor));
    EXPECT_TRUE(Rectangle(*canvas.Dc, 5, 5, 20, 20));
    EXPECT_TRUE(Ellipse(*canvas.Dc, 5, 5, 20, 20));
    EXPECT_TRUE(FillRect(*canvas.Dc, {5, 5, 20, 20}, TBrush::Solid(kBrushColor)));
    EXPECT_TRUE(LineTo(*canvas.Dc, 30, 30));
    EXPECT_TRUE(AngleArc(*canvas.Dc, 10, 10, 5, 0, 90));
    EXPECT_TRUE(canvas.Painted().empty()) << canvas.Picture();
  }
}

TEST(GdiGeometry, FillRectPaintsRightAndBottomExcludedInBothModes) {
  for (TGraphicsMode mode : {TGraphicsMode::Compatible, TGraphicsMode::Advanced}) {
    TCanvas canvas;
    canvas.Dc->SetGraphicsMode(mode);
    ASSERT_TRUE(FillRect(*canvas.Dc, {3, 4, 9, 7}, TBrush::Solid(kBrushColor)));
    EXPECT_EQ(canvas.Painted(), Block(3, 4, 8, 6));
  }
  TCanvas scaled;
  scaled.Dc->SetGraphicsMode(TGraphicsMode::Advanced);
  scaled.Dc->SetWorldTransform({2, 0, 0, 2, 1, 0});
  FillRect(*scaled.Dc, {3, 4, 9, 7}, TBrush::Solid(kBrushColor));
  // Left is 2 x 3 + 1 = 7 and right 2 x 9 + 1 = 19, excluded after scaling, so the last column is
  // 18. Rows run from 8 to 13 in the same way.
  EXPECT_EQ(scaled.Painted(), Block(7, 8, 18, 13));
}

// The recorded points of the box figures run in the arc direction.
TEST(GdiGeometry, ArcDirectionOrdersTheRecordedPoints) {
  TCanvas canvas;
  canvas.Dc->SetGraphicsMode(TGraphicsMode::Advanced);
  for (TArcDirection direction : {TArcDirection::Clockwise, TArcDirection::CounterClockwise}) {
    canvas.Dc->SetArcDirection(direction);
    BeginPath(*canvas.Dc);
    Rectangle(*canvas.Dc, 2, 3, 12, 8);
    EndPath(*canvas.Dc);
    TPathData data;
    // Four points are enough: the last carries the close flag instead of the first point being
    // repeated.
    ASSERT_EQ(GetPath(*canvas.Dc, data), 4);
    const std::vector<rtl::TPoint> clockwise = {{2, 3}, {12, 3}, {12, 8}, {2, 8}};
    const std::vector<rtl::TPoint> counter = {{2, 3}, {2, 8}, {12, 8}, {12, 3}};
    EXPECT_EQ(data.Points, direction == TArcDirection::Clockwise ? clockwise : counter);
    EXPECT_EQ(data.Types,
              (std::vector<uint8_t>{PT_MOVETO, PT_LINETO, PT_LINETO, PT_LINETO | PT_CLOSEFIGURE}));
  }

  // Arc from the ray through (20, 10) (angle 0) to the ray through (10, 0) (up): counter-clockwise
  // it is the upper right quarter, clockwise the other three.
  for (TArcDirection direction : {TArcDirection::Clockwise, TArcDirection::CounterClockwise}) {
    canvas.Dc->SetArcDirection(direction);
    BeginPath(*canvas.Dc);
    Arc(*canvas.Dc, 0, 0, 20, 20, 20, 10, 10, 0);
    EndPath(*canvas.Dc);
    TPathData data;
    const int count = GetPath(*canvas.Dc, data);
    // A start point plus three points for each quarter's Bezier curve: 1 + 3 x 3 = 10 clockwise, 1
    // + 3 = 4 counter-clockwise.
    ASSERT_EQ(count, direction == TArcDirection::Clockwise ? 10 : 4);
    EXPECT_EQ(data.Points.front(), (rtl::TPoint{20, 10}));
    EXPECT_EQ(data.Points.back(), (rtl::TPoint{10, 0}));
    // Point 3 ends the first quarter. Counter-clockwise that is the top at (10, 0); clockwise the
    // curve has gone down below y = 10 first.
    EXPECT_EQ(data.Points[3].Y < 10, direction == TArcDirection::CounterClockwise);
  }
}

// AngleArc ignores the arc direction: a positive sweep runs counter-clockwise on screen, after a
// line from the current position.
TEST(GdiGeometry, AngleArcRunsCounterClockwiseAfterALine) {
  TCanvas canvas;
  canvas.Dc->SetArcDirection(TArcDirection::Clockwise);
  // The position is set before the bracket opens, yet it becomes the recorded path's first point.
  canvas.Dc->MoveToEx(2, 2);
  BeginPath(*canvas.Dc);
  AngleArc(*canvas.Dc, 20, 20, 10, 0, 90);
  EndPath(*canvas.Dc);
  TPathData data;
  // One move, one line to the arc's start at angle 0, and three points for a single quarter curve.
  // Up is towards smaller y, so 90 degrees about (20, 20) ends at (20, 10).
  ASSERT_EQ(GetPath(*canvas.Dc, data), 5);
  EXPECT_EQ(data.Types[0], PT_MOVETO);
  EXPECT_EQ(data.Points[0], (rtl::TPoint{2, 2}));
  EXPECT_EQ(data.Types[1], PT_LINETO);
  EXPECT_EQ(data.Points[1], (rtl::TPoint{30, 20}));
  EXPECT_EQ(data.Points[4], (rtl::TPoint{20, 10}));
  EXPECT_EQ(canvas.Dc->CurrentPosition(), (rtl::TPoint{20, 10}));
}

}  // namespace
}  // namespace vexo::gdi
