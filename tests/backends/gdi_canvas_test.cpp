// The GDI canvas drawing small scenes through a device context on a memory bitmap; pixels are read
// back exactly at scale 1.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "pixel_compare.h"
#include "vexo/gdi/clip.h"
#include "vexo/gdi/dc.h"
#include "vexo/gfx/pixels.h"
#include "vexo/rtl/exceptions.h"
#include "vexo/view.h"

namespace vexo::gdi_canvas_test {
namespace {

using tests::Near;

// Draws small scenes through the GDI canvas onto a 60 by 60 white bitmap and compares the pixels,
// mostly exactly. The fixture owns the bitmap, a device context on it and a canvas on that
// context; a test calls Begin, draws, calls EndScene and reads Target. Curves and gradients can
// take a GDI+ route or a plain GDI route, chosen by SetAllowGDIP or by paging, and several tests
// run both. Other tests set a transform or clip on the context first and check that the canvas
// respects it or gives it back.
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kBlue = 0xFF0000FF;
// Alpha 0x80 is 128 of 255. One coat over white leaves green and blue at 127 (0x7F), and a second
// coat leaves 63 (0x3F); the blending tests expect these values.
constexpr uint32_t kHalfRed = 0x80FF0000;

bool Reddish(uint32_t Pixel) {
  // The limits leave a wide gap between red and blue, so a colour from the middle of a gradient
  // counts as neither Reddish nor Bluish.
  return ((Pixel >> 16) & 0xFF) >= 0xC0 && (Pixel & 0xFF) <= 0x40;
}
bool Bluish(uint32_t Pixel) {
  return (Pixel & 0xFF) >= 0xC0 && ((Pixel >> 16) & 0xFF) <= 0x40;
}

class GDICanvasTest : public ::testing::Test {
 protected:
  GDICanvasTest() : Target(60, 60), DC(gdi::TDC::Bitmap(Target)) {
    Canvas.reset(static_cast<THtCanvasGDI*>(THtCanvasGDI::StaticClass().CreateFromCanvas(DC.get())));
    gfx::Fill(Target, {0, 0, 60, 60}, kWhite);
  }

  void Begin(float Scale = 1) { Canvas->BeginScene({0, 0, 60, 60}, {0, 0, 60, 60}, 0, 0, Scale); }
  void Clear() { gfx::Fill(Target, {0, 0, 60, 60}, kWhite); }
  static std::unique_ptr<THtBrush> Solid(uint32_t Color) {
    return std::unique_ptr<THtBrush>(THtBrush::StaticClass().Create(Color));
  }
  // The gradient's box, 10 to 50 both ways, is the same as the shapes it fills in the tests, so
  // the stops 0 and 1 fall on the shape's edges. Passing empty lists gives a brush without stops.
  static std::unique_ptr<THtBrush> Gradient(float Angle, std::vector<float> Positions = {0, 1},
                                            std::vector<uint32_t> Colors = {kRed, kBlue}) {
    std::unique_ptr<THtBrush> brush(THtBrush::StaticClass().CreateGradient({10, 10, 50, 50}, 0, 0, Angle));
    brush->SetGradientColors(Positions, Colors);
    return brush;
  }
  static std::unique_ptr<THtPen> Pen(uint32_t Color, float Width) {
    return std::unique_ptr<THtPen>(THtPenGDI::StaticClass().Create(Color, Width));
  }
  std::unique_ptr<THtPath> Path() const {
    return std::unique_ptr<THtPath>(THtPathGDI::StaticClass().Create(false));
  }
  // Columns of row y whose pixel is not white, as a picture of '#' and '.'.
  std::string Row(int y, int from = 0, int to = 59) const {
    // The column `to` is included, so Row(2, 0, 4) gives five characters. Any colour but exact
    // white shows as '#', even a faint blend.
    std::string text;
    for (int x = from; x <= to; ++x)
      text += Target.Pixel(x, y) == kWhite ? '.' : '#';
    return text;
  }
  int CountIf(bool (*Test)(uint32_t)) const {
    int count = 0;
    for (int y = 0; y < 60; ++y)
      for (int x = 0; x < 60; ++x)
        count += Test(Target.Pixel(x, y)) ? 1 : 0;
    return count;
  }

