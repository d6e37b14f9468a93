/*
 * Exercises the drawing state, the clip and pen strokes by painting and then reading chosen
 * pixels. Transform, smoothing mode and clip belong to the TGraphics and come back together when a
 * saved token is restored. Clip tests set up a clip and then paint through it with FillAll, which
 * drops the transform first. Stroke tests place lines so that their edges fall on pixel borders,
 * which lets many checks ask for exactly 0 or 255. Between drawings some tests wipe the bitmap
 * directly with FillBitmap, which the clip cannot hold back.
 */
#include "vexo/gdiplus/graphics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_pixels.h"
#include "vexo/gdiplus/solid_brush.h"

namespace vexo::gdip {
namespace {

using namespace testkit;

TEST(Graphics, RestoreBringsBackTheStateOfItsTokenAndDropsNewerOnes) {
  gfx::TBitmap32 surface(10, 10);
  TGraphics g(surface);
  // Element 4 of the matrix is the x offset, so this one number tells which saved state is
  // current.
  const auto translation = [&g] { return g.GetTransform().Elements()[4]; };

  const TGraphicsState outer = g.Save();
  g.TranslateTransform(1, 0, TMatrixOrder::Prepend);
  g.SetSmoothingMode(TSmoothingMode::AntiAlias);
  const TGraphicsState middle = g.Save();
  g.TranslateTransform(1, 0, TMatrixOrder::Prepend);
  const TGraphicsState inner = g.Save();
  g.TranslateTransform(1, 0, TMatrixOrder::Prepend);
  EXPECT_EQ(translation(), 3);

  g.Restore(inner);
  EXPECT_EQ(translation(), 2);
  g.Restore(outer);  // drops middle too
  EXPECT_EQ(translation(), 0);
  // Antialiasing was switched on after the outer save, so restoring that state must undo it along
  // with the translation.
  EXPECT_EQ(g.SmoothingMode(), TSmoothingMode::None);

  g.TranslateTransform(5, 0, TMatrixOrder::Prepend);
  // Were the middle state still held, this would bring the translation back to 1; an unknown token
  // has to leave the 5 alone.
  g.Restore(middle);  // already dropped
  g.Restore(12345);   // never issued
  EXPECT_EQ(translation(), 5);
}

// Fills the whole surface red through the current clip.
void FillAll(TGraphics& g) {
  // Lets the fill cover the surface whatever transform the caller had. The identity stays set
  // afterwards, so a caller that needs its own transform must set it again.
  g.SetTransform(TMatrix());
  g.FillRectangle(TSolidBrush(kRed), 0, 0, 100, 100);
}

TEST(Graphics, ClipNarrowsWidensAndFollowsRestore) {
  gfx::TBitmap32 surface(40, 40);
  TGraphics g(surface);
  g.IntersectClip(rtl::TRectF{0, 0, 20, 20});
  // Leaves only the overlap, 10 to 20 both ways: (5, 5) is in the first rectangle alone and (25,
  // 25) in the second alone.
  g.IntersectClip(rtl::TRectF{10, 10, 30, 30});
  FillAll(g);
  EXPECT_EQ(Alpha(surface, 15, 15), 255);
  EXPECT_EQ(Alpha(surface, 5, 5), 0);
  EXPECT_EQ(Alpha(surface, 25, 25), 0);

  const TGraphicsState state = g.Save();
  g.SetClip(rtl::TRectF{25, 0, 40, 10});  // replaces, so it may widen
  FillAll(g);
  EXPECT_EQ(Alpha(surface, 30, 5), 255);
  g.Restore(state);

  // Pixel (30, 5) is still red from the wider clip, so without this wipe the last check could not
  // tell the two clips apart.
  FillBitmap(surface, 0);
  FillAll(g);
  EXPECT_EQ(Alpha(surface, 15, 15), 255);
  EXPECT_EQ(Alpha(surface, 30, 5), 0) << "the clip of the saved state came back";
}

TEST(Graphics, ClipRectanglesAreInWorldCoordinatesAtTheTimeOfTheCall) {
  gfx::TBitmap32 surface(40, 40);
  TGraphics g(surface);
  g.ScaleTransform(2, 2, TMatrixOrder::Prepend);
  g.IntersectClip(rtl::TRectF{5, 5, 10, 10});  // device 10..20
  // Dropping the scale after the clip is set shows that the clip was converted at the call: 5 to
  // 10 stays 10 to 20 on the device.
  g.ResetTransform();
  FillAll(g);
  EXPECT_EQ(Alpha(surface, 10, 10), 255);
  EXPECT_EQ(Alpha(surface, 19, 19), 255);
  EXPECT_EQ(Alpha(surface, 9, 15), 0);
  EXPECT_EQ(Alpha(surface, 20, 15), 0);
}

TEST(Graphics, ClipBoundsAreInWorldSpaceAndCutToTheTarget) {
  struct TCase {
    std::string Name;
    TMatrix Transform;
    rtl::TRectF Clip;  // device space; empty: none
    rtl::TRectF Expected;
  };
  TMatrix rotated;
  rotated.Rotate(90, TMatrixOrder::Append);
  rotated.Translate(100, 0, TMatrixOrder::Append);
  // The rotated case maps (x, y) to (100 - y, x). Going back, the clip's device x of 60 to 100
  // becomes world y 0 to 40, and its device y of 0 to 20 becomes world x 0 to 20.
  const TCase cases[] = {
      {"no clip", TMatrix(), {}, {0, 0, 100, 50}},
      {"clip beyond the target", TMatrix(), {-20, 10, 300, 40}, {0, 10, 100, 40}},
      {"scaled", TMatrix(2, 0, 0, 2, 10, 0), {30, 10, 50, 30}, {10, 5, 20, 15}},
      {"rotated", rotated, {60, 0, 100, 20}, {0, 0, 20, 40}},
      {"disjoint", TMatrix(), {200, 200, 300, 300}, {0, 0, 0, 0}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    gfx::TBitmap32 surface(100, 50);
    TGraphics g(surface);
    // Must come before SetTransform: the transform is still the identity here, so the rectangle is
    // taken as device space. An empty one is skipped, as it stands for no clip.
    if (c.Clip.Right > c.Clip.Left) g.IntersectClip(c.Clip);
    g.SetTransform(c.Transform);
    const rtl::TRectF b = g.GetClipBounds();
    EXPECT_NEAR(b.Left, c.Expected.Left, 1e-3);
    EXPECT_NEAR(b.Top, c.Expected.Top, 1e-3);
    EXPECT_NEAR(b.Right, c.Expected.Right, 1e-3);
    EXPECT_NEAR(b.Bottom, c.Expected.Bottom, 1e-3);
  }
}

TEST(Graphics, ClipRectangleUnderRotationClipsAsItsShape) {
  gfx::TBitmap32 surface(60, 60);
  TGraphics g(surface);
  g.TranslateTransform(30, 30, TMatrixOrder::Append);
  // Prepending makes the 45 degree turn act before the shift, so the square turns about its own
  // centre and then moves to (30, 30).
  g.MultiplyTransform(TMatrix(0.70710678f, 0.70710678f, -0.70710678f, 0.70710678f, 0, 0),
                      TMatrixOrder::Prepend);
  g.IntersectClip(rtl::TRectF{-10, -10, 10, 10});  // a diamond around (30, 30)
  FillAll(g);
  EXPECT_EQ(Alpha(surface, 30, 30), 255);
  EXPECT_EQ(Alpha(surface, 30, 17), 255);
  // The diamond's points are 14.14 from its centre. This pixel's centre is 8.5 off both ways, 17
  // in all, so outside; (30, 17) is 0.5 + 12.5 = 13, so inside.
  EXPECT_EQ(Alpha(surface, 21, 21), 0) << "the bounding box's corner lies outside the diamond";
}

// The lengths of the opaque and clear runs along row y.
std::vector<int> Runs(const gfx::TBitmap32& s, int y) {
  std::vector<int> runs;
  bool on = Alpha(s, 0, y) > 127;
  int length = 0;
  for (int x = 0; x < s.Width(); ++x) {
    const bool pixelOn = Alpha(s, x, y) > 127;
    if (pixelOn != on) {
      runs.push_back(on ? length : -length);
      on = pixelOn;
      length = 0;
    }
    ++length;
  }
  // The loop stores a run only when the next one begins, so the last is added here. The lengths
  // without their signs therefore add up to the bitmap's width.
  runs.push_back(on ? length : -length);
  return runs;
}

TEST(Graphics, DashesScaleWithThePenWidth) {
  struct TCase {
    std::string Name;
    TDashStyle Style;
    float Width;
    float Offset;
    std::vector<int> Runs;  // opaque > 0, clear < 0, along the line's middle row
    std::vector<float> Pattern = {};
  };
  // Pattern and offset are both in pen widths. At width 3 a dash is 9 pixels and a gap 3; offset 1
  // skips the first 3 pixels, leaving 6, -3, 9, -3 and a final 3 cut off by the end of the line.
  const TCase cases[] = {
      {"dash, width 1", TDashStyle::Dash, 1, 0, {3, -1, 3, -1, 3, -1, 3, -1, 3, -1, 3, -1}},
      {"dash, width 3", TDashStyle::Dash, 3, 0, {9, -3, 9, -3}},
      {"dash-dot, width 1",
       TDashStyle::DashDot,
       1,
       0,
       {3, -1, 1, -1, 3, -1, 1, -1, 3, -1, 1, -1, 3, -1, 1, -1}},
      {"dash-dot-dot, width 3", TDashStyle::DashDotDot, 3, 0, {9, -3, 3, -3, 3, -3}},
      {"dot, width 3", TDashStyle::Dot, 3, 0, {3, -3, 3, -3, 3, -3, 3, -3}},
      {"dash, width 3, offset 1", TDashStyle::Dash, 3, 1, {6, -3, 9, -3, 3}},
      {"custom without a pattern strokes solid", TDashStyle::Custom, 1, 0, {24}},
      {"custom, width 2", TDashStyle::Custom, 2, 0, {4, -2, 4, -2, 4, -2, 4, -2}, {2, 1}},
      {"custom, width 2, offset 1", TDashStyle::Custom, 2, 1, {2, -2, 4, -2, 4, -2, 4, -2, 2}, {2, 1}},
      {"custom with a negative length strokes solid", TDashStyle::Custom, 1, 0, {24}, {2, -1}},
      {"custom of zero lengths strokes solid", TDashStyle::Custom, 1, 0, {24}, {0, 0}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const int length = 24;
    gfx::TBitmap32 surface(length, 12);
    TGraphics g(surface);
    TPen pen(kBlue, c.Width);
    pen.SetDashStyle(c.Style);
    if (!c.Pattern.empty()) pen.SetDashPattern(c.Pattern);
    pen.SetDashOffset(c.Offset);
    // y = 6.5 is the centre of row 6, so even a pen of width 1 covers that row exactly.
    g.DrawLine(pen, 0, 6.5f, static_cast<float>(length), 6.5f);
    EXPECT_EQ(Runs(surface, 6), c.Runs);
  }
}

// A right-angled corner at (30, 30), width 10: the three joins differ at its outer corner.
TEST(Graphics, LineJoinsShapeTheOuterCorner) {
  struct TCase {
    TLineJoin Join;
    bool NearCorner;  // pixel (32, 26): outside a bevel, inside a round join
    bool AtCorner;    // pixel (34, 25): only a miter reaches it
  };
  // The outer corner is (35, 25). The centre of (32, 26) is 4.3 from the joint, inside the round
  // join's radius of 5 but past the bevel's straight cut. The centre of (34, 25) is 6.4 away.
  for (const TCase& c : {TCase{TLineJoin::Miter, true, true}, TCase{TLineJoin::Bevel, false, false},
                         TCase{TLineJoin::Round, true, false}, TCase{TLineJoin::MiterClipped, true, true}}) {
    SCOPED_TRACE(static_cast<int>(c.Join));
    gfx::TBitmap32 surface(60, 60);
    TGraphics g(surface);
    g.SetSmoothingMode(TSmoothingMode::AntiAlias);
    TGraphicsPath path;
    path.AddLine(10, 30, 30, 30);
    path.AddLine(30, 30, 30, 50);
    TPen pen(kBlue, 10);
    pen.SetLineJoin(c.Join);
    g.DrawPath(pen, path);
    EXPECT_EQ(Alpha(surface, 32, 26) > 127, c.NearCorner);
    EXPECT_EQ(Alpha(surface, 34, 25) > 127, c.AtCorner);
    EXPECT_EQ(Alpha(surface, 20, 30), 255);
  }
}

TEST(Graphics, WidthZeroStrokesOneDevicePixelUnderAnyScale) {
  gfx::TBitmap32 surface(40, 40);
  TGraphics g(surface);
  g.ScaleTransform(4, 4, TMatrixOrder::Prepend);
  // A pen of width 1 would be 4 pixels thick under this scale; rows 19 and 21 staying clear shows
  // that width 0 is not scaled.
  g.DrawLine(TPen(kBlue, 0), 0, 5.125f, 10, 5.125f);  // device y 20.5
  EXPECT_EQ(Alpha(surface, 10, 20), 255);
  EXPECT_EQ(Alpha(surface, 10, 19), 0);
  EXPECT_EQ(Alpha(surface, 10, 21), 0);
}

TEST(Graphics, InsetPenStrokesClosedFiguresInsideThemselves) {
  gfx::TBitmap32 surface(60, 60);
  TGraphics g(surface);
  g.SetSmoothingMode(TSmoothingMode::AntiAlias);
  TPen pen(kBlue, 4);
  pen.SetAlignment(TPenAlignment::Inset);
  g.DrawRectangle(pen, 10, 10, 20, 20);
  EXPECT_EQ(Alpha(surface, 9, 20), 0);
  EXPECT_EQ(Alpha(surface, 10, 20), 255);
  EXPECT_EQ(Alpha(surface, 13, 20), 255);
  // The 4-pixel stroke lies wholly inside the edge: 10 to 14 on the left and 26 to 30 on the
  // right. A centred stroke would also have covered 8 to 10.
  EXPECT_EQ(Alpha(surface, 14, 20), 0);
  EXPECT_EQ(Alpha(surface, 29, 20), 255);
  EXPECT_EQ(Alpha(surface, 30, 20), 0);

  FillBitmap(surface, 0);
  g.DrawEllipse(pen, 10, 10, 40, 40);  // radius 20 around (30, 30)
  EXPECT_EQ(Alpha(surface, 30, 9), 0);
  EXPECT_EQ(Alpha(surface, 30, 11), 255);
  EXPECT_EQ(Alpha(surface, 30, 13), 255);
  EXPECT_EQ(Alpha(surface, 30, 15), 0);
  EXPECT_EQ(Alpha(surface, 50, 30), 0);

  // An open figure is stroked about its line.
  FillBitmap(surface, 0);
  g.DrawLine(pen, 0, 40, 60, 40);
  // An open line has no inside, so the stroke spreads 2 pixels to each side of y = 40, from 38 to
  // 42.
  EXPECT_EQ(Alpha(surface, 5, 38), 255);
  EXPECT_EQ(Alpha(surface, 5, 41), 255);
}

TEST(Graphics, SourceCopyReplacesPixelsByCoverage) {
  gfx::TBitmap32 surface(20, 10);
  FillBitmap(surface, kRed);
  TGraphics g(surface);
  g.SetCompositingMode(TCompositingMode::SourceCopy);
  g.SetSmoothingMode(TSmoothingMode::AntiAlias);
  g.FillRectangle(TSolidBrush(0x00FFFFFF), 5, 0, 5.5f, 10);
  EXPECT_EQ(surface.Pixel(4, 5), kRed);
  EXPECT_EQ(surface.Pixel(7, 5), 0u) << "transparent pixels are written, not blended";
  // The rectangle ends at x = 10.5, so pixel 10 is half covered and keeps half of its red and half
  // of its alpha.
  EXPECT_TRUE(Near(surface.Pixel(10, 5), 0x80800000, 2)) << std::hex << surface.Pixel(10, 5);

  g.SetCompositingMode(TCompositingMode::SourceOver);
  g.FillRectangle(TSolidBrush(0x00FFFFFF), 12, 0, 5, 10);
  EXPECT_EQ(surface.Pixel(14, 5), kRed);
}

TEST(Graphics, ArcsRunClockwiseFromTheXAxis) {
  gfx::TBitmap32 surface(60, 60);
  TGraphics g(surface);
  g.DrawArc(TPen(kBlue, 2), 10, 10, 40, 40, 0, 90);  // from (50, 30) down to (30, 50)
  // The pixel's centre is 14.5 from (30, 30) both ways, a distance of 20.5, which is inside the
  // stroke's band of 19 to 21.
  EXPECT_EQ(Alpha(surface, 44, 44), 255);
  EXPECT_EQ(Alpha(surface, 44, 15), 0);
  EXPECT_EQ(Alpha(surface, 15, 44), 0);
  FillBitmap(surface, 0);
  g.DrawArc(TPen(kBlue, 2), 10, 10, 40, 40, 90, 360);
  EXPECT_EQ(Alpha(surface, 44, 15), 255);
  EXPECT_EQ(Alpha(surface, 15, 44), 255);
}

}  // namespace
}  // namespace vexo::gdip
