// The GDI+-shaped canvas drawing small scenes on memory bitmaps; pixels are read back exactly.
#include <gtest/gtest.h>

#include <memory>

#include "vexo/gfx/pixels.h"
#include "vexo/rtl/classes.h"
#include "vexo/view.h"
#include "vexo/win/system.h"

namespace vexo {
namespace {

// Runs small scenes through the GDI+ canvas and its pens, brushes, paths, matrices and bitmaps,
// then reads single pixels of the memory bitmap just inside and just outside each expected edge.
// The fixture owns a 40 by 40 bitmap with a canvas over it; a test calls Begin first, which opens
// the scene, turns smoothing off and paints it white, then draws and probes. Tests that loop over
// cases begin again or repaint, so no case sees the pixels of the one before. Tests without the
// fixture build their own target or check class answers, path points and matrix numbers without a
// scene.
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kBlue = 0xFF0000FF;

// A pixel near the centre of a red-to-blue radial gradient (its centre is a pixel's corner).
bool MostlyRed(uint32_t Pixel) {
  // The nearest pixel centre is 0.71 from the gradient's centre. At radius 10 that is 7% of the
  // way to blue, about 237 red and 18 blue; at radius 5 it is 14%, about 219 and 36. Both pass the
  // limits of 208 and 48.
  return ((Pixel >> 16) & 0xFF) >= 0xD0 && (Pixel & 0xFF) <= 0x30;
}

class GPCanvasTest : public ::testing::Test {
 protected:
  GPCanvasTest() : Target(40, 40) { Canvas.reset(THtCanvasGP::StaticClass().CreateFromCanvas(&Target)); }

  // The cast holds because the constructor creates the canvas from the THtCanvasGP class.
  THtCanvasGP& GP() { return static_cast<THtCanvasGP&>(*Canvas); }
  // Smoothing has to be off before the drawing starts, or shape edges would blend with the paper
  // and exact comparisons fail. The white fill comes after BeginScene because it is itself a
  // drawing call of the scene.
  void Begin(float Scale = 1, float OffsetX = 0, float OffsetY = 0) {
    Canvas->BeginScene({0, 0, 40, 40}, {0, 0, 40, 40}, OffsetX, OffsetY, Scale);
    Canvas->SetSmoothingMode(false);
    FillAll(kWhite);
  }
  void FillAll(uint32_t Color) {
    const std::unique_ptr<THtBrush> brush(Meta().BrushClass()->Create(Color));
    // The fill goes through the scene's transform, so it is far larger than the bitmap. With scale
    // 2 and offset (3, 4) it still covers -1994 to 4006 across.
    Canvas->FillRectangle(*brush, -1000, -1000, 3000, 3000);
  }
  // Asks the canvas for its run-time class, so that brushes, pens, paths and matrices come from
  // the companions that belong to it.
  const THtCanvasClass& Meta() const { return *Canvas->ClassTypeAs<THtCanvasClass>(); }
  std::unique_ptr<THtBrush> Solid(uint32_t Color) const {
    return std::unique_ptr<THtBrush>(Meta().BrushClass()->Create(Color));
  }
  std::unique_ptr<THtPen> Pen(uint32_t Color, float Width) const {
    return std::unique_ptr<THtPen>(Meta().PenClass()->Create(Color, Width));
  }