  // The order of these members matters: the context works on Target and the canvas on the context,
  // so they are built in this order and destroyed in reverse.
  gfx::TBitmap32 Target;
  std::unique_ptr<gdi::TDC> DC;
  std::unique_ptr<THtCanvasGDI> Canvas;
};

TEST(GDICanvasClass, AnswersItsCompanionsAndIsNeverTheDefault) {
  const THtCanvasClass& meta = THtCanvasGDI::StaticClass();
  EXPECT_NE(HtDefaultCanvasClass.load(), &meta);
  EXPECT_EQ(meta.GetFlags(), (THtCanvasFlags{hcfNeedBuffer, hcfScaleCanvasDrawing}));
  EXPECT_EQ(meta.BrushClass(), &THtBrush::StaticClass());
  EXPECT_EQ(meta.PenClass(), &THtPenGDI::StaticClass());
  EXPECT_EQ(meta.FontClass(), &THtFontGDI::StaticClass());
  EXPECT_EQ(meta.ImageClass(), &THtImageGDI::StaticClass());
  EXPECT_EQ(meta.MatrixClass(), &THtMatrixGDI::StaticClass());
  EXPECT_EQ(meta.PathClass(), &THtPathGDI::StaticClass());
  EXPECT_EQ(meta.BitmapClass(), &THtBitmapGDI::StaticClass());
  EXPECT_EQ(meta.PageClass(), &THtPage::StaticClass());

  // Hit tests round the point to whole units.
  const std::unique_ptr<THtPath> path(meta.PathClass()->Create(false));
  path->AddRectangle(10, 10, 10, 10);
  // The rectangle starts at 10. The point 9.6 is rounded to 10 and hits it, while 9.4 becomes 9
  // and misses.
  EXPECT_TRUE(meta.PointInPath(9.6f, 15, *path));
  EXPECT_FALSE(meta.PointInPath(9.4f, 15, *path));
}

TEST(GDICanvasClass, BitmapsGetAContextAndOtherObjectsDrawNothing) {
  gfx::TBitmap32 bitmap(10, 10);
  std::unique_ptr<THtCanvas> onBitmap(THtCanvasGDI::StaticClass().CreateFromCanvas(&bitmap));
  ASSERT_NE(static_cast<THtCanvasGDI&>(*onBitmap).DC(), nullptr);
  onBitmap->BeginScene({0, 0, 10, 10}, {0, 0, 10, 10}, 0, 0, 1);
  onBitmap->FillRectangle(*std::unique_ptr<THtBrush>(THtBrush::StaticClass().Create(kRed)), 2, 2, 3, 3);
  onBitmap->EndScene();
  EXPECT_EQ(bitmap.Pixel(2, 2), kRed);

  // An object that is neither a context nor a bitmap gives a canvas without a context. The calls
  // below must then pass quietly, including the paired SaveState and RestoreState, and Print must
  // answer false.
  rtl::TObject other;
  std::unique_ptr<THtCanvas> canvas(THtCanvasGDI::StaticClass().CreateFromCanvas(&other));
  EXPECT_EQ(static_cast<THtCanvasGDI&>(*canvas).DC(), nullptr);
  canvas->BeginScene({0, 0, 10, 10}, {0, 0, 10, 10}, 0, 0, 1);
  canvas->SaveState();
  canvas->DrawRectangle(*std::unique_ptr<THtPen>(THtPenGDI::StaticClass().Create(kRed, 1)), 0, 0, 5, 5);
  canvas->RestoreState();
  canvas->EndScene();
  EXPECT_FALSE(canvas->Print(nullptr, u"title"));
}

TEST(GDICanvasClass, MeasuresTheRangeOfTheTextInACachedFont) {
  THtFont* font = THtCanvasGDI::StaticClass().GetFont(u"Arial", 12, {}, 1);
  ASSERT_NE(font, nullptr);
  EXPECT_TRUE(THtCanvasGDI::StaticClass().HasFont(u"Arial"));
  const THtCanvasClass& meta = THtCanvasGDI::StaticClass();
  // The start counts from 1: two characters from position 2 of "abcd" are "bc". A length of -1,
  // used below, takes the text to its end.
  EXPECT_FLOAT_EQ(meta.MeasureString(u"abcd", *font, 1, 2, 2), meta.MeasureString(u"bc", *font, 1, 1, -1));
  EXPECT_FLOAT_EQ(meta.MeasureString(u"abcd", *font, 1, 2, -1), meta.MeasureString(u"bcd", *font, 1, 1, -1));
  EXPECT_GT(meta.MeasureString(u"bcd", *font, 1, 1, -1), meta.MeasureString(u"bc", *font, 1, 1, -1));
  EXPECT_FLOAT_EQ(meta.MeasureString(u"", *font, 1, 1, -1), 0);
}

// Scenes and state

TEST_F(GDICanvasTest, SecondSceneRaisesBeforeChangingTheOpenOne) {
  Begin(2);
  try {
    Canvas->BeginScene({0, 0, 60, 60}, {0, 0, 60, 60}, 5, 5, 3);
    FAIL() << "no exception";
  } catch (const rtl::Exception& e) {
    EXPECT_EQ(e.Message(), u"Painting");
  }
  // The refused call asked for scale 3 and an offset of 5. Had any of it been taken over, the unit
  // square at (1, 1) would land at (1 + 5) * 3 = 18 instead of covering columns 2 and 3.
  EXPECT_FLOAT_EQ(Canvas->Scale(), 2);
  Canvas->FillRectangle(*Solid(kRed), 1, 1, 1, 1);
  EXPECT_EQ(Row(2, 0, 4), "..##.");
  Canvas->EndScene();
}

TEST_F(GDICanvasTest, RestoreWithoutSaveRaises) {
  try {
    Canvas->RestoreState();
    FAIL() << "no exception";
  } catch (const rtl::Exception& e) {
    EXPECT_EQ(e.Message(), u"Restore from empty GDI state stack");
  }
}

TEST_F(GDICanvasTest, EndSceneAfterAFailedPaintGivesTheHostItsContextBack) {
  // GDI accepts a world transform only in advanced graphics mode, so the mode has to be set first.
  DC->SetGraphicsMode(gdi::TGraphicsMode::Advanced);
  DC->SetWorldTransform({1, 0, 0, 1, 3, 4});
  gdi::IntersectClipRect(*DC, 0, 0, 50, 50);
  const gdi::TXForm transform = DC->GetWorldTransform();
  rtl::TRect clip;
  gdi::GetClipBox(*DC, clip);

  Begin(2);
  try {
    Canvas->SaveState();
    Canvas->IntersectClip(rtl::TRectF{1, 1, 5, 5});
    Canvas->TranslateTransform(7, 7);
    // The second SaveState is left open by the exception, as is the first, so EndScene has to
    // unwind both levels before the context is back as the host left it.
    Canvas->SaveState();
    throw rtl::Exception("paint failed");
  } catch (const rtl::Exception&) {
  }
  Canvas->EndScene();

  EXPECT_EQ(DC->GetWorldTransform(), transform);
  rtl::TRect after;
  gdi::GetClipBox(*DC, after);
  EXPECT_EQ(after, clip);
  EXPECT_FLOAT_EQ(Canvas->Scale(), 2);
  // The unwound states must also be gone from the canvas's stack, or this call would restore one
  // of them instead of raising.
  EXPECT_THROW(Canvas->RestoreState(), rtl::Exception);
  // The context is free for another scene.
  Begin();
  Canvas->EndScene();
}

TEST_F(GDICanvasTest, AContextAlreadyAtTheScenesScaleIsNotScaledTwice) {
  DC->SetGraphicsMode(gdi::TGraphicsMode::Advanced);
  DC->SetWorldTransform({2, 0, 0, 2, 0, 0});
  // The context already scales by 2, so five units must fill 10 columns. Applying the scene's
  // scale again would fill 20.
  Begin(2);
  Canvas->FillRectangle(*Solid(kRed), 0, 0, 5, 5);
  Canvas->EndScene();
  EXPECT_EQ(Row(0, 0, 11), "##########..");

  DC->SetWorldTransform({1, 0, 0, 1, 0, 0});
  Clear();
  Canvas->BeginScene({0, 0, 60, 60}, {0, 0, 60, 60}, 1, 0, 2);  // (p + (1, 0)) x 2
  Canvas->FillRectangle(*Solid(kRed), 0, 0, 5, 5);
  Canvas->EndScene();
  EXPECT_EQ(Row(0, 0, 13), "..##########..");
}

TEST_F(GDICanvasTest, IdentityAddedTransformChangesNothing) {
  const std::unique_ptr<THtMatrix> identity(THtMatrixGDI::StaticClass().CreateIdentity());
  // Adding an identity must leave even the graphics mode alone, while replacing the transform
  // switches to advanced mode. The two calls therefore have to stay in this order.
  Canvas->MatrixTransform(*identity, true);
  EXPECT_EQ(DC->GraphicsMode(), gdi::TGraphicsMode::Compatible);
  Canvas->MatrixTransform(*identity, false);
  EXPECT_EQ(DC->GraphicsMode(), gdi::TGraphicsMode::Advanced);

  // Add puts the new matrix first: (1, 1) scaled to (2, 2), then moved to (12, 2).
  Begin();
  Canvas->TranslateTransform(10, 0);
  Canvas->MatrixTransform(*std::unique_ptr<THtMatrix>(THtMatrixGDI::StaticClass().CreateScaled(2, 2)), true);
  Canvas->FillRectangle(*Solid(kRed), 1, 1, 1, 1);
  Canvas->EndScene();
  // The unit square covers columns 12 and 13. With the matrices the other way round it would start
  // at (1 + 10) * 2 = 22.
  EXPECT_EQ(Row(2, 10, 15), "..##..");
}

TEST_F(GDICanvasTest, NestedScaleIsKeptWholeAndRestoredWithTheState) {
  Begin(2);
  Canvas->SaveState();
  Canvas->ScaleTransform(1.5, 1.5);
  // The canvas reports the product of the nested scales, 2 * 1.5 = 3, and saves it with the state,
  // so restoring brings back 2.
  EXPECT_FLOAT_EQ(Canvas->Scale(), 3);
  Canvas->RestoreState();
  EXPECT_FLOAT_EQ(Canvas->Scale(), 2);
  Canvas->EndScene();
}

TEST_F(GDICanvasTest, GDIPlusStepsLeaveTheContextAsTheyFoundIt) {
  Begin(2);
  Canvas->IntersectClip(rtl::TRectF{2, 2, 20, 20});
  Canvas->TranslateTransform(1, 1);
  // Read after the clip and the move, so the comparison further down covers changes made inside
  // the scene and not only the scale from Begin.
  const gdi::TXForm transform = DC->GetWorldTransform();
  rtl::TRect clip;
  gdi::GetClipBox(*DC, clip);
  Canvas->FillEllipse(*Solid(kRed), 0, 0, 10, 10);
  Canvas->DrawEllipse(*Pen(kBlue, 1), 0, 0, 10, 10);
  const std::unique_ptr<THtPath> curve = Path();
  curve->AddEllipse(5, 5, 8, 8);
  Canvas->FillPath(*Solid(kBlue), *curve);
  Canvas->DrawPath(*Pen(kRed, 1), *curve);
  EXPECT_EQ(DC->GetWorldTransform(), transform);
  rtl::TRect after;
  gdi::GetClipBox(*DC, after);
  EXPECT_EQ(after, clip);
  Canvas->EndScene();
  // The ellipse drew through the scene's transform and clip: centred on (12, 12), cut at 4.
  EXPECT_TRUE(Reddish(Target.Pixel(8, 12)));
  EXPECT_EQ(Target.Pixel(3, 12), kWhite);
}

// Clipping and copies

TEST_F(GDICanvasTest, SetClipTakesTheRectangleThroughTheTransform) {
  Begin(2);
  // At scale 2 the clip runs from 10 to 20, with the right and bottom edges left out, so columns
  // 10 to 19 are filled and row 10 is the first with colour.
  Canvas->SetClip({5, 5, 10, 10});
  Canvas->FillRectangle(*Solid(kRed), 0, 0, 30, 30);
  Canvas->EndScene();
  EXPECT_EQ(Row(15, 8, 21), "..##########..");
  EXPECT_EQ(Target.Pixel(15, 9), kWhite);
  EXPECT_EQ(Target.Pixel(15, 10), kRed);
}

TEST_F(GDICanvasTest, ClipPathsIntersectAndShortPathsAreIgnored) {
  Begin();
  const std::unique_ptr<THtPath> moveOnly = Path();
  moveOnly->MoveTo(5, 5);
  // A path with a single point encloses nothing. If it took part in the clip, the clip would be
  // empty and none of the fills below would show.
  Canvas->IntersectClip(*moveOnly);
  const std::unique_ptr<THtPath> triangle = Path();
  triangle->MoveTo(10, 10);
  triangle->LineTo(50, 10);
  triangle->LineTo(10, 50);
  triangle->CloseFigure();
  Canvas->IntersectClip(*triangle);
  Canvas->IntersectClip(rtl::TRectF{0, 0, 40.5f, 60});  // to 40, halves to even
  Canvas->FillRectangle(*Solid(kRed), 0, 0, 60, 60);
  Canvas->EndScene();
  EXPECT_EQ(Target.Pixel(15, 15), kRed);
  EXPECT_EQ(Target.Pixel(39, 12), kRed);
  EXPECT_EQ(Target.Pixel(40, 12), kWhite);
  EXPECT_EQ(Target.Pixel(40, 40), kWhite);
  EXPECT_EQ(Target.Pixel(5, 5), kWhite);
}

TEST_F(GDICanvasTest, CopyRectMovesOverlappingPixelsAsIfThroughABuffer) {
  Begin();
  for (int x = 0; x < 10; ++x)
    Canvas->FillRectangle(*Solid(x % 2 ? kRed : kBlue), 10.0f + x, 10, 1, 1);
  // Source and target share seven columns, so a plain copy from left to right would read pixels it
  // had already overwritten. The shift of 3 is odd, which gives a pixel left uncopied in the
  // shared part the wrong one of the two alternating colours.
  Canvas->CopyRect({10, 10, 20, 11}, {13, 10, 23, 11});
  Canvas->EndScene();
  for (int x = 0; x < 10; ++x)
    EXPECT_EQ(Target.Pixel(13 + x, 10), x % 2 ? kRed : kBlue) << x;
  EXPECT_EQ(Target.Pixel(10, 10), kBlue);

  // At scale 2 both rectangles pass through the transform.
  Clear();
  Begin(2);
  Canvas->FillRectangle(*Solid(kRed), 1, 1, 1, 1);
  Canvas->CopyRect({1, 1, 2, 2}, {5, 1, 6, 2});
  Canvas->EndScene();
  EXPECT_EQ(Row(2, 8, 13), "..##..");
}

// Pens, brushes and shapes

TEST_F(GDICanvasTest, RectangleOutlinesKeepInsideTheBoxForEveryWidth) {
  Begin();
  for (int width = 1; width <= 5; ++width) {
    Clear();
    Canvas->DrawRectangle(*Pen(kRed, static_cast<float>(width)), 10, 10, 20, 20);
    const std::string band(static_cast<size_t>(width), '#');
    // Whatever the width, the outline lies within columns 10 to 29: a width of 5 leaves 20 - 2 * 5
    // = 10 columns inside. Rows 9 and 30 are checked to be empty for the same reason.
    const std::string inside(static_cast<size_t>(20 - 2 * width), '.');
    EXPECT_EQ(Row(20, 9, 30), "." + band + inside + band + ".") << width;
    EXPECT_EQ(Row(9, 9, 30), std::string(22, '.')) << width;
    EXPECT_EQ(Row(10, 9, 30), "." + std::string(20, '#') + ".") << width;
    EXPECT_EQ(Row(29, 9, 30), "." + std::string(20, '#') + ".") << width;
    EXPECT_EQ(Row(30, 9, 30), std::string(22, '.')) << width;
  }
  Canvas->EndScene();
}

TEST_F(GDICanvasTest, TranslucentOutlineBlendsEdgesAndCornersTwice) {
  Begin();
  Canvas->DrawRectangle(*Pen(kHalfRed, 1), 10, 10, 10, 10);
  Canvas->EndScene();
  const uint32_t once = 0xFFFF7F7F;
  const uint32_t twice = 0xFFFF3F3F;
  // One point in the middle of each side. The far sides lie at 10 + 10 - 1 = 19, since the box
  // leaves out its right and bottom edges.
  for (const auto& [x, y] : {std::pair{15, 10}, {19, 15}, {15, 19}, {10, 15}})
    EXPECT_TRUE(Near(Target.Pixel(x, y), once, 2)) << x << "," << y << " " << std::hex << Target.Pixel(x, y);
  // The corners belong to two sides, so the translucent colour is laid on them twice and they come
  // out darker.
  for (const auto& [x, y] : {std::pair{10, 10}, {19, 10}, {10, 19}, {19, 19}})
    EXPECT_TRUE(Near(Target.Pixel(x, y), twice, 2)) << x << "," << y << " " << std::hex << Target.Pixel(x, y);
  EXPECT_EQ(Target.Pixel(15, 15), kWhite);
  EXPECT_EQ(Target.Pixel(20, 15), kWhite);
}

TEST_F(GDICanvasTest, FillRectangleRoundsHalvesToEvenAndDropsThinTranslucentFills) {
  struct Case {
    float x, w;
    uint32_t Color;
    const char* Row;  // columns 8 .. 13
  };
  // Both edges are rounded separately, halves to the even number, so rectangles of equal width can
  // cover different numbers of columns: from 10.5 a width of 1 fills two, and from 11.5 none.
  const Case cases[] = {
      {10.5f, 0.5f, kHalfRed, "......"},  // translucent, not wider than 0.5
      {10.5f, 0.6f, kHalfRed, "..#..."},  // Round(10.5) = 10, Round(0.6) = 1
      {10.5f, 1.0f, kRed, "..##.."},      // 10 .. Round(11.5) = 12
      {11.5f, 1.0f, kRed, "......"},      // 12 .. Round(12.5) = 12: no column
      {10, 0, kRed, "......"},
  };
  Begin();
  for (const Case& c : cases) {
    Clear();
    Canvas->FillRectangle(*Solid(c.Color), c.x, 10, c.w, 5);
    EXPECT_EQ(Row(12, 8, 13), c.Row) << c.x << " " << c.w;
  }
  Clear();
  Canvas->FillRectangle(*Solid(kHalfRed), 10, 10, 2, 2);
  EXPECT_TRUE(Near(Target.Pixel(10, 10), 0xFFFF7F7F, 2)) << std::hex << Target.Pixel(10, 10);
  Canvas->EndScene();
}

TEST_F(GDICanvasTest, LinesLeaveOutTheirEndPixel) {
  Begin();
  Canvas->DrawLine(*Pen(kRed, 1), 10, 10, 20, 10);
  Canvas->DrawLine(*Pen(kRed, 1), 10.55f, 12, 20.55f, 12);  // MathRound(10.45) = 10
  Canvas->EndScene();
  EXPECT_EQ(Row(10, 9, 21), "." + std::string(10, '#') + "..");
  EXPECT_EQ(Row(12, 9, 21), "." + std::string(10, '#') + "..");
}

TEST_F(GDICanvasTest, ArcsDrawNoStrayLineAndSweepByTheirSign) {
  Begin();
  Canvas->DrawLine(*Pen(kBlue, 1), 0, 55, 1, 55);  // leaves the current position at (1, 55)
  Canvas->DrawArc(*Pen(kRed, 1), 20, 20, 20, 20, 0, 90);
  int stray = 0;
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 60; ++x)
      if (Reddish(Target.Pixel(x, y)) && (x < 29 || y < 29)) ++stray;
  EXPECT_EQ(stray, 0);
  EXPECT_TRUE(Reddish(Target.Pixel(40, 30)) || Reddish(Target.Pixel(39, 30)));

