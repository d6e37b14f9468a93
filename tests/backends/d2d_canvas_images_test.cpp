// The Direct2D canvas's gradients, images, form-control glyphs and image-list items, read back as
// pixels and against the GDI+ canvas.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "d2d_test_objects.h"
#include "element_color_style.h"
#include "fixtures_dir.h"
#include "pixel_compare.h"
#include "vexo/d2d/support.h"
#include "vexo/gfx/gif.h"
#include "vexo/gfx/ico.h"
#include "vexo/gfx/pixels.h"
#include "vexo/gfx/png.h"
#include "vexo/rtl/exceptions.h"
#include "vexo/style/draw/meta_canvas.h"
#include "vexo/vcl/image_list.h"
#include "vexo/vcl/style_services.h"
#include "vexo/view.h"
#include "vexo/win/frame_control.h"
#include "vexo/win/paint.h"
#include "window_fixture.h"

namespace vexo::dximages_test {
namespace {

using tests::DifferingPixels;
using tests::DX;
using tests::kBlue;
using tests::kRed;
using tests::kWhite;
using tests::Solid;
using tests::TScene;

constexpr float kPi = 3.14159265358979f;

// The conversion to uint8_t drops everything above the wanted channel, so no mask is needed.
uint8_t Channel(uint32_t Color, int Shift) {
  return uint8_t(Color >> Shift);
}

// The straight colour of a pixel drawn over white, as a weighted mix of two opaque colours.
uint32_t Mix(uint32_t From, uint32_t To, float t) {
  // Places before the start or past the end of a gradient take the nearer end colour, and the
  // channel sums below stay within 0 to 255.
  t = std::clamp(t, 0.0f, 1.0f);
  uint32_t mixed = 0xFF000000;
  for (const int shift : {0, 8, 16})
    mixed |= uint32_t(std::lround(Channel(From, shift) * (1 - t) + Channel(To, shift) * t)) << shift;
  return mixed;
}

rtl::TBytes Fixture(const std::string& Name) {
  // Opened as binary so that no byte is translated. If the file cannot be opened the result is
  // empty, and it is the decoding in the test that fails.
  std::ifstream file(vexo::tests::FixturesDir() + "/gfx/" + Name, std::ios::binary);
  return rtl::TBytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// A 4 x 4 PNG in four opaque quadrants.
rtl::TBytes QuadrantPng() {
  // Each quadrant has a colour of its own, so a tile that is shifted, mirrored or cut at the wrong
  // side gives different pixels.
  gfx::TBitmap32 pixels(4, 4);
  gfx::Fill(pixels, {0, 0, 2, 2}, kRed);
  gfx::Fill(pixels, {2, 0, 4, 2}, 0xFF00C000);
  gfx::Fill(pixels, {0, 2, 2, 4}, kBlue);
  gfx::Fill(pixels, {2, 2, 4, 4}, 0xFFFFC000);
  return gfx::EncodePng(gfx::ImageOfBitmap(pixels));
}

// An 8 x 8 PNG: a blue square in a red frame two pixels wide, so tiles that blend with their
// neighbours when scaled blend red with red.
rtl::TBytes FramedPng() {
  gfx::TBitmap32 pixels(8, 8);
  gfx::Fill(pixels, {0, 0, 8, 8}, kRed);
  gfx::Fill(pixels, {2, 2, 6, 6}, kBlue);
  return gfx::EncodePng(gfx::ImageOfBitmap(pixels));
}

class D2DImagesTest : public tests::TFreshDeviceLayer {
 protected:
  // The style services are shared by the whole process, so a style set by one test has to go
  // before the next test draws its glyphs.
  void TearDown() override {
    vcl::SetStyleServices(nullptr);
    TFreshDeviceLayer::TearDown();
  }
};

// --- Gradients -------------------------------------------------------------------------------

// Red to blue over a box at Angle; the brush is kept so the test reads what drawing stored.
std::unique_ptr<gfx::TBitmap32> DrawLinear(THtBrush& Brush, int32_t Width, int32_t Height) {
  TScene scene(DX(), Width, Height);
  scene.Canvas->FillRectangle(Brush, 0, 0, float(Width), float(Height));
  return scene.End();
}

std::unique_ptr<THtBrush> RedToBlue(const rtl::TRectF& Box, float Angle) {
  std::unique_ptr<THtBrush> brush(DX().BrushClass()->CreateGradient(Box, kRed, kBlue, Angle));
  brush->SetGradientColors({0, 1}, {kRed, kBlue});
  return brush;
}

// Every pixel is the colour of its place along CSS's gradient line: through the centre at the
// angle (0 up, clockwise), as long as the box's extent along it, so the corners it runs between
// are the pure end colours.
TEST_F(D2DImagesTest, LinearGradientsRunAlongTheCssGradientLine) {
  // Stored is the angle the brush holds after drawing, brought into one full turn: -90 becomes
  // 270, and 810 becomes 810 - 720 = 90.
  const struct {
    float Angle;
    float Stored;
    int32_t Width;
    int32_t Height;
  } cases[] = {{-90, 270, 40, 30}, {0, 0, 40, 30},   {90, 90, 40, 30},  {180, 180, 40, 30},
               {270, 270, 40, 30}, {45, 45, 40, 40}, {80, 80, 400, 60}, {810, 90, 40, 30}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Angle << " degrees on " << c.Width << " x " << c.Height);
    const auto width = float(c.Width), height = float(c.Height);
    const std::unique_ptr<THtBrush> brush = RedToBlue({0, 0, width, height}, c.Angle);
    const std::unique_ptr<gfx::TBitmap32> drawn = DrawLinear(*brush, c.Width, c.Height);
    EXPECT_EQ(brush->Angle, c.Stored);
    const float a = c.Stored * kPi / 180;
    // The y axis points down, hence the minus: 0 degrees gives (0, -1), straight up, and 90
    // degrees gives (1, 0), to the right.
    const float dx = std::sin(a), dy = -std::cos(a);
    // The box's extent along the direction. At 90 degrees on 40 x 30 it is the width, 40; at 45
    // degrees on 40 x 40 it is about 56.6, the full diagonal.
    const float length = std::fabs(width * dx) + std::fabs(height * dy);
    // Projects the pixel's centre, measured from the box's centre, onto the direction and scales
    // it to 0 at the start and 1 at the end. At 90 degrees on a width of 40, x = 0 gives (0.5 -
    // 20) / 40 + 0.5 = 0.0125 and x = 39 gives 0.9875.
    const auto at = [&](int32_t x, int32_t y) {
      const float px = float(x) + 0.5f - width / 2, py = float(y) + 0.5f - height / 2;
      return (px * dx + py * dy) / length + 0.5f;
    };
    int32_t off = 0;
    // Samples a coarse grid; max keeps the step from becoming 0, and the loop from running
    // forever, on a box lower than 6 or narrower than 8.
    for (int32_t y = 0; y < c.Height; y += std::max(1, c.Height / 6))
      for (int32_t x = 0; x < c.Width; x += std::max(1, c.Width / 8))
        off += !tests::Near(drawn->Pixel(x, y), Mix(kRed, kBlue, at(x, y)), 4);
    // The grid can miss the last row and column (in steps of 5 it stops at 35 of 39), and the
    // corners are where the end colours have to be reached.
    for (const auto& [x, y] :
         {std::pair{0, 0}, {c.Width - 1, 0}, {0, c.Height - 1}, {c.Width - 1, c.Height - 1}})
      off += !tests::Near(drawn->Pixel(x, y), Mix(kRed, kBlue, at(x, y)), 4);
    EXPECT_EQ(off, 0);
  }
}

TEST_F(D2DImagesTest, ALinearGradientWithoutColoursGetsOneClearStopAndPaintsNothing) {
  std::unique_ptr<THtBrush> brush(DX().BrushClass()->CreateGradient({0, 0, 20, 20}, kRed, kBlue, 90));
  // Colours and positions belong together by index, so both lists are emptied.
  brush->GradientColors.clear();
  brush->GradientPositions.clear();
  const std::unique_ptr<gfx::TBitmap32> drawn = DrawLinear(*brush, 20, 20);
  // Drawing completes the brush itself: the caller's object holds the added stop afterwards, at
  // position 0 with a colour whose alpha is 0.
  EXPECT_EQ(brush->GradientPositions, std::vector<float>{0});
  EXPECT_EQ(brush->GradientColors, std::vector<uint32_t>{0});
  EXPECT_EQ(drawn->Pixel(10, 10), kWhite);
}

// Positions run from the centre to the rim; beyond the rim the last colour holds. Without
// colours a radial brush paints nothing.
TEST_F(D2DImagesTest, RadialGradientsRunFromTheCentreToTheRim) {
  std::unique_ptr<THtBrush> brush(DX().BrushClass()->CreateRadialGradient(0, 0, 20, 20, 20, 20, 16, nullptr));
  brush->SetGradientColors({0, 1}, {kRed, kBlue});
  TScene scene(DX(), 40, 40);
  scene.Canvas->FillRectangle(*brush, 0, 0, 40, 40);
  const std::unique_ptr<gfx::TBitmap32> drawn = scene.End();
  // Pixels are judged at their centres. (20, 20) has its centre half a pixel right of and below
  // the gradient's, so its distance is 0.5 x sqrt(2), or about 0.04 of the radius of 16.
  EXPECT_TRUE(tests::Near(drawn->Pixel(20, 20), Mix(kRed, kBlue, 0.5f / 16 * std::sqrt(2.0f)), 4));
  // The centre of column 28 lies 8.5 from the gradient's centre. The half pixel of vertical offset
  // is left out, since it adds less than 0.02 to the distance.
  EXPECT_TRUE(tests::Near(drawn->Pixel(28, 20), Mix(kRed, kBlue, 8.5f / 16), 4));
  EXPECT_TRUE(tests::Near(drawn->Pixel(20, 5), Mix(kRed, kBlue, 14.5f / 16), 4));
  // About 26 pixels from the centre, well past the radius of 16, so the colour is exactly the last
  // one.
  EXPECT_EQ(drawn->Pixel(1, 1), kBlue);

  std::unique_ptr<THtBrush> bare(DX().BrushClass()->CreateRadialGradient(0, 0, 20, 20, 20, 20, 16, nullptr));
  bare->GradientColors.clear();
  bare->GradientPositions.clear();
  TScene blank(DX(), 40, 40);
  // Filled as an ellipse this time, so a brush without stops is also tried on a shape other than a
  // rectangle.
  blank.Canvas->FillEllipse(*bare, 0, 0, 40, 40);
  EXPECT_EQ(blank.End()->Pixel(20, 20), kWhite);
}

// --- Tiled images ----------------------------------------------------------------------------

// DoFillImage open to the test: on this canvas its own, on the GDI+ canvas the base's tiling.
class TTilingDX : public THtCanvasDX {
 public:
  using THtCanvasDX::DoFillImage;
  using THtCanvasDX::THtCanvasDX;
};
// Makes the picture to compare with. The qualified call goes past virtual dispatch, so the tiles
// come from THtCanvas's own loop whatever THtCanvasGP does for itself.
class TBaseTilingGP : public THtCanvasGP {
 public:
  using THtCanvasGP::THtCanvasGP;
  void DoFillImage(const THtImage& Image, float TileWidth, float TileHeight, const rtl::TRectF& R,
                   const rtl::TPointF& Origin, bool RepeatX, bool RepeatY, float Opacity,
                   float Radius) override {
    THtCanvas::DoFillImage(Image, TileWidth, TileHeight, R, Origin, RepeatX, RepeatY, Opacity, Radius);
  }
};

// The same tiles as the base draws image by image: tile size, phase, one column or row on an axis
// that does not repeat, cut to R, with the opacity.
TEST_F(D2DImagesTest, TiledImagesAreTheBaseTilesCutToTheBox) {
  const rtl::TBytes quadrants = QuadrantPng(), framed = FramedPng();
  const struct {
    const char* Case;
    // A reference into quadrants or framed, which therefore have to outlive the table.
    const rtl::TBytes& Png;
    float Tile;
    rtl::TPointF Origin;
    bool RepeatX;
    bool RepeatY;
    float Opacity;
  } cases[] = {
      {"repeat", quadrants, 4, {0, 0}, true, true, 1},
      {"repeat-x", quadrants, 4, {0, 0}, true, false, 1},
      {"repeat-y", quadrants, 4, {0, 0}, false, true, 1},
      {"origin -5", quadrants, 4, {-5, -5}, true, true, 1},
      {"tile of 1.5 images", framed, 12, {3, 0}, true, true, 1},
      {"opacity", quadrants, 4, {1, 2}, true, true, 0.5f},
  };
  // Leaves a margin on all four sides of the 50 x 40 bitmap, so painting outside the box shows.
  // Its width of 39 is no multiple of the 4-pixel tile, so a column is cut.
  const rtl::TRectF box{6, 5, 45, 37};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Case);
    gfx::TBitmap32 ours(50, 40), reference(50, 40);
    {
      TTilingDX canvas(&ours);
      // The canvas is built directly on the stack and not through CreateFromCanvas, so the test
      // makes this call itself before the first scene.
      canvas.AfterConstruction();
      canvas.BeginScene({0, 0, 50, 40}, {0, 0, 50, 40}, 0, 0, 1);
      canvas.SetSmoothingMode(false);
      canvas.FillRectangle(*Solid(DX(), kWhite), 0, 0, 50, 40);
      // Each canvas gets an image made by its own image class: the Direct2D canvas draws nothing
      // for a GDI+ image, as a later test shows.
      const rtl::TRefPtr<THtImage> image = DX().ImageClass()->Create(c.Png);
      canvas.DoFillImage(*image, c.Tile, c.Tile, box, c.Origin, c.RepeatX, c.RepeatY, c.Opacity, 0);
      canvas.EndScene();
    }
    {
      TBaseTilingGP canvas(&reference);
      canvas.AfterConstruction();
      canvas.BeginScene({0, 0, 50, 40}, {0, 0, 50, 40}, 0, 0, 1);
      canvas.FillRectangle(*Solid(THtCanvasGP::StaticClass(), kWhite), 0, 0, 50, 40);
      // The base draws whole tiles: the box cuts them.
      canvas.IntersectClip(box);
      const rtl::TRefPtr<THtImage> image = THtCanvasGP::StaticClass().ImageClass()->Create(c.Png);
      canvas.DoFillImage(*image, c.Tile, c.Tile, box, c.Origin, c.RepeatX, c.RepeatY, c.Opacity, 0);
      canvas.EndScene();
    }
    EXPECT_EQ(tests::MismatchedPixels(ours, reference), 0);
    // These fixed points stand beside the comparison because two canvases that go wrong in the
    // same way would still match each other.
    EXPECT_EQ(ours.Pixel(5, 20), kWhite) << "left of the box";
    EXPECT_EQ(ours.Pixel(46, 38), kWhite) << "below and right of the box";
    if (!c.RepeatY) {
      // A single row is 4 pixels high, so nothing of it can reach y = 30, although that lies
      // inside the box.
      EXPECT_EQ(ours.Pixel(20, 30), kWhite) << "below the one row";
    }
    if (!c.RepeatX) {
      EXPECT_EQ(ours.Pixel(30, 20), kWhite) << "right of the one column";
    }
  }
}

