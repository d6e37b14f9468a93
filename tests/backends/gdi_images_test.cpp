// Images and tiled fills of the GDI canvas, drawn on a memory bitmap and read back.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "fixtures_dir.h"
#include "pixel_compare.h"
#include "vexo/gdi/shapes.h"
#include "vexo/gfx/pixels.h"
#include "vexo/gfx/png.h"
#include "vexo/view.h"

namespace vexo::gdi_images_test {
namespace {

// Draws bitmaps, PNG pictures, icons, metafiles, GIF frames and tiled fills on a 64 x 64 bitmap
// and checks the pixels. A test makes or loads a graphic, wraps it with Showing in an image that
// does not own it, and passes that to Draw, which runs one whole scene. Expected colours are
// worked out by hand or come from a second way of drawing: the graphic itself for GIF frames, the
// base canvas for tiles. Target is shared by all steps of a test, so a step that depends on a
// white or striped ground restores it first.
constexpr int kSide = 64;
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kGreen = 0xFF00FF00;

// A file that cannot be opened gives empty bytes, not an error here; the failure shows up later in
// the test that uses them.
rtl::TBytes Fixture(const std::string& Name) {
  std::ifstream file(vexo::tests::FixturesDir() + "/gfx/" + Name, std::ios::binary);
  return rtl::TBytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// A graphic that says it is a metafile: it fills the rectangle it is given with red and remembers it.
class TTestMetafile : public vcl::TGraphic {
 public:
  TTestMetafile(int32_t Width, int32_t Height) : fWidth(Width), fHeight(Height) {}
  int32_t Width() const override { return fWidth; }
  int32_t Height() const override { return fHeight; }
  bool IsMetafile() const override { return true; }
  void Draw(gdi::TDC& DC, const rtl::TRect& Rect) const override {
    // Draw is const, so Drawn is mutable. It holds the rectangle asked for, which can be larger
    // than what the clip lets through.
    Drawn = Rect;
    // GDI colours keep red in the lowest byte, so 0x000000FF is the red that reads back as kRed.
    gdi::FillRect(DC, Rect, gdi::TBrush::Solid(0x000000FF));
  }
  void LoadFromBytes(std::span<const uint8_t>) override {}
  rtl::TBytes SaveToBytes() const override { return {}; }
  mutable rtl::TRect Drawn;

 private:
  int32_t fWidth;
  int32_t fHeight;
};

// A canvas whose tiling can also be done tile by tile, as the base canvas does it.
class TTilingCanvas : public THtCanvasGDI {
 public:
  using THtCanvasGDI::DoFillImage;
  using THtCanvasGDI::THtCanvasGDI;
  // The qualified call bypasses virtual dispatch, so the base class's tiling runs on the same GDI
  // canvas and serves as the reference for DoFillImage.
  void BaseFill(const THtImage& Image, float TileWidth, float TileHeight, const rtl::TRectF& R,
                const rtl::TPointF& Origin, bool RepeatX, bool RepeatY, float Opacity) {
    THtCanvas::DoFillImage(Image, TileWidth, TileHeight, R, Origin, RepeatX, RepeatY, Opacity, 0);
  }
};

class GDIImagesTest : public ::testing::Test {
 protected:
  GDIImagesTest() : Target(kSide, kSide), DC(gdi::TDC::Bitmap(Target)), Canvas(DC.get()) {
    gfx::Fill(Target, {0, 0, kSide, kSide}, kWhite);
    // The canvas is a plain member, not made through its class object, so AfterConstruction is
    // called by hand before the first scene.
    Canvas.AfterConstruction();
  }

  // An image showing the graphic, which the test keeps alive.
  static rtl::TRefPtr<THtImage> Showing(const vcl::TGraphic& Graphic) {
    // Empty bytes give an image without a graphic of its own; Assign then makes it point at
    // Graphic, which must outlive the image.
    rtl::TRefPtr<THtImage> image = THtImageGDI::StaticClass().Create(rtl::TBytes{});
    static_cast<THtImageGDI&>(*image).Assign(Graphic);
    return image;
  }
  static std::unique_ptr<vcl::TBitmap> Bitmap(int32_t Width, int32_t Height, uint32_t Color,
                                              vcl::TPixelFormat Format = vcl::pf32bit) {
    // The colour is filled in while the bitmap is still 32-bit, because Fill works on Bitmap32;
    // the conversion to Format comes last.
    auto bitmap = std::make_unique<vcl::TBitmap>(Width, Height, vcl::pf32bit);
    gfx::Fill(bitmap->Bitmap32(), {0, 0, Width, Height}, Color);
    bitmap->SetPixelFormat(Format);
    return bitmap;
  }
  void Draw(const THtImage& Image, const rtl::TRectF& R, float Opacity, float Scale = 1) {
    Canvas.BeginScene({0, 0, kSide, kSide}, {0, 0, kSide, kSide}, 0, 0, Scale);
    Canvas.DrawImage(Image, R, Opacity);
    Canvas.EndScene();
  }

  gfx::TBitmap32 Target;
  std::unique_ptr<gdi::TDC> DC;
  TTilingCanvas Canvas;
};

TEST_F(GDIImagesTest, BitmapsBlendCopyOrDrawByTheirKindAndTheOpacity) {
  struct TCase {
    const char* Name;
    std::unique_ptr<vcl::TBitmap> Image;
    rtl::TRectF R;
    float Opacity;
    uint32_t Inside;  // at R's centre
  };
  std::vector<TCase> cases;
  // Alpha 0x80 over white keeps red at 255 and leaves 255 - 128 = 127 (0x7F) of green and blue.
  cases.push_back({"32-bit, same size", Bitmap(10, 10, 0x80FF0000), {10, 10, 20, 20}, 1, 0xFFFF7F7F});
  // Wider than tall, the bitmap is stretched whole over a taller rectangle.
  cases.push_back({"32-bit, taller", Bitmap(10, 10, kRed), {10, 10, 20, 40}, 1, kRed});
  cases.push_back({"32-bit, half opacity", Bitmap(10, 10, kRed), {10, 10, 30, 30}, 0.5f, 0xFFFF7F7F});
  // This case and the next differ in the bitmap's width alone: at 300 pixels the opacity is
  // ignored and the red stays full, at 20 it is applied.
  cases.push_back(
      {"24-bit wide, opacity not applied", Bitmap(300, 4, kRed, vcl::pf24bit), {0, 10, 60, 30}, 0.5f, kRed});
  cases.push_back(
      {"24-bit narrow, half opacity", Bitmap(20, 4, kRed, vcl::pf24bit), {0, 10, 60, 30}, 0.5f, 0xFFFF7F7F});
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    gfx::Fill(Target, {0, 0, kSide, kSide}, kWhite);
    ASSERT_NO_THROW(Draw(*Showing(*c.Image), c.R, c.Opacity));
    const int x = static_cast<int>((c.R.Left + c.R.Right) / 2),
              y = static_cast<int>((c.R.Top + c.R.Bottom) / 2);
    EXPECT_TRUE(tests::Near(Target.Pixel(x, y), c.Inside, 2)) << std::hex << Target.Pixel(x, y);
    // The last row inside R is painted and the row at R.Bottom is not: right and bottom edges are
    // exclusive.
    EXPECT_TRUE(tests::Near(Target.Pixel(x, static_cast<int>(c.R.Bottom) - 1), c.Inside, 2));
    EXPECT_EQ(Target.Pixel(x, static_cast<int>(c.R.Bottom)), kWhite);
    EXPECT_EQ(Target.Pixel(static_cast<int>(c.R.Right), y), kWhite);
  }
}

// Scaled, a half-transparent picture shows what lies below its clear half unchanged.
TEST_F(GDIImagesTest, ScaledTranslucentPictureShowsTheBackdropWhereItIsClear) {
  gfx::TBgraImage png;
  png.Width = 10;
  png.Height = 10;
  png.Pixels.assign(400, 0);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 5; ++x) {
      uint8_t* pixel = &png.Pixels[static_cast<size_t>(y * 10 + x) * 4];
      // Bytes run blue, green, red, alpha. Columns 5 to 9 keep the zeros from assign and are
      // therefore fully transparent.
      pixel[1] = pixel[3] = 0xFF;  // opaque green
    }
  vcl::TPngImage picture;
  picture.LoadFromBytes(gfx::EncodePng(png));
  // Each third column is black, so a backdrop that gets smeared or shifted by the scaling cannot
  // pass for the untouched one.
  for (int x = 0; x < kSide; ++x)
    gfx::Fill(Target, {x, 0, x + 1, kSide}, x % 3 ? kWhite : 0xFF000000);
  gfx::TBitmap32 backdrop(kSide, kSide);
  gfx::CopyRect(backdrop, {0, 0, kSide, kSide}, Target, {0, 0, kSide, kSide});
  for (const float opacity : {1.0f, 0.6f}) {
    SCOPED_TRACE(opacity);
    gfx::CopyRect(Target, {0, 0, kSide, kSide}, backdrop, {0, 0, kSide, kSide});
    Draw(*Showing(picture), {10, 10, 40, 40}, opacity);
    // Ten pixels become thirty, so the clear half starts at x = 10 + 5 x 3 = 25. The loop begins
    // at 27 to skip columns where scaling may mix in green.
    for (int y = 12; y < 38; ++y)
      for (int x = 27; x < 40; ++x)
        ASSERT_EQ(Target.Pixel(x, y), backdrop.Pixel(x, y)) << x << "," << y;
    // Column 16 is a white stripe (16 % 3 = 1). At opacity 0.6 green leaves 0.4 x 255 = 102 (0x66)
    // of the white's red and blue.
    EXPECT_TRUE(tests::Near(Target.Pixel(16, 20), opacity == 1 ? kGreen : 0xFF66FF66, 8))
        << std::hex << Target.Pixel(16, 20);
  }
}

TEST_F(GDIImagesTest, IconsMetafilesAndFramesDrawThroughTheGraphic) {
  vcl::TIcon icon;
  icon.LoadFromBytes(Fixture("ico-24-mask.ico"));
  Draw(*Showing(icon), {0, 0, static_cast<float>(icon.Width()), static_cast<float>(icon.Height())}, 1);
  EXPECT_NE(Target.Pixel(icon.Width() / 2, icon.Height() / 2), kWhite) << "an icon draws at R's size";

  // A metafile keeps its natural size when R is as wide, cut to R.
  TTestMetafile meta(10, 30);
  gfx::Fill(Target, {0, 0, kSide, kSide}, kWhite);
  // R is as wide as the metafile (10), so the full 30 rows are requested, down to y = 35, and the
  // clip cuts them at 15. The opacity of 0.5 has no effect: the pixel reads pure red.
  Draw(*Showing(meta), {5, 5, 15, 15}, 0.5f);
  EXPECT_EQ(meta.Drawn, (rtl::TRect{5, 5, 15, 35}));
  EXPECT_EQ(Target.Pixel(10, 14), kRed);
  EXPECT_EQ(Target.Pixel(10, 15), kWhite);
  Draw(*Showing(meta), {20, 20, 40, 30}, 1);
  EXPECT_EQ(meta.Drawn, (rtl::TRect{20, 20, 40, 30})) << "stretched into a wider R";

  // A GIF draws the frame NextFrame reached.
  const rtl::TRefPtr<THtImage> gif = THtImageGDI::StaticClass().Create(Fixture("gif-disposal.gif"));
  const vcl::TGraphic& frames = *static_cast<const THtImageGDI&>(*gif).Image();
  const rtl::TRectF whole{0, 0, static_cast<float>(frames.Width()), static_cast<float>(frames.Height())};
  Draw(*gif, whole, 1);
  gfx::TBitmap32 first(kSide, kSide);
  gfx::CopyRect(first, {0, 0, kSide, kSide}, Target, {0, 0, kSide, kSide});
  // One second is well past the first frame's delay. The frames reference still names the same
  // graphic, which now draws the new frame.
  ASSERT_TRUE(gif->NextFrame(1000));
  Draw(*gif, whole, 1);
  gfx::TBitmap32 second(frames.Width(), frames.Height());
  const std::unique_ptr<gdi::TDC> secondDC = gdi::TDC::Bitmap(second);
  // The reference for the second frame is the graphic drawn directly on white, without the canvas.
  gfx::Fill(second, {0, 0, second.Width(), second.Height()}, kWhite);
  frames.Draw(*secondDC, {0, 0, frames.Width(), frames.Height()});
  bool changed = false;
  for (int y = 0; y < frames.Height(); ++y)
    for (int x = 0; x < frames.Width(); ++x) {
      ASSERT_EQ(Target.Pixel(x, y), second.Pixel(x, y));
      changed = changed || Target.Pixel(x, y) != first.Pixel(x, y);
    }
  // Without a difference from the first frame, the comparison above would also pass if NextFrame
  // had changed nothing.
  EXPECT_TRUE(changed);
}

// The fill covers exactly the tiles that drawing tile by tile covers, inside R.
TEST_F(GDIImagesTest, TiledFillsMatchTheTilesDrawnOneByOne) {
  // Four quadrants, so that a tile placed at the wrong phase shows.
  const std::unique_ptr<vcl::TBitmap> tile = Bitmap(8, 8, kRed);
  gfx::Fill(tile->Bitmap32(), {4, 0, 8, 4}, kGreen);
  gfx::Fill(tile->Bitmap32(), {0, 4, 4, 8}, 0xFF0000FF);
  gfx::Fill(tile->Bitmap32(), {4, 4, 8, 8}, 0x80000000);
  const rtl::TRefPtr<THtImage> image = Showing(*tile);
  struct TCase {
    const char* Name;
    float TileWidth, TileHeight;
    rtl::TPointF Origin;
    bool RepeatX, RepeatY;
    float Opacity;
    float Scale;
  };
  const TCase cases[] = {
      {"both", 8, 8, {0, 0}, true, true, 1, 1},         {"repeat-x", 8, 8, {0, 0}, true, false, 1, 1},
      {"repeat-y", 8, 8, {0, 0}, false, true, 1, 1},    {"origin -5", 8, 8, {-5, -5}, true, true, 1, 1},
      {"tile 16 x 4", 16, 4, {3, 0}, true, true, 1, 1}, {"opacity", 8, 8, {0, 0}, true, true, 0.5f, 1},
      {"scale 2", 8, 8, {2, 1}, true, true, 1, 2},
  };
  // R is 24 x 19, so with 8 x 8 tiles the height is not a whole number of tiles and some must be
  // cut.
  const rtl::TRectF R{5, 7, 29, 26};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    gfx::TBitmap32 reference(kSide, kSide);
    // The base canvas goes first, since its result is copied to reference before the tiled run
    // repaints Target.
    for (const bool tiled : {false, true}) {
      gfx::Fill(Target, {0, 0, kSide, kSide}, kWhite);
      Canvas.BeginScene({0, 0, kSide, kSide}, {0, 0, kSide, kSide}, 0, 0, c.Scale);
      // Set again in each scene, the clip holds tiles that cross R's edges to the same area in
      // both runs.
      Canvas.IntersectClip(R);
      if (tiled) {
        Canvas.DoFillImage(*image, c.TileWidth, c.TileHeight, R, c.Origin, c.RepeatX, c.RepeatY, c.Opacity,
                           0);
      } else {
        Canvas.BaseFill(*image, c.TileWidth, c.TileHeight, R, c.Origin, c.RepeatX, c.RepeatY, c.Opacity);
      }
      Canvas.EndScene();
      if (!tiled) gfx::CopyRect(reference, {0, 0, kSide, kSide}, Target, {0, 0, kSide, kSide});
    }
    EXPECT_EQ(tests::MismatchedPixels(Target, reference), 0);
    // Two blank pictures would match as well, so one pixel just inside R must be painted; at scale
    // 2 it is (11, 15).
    EXPECT_NE(Target.Pixel(static_cast<int>(R.Left * c.Scale) + 1, static_cast<int>(R.Top * c.Scale) + 1),
              kWhite);
  }
}

}  // namespace
}  // namespace vexo::gdi_images_test