  // Declared before the canvas, so it is constructed first and destroyed last; the canvas keeps
  // drawing on it in between.
  gfx::TBitmap32 Target;
  std::unique_ptr<THtCanvas> Canvas;
};

TEST(GPCanvasClass, IsTheDefaultCanvasAndAnswersItsCompanions) {
  EXPECT_EQ(HtDefaultCanvasClass.load(), &THtCanvasGP::StaticClass());
  const THtCanvasClass& meta = THtCanvasGP::StaticClass();
  EXPECT_EQ(meta.GetFlags(), (THtCanvasFlags{hcfNeedBuffer, hcfScaleCanvasDrawing}));
  EXPECT_EQ(meta.PenClass(), &THtPenGP::StaticClass());
  EXPECT_EQ(meta.BrushClass(), &THtBrushGP::StaticClass());
  EXPECT_EQ(meta.PathClass(), &THtPathGP::StaticClass());
  EXPECT_EQ(meta.MatrixClass(), &THtMatrixGP::StaticClass());
  // The screen canvas keeps no pages: its print canvas records them, measured as it measures.
  EXPECT_EQ(meta.PageClass(), &THtPage::StaticClass());
  EXPECT_EQ(meta.PrintCanvasClass(), &THtCanvasGPMeta::StaticClass());
  const auto& print = static_cast<const THtCanvasGPMetaClass&>(*meta.PrintCanvasClass());
  EXPECT_EQ(print.RefCanvas(), &meta);
  EXPECT_TRUE(print.CanSavetoPDF());
  gfx::TBitmap32 target(4, 4);
  std::unique_ptr<THtCanvas> canvas(meta.CreateFromCanvas(&target));
  EXPECT_FALSE(canvas->Print(nullptr, u"title"));
}

TEST(GPCanvasClass, OtherDeviceObjectsDrawNothing) {
  // Neither a bitmap nor a graphics, so the canvas ends up without a Graphics object and each call
  // of the scene has to cope with that.
  rtl::TObject other;
  std::unique_ptr<THtCanvas> canvas(THtCanvasGP::StaticClass().CreateFromCanvas(&other));
  canvas->BeginScene({0, 0, 10, 10}, {0, 0, 10, 10}, 0, 0, 1);
  const std::unique_ptr<THtBrush> brush(THtBrushGP::StaticClass().Create(kRed));
  canvas->FillRectangle(*brush, 0, 0, 10, 10);
  canvas->SaveState();
  canvas->RestoreState();
  canvas->EndScene();
  EXPECT_EQ(static_cast<THtCanvasGP&>(*canvas).Graphics(), nullptr);
}

TEST_F(GPCanvasTest, RestoreWithoutSaveRaises) {
  Begin();
  try {
    // Begin must leave nothing of its own on the state stack, or this restore would succeed.
    Canvas->RestoreState();
    FAIL() << "no exception";
  } catch (const rtl::Exception& e) {
    EXPECT_EQ(e.Message(), u"Restore from empty GDI+ state stack");
  }
}

TEST_F(GPCanvasTest, SceneOffsetAndScaleMoveDrawing) {
  Begin(2, 3, 4);  // p -> (p + (3, 4)) * 2
  Canvas->FillRectangle(*Solid(kRed), 0, 0, 2, 2);
  // The square maps to (6, 8)-(10, 12) with the far edges exclusive, so (9, 11) is its last pixel.
  EXPECT_EQ(Target.Pixel(6, 8), kRed);
  EXPECT_EQ(Target.Pixel(9, 11), kRed);
  EXPECT_EQ(Target.Pixel(10, 12), kWhite);
  EXPECT_EQ(Target.Pixel(5, 8), kWhite);
}

TEST_F(GPCanvasTest, FillRectangleWithoutAreaDrawsNothing) {
  Begin();
  const std::unique_ptr<THtBrush> radial(
      Meta().BrushClass()->CreateRadialGradient(0, 0, 5, 5, 5, 5, 10, nullptr));
  radial->SetGradientColors({0, 1}, {kRed, kBlue});
  // The solid brush is released into a raw pointer so that both kinds share the loop; it is
  // deleted below, while the radial one stays with its owner.
  for (THtBrush* brush : {Solid(kRed).release(), radial.get()}) {
    // Zero width and negative height are tried with a radial brush too, because that brush also
    // paints outside its ellipse and could spill over the scene.
    Canvas->FillRectangle(*brush, 0, 0, 0, 20);
    Canvas->FillRectangle(*brush, 0, 0, 20, -1);
    if (brush != radial.get()) delete brush;
  }
  for (int y = 0; y < 40; y += 3)
    for (int x = 0; x < 40; x += 3)
      ASSERT_EQ(Target.Pixel(x, y), kWhite) << x << "," << y;
}

TEST_F(GPCanvasTest, NestedScaleIsKeptWholeAndRestoredWithTheState) {
  Begin(2);
  Canvas->SaveState();
  Canvas->ScaleTransform(1.5, 1.5);
  // The nested factor multiplies the scene's, 2 * 1.5 = 3, and SaveState has to keep the number
  // along with the transform.
  EXPECT_FLOAT_EQ(GP().Scale(), 3);
  Canvas->RestoreState();
  EXPECT_FLOAT_EQ(GP().Scale(), 2);
}

TEST_F(GPCanvasTest, MatrixTransformWithAddAppliesTheNewMatrixFirst) {
  Begin();
  Canvas->TranslateTransform(10, 0);
  const std::unique_ptr<THtMatrix> scale(Meta().MatrixClass()->CreateScaled(2, 2));
  Canvas->MatrixTransform(*scale, true);
  // (1, 1) -> scaled (2, 2) -> moved (12, 2)
  Canvas->FillRectangle(*Solid(kRed), 1, 1, 1, 1);
  // The unit square lands on (12, 2)-(14, 4). In the opposite order x would become (1 + 10) * 2 =
  // 22.
  EXPECT_EQ(Target.Pixel(12, 2), kRed);
  EXPECT_EQ(Target.Pixel(13, 3), kRed);
  EXPECT_EQ(Target.Pixel(11, 2), kWhite);
}

TEST_F(GPCanvasTest, DrawRectangleStrokesInsideTheBox) {
  Begin();
  Canvas->DrawRectangle(*Pen(kRed, 2), 10, 10, 10, 10);
  // The 2 pixel stroke takes up columns 10, 11 and 18, 19 of a box from 10 to 20, so the outer
  // edge meets the box and (12, 12) is the first pixel of the untouched inside.
  EXPECT_EQ(Target.Pixel(10, 10), kRed);
  EXPECT_EQ(Target.Pixel(11, 15), kRed);
  EXPECT_EQ(Target.Pixel(19, 19), kRed);
  EXPECT_EQ(Target.Pixel(9, 10), kWhite);
  EXPECT_EQ(Target.Pixel(20, 15), kWhite);
  EXPECT_EQ(Target.Pixel(12, 12), kWhite);
}

TEST_F(GPCanvasTest, DashArrayAndLineJoinReachTheStroke) {
  Begin();
  const std::unique_ptr<THtPen> pen = Pen(kRed, 2);
  pen->SetPenStyle(hpsDot);
  pen->SetDashes({8, 4});  // takes the place of the style's dots
  Canvas->DrawLine(*pen, 0, 10, 40, 10);
  // Dash lengths are in pixels and not in pen widths: with a pen of width 2 the pattern is still 8
  // on and 4 off, so columns 8 to 11 are white and 12 starts red again.
  for (int x = 0; x < 40; ++x)
    EXPECT_EQ(Target.Pixel(x, 10), x % 12 < 8 ? kRed : kWhite) << x;

  // A corner at (30, 30), width 10: a miter fills the square outside it, a round join does not.
  for (const auto& [join, cornerPixel] : {std::pair{ljMiter, kRed}, {ljRound, kWhite}}) {
    // Both joins are drawn at the same place, so the miter's corner has to be painted over before
    // the round one is tested.
    FillAll(kWhite);
    const std::unique_ptr<THtPen> thick = Pen(kRed, 10);
    thick->SetLineJoin(join);
    const std::unique_ptr<THtPath> path(Meta().PathClass()->Create(false));
    path->MoveTo(10, 30);
    path->LineTo(30, 30);
    path->LineTo(30, 40);
    Canvas->DrawPath(*thick, *path);
    // The pixel's centre (34.5, 25.5) is 6.4 from the corner point, beyond the round join's radius
    // of 5 but inside the miter's square. The next probe, at a distance of 3.5, is covered by both
    // joins.
    EXPECT_EQ(Target.Pixel(34, 25), cornerPixel) << static_cast<int>(join);
    EXPECT_EQ(Target.Pixel(32, 27), kRed);
  }
}

// The classic check box in (10, 10)-(23, 23): its face from (12, 12), a tick through (13, 16) but
// not (19, 19); nothing drawn outside the box.
TEST_F(GPCanvasTest, ClassicCheckBoxStates) {
  using win::GetSysColorArgb;
  // Tick is the colour expected where a tick passes and Face the one beside it. An unchecked box
  // has the same colour in both, which is how the missing tick is tested.
  struct Case {
    bool Checked, Active, Disabled;
    uint32_t Tick, Face;
  };
  const Case cases[] = {
      {false, false, false, GetSysColorArgb(win::COLOR_WINDOW), GetSysColorArgb(win::COLOR_WINDOW)},
      {true, false, false, GetSysColorArgb(win::COLOR_WINDOWTEXT), GetSysColorArgb(win::COLOR_WINDOW)},
      {true, false, true, GetSysColorArgb(win::COLOR_GRAYTEXT), GetSysColorArgb(win::COLOR_BTNFACE)},
      {false, true, false, GetSysColorArgb(win::COLOR_BTNFACE), GetSysColorArgb(win::COLOR_BTNFACE)},
  };
  for (const Case& c : cases) {
    Begin();
    Canvas->DrawCheck({10, 10, 23, 23}, c.Checked, c.Active, false, c.Disabled);
    EXPECT_EQ(Target.Pixel(13, 16), c.Tick) << c.Checked << c.Active << c.Disabled;
    EXPECT_EQ(Target.Pixel(19, 19), c.Face) << c.Checked << c.Active << c.Disabled;
    // Columns 9 and 23 are the neighbours of the box, whose right edge is exclusive.
    EXPECT_EQ(Target.Pixel(9, 16), kWhite);
    EXPECT_EQ(Target.Pixel(23, 16), kWhite);
    Canvas->EndScene();
  }
}

TEST_F(GPCanvasTest, ClassicButtonSinksWhenPressed) {
  for (const bool pressed : {false, true}) {
    Begin();
    Canvas->DrawButton({5, 5, 35, 20}, false, pressed, false, false);
    // The top left edge tells the states apart: light when raised, shadow when pressed. The face
    // in the middle keeps its colour.
    EXPECT_EQ(Target.Pixel(5, 5),
              win::GetSysColorArgb(pressed ? win::COLOR_BTNSHADOW : win::COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(Target.Pixel(20, 12), win::GetSysColorArgb(win::COLOR_BTNFACE));
    EXPECT_EQ(Target.Pixel(36, 12), kWhite);
    Canvas->EndScene();
  }
}

TEST_F(GPCanvasTest, ClearPenDrawsNothing) {
  Begin();
  const std::unique_ptr<THtPen> pen = Pen(kRed, 4);
  pen->SetPenStyle(hpsClear);
  Canvas->DrawRectangle(*pen, 5, 5, 20, 20);
  Canvas->DrawLine(*pen, 0, 10, 40, 10);
  // A visible pen of width 4 would cover both probes: the rectangle's stroke would take in (6, 6)
  // and the line (20, 10).
  EXPECT_EQ(Target.Pixel(6, 6), kWhite);
  EXPECT_EQ(Target.Pixel(20, 10), kWhite);
}

// Centre, edge and outside of a radial fill; the outside shows the last colour painted once, so a
// translucent last stop does not double where the ellipse ends.
TEST_F(GPCanvasTest, RadialFillShowsTheLastColourOutsideOnce) {
  struct Case {
    uint32_t Last;
    uint32_t Outside;
  };
  // The translucent stop is 128/255 blue over white, which leaves red and green at 127, or 7F.
  // Painted twice they would fall to about 63.
  for (const Case& c : {Case{kBlue, kBlue}, Case{0x800000FF, 0xFF7F7FFF}}) {
    Begin();
    const std::unique_ptr<THtBrush> brush(
        Meta().BrushClass()->CreateRadialGradient(0, 0, 20, 20, 20, 20, 10, nullptr));
    brush->SetGradientColors({0, 1}, {kRed, c.Last});
    Canvas->FillRectangle(*brush, 0, 0, 40, 40);
    EXPECT_TRUE(MostlyRed(Target.Pixel(20, 20))) << std::hex << Target.Pixel(20, 20);
    // These points lie outside the radius of 10 around (20, 20), in different directions from it.
    for (auto [x, y] : {std::pair{1, 1}, {38, 20}, {20, 38}, {35, 35}})
      EXPECT_EQ(Target.Pixel(x, y), c.Outside) << x << "," << y;
    Canvas->EndScene();
  }
}

// linear-gradient(to right, red 20%, blue) over a 100 px box: red up to the first stop, then an even
// blend to blue at the right edge.
TEST(GPGradient, ToRightHoldsTheFirstColourUpToTheFirstStop) {
  gfx::TBitmap32 target(100, 4);
  std::unique_ptr<THtCanvas> canvas(THtCanvasGP::StaticClass().CreateFromCanvas(&target));
  canvas->BeginScene({0, 0, 100, 4}, {0, 0, 100, 4}, 0, 0, 1);
  const rtl::TRectF box{0, 0, 100, 4};
  // The angle follows the CSS convention, where 90 degrees runs from left to right.
  const std::unique_ptr<THtBrush> brush(THtBrushGP::StaticClass().CreateGradient(box, kRed, kBlue, 90));
  brush->SetGradientColors({0.2f, 1}, {kRed, kBlue});
  canvas->FillRectangle(*brush, 0, 0, 100, 4);
  struct Case {
    int X;
    int Red;  // blue is 255 - red
  };
  // Between the stops the blend is measured from pixel 20 over 80 pixels: at column 60 it is (60.5
  // - 20) / 80 = 0.51, which leaves about 126 red. Column 19 lies before the first stop and stays
  // pure red.
  for (const Case& c : {Case{0, 255}, Case{19, 255}, Case{60, 125}, Case{99, 2}}) {
    const uint32_t pixel = target.Pixel(c.X, 2);
    EXPECT_EQ(pixel >> 24, 0xFFu) << c.X;
    EXPECT_NEAR(static_cast<int>((pixel >> 16) & 0xFF), c.Red, 3) << c.X << " " << std::hex << pixel;
    EXPECT_NEAR(static_cast<int>(pixel & 0xFF), 255 - c.Red, 3) << c.X << " " << std::hex << pixel;
  }
}

TEST_F(GPCanvasTest, RadialPathFillFollowsTheBrushMatrix) {
  Begin();
  // The matrix moves the gradient by (20, 20), so its centre (5, 5) appears at (25, 25). Were the
  // matrix ignored, (5, 5) would be red and not blue.
  const std::unique_ptr<THtBrush> brush(Meta().BrushClass()->CreateRadialGradient(
      0, 0, 5, 5, 5, 5, 5, Meta().MatrixClass()->Create(1, 0, 0, 1, 20, 20)));
  brush->SetGradientColors({0, 1}, {kRed, kBlue});
  const std::unique_ptr<THtPath> path(Meta().PathClass()->Create(false));
  path->AddRectangle(0.5f, 0.5f, 40, 40);
  Canvas->FillPath(*brush, *path);
  EXPECT_TRUE(MostlyRed(Target.Pixel(25, 25))) << std::hex << Target.Pixel(25, 25);
  EXPECT_EQ(Target.Pixel(5, 5), kBlue);
}

TEST_F(GPCanvasTest, ExternalGraphicsKeepsItsStateAfterTheScene) {
  gdip::TGraphics graphics(Target);
  graphics.TranslateTransform(5, 5, gdip::TMatrixOrder::Append);
  // A copy taken after the caller's own shift, since that state, and not the identity, is what has
  // to come back.
  const gdip::TMatrix before = graphics.GetTransform();
  std::unique_ptr<THtCanvas> canvas(THtCanvasGP::StaticClass().CreateFromCanvas(&graphics));
  canvas->BeginScene({0, 0, 40, 40}, {0, 0, 40, 40}, 3, 3, 2);
  canvas->SaveState();
  canvas->IntersectClip(rtl::TRectF{0, 0, 2, 2});
  // Both saves are left open on purpose: EndScene has to unwind them together with the clip and
  // the scene's own transform.
  canvas->SaveState();
  canvas->EndScene();
  EXPECT_EQ(graphics.GetTransform(), before);
  // Clip bounds are given in the caller's coordinates, so the 40 pixel bitmap seen through a shift
  // of 5 runs from -5 to 35.
  EXPECT_EQ(graphics.GetClipBounds(), (rtl::TRectF{-5, -5, 35, 35}));
}

TEST(GPPath, MoveToAloneAddsNothingAndLineToStartsAtTheMove) {
  THtPathGP path(false);
  path.MoveTo(1, 1);
  // MoveTo just remembers where the next line starts, so closing here has no figure to close and
  // the path stays empty.
  path.CloseFigure();
  EXPECT_TRUE(path.Empty());
  path.MoveTo(2, 3);
  path.LineTo(8, 3);
  path.LineTo(8, 9);
  // The move and the two lines give three points; the earlier move to (1, 1) leaves no trace.
  ASSERT_EQ(path.GPPath().PointCount(), 3u);
  EXPECT_EQ(path.GPPath().Points()[0], (rtl::TPointF{2, 3}));
  rtl::TRectF bounds;
  path.GetBounds(bounds, nullptr);
  EXPECT_EQ(bounds, (rtl::TRectF{2, 3, 8, 9}));
}

TEST(GPPath, HitTestFollowsEveryChange) {
  THtPathGP path(false);
  path.AddRectangle(0.5f, 0.5f, 10, 10);
  // Hit testing before the path changes matters: anything kept from the old outline would give a
  // wrong answer at the same point after Clear or Transform.
  EXPECT_TRUE(THtCanvasGP::StaticClass().PointInPath(5, 5, path));
  path.Clear();
  path.AddRectangle(20.5f, 20.5f, 10, 10);
  EXPECT_FALSE(THtCanvasGP::StaticClass().PointInPath(5, 5, path));
  EXPECT_TRUE(THtCanvasGP::StaticClass().PointInPath(25, 25, path));
  const std::unique_ptr<THtMatrix> back(THtMatrixGP::StaticClass().Create(1, 0, 0, 1, -20, -20));
  path.Transform(*back);
  EXPECT_TRUE(THtCanvasGP::StaticClass().PointInPath(5, 5, path));
}

TEST(GPMatrix, OrderInverseAndData) {
  THtMatrixGP m(1, 0, 0, 1, 0, 0);
  m.Translate(10, 0);
  m.Scale(2, 2);  // after the move: (1, 0) -> (22, 0)
  EXPECT_EQ(m.TransformPoint({1, 0}), (rtl::TPointF{22, 0}));
  const THtMatrixGP first(1, 0, 0, 1, 0, 5);
  m.Multiply(first);  // applied first: (1, 0) -> (1, 5) -> (22, 10)
  EXPECT_EQ(m.TransformPoint({1, 0}), (rtl::TPointF{22, 10}));
  THtMatrixData data;
  m.GetMatrixData(data);
  // The shift of 10 and the new one of 5 both pass through the scale, which gives 20 and 10.
  EXPECT_EQ(data, (THtMatrixData{2, 0, 0, 2, 20, 10}));

  // The determinant is 1 * 4 - 2 * 2 = 0. Inverse has to report failure and leave the numbers as
  // they were.
  THtMatrixGP singular(1, 2, 2, 4, 3, 3);
  EXPECT_FALSE(singular.Inverse());
  singular.GetMatrixData(data);
  EXPECT_EQ(data, (THtMatrixData{1, 2, 2, 4, 3, 3}));
}

}  // namespace
}  // namespace vexo

namespace vexo {
namespace {

TEST_F(GPCanvasTest, CopyRectMovesDevicePixelsAndMayOverlap) {
  Begin(1, 5, 0);                                     // drawing coordinates 5 px right of device ones
  Canvas->FillRectangle(*Solid(kRed), 0, 0, 10, 10);  // device 5..15
  Canvas->CopyRect({0, 0, 20, 10}, {4, 0, 24, 10});   // device 5..25 -> 9..29
  EXPECT_EQ(Target.Pixel(8, 5), kRed);
  EXPECT_EQ(Target.Pixel(18, 5), kRed);
  // The copied strip is red at device 9 to 18 and white from 19. A plain left-to-right copy would
  // read column 15 after overwriting it with red and so paint 19 red.
  EXPECT_EQ(Target.Pixel(19, 5), kWhite);
  EXPECT_EQ(Target.Pixel(4, 5), kWhite);
}

TEST(GPCanvasClass, ListsScalableSfntFamiliesOnce) {
  rtl::TStringList fonts;
  THtCanvasGP::StaticClass().GetFonts(fonts);
  // An empty list would pass the loop below without testing anything.
  ASSERT_GT(fonts.Count(), 0);
  for (int32_t i = 0; i < fonts.Count(); ++i) {
    EXPECT_FALSE(fonts[i].starts_with(u'@'));
    EXPECT_NE(fonts[i], u"TestBitmap");
    for (int32_t j = i + 1; j < fonts.Count(); ++j)
      EXPECT_NE(fonts[i], fonts[j]);
  }
}

TEST(GPBitmap, CopiesPlainlyOnlyWhenOpaqueUnblendedAndExactSize) {
  // Filled with half-transparent blue, so the two ways of drawing can be told apart: a plain copy
  // keeps alpha 80, while blending over white ends opaque with red at 7F.
  THtBitmapGP bitmap(4, 4, true);
  bitmap.FillRect({0, 0, 4, 4}, 0x800000FF);
  // The first case meets the conditions for a plain copy; the others each break one of them, by
  // asking for blending, by an alpha of 254, or by a width of 4.6 for a 4 pixel bitmap.
  struct Case {
    rtl::TRectF R;
    uint8_t Alpha;
    bool Blend;
    uint32_t Expected;
  } cases[] = {{{2, 2, 6, 6}, 255, false, 0x800000FF},
               {{2, 2, 6, 6}, 255, true, 0xFF7F7FFF},
               {{2, 2, 6, 6}, 254, false, 0xFF7F7FFF},
               {{2, 2, 6.6f, 6}, 255, false, 0xFF7F7FFF}};
  for (const Case& c : cases) {
    gfx::TBitmap32 target(10, 10);
    gfx::Fill(target, {0, 0, 10, 10}, kWhite);
    bitmap.DrawOnCanvas(&target, c.R, c.Alpha, c.Blend);
    const uint32_t pixel = target.Pixel(3, 3);
    // A copied pixel holds its colour multiplied by alpha, so it is recognised by its alpha of 80
    // and replaced by the straight value before comparing.
    const uint32_t straight = (pixel >> 24) == 0x80 ? 0x800000FF : pixel;  // premultiplied copy
    EXPECT_NEAR(static_cast<int>((straight >> 16) & 0xFF), static_cast<int>((c.Expected >> 16) & 0xFF), 1)
        << std::hex << pixel;
    EXPECT_EQ(straight >> 24, c.Expected >> 24) << std::hex << pixel;
  }
}

}  // namespace
}  // namespace vexo