// --- Drawn images ----------------------------------------------------------------------------

// At scale 1 the top lands on a whole pixel and the image keeps its height; the opacity blends.
TEST_F(D2DImagesTest, AnImageAtScaleOneStartsOnAWholePixel) {
  const rtl::TRefPtr<THtImage> image = DX().ImageClass()->Create(QuadrantPng());
  TScene scene(DX(), 20, 20);
  scene.Canvas->DrawImage(*image, {2, 3.4f, 6, 7.4f}, 1);
  scene.Canvas->DrawImage(*image, {10, 10, 14, 14}, 0.5f);
  const std::unique_ptr<gfx::TBitmap32> drawn = scene.End();
  // The top of 3.4 goes to 3 and the height stays 4, so rows 3 to 6 hold the image while rows 2
  // and 7 stay white. Drawn at 3.4, the edges would blend into the rows beside them.
  EXPECT_EQ(drawn->Pixel(2, 2), kWhite);
  EXPECT_EQ(drawn->Pixel(2, 3), kRed);
  EXPECT_EQ(drawn->Pixel(5, 6), 0xFFFFC000u);
  EXPECT_EQ(drawn->Pixel(2, 7), kWhite);
  EXPECT_TRUE(tests::Near(drawn->Pixel(10, 10), Mix(kWhite, kRed, 0.5f), 2));
}

