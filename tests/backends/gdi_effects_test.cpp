// Box shadows and the blur of drawn pixels on the GDI canvas, read back from a memory bitmap.
#include <gtest/gtest.h>

#include <memory>

#include "vexo/gdi/pdf_document.h"
#include "vexo/gfx/pixels.h"
#include "vexo/rtl/streams.h"
#include "vexo/view.h"

namespace vexo::gdi_effects_test {
namespace {

// Draws box shadows and blurs with a GDI canvas on a white 100 x 100 bitmap and probes pixels of
// the result. The fixture builds the bitmap, a device context on it and a canvas on that; a test
// then calls Begin, draws, calls EndScene and reads Target. Probing red is enough, because the
// shapes are black on white and red stands for the grey level. The PDF test makes its own page and
// canvas instead and looks at the stream's size.
constexpr int kSide = 100;
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kBlack = 0xFF000000;

int RedOf(uint32_t Pixel) {
  return (Pixel >> 16) & 0xFF;
}

class GDIEffectsTest : public ::testing::Test {
 protected:
  GDIEffectsTest() : Target(kSide, kSide), DC(gdi::TDC::Bitmap(Target)) {
    gfx::Fill(Target, {0, 0, kSide, kSide}, kWhite);
    Canvas.reset(static_cast<THtCanvasGDI*>(Meta().CreateFromCanvas(DC.get())));
  }
  static const THtCanvasClass& Meta() { return THtCanvasGDI::StaticClass(); }
  void Begin(float OffsetX = 0, float OffsetY = 0, float Scale = 1) {
    Canvas->BeginScene({0, 0, kSide, kSide}, {0, 0, kSide, kSide}, OffsetX, OffsetY, Scale);
  }
  static std::unique_ptr<THtPath> BoxPath(const rtl::TRectF& R, float Radius = 0) {
    std::unique_ptr<THtPath> path(Meta().PathClass()->Create(false));
    if (Radius > 0) {
      path->AddRoundRect(R.Left, R.Top, R.Right - R.Left, R.Bottom - R.Top, Radius, Radius);
    } else {
      path->AddRectangle(R.Left, R.Top, R.Right - R.Left, R.Bottom - R.Top);
    }
    return path;
  }
  void Shadow(const rtl::TRectF& R, float HOffset, float VOffset, float Blur, bool Inset,
              uint32_t Color = kBlack) {
    // The temporary path lives until DrawShadow returns. R goes in twice, as the path and as the
    // box of the shadow properties.
    Canvas->DrawShadow(*BoxPath(R), CreateShadowProps(R, 0, true, HOffset, VOffset, Blur, Color, 255, Inset));
  }
  bool AllWhite() const {
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x)
        if (Target.Pixel(x, y) != kWhite) return false;
    return true;
  }

