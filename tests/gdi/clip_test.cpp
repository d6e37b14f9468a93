/*
 * Checks which pixels clip regions, paths and region operations let through on a 40 x 40 canvas.
 * Most tests set a clip, flood the canvas with a fill larger than it, and compare the painted set
 * with one computed independently. For slanted shapes that set comes from a point-in-polygon test
 * at the pixel centres; for rectangles it is a plain block. Regions and clip boxes leave out their
 * right and bottom edges, while Block includes them, so the expected numbers often differ by one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "gdi_test_canvas.h"
#include "vexo/gdi/clip.h"
#include "vexo/gdi/path.h"
#include "vexo/gdi/region.h"
#include "vexo/gdi/shapes.h"

namespace vexo::gdi {
namespace {

using testkit::Block;
using testkit::TCanvas;
using testkit::TPixelSet;

// Double coordinates, because the corners of a rotated rectangle don't fall on whole pixels.
struct TPt {
  double X, Y;
};

// The reference: pixel centres tested against the polygon edge by edge, rows half-open.
bool CentreIn(const std::vector<TPt>& polygon, int x, int y, bool winding) {
  const double px = x + 0.5, py = y + 0.5;
  int count = 0;
  for (size_t i = 0; i < polygon.size(); ++i) {
    const TPt a = polygon[i], b = polygon[(i + 1) % polygon.size()];
    // An edge counts only if its ends lie on different sides of the row of centres, with an end
    // exactly on the row taken as above. A vertex shared by two edges is thus not counted twice,
    // and horizontal edges drop out before the division by their height.
    if ((a.Y <= py) == (b.Y <= py)) continue;
    // Counts the crossings at or left of the centre, +1 for edges going down and -1 for those
    // going up.
    if (a.X + (py - a.Y) * (b.X - a.X) / (b.Y - a.Y) <= px) count += a.Y < b.Y ? 1 : -1;
  }
  // Each crossing changes the count by one either way, so its lowest bit tells odd from even and
  // serves the alternate rule as well.
  return winding ? count != 0 : (count & 1) != 0;
}

// Asks the predicate about each pixel of a size x size square. Callers pass 40 to match the
// default canvas.
TPixelSet Reference(int size, const std::function<bool(int, int)>& inside) {
  TPixelSet set;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      if (inside(x, y)) set.insert({x, y});
  return set;
}

void FillEverything(TCanvas& canvas) {
  // In logical units wide enough for every transform of these tests.
  FillRect(*canvas.Dc, {-200, -200, 200, 200}, TBrush::Solid(RGB(0, 90, 0)));
}

// A five-pointed star drawn in one stroke: its middle is inside when winding, outside when
// alternating.
const std::vector<rtl::TPoint> kStar = {{20, 2}, {31, 36}, {2, 14}, {38, 14}, {9, 36}};

TEST(GdiClip, IntersectClipRectMapsCornersUnderScale) {
  TCanvas canvas;
  canvas.Dc->SetGraphicsMode(TGraphicsMode::Advanced);
  // Maps x to 2x + 1 and y to 2y. The clip's columns run from 5 up to but not including 21, its
  // rows from 6 up to 16, hence the block ending at 20 and 15.
  canvas.Dc->SetWorldTransform({2, 0, 0, 2, 1, 0});
  EXPECT_EQ(IntersectClipRect(*canvas.Dc, 2, 3, 10, 8), TRegionKind::SimpleRegion);
  FillEverything(canvas);
  EXPECT_EQ(canvas.Painted(), Block(5, 6, 20, 15));
  rtl::TRect box;
  EXPECT_EQ(GetClipBox(*canvas.Dc, box), TRegionKind::SimpleRegion);
  // The clip box comes back in logical units, so the device rectangle has been mapped through the
  // inverse to the numbers passed in.
  EXPECT_EQ(box, (rtl::TRect{2, 3, 10, 8}));
}

TEST(GdiClip, IntersectClipRectUnderRotationClipsAsAPolygon) {
  TCanvas canvas;
  canvas.Dc->SetGraphicsMode(TGraphicsMode::Advanced);
  const double angle = 30 * 3.14159265358979 / 180;
  const float c = float(std::cos(angle)), s = float(std::sin(angle));
  canvas.Dc->SetWorldTransform({c, s, -s, c, 15, 3});
  // A turned rectangle can't be held as one upright rectangle, so the kind changes to complex.
  EXPECT_EQ(IntersectClipRect(*canvas.Dc, 0, 0, 20, 12), TRegionKind::ComplexRegion);
  FillEverything(canvas);
  // Repeats the world transform with the same float cosine and sine, so that the reference doesn't
  // drift from the device context through rounding.
  const auto map = [&](double x, double y) { return TPt{x * c - y * s + 15, x * s + y * c + 3}; };
  const std::vector<TPt> polygon = {map(0, 0), map(20, 0), map(20, 12), map(0, 12)};
  EXPECT_EQ(canvas.Painted(), Reference(40, [&](int x, int y) { return CentreIn(polygon, x, y, false); }))
      << canvas.Picture();
}

// Runs each region mode with a rectangle as the existing clip and the star path as the new
// operand. The order matters for Diff, which keeps the rectangle without the star.
TEST(GdiClip, SelectClipPathCombinesLikeTheReference) {
  std::vector<TPt> star;
  for (const rtl::TPoint& p : kStar)
    star.push_back({double(p.X), double(p.Y)});
  const auto inRect = [](int x, int y) { return x >= 6 && x < 30 && y >= 8 && y < 34; };
  const auto inStar = [&](int x, int y) { return CentreIn(star, x, y, true); };
  struct TCase {
    TRegionMode Mode;
    std::function<bool(bool, bool)> Combine;
  };
  const TCase cases[] = {
      {TRegionMode::And, [](bool r, bool p) { return r && p; }},
      {TRegionMode::Or, [](bool r, bool p) { return r || p; }},
      {TRegionMode::Xor, [](bool r, bool p) { return r != p; }},
      {TRegionMode::Diff, [](bool r, bool p) { return r && !p; }},
      {TRegionMode::Copy, [](bool, bool p) { return p; }},
  };
  for (const TCase& c : cases) {
    TCanvas canvas;
    const TRegion rect = CreateRectRgn(6, 8, 30, 34);
    SelectClipRgn(*canvas.Dc, &rect);
    // Winding makes the star's middle part of the path, in line with the reference, which is asked
    // for winding too.
    canvas.Dc->SetPolyFillMode(TPolyFillMode::Winding);
    BeginPath(*canvas.Dc);
    Polygon(*canvas.Dc, kStar);
    EndPath(*canvas.Dc);
    ASSERT_TRUE(SelectClipPath(*canvas.Dc, c.Mode));
    TPathData consumed;
    // Selecting the path as a clip uses it up, so no path is left to read and GetPath answers -1.
    EXPECT_EQ(GetPath(*canvas.Dc, consumed), -1);
    FillEverything(canvas);
    EXPECT_EQ(canvas.Painted(),
              Reference(40, [&](int x, int y) { return c.Combine(inRect(x, y), inStar(x, y)); }))
        << "mode " << int(c.Mode) << "\n"
        << canvas.Picture();
  }
}

TEST(GdiClip, StarRegionAndFillAgreeInBothFillModes) {
  for (TPolyFillMode mode : {TPolyFillMode::Alternate, TPolyFillMode::Winding}) {
    TCanvas canvas;
    canvas.Dc->SetPolyFillMode(mode);
    canvas.Dc->SelectBrush(TBrush::Solid(RGB(0, 0, 255)));
    BeginPath(*canvas.Dc);
    Polygon(*canvas.Dc, kStar);
    EndPath(*canvas.Dc);
    const std::optional<TRegion> region = PathToRegion(*canvas.Dc);
    ASSERT_TRUE(region);
    // PathToRegion has consumed the path, so the same star is recorded again before it is filled.
    BeginPath(*canvas.Dc);
    Polygon(*canvas.Dc, kStar);
    EndPath(*canvas.Dc);
    ASSERT_TRUE(FillPath(*canvas.Dc));

    TPixelSet fromRects;
    // Region rectangles exclude their right and bottom edges, so one is taken off each to suit
    // Block.
    for (const rtl::TRect& r : region->Rects())
      for (const auto& p : Block(r.Left, r.Top, r.Right - 1, r.Bottom - 1))
        fromRects.insert(p);
    // Gives a third view of the shape besides the fill and the rectangles. All three must agree
    // pixel for pixel.
    const TPixelSet hits = Reference(40, [&](int x, int y) { return PtInRegion(*region, x, y); });
    EXPECT_EQ(canvas.Painted(), fromRects) << canvas.Picture();
    EXPECT_EQ(hits, fromRects);
    EXPECT_EQ(PtInRegion(*region, 20, 20), mode == TPolyFillMode::Winding);
  }
}

// Far-away coordinates cost nothing: a hang would show as the test's time-out.
TEST(GdiClip, PathAtABillionUnitsAnswersHitTests) {
  TCanvas canvas;
  canvas.Dc->SelectBrush(TBrush::Solid(RGB(0, 0, 255)));
  BeginPath(*canvas.Dc);
  Ellipse(*canvas.Dc, -1000000000, -1000000000, 1000000000, 1000000000);
  EndPath(*canvas.Dc);
  const std::optional<TRegion> region = PathToRegion(*canvas.Dc);
  ASSERT_TRUE(region);
  EXPECT_TRUE(PtInRegion(*region, 0, 0));
  EXPECT_TRUE(PtInRegion(*region, 39, 39));
  EXPECT_FALSE(PtInRegion(*region, 2000000000, 2000000000));
  EXPECT_FALSE(PtInRegion(*region, -2000000000, 0));
  // The rectangles are cut to the 40 x 40 device, so a huge figure that covers it comes back as a
  // single one.
  EXPECT_EQ(region->Rects(), (std::vector<rtl::TRect>{{0, 0, 40, 40}}));

  // Drawn, the same figures fill and outline only what the device shows.
  canvas.Dc->SelectPen(TPen(TPenStyle::Solid, 3, RGB(255, 0, 0)));
  Ellipse(*canvas.Dc, -1000000000, -1000000000, 1000000000, 1000000000);
  Rectangle(*canvas.Dc, 10, -1000000000, 1000000000, 20);
  EXPECT_EQ(canvas.Painted(), Block(0, 0, 39, 39));
  // Row 19 belongs to the rectangle's bottom edge, which must still be drawn in the pen's red
  // although three of its corners lie far off the canvas or none would show at column 20.
  EXPECT_EQ(canvas.Bitmap.Pixel(20, 19), 0xFFFF0000u);
}

TEST(GdiClip, RegionsCombineAndReportTheirKind) {
  TRegion result;
  const TRegion a = CreateRectRgn(0, 0, 10, 10), b = CreateRectRgn(5, 5, 15, 15);
  EXPECT_EQ(CombineRgn(result, a, b, TRegionMode::And), TRegionKind::SimpleRegion);
  EXPECT_EQ(result.Rects(), (std::vector<rtl::TRect>{{5, 5, 10, 10}}));
  // Taking the overlap out of both squares leaves a shape that no single rectangle describes. The
  // point (7, 7) lies in the overlap, (12, 12) only in the second square.
  EXPECT_EQ(CombineRgn(result, a, b, TRegionMode::Xor), TRegionKind::ComplexRegion);
  EXPECT_FALSE(PtInRegion(result, 7, 7));
  EXPECT_TRUE(PtInRegion(result, 12, 12));
  EXPECT_EQ(CombineRgn(result, a, a, TRegionMode::Diff), TRegionKind::NullRegion);
  // Starts out non-empty, so the check below proves that an empty region resets the box.
  rtl::TRect box{1, 1, 1, 1};
  EXPECT_EQ(GetRgnBox(result, box), TRegionKind::NullRegion);
  EXPECT_EQ(box, rtl::TRect());
  TRegion moved = b;
  EXPECT_EQ(OffsetRgn(moved, -5, 10), TRegionKind::SimpleRegion);
  EXPECT_EQ(GetRgnBox(moved, box), TRegionKind::SimpleRegion);
  EXPECT_EQ(box, (rtl::TRect{0, 15, 10, 25}));
  // PtInRegion excludes the right and bottom edges.
  EXPECT_TRUE(PtInRegion(a, 9, 9));
  EXPECT_FALSE(PtInRegion(a, 10, 5));
}

TEST(GdiClip, ClipIsPartOfTheSavedState) {
  TCanvas canvas;
  const int saved = canvas.Dc->SaveDC();
  IntersectClipRect(*canvas.Dc, 0, 0, 4, 4);
  ASSERT_TRUE(canvas.Dc->RestoreDC(saved));
  FillEverything(canvas);
  // All 40 x 40 pixels are painted, so nothing of the 4 x 4 clip outlived the restore.
  EXPECT_EQ(canvas.Painted().size(), 1600u);
  rtl::TRect box;
  // With no clip selected the box is the whole device, reported as a simple region.
  EXPECT_EQ(GetClipBox(*canvas.Dc, box), TRegionKind::SimpleRegion);
  EXPECT_EQ(box, (rtl::TRect{0, 0, 40, 40}));
}

}  // namespace
}  // namespace vexo::gdi