TEST_F(D2DImagesTest, WhatIsNotALoadedImageOfThisCanvasDrawsNothing) {
  // Made without any data, so there is nothing to draw; the canvas has to pass over it without
  // raising.
  const rtl::TRefPtr<THtImage> unloaded(new THtImageDX);
  const rtl::TRefPtr<THtImage> other = THtCanvasGP::StaticClass().ImageClass()->Create(QuadrantPng());
  TScene scene(DX(), 20, 20);
  scene.Canvas->DrawImage(*unloaded, {0, 0, 20, 20}, 1);
  scene.Canvas->DrawImage(*other, {0, 0, 20, 20}, 1);
  gfx::TBitmap32 white(20, 20);
  gfx::Fill(white, {0, 0, 20, 20}, kWhite);
  EXPECT_EQ(DifferingPixels(*scene.End(), white), 0);
}

// Each draw shows the frame the image has reached, composed by the GIF rules.
TEST_F(D2DImagesTest, AnimatedImagesShowTheirComposedFrames) {
  const rtl::TBytes data = Fixture("gif-full-clear.gif");
  // Decodes the same bytes a second time, apart from the image under test, to have every composed
  // frame to compare with.
  const std::unique_ptr<gfx::TGifImage> gif = gfx::TGifImage::Decode(data);
  const rtl::TRefPtr<THtImage> image = DX().ImageClass()->Create(data);
  ASSERT_TRUE(image->Animated);
  gfx::TBitmap32 target(image->Width, image->Height);
  std::unique_ptr<THtCanvas> canvas(DX().CreateFromCanvas(&target));
  for (int32_t frame = 0; frame < gif->FrameCount(); ++frame) {
    SCOPED_TRACE(frame);
    // Clears the target to transparent. Otherwise pixels of the frame before would show through
    // wherever the new one is transparent and hide a wrong composition.
    gfx::Fill(target, {0, 0, target.Width(), target.Height()}, 0);
    canvas->BeginScene({0, 0, target.Width(), target.Height()}, {0, 0, target.Width(), target.Height()}, 0, 0,
                       1);
    canvas->DrawImage(*image, {0, 0, float(image->Width), float(image->Height)}, 1);
    canvas->EndScene();
    EXPECT_EQ(tests::MismatchedPixels(target, gif->SelectFrame(frame)), 0);
    // Compared both ways round, so the result does not depend on MismatchedPixels treating its two
    // arguments alike.
    EXPECT_EQ(tests::MismatchedPixels(gif->SelectFrame(frame), target), 0);
    // Moves on after the comparison and not before, so the first turn checks frame 0. The loop
    // relies on this call going exactly one frame further.
    image->NextFrame(1000);
  }
}