  // Declaration order matters: DC is built on Target, and destruction runs backwards, so the
  // canvas goes first and the bitmap last.
  gfx::TBitmap32 Target;
  std::unique_ptr<gdi::TDC> DC;
  std::unique_ptr<THtCanvasGDI> Canvas;
};

// Both bounds are inclusive: 255 to 255 demands untouched red, while a blurred edge gets a wide
// range.
struct TProbe {
  int X, Y;
  int MinRed, MaxRed;
};

void ExpectRed(const gfx::TBitmap32& Target, std::initializer_list<TProbe> Probes) {
  for (const TProbe& p : Probes) {
    const int red = RedOf(Target.Pixel(p.X, p.Y));
    EXPECT_GE(red, p.MinRed) << p.X << "," << p.Y;
    EXPECT_LE(red, p.MaxRed) << p.X << "," << p.Y;
  }
}

// Box (20, 20)-(60, 60) moved by (12, 12), blur 2: a black shadow is dark where only the moved box
// lies, fades at its edges, and leaves the box itself alone.
TEST_F(GDIEffectsTest, BlackOuterShadowShowsBesideTheBoxOnly) {
  Begin();
  Shadow({20, 20, 60, 60}, 12, 12, 2, false);
  Canvas->EndScene();
  // The moved box is (32, 32)-(72, 72): (66, 45) lies in it but right of the original, (59, 59)
  // lies in both and stays white, and (72, 45) sits on the blurred edge.
  ExpectRed(Target, {{66, 45, 0, 10},
                     {45, 66, 0, 10},
                     {40, 40, 255, 255},
                     {59, 59, 255, 255},
                     {72, 45, 60, 200},
                     {80, 45, 255, 255},
                     {10, 10, 255, 255}});
  // A translucent colour shows lighter.
  gfx::Fill(Target, {0, 0, kSide, kSide}, kWhite);
  Begin();
  // Alpha 0x80 is 128 of 255, so black leaves 255 - 128 = 127 of the white.
  Shadow({20, 20, 60, 60}, 12, 12, 2, false, 0x80000000);
  Canvas->EndScene();
  ExpectRed(Target, {{66, 45, 120, 135}, {40, 40, 255, 255}});
}

// A box partly outside a rounded container: its shadow stays inside the container's clip.
TEST_F(GDIEffectsTest, ShadowStaysInsideARoundedClip) {
  Begin();
  Canvas->IntersectClip(*BoxPath({10, 10, 50, 50}, 12));
  Shadow({35, 35, 70, 70}, 0, 0, 4, false);
  Canvas->EndScene();
  // (33, 40) is two pixels left of the box, within the blur. (48, 48) is 14.1 from the corner's
  // centre (38, 38), outside the radius of 12.
  ExpectRed(Target, {{33, 40, 0, 200}, {60, 60, 255, 255}, {55, 40, 255, 255}, {48, 48, 255, 255}});
  for (int y = 0; y < kSide; ++y)
    for (int x = 50; x < kSide; ++x)
      ASSERT_EQ(Target.Pixel(x, y), kWhite) << x << "," << y;
}

TEST_F(GDIEffectsTest, InsetShadowDrawsInsideTheBox) {
  Begin();
  // The offset moves the clear middle to (26, 26)-(66, 66), so the shade shows along the left and
  // top sides and (50, 50) stays white.
  Shadow({20, 20, 60, 60}, 6, 6, 2, true);
  Canvas->EndScene();
  ExpectRed(Target,
            {{22, 40, 0, 40}, {40, 22, 0, 40}, {50, 50, 255, 255}, {15, 40, 255, 255}, {40, 65, 255, 255}});
  // The caller's path keeps its curves.
  const std::unique_ptr<THtPath> rounded = BoxPath({20, 20, 60, 60}, 10);
  ASSERT_TRUE(static_cast<const THtPathGDI&>(*rounded).HasCurves());
  Begin();
  Canvas->DrawShadow(*rounded, CreateShadowProps({20, 20, 60, 60}, 10, true, 4, 4, 2, kBlack, 255, true));
  Canvas->EndScene();
  EXPECT_TRUE(static_cast<const THtPathGDI&>(*rounded).HasCurves());
}

TEST_F(GDIEffectsTest, DeviceWithoutBlendingAndHugeBoxesDrawNothing) {
  DC->SetShadeBlendCaps(0);
  Begin();
  Shadow({20, 20, 60, 60}, 5, 5, 3, false);
  Canvas->EndScene();
  EXPECT_TRUE(AllWhite());
  // A fresh context on the same bitmap supplies the normal capabilities; with them still at 0 the
  // huge boxes would draw nothing for lack of blending, not because of their size.
  DC->SetShadeBlendCaps(gdi::TDC::Bitmap(Target)->GetDeviceCaps(gdi::TDeviceCap::ShadeBlendCaps));
  Begin();
  EXPECT_NO_THROW(Canvas->BlurRect({-5e6f, -5e6f, 5e6f, 5e6f}, nullptr, 4));
  EXPECT_NO_THROW(Shadow({-5e6f, -5e6f, 5e6f, 5e6f}, 0, 0, 4, false));
  Canvas->EndScene();
  EXPECT_TRUE(AllWhite());
}

// Scrolled by (40, 30) at zoom 2, the blur softens the square's edges where the square is drawn.
TEST_F(GDIEffectsTest, BlurLandsUnderTheShapeWhenScrolledAndZoomed) {
  // Offsets count before the zoom: document x 50 lands at (50 - 40) x 2 = 20, and y 40 at (40 -
  // 30) x 2 = 20.
  Begin(-40, -30, 2);
  const std::unique_ptr<THtBrush> black(Meta().BrushClass()->Create(kBlack));
  Canvas->FillRectangle(*black, 50, 40, 20, 20);  // device (20, 20)-(60, 60)
  Canvas->BlurRect({50, 40, 70, 60}, nullptr, 2);
  Canvas->EndScene();
  // Columns 20 and 59 are the first and last of the square and turn grey; 19 and 60 lie just
  // outside the blurred rectangle and stay white.
  ExpectRed(Target, {{40, 40, 0, 0},
                     {20, 40, 60, 200},
                     {59, 40, 60, 200},
                     {40, 20, 60, 200},
                     {19, 40, 255, 255},
                     {60, 40, 255, 255},
                     {40, 19, 255, 255}});
}

TEST_F(GDIEffectsTest, PdfPageTakesShadowsAndSkipsTheBlur) {
  rtl::TBytesStream stream;
  gdi::TPdfDocument document(stream);
  gdi::TDC& page = document.BeginPage(75, 75, 96);
  std::unique_ptr<THtCanvas> canvas(Meta().CreateFromCanvas(&page));
  canvas->BeginScene({0, 0, kSide, kSide}, {0, 0, kSide, kSide}, 0, 0, 1);
  EXPECT_NO_THROW(canvas->DrawShadow(
      *BoxPath({20, 20, 60, 60}), CreateShadowProps({20, 20, 60, 60}, 0, true, 5, 5, 3, kBlack, 255, false)));
  EXPECT_NO_THROW(canvas->BlurRect({20, 20, 60, 60}, nullptr, 3));
  canvas->EndScene();
  // Finish has to come before the size is read, since it completes the document.
  document.Finish();
  EXPECT_GT(stream.Size(), 0);
}

}  // namespace
}  // namespace vexo::gdi_effects_test
