// Box shadows and the blur of drawn pixels on the GDI+-shaped canvas.
#include <gtest/gtest.h>

#include <memory>

#include "vexo/gfx/pixels.h"
#include "vexo/view.h"

namespace vexo {
namespace {

constexpr uint32_t kClear = 0xFFFFFFFF;
constexpr uint32_t kInk = 0xFF000000;

int RedOf(uint32_t Pixel) {
  return (Pixel >> 16) & 0xFF;
}

class GPShadowTest : public ::testing::Test {
 protected:
  GPShadowTest() : Target(100, 100) {
    gfx::Fill(Target, {0, 0, 100, 100}, kClear);
    Canvas.reset(Meta().CreateFromCanvas(&Target));
  }
  static const THtCanvasClass& Meta() { return THtCanvasGP::StaticClass(); }
  void Begin(float OffsetX = 0, float OffsetY = 0, float Scale = 1) {
    Canvas->BeginScene({0, 0, 100, 100}, {0, 0, 100, 100}, OffsetX, OffsetY, Scale);
  }
  // The border path of a box: its edges on whole pixels.
  static std::unique_ptr<THtPath> BoxPath(const rtl::TRectF& R) {
    std::unique_ptr<THtPath> path(Meta().PathClass()->Create(false));
    path->AddRectangle(R.Left + 0.5f, R.Top + 0.5f, R.Right - R.Left, R.Bottom - R.Top);
    return path;
  }
  void Shadow(const rtl::TRectF& R, float HOffset, float VOffset, float Blur, bool Inset) {
    Canvas->DrawShadow(*BoxPath(R), CreateShadowProps(R, 0, true, HOffset, VOffset, Blur, kInk, 255, Inset));
  }
  void Fill(const rtl::TRectF& R, uint32_t Color) {
    const std::unique_ptr<THtBrush> brush(Meta().BrushClass()->Create(Color));
    Canvas->FillRectangle(*brush, R.Left, R.Top, R.Right - R.Left, R.Bottom - R.Top);
  }
  bool AllWhite() const {
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 100; ++x)
        if (Target.Pixel(x, y) != kClear) return false;
    return true;
  }