// An image of a recorded command list: drawn from the list on the device context, placed and
// scaled as a recorded image; elsewhere the recording it also carries is played.
class TCommandListImage : public THtImage, public IHtImageCommandList {
 public:
  explicit TCommandListImage(rtl::TRefPtr<d2d::TCommandList> List) : fList(std::move(List)) {
    // Has to match the 10 x 10 that both the list and the recording paint, because the scale is
    // taken from the image's size.
    Width = Height = 10;
    FIsMeta = true;
    std::unique_ptr<THtMetaCanvas> recorder(
        static_cast<THtMetaCanvas*>(THtMetaCanvas::StaticClass().CreateFromCanvas(nullptr)));
    // Blue, where the list is red, so the colour of a pixel tells which of the two was drawn.
    recorder->FillRectangle(*Solid(THtMetaCanvas::StaticClass(), kBlue), 0, 0, 10, 10);
    SetMeta(recorder->Meta());
  }
  rtl::TRefPtr<d2d::TCommandList> GetList() const override { return fList; }

 private:
  rtl::TRefPtr<d2d::TCommandList> fList;
};

// A closed list that fills (0, 0, 10, 10) in red.
rtl::TRefPtr<d2d::TCommandList> RedSquareList() {
  const rtl::TRefPtr<d2d::TDeviceContext>& device = D2DHelper().DeviceContext();
  rtl::TRefPtr<d2d::TCommandList> list;
  d2d::Check(device->CreateCommandList(list));
  // The device context is shared through D2DHelper. With the list as its target, the drawing that
  // follows is recorded in the list.
  device->SetTarget(list.Get());
  device->BeginDraw();
  // Replaces a transform that earlier drawing may have left on the shared context; it would be
  // recorded and move the square.
  device->SetTransform({});
  rtl::TRefPtr<d2d::TSolidColorBrush> red;
  d2d::Check(device->CreateSolidColorBrush({1, 0, 0, 1}, nullptr, red));
  device->FillRectangle({0, 0, 10, 10}, *red);
  d2d::Check(device->EndDraw());
  // Direct2D accepts a command list as a source only after Close, and Close belongs after EndDraw,
  // when the recording is complete.
  d2d::Check(list->Close());
  // Takes the closed list off the shared context, so that later drawing does not go to it and the
  // context keeps no reference to it.
  device->SetTarget(nullptr);
  return list;
}

