/*
 * Fills small bitmaps through TGraphics with linear and path gradient brushes and compares single
 * pixels with colours worked out by hand or rendered by another library. The usual path is a
 * bitmap, a TGraphics that draws into it, one FillRectangle, then reads from the bitmap itself.
 * The two path gradient tests share the brush from OffCentreGradient, so the picture probed at a
 * few points is also the one compared with librsvg. That comparison is skipped where rsvg-convert
 * is not installed.
 */
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "test_pixels.h"
#include "vexo/gdiplus/graphics.h"
#include "vexo/gdiplus/linear_gradient_brush.h"
#include "vexo/gdiplus/path_gradient_brush.h"

namespace vexo::gdip {
namespace {

using namespace testkit;

TEST(LinearGradientBrush, FarCornersShowTheEndColours) {
  struct TCase {
    float Angle;
    int RedX, RedY, BlueX, BlueY;  // the corner pixels
  };
  // At 0 degrees the colours run left to right and at 90 top to bottom; 180 and 270 swap the ends,
  // so at 270 red is on the bottom row, y = 49.
  const TCase cases[] = {
      {0, 0, 0, 199, 49},   {0, 0, 49, 199, 0},   {45, 0, 0, 199, 49}, {90, 0, 0, 199, 49},
      {90, 199, 0, 0, 49},  {135, 199, 0, 0, 49}, {180, 199, 0, 0, 0}, {180, 199, 49, 0, 49},
      {270, 0, 49, 199, 0}, {270, 199, 49, 0, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "angle " << c.Angle);
    gfx::TBitmap32 surface(200, 50);
    TGraphics g(surface);
    g.FillRectangle(TLinearGradientBrush({0, 0, 200, 50}, kRed, kBlue, c.Angle), 0, 0, 200, 50);
    // A pixel shows the colour at its centre, so even a corner is slightly off the end colour: at
    // 90 degrees row 0 lies 0.5 / 50 = 1% into the ramp, about 3 of 255 levels.
    EXPECT_TRUE(Near(surface.Pixel(c.RedX, c.RedY), kRed, 6)) << std::hex << surface.Pixel(c.RedX, c.RedY);
    EXPECT_TRUE(Near(surface.Pixel(c.BlueX, c.BlueY), kBlue, 6))
        << std::hex << surface.Pixel(c.BlueX, c.BlueY);
  }
}

TEST(LinearGradientBrush, StopsExtendToTheEndsAndBadStopsChangeNothing) {
  gfx::TBitmap32 surface(100, 4);
  TGraphics g(surface);
  TLinearGradientBrush brush({0, 0, 100, 4}, 0xFF00FF00, 0xFF00FF00, 0);
  ASSERT_EQ(brush.SetInterpolationColors({kRed, kBlue}, {0.2f, 0.8f}), TStatus::Ok);
  // The rejected lists come after the good one and before the fill, so the pixels below prove that
  // a refused call leaves the earlier stops in place.
  EXPECT_EQ(brush.SetInterpolationColors({kRed}, {0.5f}), TStatus::InvalidParameter);
  EXPECT_EQ(brush.SetInterpolationColors({kRed, kBlue}, {0.5f}), TStatus::InvalidParameter);
  g.FillRectangle(brush, 0, 0, 100, 4);
  for (int x : {0, 10, 19})
    EXPECT_EQ(surface.Pixel(x, 2), kRed) << x;
  for (int x : {81, 90, 99})
    EXPECT_EQ(surface.Pixel(x, 2), kBlue) << x;
  // The centre of pixel 50 is at 0.505, which is (0.505 - 0.2) / 0.6 = 0.51 of the way from red to
  // blue, close to an even mix.
  EXPECT_TRUE(Near(surface.Pixel(50, 2), 0xFF800080, 3)) << std::hex << surface.Pixel(50, 2);
}

TEST(LinearGradientBrush, StopPositionsAreClampedAndKeptInOrder) {
  gfx::TBitmap32 surface(100, 4);
  TGraphics g(surface);
  TLinearGradientBrush brush({0, 0, 100, 4}, 0, 0, 0);
  // 0.7 after 0.9 becomes 0.9; -1 becomes 0 and 3 becomes 1.
  ASSERT_EQ(brush.SetInterpolationColors({kRed, kRed, 0xFF00FF00, kBlue}, {-1, 0.9f, 0.7f, 3}), TStatus::Ok);
  g.FillRectangle(brush, 0, 0, 100, 4);
  EXPECT_EQ(surface.Pixel(85, 2), kRed);
  // Green and blue span 0.9 to 1 and this centre is at 0.955, so 55% of the way: green 0.45 * 255
  // = 0x73, blue 0.55 * 255 = 0x8C.
  EXPECT_TRUE(Near(surface.Pixel(95, 2), 0xFF00738C, 4)) << std::hex << surface.Pixel(95, 2);
}

// A path gradient on the ellipse (20, 10, 120, 80) with its centre point moved off-centre.
TPathGradientBrush OffCentreGradient() {
  TPathGradientBrush brush({20, 10, 140, 90});
  brush.SetCenterPoint({60, 40});
  // Position 0 is the boundary and 1 the centre point. EXPECT is needed here because ASSERT
  // returns without a value, which a function returning a brush cannot do.
  EXPECT_EQ(brush.SetInterpolationColors({kBlue, 0xFF00FF00, kRed}, {0, 0.4f, 1}), TStatus::Ok);
  return brush;
}

TEST(PathGradientBrush, RunsFromTheBoundaryToTheCentrePointInsideTheEllipseOnly) {
  gfx::TBitmap32 surface(160, 100);
  TGraphics g(surface);
  g.SetSmoothingMode(TSmoothingMode::AntiAlias);
  g.FillRectangle(OffCentreGradient(), 0, 0, 160, 100);
  EXPECT_TRUE(Near(surface.Pixel(60, 40), kRed, 8)) << std::hex << surface.Pixel(60, 40);
  // Half a pixel inside the boundary the gradient has gone about 4% of the way to green.
  EXPECT_TRUE(Near(surface.Pixel(139, 50), kBlue, 16)) << std::hex << surface.Pixel(139, 50);
  EXPECT_TRUE(Near(surface.Pixel(80, 10), kBlue, 16)) << std::hex << surface.Pixel(80, 10);
  // (22, 12) is inside the ellipse's bounding rectangle but outside its curve, so filling the
  // whole rectangle would be caught.
  for (auto [x, y] : {std::pair{5, 5}, {150, 50}, {80, 95}, {22, 12}})
    EXPECT_EQ(surface.Pixel(x, y), 0u) << x << "," << y;
}

TEST(PathGradientBrush, MatchesTheSameFocalGradientRenderedByLibrsvg) {
  if (std::system("command -v rsvg-convert > /dev/null 2>&1") != 0)
    GTEST_SKIP() << "rsvg-convert is not installed";
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("gdip_oracle_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  // SVG offsets run from the focus out: the stops reversed. The focus is given before the
  // gradient transform squeezes the circle to the ellipse: y 35 lands on 40.
  std::ofstream(dir / "gradient.svg")
      << R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="160" height="100">
<defs><radialGradient id="g" gradientUnits="userSpaceOnUse" cx="80" cy="50" r="60" fx="60" fy="35"
  gradientTransform="translate(80 50) scale(1 0.6666667) translate(-80 -50)">
<stop offset="0" stop-color="#ff0000"/><stop offset="0.6" stop-color="#00ff00"/><stop offset="1" stop-color="#0000ff"/>
</radialGradient></defs>
<ellipse cx="80" cy="50" rx="60" ry="40" fill="url(#g)"/></svg>)svg";
  const std::string command =
      "rsvg-convert -o " + (dir / "oracle.png").string() + " " + (dir / "gradient.svg").string();
  // The temporary ofstream above closed at the end of its statement, so the SVG is complete on
  // disk before the converter opens it.
  ASSERT_EQ(std::system(command.c_str()), 0);
  cairo_surface_t* oracle = cairo_image_surface_create_from_png((dir / "oracle.png").c_str());
  ASSERT_EQ(cairo_surface_status(oracle), CAIRO_STATUS_SUCCESS);

  gfx::TBitmap32 surface(160, 100);
  TGraphics g(surface);
  g.SetSmoothingMode(TSmoothingMode::AntiAlias);
  g.FillRectangle(OffCentreGradient(), 0, 0, 160, 100);

  const uint8_t* data = cairo_image_surface_get_data(oracle);
  const int stride = cairo_image_surface_get_stride(oracle);
  int compared = 0;
  for (int y = 0; y < 100; y += 3) {
    for (int x = 0; x < 160; x += 3) {
      // Away from the edge, where the two rasterisers' coverage differs.
      const double ex = (x + 0.5 - 80) / 60, ey = (y + 0.5 - 50) / 40;
      // On row 51, x = 135 gives 0.857 and is compared, while x = 138 gives 0.952 and is skipped.
      if (ex * ex + ey * ey > 0.9) continue;
      uint32_t expected;
      std::memcpy(&expected, data + y * stride + 4 * x, 4);
      EXPECT_TRUE(Near(surface.Pixel(x, y), expected, 3))
          << x << "," << y << ": " << std::hex << surface.Pixel(x, y) << " vs " << expected;
      ++compared;
    }
  }
  // Guards against a loop that skips nearly everything and passes: about 750 of the sampled points
  // lie inside the limit.
  EXPECT_GT(compared, 500);
  cairo_surface_destroy(oracle);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace vexo::gdip