  gfx::TBitmap32 Target;
  std::unique_ptr<THtCanvas> Canvas;
};

// Box (20, 20)-(60, 60) moved by (5, 5), blur 4: dark where only the moved box lies, fading within
// twice the blur beyond it, and nothing under the box itself.
TEST_F(GPShadowTest, OuterShadowSurroundsTheMovedBoxButNotTheBoxItself) {
  Begin();
  Shadow({20, 20, 60, 60}, 5, 5, 4, false);
  struct Case {
    int X, Y;
    int MinRed, MaxRed;
  };
  for (const Case& c : {Case{40, 40, 255, 255}, Case{59, 59, 255, 255},  // the casting box
                        Case{62, 40, 0, 160}, Case{40, 62, 0, 160},      // the shadow beside it
                        Case{66, 40, 100, 254},                          // fading past its edge
                        Case{75, 40, 255, 255}, Case{40, 76, 255, 255},  // beyond the blur's reach
                        Case{10, 10, 255, 255}}) {
    const int red = RedOf(Target.Pixel(c.X, c.Y));
    EXPECT_GE(red, c.MinRed) << c.X << "," << c.Y;
    EXPECT_LE(red, c.MaxRed) << c.X << "," << c.Y;
  }
}

TEST_F(GPShadowTest, NothingWhenTheClipLeavesNoArea) {
  Begin();
  Canvas->IntersectClip(rtl::TRectF{0, 0, 10, 10});
  Shadow({50, 50, 80, 80}, 2, 2, 1, false);
  Canvas->EndScene();
  EXPECT_TRUE(AllWhite());
}

// A blur whose reach makes the shadow larger than any bitmap draws no shadow, outer or inset.
TEST_F(GPShadowTest, NothingWhenTheShadowWouldExceedABitmap) {
  Begin();
  Shadow({20, 20, 60, 60}, 5, 5, 1e6f, false);
  Shadow({20, 20, 60, 60}, 5, 5, 1e6f, true);
  Canvas->EndScene();
  EXPECT_TRUE(AllWhite());
}

// The shadow bitmap is cut to the target: the blur must stay inside it.
TEST_F(GPShadowTest, BoxPastTheRightAndBottomEdges) {
  Begin();
  Shadow({80, 80, 140, 140}, -10, -10, 3, false);
  EXPECT_LT(RedOf(Target.Pixel(75, 90)), 160);
  EXPECT_EQ(Target.Pixel(90, 90), kClear);
  EXPECT_EQ(Target.Pixel(50, 50), kClear);
}

// Drawn through a caller's graphics, the shadow has the same pixels as on the bitmap itself.
TEST_F(GPShadowTest, ExternalGraphicsDrawsTheSameShadow) {
  Begin(10, 10);
  Shadow({20, 20, 60, 60}, 5, 5, 4, false);
  Canvas->EndScene();

  gfx::TBitmap32 other(100, 100);
  gfx::Fill(other, {0, 0, 100, 100}, kClear);
  gdip::TGraphics graphics(other);
  std::unique_ptr<THtCanvas> external(Meta().CreateFromCanvas(&graphics));
  external->BeginScene({0, 0, 100, 100}, {0, 0, 100, 100}, 10, 10, 1);
  external->DrawShadow(*BoxPath({20, 20, 60, 60}),
                       CreateShadowProps({20, 20, 60, 60}, 0, true, 5, 5, 4, kInk, 255, false));
  external->EndScene();
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x)
      ASSERT_EQ(other.Pixel(x, y), Target.Pixel(x, y)) << x << "," << y;
}

// Moved right and down by 4, the inset shadow darkens the box's left and top strips only.
TEST_F(GPShadowTest, InsetShadowStaysInsideTheBox) {
  Begin();
  Shadow({20, 20, 60, 60}, 4, 4, 1, true);
  EXPECT_LT(RedOf(Target.Pixel(21, 40)), 60);
  EXPECT_LT(RedOf(Target.Pixel(40, 21)), 60);
  EXPECT_GT(RedOf(Target.Pixel(40, 40)), 250);
  EXPECT_GT(RedOf(Target.Pixel(58, 40)), 250);
  for (auto [x, y] : {std::pair{19, 40}, {40, 19}, {61, 40}, {40, 61}, {10, 10}})
    EXPECT_EQ(Target.Pixel(x, y), kClear) << x << "," << y;
}

// Scrolled by (40, 30) at zoom 2, the box (50, 40)-(80, 70) covers device pixels (20, 20)-(80, 80);
// the black left half of the box blurs into its white right half there, and nothing outside the
// box changes.
TEST_F(GPShadowTest, BlurRectFollowsScrollAndZoom) {
  Begin(-40, -30, 2);
  Fill({40, 35, 65, 70}, kInk);  // device x 0..50, y 10..80
  const rtl::TRectF box{50, 40, 80, 70};
  Canvas->BlurRect(box, BoxPath(box).get(), 2);
  EXPECT_GT(RedOf(Target.Pixel(48, 50)), 20) << "black beside the edge lightens";
  EXPECT_LT(RedOf(Target.Pixel(52, 50)), 235) << "white beside the edge darkens";
  EXPECT_EQ(Target.Pixel(30, 50), kInk);
  EXPECT_EQ(Target.Pixel(75, 50), kClear);
  EXPECT_EQ(Target.Pixel(18, 50), kInk) << "outside the box";
  EXPECT_EQ(Target.Pixel(40, 15), kInk) << "outside the box";
  EXPECT_EQ(Target.Pixel(85, 50), kClear) << "outside the box";
}

}  // namespace
}  // namespace vexo