TEST_F(D2DImagesTest, ACommandListImageDrawsItsListOnTheDeviceContextAndItsRecordingElsewhere) {
  const rtl::TRefPtr<THtImage> image(new TCommandListImage(RedSquareList()));
  win::test::TWindowHolder window(win::CreateWindowEx(win::test::WindowAt(0, 0, 40, 30, {})));
  const auto paint = [&](THtCanvas& G) {
    G.SetSmoothingMode(false);
    G.FillRectangle(*Solid(DX(), kWhite), 0, 0, 40, 30);
    // Twice the image's width: scaled by 2 both ways, cut to the box.
    G.DrawImage(*image, {5, 4, 25, 14}, 1);
  };
  {
    const win::TWindowBuffer buffer = win::GetDC(window.Get());
    std::unique_ptr<THtCanvasDX> canvas(static_cast<THtCanvasDX*>(DX().CreateFromCanvas(buffer.Bitmap)));
    canvas->BeginScene({0, 0, 40, 30}, {0, 0, 40, 30}, 0, 0, 1);
    // Without a device context the canvas would play the blue recording, and the red pixels
    // expected below would mean nothing.
    ASSERT_TRUE(canvas->IsDeviceContext);
    paint(*canvas);
    canvas->EndScene();
  }
  const std::unique_ptr<gfx::TBitmap32> presented = win::CaptureWindow(window.Get());
  EXPECT_EQ(presented->Pixel(5, 4), kRed);
  EXPECT_EQ(presented->Pixel(24, 13), kRed);
  EXPECT_EQ(presented->Pixel(24, 14), kWhite) << "the box cuts the scaled list";
  EXPECT_EQ(presented->Pixel(25, 10), kWhite);
  EXPECT_EQ(presented->Pixel(4, 4), kWhite);

  TScene scene(DX(), 40, 30);
  paint(*scene.Canvas);
  const std::unique_ptr<gfx::TBitmap32> drawn = scene.End();
  EXPECT_EQ(drawn->Pixel(5, 4), kBlue) << "a DC scene plays the recording";
  EXPECT_EQ(drawn->Pixel(24, 13), kBlue);
  EXPECT_EQ(drawn->Pixel(24, 14), kWhite);
}