  // An ellipse's arc: a negative sweep runs counter-clockwise, above the centre line.
  for (const float sweep : {90.0f, -90.0f}) {
    Clear();
    Canvas->DrawArc(*Pen(kRed, 1), 10, 20, 40, 20, 0, sweep);
    int above = 0, below = 0;
    for (int y = 0; y < 60; ++y)
      for (int x = 0; x < 60; ++x)
        if (Reddish(Target.Pixel(x, y))) (y < 30 ? above : below) += 1;
    // Rows under 30 lie above the centre line of the ellipse. A positive sweep has to draw below
    // it and a negative one above; one pixel on the other side is allowed, because the arc starts
    // on the line.
    EXPECT_GT(sweep > 0 ? below : above, 10) << sweep;
    EXPECT_LE(sweep > 0 ? above : below, 1) << sweep;
  }
  Canvas->EndScene();
}

TEST_F(GDICanvasTest, TransparentPensAndBrushesDrawNothing) {
  // The alpha is 0 but the red channel is full, so a route that ignored the alpha would leave red
  // pixels instead of passing unnoticed.
  constexpr uint32_t kTransparent = 0x00FF0000;
  for (const bool gdiPlus : {true, false}) {
    // Both routes are tried, as each has to notice the transparent colour itself. The switch is
    // made between scenes.
    Canvas->SetAllowGDIP(gdiPlus);
    Begin();
    Canvas->DrawRectangle(*Pen(kTransparent, 1), 5, 5, 20, 20);
    Canvas->DrawRectangle(*Pen(kTransparent, 3), 5, 5, 20, 20);
    Canvas->DrawLine(*Pen(kTransparent, 1), 5, 30, 50, 30);
    Canvas->DrawEllipse(*Pen(kTransparent, 1), 30, 30, 20, 20);
    Canvas->FillEllipse(*Solid(kTransparent), 30, 30, 20, 20);
    Canvas->FillRectangle(*Solid(kTransparent), 5, 5, 20, 20);
    Canvas->FillRectangle(*Solid(kBackgroundColorUnset), 5, 5, 20, 20);
    Canvas->RoundRect(*Pen(kTransparent, 1), {5, 40, 25, 55}, 4, 4);
    Canvas->EndScene();
    EXPECT_EQ(CountIf([](uint32_t p) { return p != kWhite; }), 0) << gdiPlus;
  }
}

TEST_F(GDICanvasTest, AliasedRoundRectLiesInsideItsBox) {
  Canvas->SetAllowGDIP(false);
  Begin();
  Canvas->RoundRect(*Pen(kRed, 1), {10, 10, 30, 30}, 3, 3);
  Canvas->EndScene();
  EXPECT_EQ(Row(9, 9, 30), std::string(22, '.'));
  EXPECT_EQ(Target.Pixel(20, 10), kRed);
  // The box ends at 30, which is left out, so the sides stand in columns 10 and 29 with 18 clear
  // columns between them.
  EXPECT_EQ(Row(20, 9, 30), ".#" + std::string(18, '.') + "#.");
  EXPECT_EQ(Row(30, 9, 30), std::string(22, '.'));
  EXPECT_EQ(CountIf([](uint32_t p) { return p != kWhite && p != kRed; }), 0);
}

// Curved shapes on a paged canvas or without GDI+ stay aliased: only the colours drawn.
TEST_F(GDICanvasTest, PagedOrWithoutGDIPlusCurvesAreAliased) {
  for (const bool paged : {true, false}) {
    // Each round gets a canvas of its own on the shared context, so paging or the GDI+ switch does
    // not carry over to the fixture's canvas.
    std::unique_ptr<THtCanvasGDI> canvas(
        static_cast<THtCanvasGDI*>(THtCanvasGDI::StaticClass().CreateFromCanvas(DC.get())));
    if (paged) {
      canvas->BeginPaging(210, 297, 96);
    } else {
      canvas->SetAllowGDIP(false);
    }
    Clear();
    canvas->BeginScene({0, 0, 60, 60}, {0, 0, 60, 60}, 0, 0, 1);
    const std::unique_ptr<THtPath> curve = Path();
    curve->AddEllipse(5, 5, 40, 30);
    canvas->FillPath(*Solid(kRed), *curve);
    canvas->DrawPath(*Pen(kBlue, 2), *curve);
    canvas->RoundRect(*Pen(kBlue, 1), {5, 40, 50, 58}, 6, 6);
    canvas->EndScene();
    // The ellipse of 40 by 30 covers about 942 pixels, part of which the blue outline takes, so
    // more than 500 must stay red. Without this check a canvas that drew nothing would pass the
    // next one.
    EXPECT_GT(CountIf([](uint32_t p) { return p == kRed; }), 500) << paged;
    EXPECT_EQ(CountIf([](uint32_t p) { return p != kWhite && p != kRed && p != kBlue; }), 0) << paged;
  }
  // With GDI+ the same curve has anti-aliased edges.
  Clear();
  Begin();
  const std::unique_ptr<THtPath> curve = Path();
  curve->AddEllipse(5, 5, 40, 30);
  Canvas->FillPath(*Solid(kRed), *curve);
  Canvas->EndScene();
  EXPECT_GT(CountIf([](uint32_t p) { return p != kWhite && p != kRed; }), 10);
}

// Gradients: a = angle mod 360 picks the side the first colour starts on, on both routes; a
// square-cornered box fills through the path route too.
TEST_F(GDICanvasTest, GradientsRunFromTheSideTheirAngleNames) {
  // The points lie 2 or 3 pixels inside the edges of the box, where the colour is still close to
  // the end stop: at column 12 the gradient has run (12.5 - 10) / 40, about 6 percent. They are at
  // the middle of the sides, clear of rounded corners.
  struct Case {
    float Angle;
    int StartX, StartY, EndX, EndY;
  };
  // At 90 the first colour starts on the left, at 180 on top, at 270 on the right and at 0 at the
  // bottom. The last two angles test the reduction modulo 360: -90 acts as 270 and 450 as 90.
  const Case cases[] = {
      {90, 12, 30, 47, 30}, {180, 30, 12, 30, 47}, {270, 47, 30, 12, 30},
      {0, 30, 47, 30, 12},  {-90, 47, 30, 12, 30}, {450, 12, 30, 47, 30},
  };
  enum TRoute { Rectangle, CurveGDIPlus, CurvePaged };
  for (const TRoute route : {Rectangle, CurveGDIPlus, CurvePaged}) {
    std::unique_ptr<THtCanvasGDI> canvas(
        static_cast<THtCanvasGDI*>(THtCanvasGDI::StaticClass().CreateFromCanvas(DC.get())));
    if (route == CurvePaged) canvas->BeginPaging(210, 297, 96);
    canvas->BeginScene({0, 0, 60, 60}, {0, 0, 60, 60}, 0, 0, 1);
    for (const Case& c : cases) {
      Clear();
      const std::unique_ptr<THtBrush> brush = Gradient(c.Angle);
      if (route == Rectangle) {
        canvas->FillRectangle(*brush, 10, 10, 40, 40);
      } else {
        const std::unique_ptr<THtPath> shape = Path();
        shape->AddRoundRect(10, 10, 40, 40, 4, 4);
        canvas->FillPath(*brush, *shape);
      }
      EXPECT_TRUE(Reddish(Target.Pixel(c.StartX, c.StartY)))
          << route << " " << c.Angle << " " << std::hex << Target.Pixel(c.StartX, c.StartY);
      EXPECT_TRUE(Bluish(Target.Pixel(c.EndX, c.EndY)))
          << route << " " << c.Angle << " " << std::hex << Target.Pixel(c.EndX, c.EndY);
    }
    // Three stops: the middle colour in the middle.
    Clear();
    canvas->FillRectangle(*Gradient(90, {0, 0.5f, 1}, {kRed, 0xFF00FF00, kBlue}), 10, 10, 40, 40);
    EXPECT_TRUE(Near(Target.Pixel(30, 30), 0xFF00FF00, 24)) << route << std::hex << Target.Pixel(30, 30);
    // Without stops nothing is drawn.
    Clear();
    canvas->FillRectangle(*Gradient(90, {}, {}), 10, 10, 40, 40);
    EXPECT_EQ(Target.Pixel(30, 30), kWhite) << route;
    canvas->EndScene();
  }
}

TEST_F(GDICanvasTest, RadialFillsWithItsLastColourOnTheGDIRoute) {
  Canvas->SetAllowGDIP(false);
  Begin();
  // The centre is (30, 30) and the radius 20. Plain GDI paints the whole shape in the last colour,
  // blue, even at the centre and also for a rectangle that lies away from the circle.
  const std::unique_ptr<THtBrush> radial(
      THtBrush::StaticClass().CreateRadialGradient(0, 0, 30, 30, 30, 30, 20, nullptr));
  radial->SetGradientColors({0, 1}, {kRed, kBlue});
  Canvas->FillEllipse(*radial, 10, 10, 40, 40);
  Canvas->FillRectangle(*radial, 0, 0, 8, 8);
  Canvas->EndScene();
  EXPECT_EQ(Target.Pixel(30, 30), kBlue);
  EXPECT_EQ(Target.Pixel(4, 4), kBlue);

  // Through GDI+ the centre shows the first colour.
  Clear();
  Canvas->SetAllowGDIP(true);
  Begin();
  Canvas->FillEllipse(*radial, 10, 10, 40, 40);
  Canvas->EndScene();
  EXPECT_TRUE(Reddish(Target.Pixel(30, 30))) << std::hex << Target.Pixel(30, 30);
  // Column 12 is almost 18 of the 20 pixels from the centre, so the colour there has run nearly 90
  // percent of the way to blue.
  EXPECT_TRUE(Bluish(Target.Pixel(12, 30))) << std::hex << Target.Pixel(12, 30);
}

TEST_F(GDICanvasTest, TranslucentPathFillsBlendInsideThePath) {
  Canvas->SetAllowGDIP(false);
  Begin();
  const std::unique_ptr<THtPath> triangle = Path();
  triangle->MoveTo(10, 10);
  triangle->LineTo(50, 10);
  triangle->LineTo(10, 50);
  triangle->CloseFigure();
  Canvas->FillPath(*Solid(kHalfRed), *triangle);
  Canvas->EndScene();
  EXPECT_TRUE(Near(Target.Pixel(15, 15), 0xFFFF7F7F, 2)) << std::hex << Target.Pixel(15, 15);
  // The point lies within the triangle's bounding box but beyond its slanted side, so it would be
  // coloured if the blend were not limited to the path.
  EXPECT_EQ(Target.Pixel(45, 45), kWhite);

  // A device that cannot blend fills opaque.
  DC->SetShadeBlendCaps(0);
  Clear();
  Begin();
  Canvas->FillPath(*Solid(kHalfRed), *triangle);
  Canvas->EndScene();
  EXPECT_EQ(Target.Pixel(15, 15), kRed);
}

}  // namespace
}  // namespace vexo::gdi_canvas_test
