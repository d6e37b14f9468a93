// Box shadows of the Direct2D canvas: the plan's sizes and roads, and the pixels both roads draw on
// white bitmaps (DC mode) and in a window's swap chain (device-context mode).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "backends/d2d/shadow_plan.h"
#include "d2d_test_objects.h"
#include "vexo/gfx/bitmap32.h"
#include "vexo/view.h"
#include "vexo/win/paint.h"
#include "window_fixture.h"

namespace vexo::dxshadow_test {
namespace {

using tests::DX;
using tests::kWhite;

constexpr uint32_t kBlack = 0xFF000000;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

THtShadowProps Shadow(rtl::TRectF R, float Radius, bool OneRadius, float HOffset, float VOffset, float Blur,
                      uint32_t Color = kBlack, uint8_t Opacity = 255, bool Inset = false) {
  return CreateShadowProps(R, Radius, OneRadius, HOffset, VOffset, Blur, Color, Opacity, Inset);
}

// White, then the shadow of R's box with its radius.
void DrawScene(THtCanvas& G, const THtShadowProps& Props) {
  G.SetSmoothingMode(false);
  G.FillRectangle(*tests::Solid(DX(), kWhite), -1000, -1000, 5000, 5000);
  std::unique_ptr<THtPath> path(DX().PathClass()->Create(false));
  const rtl::TRectF& R = Props.R;
  const float radius = Props.MaxBorderRadius;
  if (radius > 0) {
    path->AddRoundRect(R.Left, R.Top, R.Right - R.Left, R.Bottom - R.Top, radius, radius);
  } else {
    path->AddRectangle(R.Left, R.Top, R.Right - R.Left, R.Bottom - R.Top);
  }
  G.DrawShadow(*path, Props);
}

// The scene drawn on a bitmap of its own: DC mode.
std::unique_ptr<gfx::TBitmap32> Drawn(const THtShadowProps& Props, int32_t Width, int32_t Height) {
  auto target = std::make_unique<gfx::TBitmap32>(Width, Height);
  std::unique_ptr<THtCanvas> canvas(DX().CreateFromCanvas(target.get()));
  canvas->BeginScene({0, 0, Width, Height}, {0, 0, Width, Height}, 0, 0, 1);
  EXPECT_FALSE(static_cast<THtCanvasDX&>(*canvas).IsDeviceContext);
  DrawScene(*canvas, Props);
  canvas->EndScene();
  return target;
}

// The channel difference of two pixels, the largest of the four.
int ChannelDistance(uint32_t p, uint32_t q) {
  int largest = 0;
  for (int shift = 0; shift < 32; shift += 8)
    largest = std::max(largest, std::abs(int((p >> shift) & 0xFF) - int((q >> shift) & 0xFF)));
  return largest;
}

// Pixels of `a`, but those `Skip` names, farther than `tolerance` from `b`'s pixel at the same place
// and from each of its eight neighbours.
int32_t PixelsWithoutNeighbourMatch(const gfx::TBitmap32& a, const gfx::TBitmap32& b, int tolerance,
                                    const std::function<bool(int32_t, int32_t)>& Skip) {
  int32_t count = 0;
  for (int32_t y = 0; y < a.Height(); ++y)
    for (int32_t x = 0; x < a.Width(); ++x) {
      bool matched = Skip(x, y);
      for (int32_t ny = std::max(0, y - 1); ny <= std::min(b.Height() - 1, y + 1) && !matched; ++ny)
        for (int32_t nx = std::max(0, x - 1); nx <= std::min(b.Width() - 1, x + 1) && !matched; ++nx)
          matched = ChannelDistance(a.Pixel(x, y), b.Pixel(nx, ny)) <= tolerance;
      count += !matched;
    }
  return count;
}

int32_t PixelsOtherThan(const gfx::TBitmap32& Bitmap, const rtl::TRect& Area, uint32_t Color) {
  int32_t count = 0;
  for (int32_t y = Area.Top; y < Area.Bottom; ++y)
    for (int32_t x = Area.Left; x < Area.Right; ++x)
      count += Bitmap.Pixel(x, y) != Color;
  return count;
}

// A grey pixel's blue channel.
int Grey(const gfx::TBitmap32& Bitmap, int32_t x, int32_t y) {
  return int(Bitmap.Pixel(x, y) & 0xFF);
}

// --- The plan --------------------------------------------------------------------------------

TEST(D2DShadowPlan, SizesRoadsAndRefusals) {
  const rtl::TRectF V{-10, -10, 1000, 1000};
  const rtl::TRectF box{100, 100, 500, 400};
  const struct {
    const char* Case;
    THtShadowProps Props;
    TDXShadowRoad Road;
    double P, N, S, m, W, H, ox, oy;
  } cases[] = {
      {"nine-patch", Shadow(box, 4, true, 0, 0, 5), TDXShadowRoad::NinePatch, 54, 86, 35, 15, 430, 330, 0, 0},
      {"inset", Shadow(box, 4, true, 0, 0, 5, kBlack, 255, true), TDXShadowRoad::Direct, 54, 86, 35, 15, 430,
       330, 0, 0},
      {"radii differ", Shadow(box, 4, false, 0, 0, 5), TDXShadowRoad::Direct, 54, 86, 35, 15, 430, 330, 0, 0},
      {"hard", Shadow(box, 4, true, 0, 0, 0), TDXShadowRoad::Direct, 24, 26, 5, 0, 400, 300, 0, 0},
      {"100 above V", Shadow({100, -110, 500, 190}, 4, true, 0, 0, 5), TDXShadowRoad::NinePatch, 54, 86, 35,
       15, 430, 230, 0, 100},
      {"cut left, offset", Shadow({-50, 100, 350, 400}, 0, true, 20, 0, 5), TDXShadowRoad::NinePatch, 46, 78,
       31, 15, 410, 330, 20, 0},
      {"inset cut by its own box, not its offset",
       Shadow({100, -110, 500, 190}, 0, true, 0, 300, 5, kBlack, 255, true), TDXShadowRoad::Direct, 46, 78,
       31, 15, 430, 230, 0, 100},
  };
  for (const auto& c : cases) {
    const TDXShadowPlan plan = PlanShadow(c.Props, V);
    EXPECT_EQ(plan.Road, c.Road) << c.Case;
    const double got[] = {plan.P, plan.N, plan.S, plan.m, plan.W, plan.H, plan.ox, plan.oy};
    const double expected[] = {c.P, c.N, c.S, c.m, c.W, c.H, c.ox, c.oy};
    for (size_t i = 0; i < std::size(got); ++i)
      EXPECT_EQ(got[i], expected[i]) << c.Case << " quantity " << i;
  }

  const struct {
    const char* Case;
    THtShadowProps Props;
  } refused[] = {
      {"wholly left of V", Shadow({-500, 100, -100, 400}, 0, true, 0, 0, 2)},
      {"empty box", Shadow({100, 100, 100, 100}, 0, true, 0, 0, 0)},
      {"negative blur", Shadow(box, 0, true, 0, 0, -1)},
      {"blur 1e9", Shadow(box, 0, true, 0, 0, 1e9f)},
      {"box 1e30", Shadow({0, 0, 1e30f, 1e30f}, 0, true, 0, 0, 5)},
      {"box from -1e30", Shadow({-1e30f, -1e30f, 300, 300}, 0, true, 0, 0, 5)},
      {"radius 1e30", Shadow(box, 1e30f, true, 0, 0, 5)},
      {"NaN offset", Shadow(box, 0, true, kNaN, 0, 5)},
      {"infinite box", Shadow({0, 0, kInfinity, 300}, 0, true, 0, 0, 5)},
  };
  for (const auto& c : refused)
    EXPECT_EQ(PlanShadow(c.Props, V).Road, TDXShadowRoad::None) << c.Case;
}

// --- Pixels ----------------------------------------------------------------------------------

// The nine-patch road assembles what the direct road blurs whole. The tile's square sits one pixel
// in, so each pixel is compared with its neighbours too, and the ring along the element is left out:
// there the darkest pixel of one road lies under the element, hidden, and beside it in the other. Along
// a rounded corner the square is a pixel in on both axes, so the ring is two pixels wide.
TEST(D2DShadows, TheNinePatchMatchesTheDirectRoad) {
  const rtl::TRectF box{60, 60, 260, 220};
  for (float blur : {2.0f, 5.0f, 12.0f})
    for (float radius : {0.0f, 8.0f})
      for (const auto& [dx, dy] : {std::pair{0.0f, 0.0f}, {10.0f, 10.0f}, {0.0f, 40.0f}}) {
        const THtShadowProps ninePatch = Shadow(box, radius, true, dx, dy, blur);
        ASSERT_EQ(PlanShadow(ninePatch, {-100, -100, 1000, 1000}).Road, TDXShadowRoad::NinePatch);
        const auto assembled = Drawn(ninePatch, 340, 320);
        const auto direct = Drawn(Shadow(box, radius, false, dx, dy, blur), 340, 320);
        // The element is the white its shadow leaves inside its box.
        const auto besideTheElement = [&](int32_t x, int32_t y) {
          for (int32_t ny = y - 2; ny <= y + 2; ++ny)
            for (int32_t nx = x - 2; nx <= x + 2; ++nx)
              if (nx >= box.Left && nx < box.Right && ny >= box.Top && ny < box.Bottom &&
                  direct->Pixel(nx, ny) == kWhite)
                return true;
          return false;
        };
        const std::string where = "blur " + std::to_string(blur) + " radius " + std::to_string(radius) +
                                  " offset " + std::to_string(dx) + "," + std::to_string(dy);
        EXPECT_EQ(PixelsWithoutNeighbourMatch(*assembled, *direct, 8, besideTheElement), 0) << where;
        EXPECT_EQ(PixelsWithoutNeighbourMatch(*direct, *assembled, 8, besideTheElement), 0) << where;
      }
}

TEST(D2DShadows, AHardShadowIsTheShapeInItsColour) {
  for (bool inset : {false, true}) {
    const auto drawn = Drawn(Shadow({10, 10, 30, 30}, 0, true, 4, 4, 0, kBlack, 255, inset), 40, 40);
    if (inset) {
      // Inside the box, the strips the moved shape leaves uncovered.
      EXPECT_EQ(PixelsOtherThan(*drawn, {10, 10, 30, 14}, kBlack), 0);
      EXPECT_EQ(PixelsOtherThan(*drawn, {10, 14, 14, 30}, kBlack), 0);
      EXPECT_EQ(PixelsOtherThan(*drawn, {14, 14, 30, 30}, kWhite), 0);
      EXPECT_EQ(PixelsOtherThan(*drawn, {30, 0, 40, 40}, kWhite), 0);
    } else {
      EXPECT_EQ(PixelsOtherThan(*drawn, {30, 14, 34, 34}, kBlack), 0);
      EXPECT_EQ(PixelsOtherThan(*drawn, {14, 30, 34, 34}, kBlack), 0);
      EXPECT_EQ(PixelsOtherThan(*drawn, {10, 10, 30, 30}, kWhite), 0);
      EXPECT_EQ(PixelsOtherThan(*drawn, {34, 0, 40, 40}, kWhite), 0);
    }
  }
}

// The colour's alpha and the opacity each count once, on every road.
TEST(D2DShadows, AlphaAndOpacityApplyOnce) {
  const rtl::TRectF box{20, 20, 120, 120};
  const struct {
    const char* Case;
    bool OneRadius;
    bool Inset;
    int32_t X, Y;
  } roads[] = {{"nine-patch", true, false, 70, 165},
               {"direct", false, false, 70, 165},
               {"inset", false, true, 70, 30}};
  for (const auto& road : roads)
    for (const auto& [color, opacity] : {std::pair{kBlack, uint8_t{128}}, {0x80000000u, uint8_t{255}}}) {
      const THtShadowProps props =
          Shadow(box, 0, road.OneRadius, 0, road.Inset ? 40 : 60, 4, color, opacity, road.Inset);
      const auto drawn = Drawn(props, 140, 200);
      EXPECT_NEAR(Grey(*drawn, road.X, road.Y), 127, 2) << road.Case << " colour " << std::hex << color;
    }
}

// The far side of an offset inset shadow is its darkest part: the bitmap follows the box.
TEST(D2DShadows, AnInsetShadowCoversTheBoxOnItsFarSide) {
  const auto drawn = Drawn(Shadow({20, 20, 120, 120}, 0, false, 0, 40, 4, kBlack, 255, true), 140, 140);
  for (int32_t y = 20; y < 60 - 12; ++y)
    for (int32_t x : {21, 70, 118})
      EXPECT_LE(Grey(*drawn, x, y), 2) << x << "," << y;
  // Below the moved shape's edge only the sides, where the colour around the box reaches in, show.
  EXPECT_EQ(PixelsOtherThan(*drawn, {33, 72, 107, 120}, kWhite), 0);
}

TEST(D2DShadows, OutsetShadowsLeaveTheirBoxAndInsetOnesTheOutsideAlone) {
  const rtl::TRectF box{40, 40, 200, 160};
  for (bool oneRadius : {true, false})
    for (const auto& [dx, dy] : {std::pair{0.0f, 0.0f}, {-15.0f, 30.0f}}) {
      const auto outset = Drawn(Shadow(box, 6, oneRadius, dx, dy, 5), 240, 220);
      // The box's outline less its rounded corners.
      EXPECT_EQ(PixelsOtherThan(*outset, {47, 41, 193, 159}, kWhite), 0) << oneRadius << " " << dx;
      EXPECT_EQ(PixelsOtherThan(*outset, {41, 47, 199, 153}, kWhite), 0) << oneRadius << " " << dx;
      const auto inset = Drawn(Shadow(box, 6, oneRadius, dx, dy, 5, kBlack, 255, true), 240, 220);
      EXPECT_EQ(PixelsOtherThan(*inset, {0, 0, 240, 39}, kWhite), 0) << oneRadius << " " << dx;
      EXPECT_EQ(PixelsOtherThan(*inset, {0, 161, 240, 220}, kWhite), 0) << oneRadius << " " << dx;
      EXPECT_EQ(PixelsOtherThan(*inset, {0, 0, 39, 220}, kWhite), 0) << oneRadius << " " << dx;
      EXPECT_EQ(PixelsOtherThan(*inset, {201, 0, 240, 220}, kWhite), 0) << oneRadius << " " << dx;
    }
}

// A box reaching 100 pixels above the visible area (grown by the blur) is drawn from a shorter
// bitmap, placed lower, with the same pixels on screen as a box drawn whole.
TEST(D2DShadows, ACutShadowShowsWhatTheWholeOneShows) {
  for (bool oneRadius : {true, false}) {
    const auto cut = Drawn(Shadow({50, -110, 250, 150}, 4, oneRadius, 0, 0, 5), 300, 200);
    const auto whole = Drawn(Shadow({50, 190, 250, 450}, 4, oneRadius, 0, 0, 5), 300, 500);
    int32_t differing = 0;
    for (int32_t y = 0; y < 200; ++y)
      for (int32_t x = 0; x < 300; ++x)
        differing += ChannelDistance(cut->Pixel(x, y), whole->Pixel(x, y + 300)) > 1;
    EXPECT_EQ(differing, 0) << oneRadius;
  }
}

// The edge bands are drawn a period at their ends and copied between: along its straight stretch a
// band is the same at every step, also where the box runs out of the bitmap.
TEST(D2DShadows, AnEdgeBandIsTheSameAllAlongIt) {
  const struct {
    const char* Case;
    rtl::TRectF Box;
    int32_t Width, Height;
  } cases[] = {{"wide", {40, 40, 560, 120}, 600, 160},
               {"wide, past the right", {40, 40, 900, 120}, 600, 160},
               {"tall", {40, 40, 120, 560}, 160, 600},
               {"tall, past the bottom", {40, 40, 120, 900}, 160, 600}};
  constexpr float kBlur = 6;
  constexpr int32_t kReach = 3 * int32_t(kBlur), kCornerRoom = 24;
  for (const auto& c : cases) {
    const THtShadowProps props = Shadow(c.Box, 4, true, 0, 0, kBlur);
    ASSERT_EQ(PlanShadow(props, {0, 0, float(c.Width), float(c.Height)}).Road, TDXShadowRoad::NinePatch)
        << c.Case;
    const auto drawn = Drawn(props, c.Width, c.Height);
    const rtl::TRect box{int32_t(c.Box.Left), int32_t(c.Box.Top), int32_t(c.Box.Right),
                         int32_t(c.Box.Bottom)};
    const bool wide = box.Right - box.Left > box.Bottom - box.Top;
    const int32_t first = (wide ? box.Left : box.Top) + kCornerRoom;
    const int32_t end = std::min(wide ? box.Right : box.Bottom, wide ? c.Width : c.Height) - kCornerRoom;
    const int32_t middle = (first + end) / 2;
    // Across the band on both sides of the box: its pixel at `along` against the middle one.
    int32_t differing = 0;
    for (int32_t along = first; along < end; ++along)
      for (int32_t across = (wide ? box.Top : box.Left) - kReach;
           across < (wide ? box.Bottom : box.Right) + kReach; ++across) {
        const auto pixel = [&](int32_t at) {
          return wide ? drawn->Pixel(at, across) : drawn->Pixel(across, at);
        };
        differing += pixel(along) != pixel(middle);
      }
    EXPECT_EQ(differing, 0) << c.Case;
  }
}

TEST(D2DShadows, HostilePropsDrawNothing) {
  const rtl::TRectF box{10, 10, 50, 50};
  const THtShadowProps cases[] = {
      Shadow(box, 0, true, 0, 0, kNaN),
      Shadow(box, 0, true, 0, 0, kInfinity),
      Shadow(box, 0, true, 0, 0, -2),
      Shadow(box, 0, true, 0, 0, 1e9f),
      Shadow(box, kNaN, true, 0, 0, 3),
      Shadow(box, 1e30f, true, 0, 0, 3),
      Shadow(box, 0, true, kInfinity, 0, 3),
      Shadow(box, 0, true, 0, -1e30f, 3),
      Shadow({0, 0, 1e30f, 1e30f}, 0, true, 0, 0, 3),
      Shadow({kNaN, 0, 50, 50}, 0, false, 0, 0, 3, kBlack, 255, true),
  };
  for (const THtShadowProps& props : cases) {
    std::unique_ptr<gfx::TBitmap32> drawn;
    EXPECT_NO_THROW(drawn = Drawn(props, 60, 60));
    EXPECT_EQ(PixelsOtherThan(*drawn, {0, 0, 60, 60}, kWhite), 0) << props.Blur << " " << props.R.Right;
  }
}

// --- Device-context mode ---------------------------------------------------------------------

TEST(D2DShadows, TheSwapChainShowsWhatABitmapShows) {
  const win::test::TWindowHolder window(win::CreateWindowEx(win::test::WindowAt(0, 0, 160, 120, {})));
  const THtShadowProps cases[] = {
      Shadow({20, 20, 120, 90}, 6, true, 5, 8, 3),
      Shadow({20, 20, 120, 90}, 6, false, 5, 8, 3, 0x800000FF, 200),
      Shadow({20, 20, 120, 90}, 0, false, -4, 10, 4, kBlack, 255, true),
      Shadow({20, 20, 120, 90}, 0, true, 4, 4, 0),
  };
  for (const THtShadowProps& props : cases) {
    const win::TWindowBuffer buffer = win::GetDC(window.Get());
    std::unique_ptr<THtCanvas> canvas(DX().CreateFromCanvas(buffer.Bitmap));
    canvas->BeginScene({0, 0, 160, 120}, {0, 0, 160, 120}, 0, 0, 1);
    ASSERT_TRUE(static_cast<THtCanvasDX&>(*canvas).IsDeviceContext);
    DrawScene(*canvas, props);
    canvas->EndScene();
    const std::unique_ptr<gfx::TBitmap32> presented = win::CaptureWindow(window.Get());
    ASSERT_TRUE(presented);
    const auto drawn = Drawn(props, 160, 120);
    EXPECT_LT(PixelsOtherThan(*drawn, {0, 0, 160, 120}, kWhite), 160 * 120) << "a shadow was drawn";
    int32_t differing = 0;
    for (int32_t y = 0; y < 120; ++y)
      for (int32_t x = 0; x < 160; ++x)
        differing += presented->Pixel(x, y) != drawn->Pixel(x, y);
    EXPECT_EQ(differing, 0) << props.Blur << " " << props.Inset;
  }
}

}  // namespace
}  // namespace vexo::dxshadow_test