// --- Form-control glyphs ---------------------------------------------------------------------

struct TGlyphState {
  bool Checked, Active, Hover, Disabled;
};
// Unchecked then checked, each as normal, hot, pressed and disabled. The flags pile up on purpose
// for the test of precedence: pressed is also hovered, and disabled is also active and hovered.
// The element tables below are read with the same index, so the order must stay in step.
constexpr TGlyphState kStates[] = {{false, false, false, false}, {false, false, true, false},
                                   {false, true, true, false},   {false, true, true, true},
                                   {true, false, false, false},  {true, false, true, false},
                                   {true, true, true, false},    {true, true, true, true}};

void DrawGlyph(THtCanvas& G, bool Radio, const rtl::TRectF& R, const TGlyphState& S) {
  if (Radio)
    G.DrawRadio(R, S.Checked, S.Active, S.Hover, S.Disabled);
  else
    G.DrawCheck(R, S.Checked, S.Active, S.Hover, S.Disabled);
}

// The styled element of the strongest state: Disabled, then Active, then Hover, then normal; the
// check box in its box less the last row and column, the radio button in the whole box.
TEST_F(D2DImagesTest, StyledGlyphsAreTheElementOfTheStrongestState) {
  using tests::TElementColorStyle;
  vcl::SetStyleServices(std::make_shared<TElementColorStyle>());
  const vcl::TThemedButton checkBoxes[] = {vcl::tbCheckBoxUncheckedNormal,  vcl::tbCheckBoxUncheckedHot,
                                           vcl::tbCheckBoxUncheckedPressed, vcl::tbCheckBoxUncheckedDisabled,
                                           vcl::tbCheckBoxCheckedNormal,    vcl::tbCheckBoxCheckedHot,
                                           vcl::tbCheckBoxCheckedPressed,   vcl::tbCheckBoxCheckedDisabled};
  const vcl::TThemedButton radios[] = {
      vcl::tbRadioButtonUncheckedNormal,  vcl::tbRadioButtonUncheckedHot,
      vcl::tbRadioButtonUncheckedPressed, vcl::tbRadioButtonUncheckedDisabled,
      vcl::tbRadioButtonCheckedNormal,    vcl::tbRadioButtonCheckedHot,
      vcl::tbRadioButtonCheckedPressed,   vcl::tbRadioButtonCheckedDisabled};
  for (const bool radio : {false, true}) {
    for (size_t i = 0; i < std::size(kStates); ++i) {
      SCOPED_TRACE(testing::Message() << (radio ? "radio " : "check box ") << i);
      TScene scene(DX(), 30, 30);
      DrawGlyph(*scene.Canvas, radio, {5.4f, 6, 18.6f, 19.2f}, kStates[i]);
      const std::unique_ptr<gfx::TBitmap32> drawn = scene.End();
      const uint32_t element = TElementColorStyle::ColorOf(radio ? radios[i] : checkBoxes[i]);
      // The box of 5.4 to 18.6 by 6 to 19.2 rounds to columns 5 to 18 and rows 6 to 18. The radio
      // button fills all of it; the check box ends one earlier, at 17, which leaves (18, 18)
      // white.
      EXPECT_EQ(drawn->Pixel(5, 6), element);
      EXPECT_EQ(drawn->Pixel(17, 17), element);
      EXPECT_EQ(drawn->Pixel(18, 18), radio ? element : kWhite);
      EXPECT_EQ(drawn->Pixel(19, 19), kWhite);
      EXPECT_EQ(drawn->Pixel(4, 6), kWhite);
    }
  }
}

// Without a style: the frame control, every pixel but pure black made opaque, over the scene; the
// states stay apart.
TEST_F(D2DImagesTest, ClassicGlyphsAreTheFrameControlWithItsStatesApart) {
  for (const bool radio : {false, true}) {
    // Keeps the drawing of each state for the comparison in pairs after the loop.
    std::vector<std::unique_ptr<gfx::TBitmap32>> looks;
    for (const TGlyphState& s : kStates) {
      SCOPED_TRACE(testing::Message() << (radio ? "radio " : "check box ") << &s - kStates);
      TScene scene(DX(), 30, 30);
      DrawGlyph(*scene.Canvas, radio, {5, 6, 21, 22}, s);
      std::unique_ptr<gfx::TBitmap32> drawn = scene.End();

      gfx::TBitmap32 glyph(16, 16);
      win::TFrameControlStates states;
      if (s.Checked) states.Include(win::TFrameControlState::Checked);
      if (s.Active) states.Include(win::TFrameControlState::Pushed);
      if (s.Hover) states.Include(win::TFrameControlState::Hot);
      if (s.Disabled) states.Include(win::TFrameControlState::Inactive);
      // Builds the expected glyph independently of the canvas. The check box is again one pixel
      // smaller than its box, 15 of 16, and the radio button takes the whole.
      win::DrawFrameControl(glyph, {0, 0, radio ? 16 : 15, radio ? 16 : 15},
                            radio ? win::TFrameControlKind::RadioButton : win::TFrameControlKind::CheckBox,
                            states);
      GSetAlphaColor(glyph, 255, 0xFF000000);
      int32_t off = 0;
      for (int32_t y = 0; y < 16; ++y)
        for (int32_t x = 0; x < 16; ++x) {
          // Premultiplied over white.
          const uint32_t p = glyph.Pixel(x, y);
          // Where alpha is 0 the white scene shows through; elsewhere the glyph's colour counts as
          // opaque.
          const uint32_t expected = p >> 24 == 0 ? kWhite : p | 0xFF000000;
          off += !tests::Near(drawn->Pixel(5 + x, 6 + y), expected, 1);
        }
      EXPECT_EQ(off, 0);
      looks.push_back(std::move(drawn));
    }
    // Compares each of the 28 pairs among the eight states, since a state flag that was ignored
    // would make two of them look the same.
    for (size_t a = 0; a < looks.size(); ++a)
      for (size_t b = a + 1; b < looks.size(); ++b)
        EXPECT_GT(DifferingPixels(*looks[a], *looks[b]), 0) << "states " << a << " and " << b;
  }
}

// --- Image lists -----------------------------------------------------------------------------

TEST(D2DImageListItems, AreIconsTransparentByStyleOrDepthAndEmptyOutsideTheList) {
  const struct {
    const char* Case;
    vcl::TDrawingStyle Style;
    vcl::TColorDepth Depth;
    bool Transparent;
  } cases[] = {
      {"normal, 24 bits", vcl::dsNormal, vcl::cd24Bit, false},
      {"transparent style", vcl::dsTransparent, vcl::cd24Bit, true},
      {"32-bit images", vcl::dsNormal, vcl::cd32Bit, true},
  };
  const THtCanvasClass& dx = DX();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Case);
    vcl::TImageList list(4, 4);
    list.SetDrawingStyle(c.Style);
    list.SetColorDepth(c.Depth);
    gfx::TBitmap32 image(4, 4);
    // Half-transparent red: the alpha of 0x80 survives with the transparent style or with 32-bit
    // images, and otherwise the icon comes out opaque.
    gfx::Fill(image, {0, 0, 4, 4}, 0x80FF0000);
    list.Add(image);
    const rtl::TBytes bytes = dx.ImageListItemtoBytes(&list, 0);
    const std::unique_ptr<gfx::TBitmap32> icon = gfx::DecodeIco(bytes);
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->Pixel(1, 1) >> 24, c.Transparent ? 0x80u : 0xFFu);
    // The list has one item, so 1 and -1 are the nearest indices outside it on either side. They
    // give empty bytes and no exception.
    EXPECT_TRUE(dx.ImageListItemtoBytes(&list, 1).empty());
    EXPECT_TRUE(dx.ImageListItemtoBytes(&list, -1).empty());
    // The string form is empty even for an item that exists; the item's data comes as bytes.
    EXPECT_EQ(dx.ImageListItemtoString(&list, 0), u"");
  }
  vcl::TImageList empty(4, 4);
  EXPECT_TRUE(dx.ImageListItemtoBytes(&empty, 0).empty());

  const rtl::TObject other;
  // Written out as try and catch because the message is checked too, which EXPECT_THROW cannot do.
  try {
    dx.ImageListItemtoBytes(&other, 0);
    ADD_FAILURE() << "no error";
  } catch (const rtl::EInvalidCast& e) {
    EXPECT_EQ(e.Message(), u"Invalid class typecast");
  }
  // The class is checked in the string form as well, although that form has nothing to return for
  // a real list.
  EXPECT_THROW(dx.ImageListItemtoString(&other, 0), rtl::EInvalidCast);
}

}  // namespace
}  // namespace vexo::dximages_test
