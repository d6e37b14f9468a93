// Images on the GDI+-shaped canvas: decoding, frames, opacity and tiled fills.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "fixtures_dir.h"
#include "vexo/view.h"

namespace vexo {
namespace {

// Loads images from fixture files or raw bytes and checks what the GDI+-shaped canvas paints with
// them, pixel by pixel, on small in-memory bitmaps. A typical test turns bytes into an image,
// opens a scene on a white target, draws, and reads the target back. The scenes are not ended
// before the pixels are read, so these checks rely on drawing reaching the bitmap at once. Frame
// timing is tested on the image alone, without a canvas.
constexpr uint32_t kCanvasWhite = 0xFFFFFFFF;

rtl::TBytes ImageFixture(const std::string& Name) {
  // A file that cannot be opened yields empty bytes instead of an error, so a missing fixture
  // first shows up as a failed size or frame count assertion.
  std::ifstream file(vexo::tests::FixturesDir() + "/gfx/" + Name, std::ios::binary);
  return rtl::TBytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

rtl::TRefPtr<THtImage> LoadImage(const rtl::TBytes& Data) {
  return THtImageGP::StaticClass().Create(Data);
}

// Exposes the base class's tile-by-tile fill as the reference of the native one.
class TTilingCanvas : public THtCanvasGP {
 public:
  using THtCanvasGP::THtCanvasGP;
  void FillNative(const THtImage& Image, float TW, float TH, const rtl::TRectF& R, rtl::TPointF Origin,
                  bool RX, bool RY, float Opacity) {
    DoFillImage(Image, TW, TH, R, Origin, RX, RY, Opacity, 0);
  }
  void FillByTiles(const THtImage& Image, float TW, float TH, const rtl::TRectF& R, rtl::TPointF Origin,
                   bool RX, bool RY, float Opacity) {
    // The qualified name bypasses virtual dispatch; a plain call would run the same override as
    // FillNative and compare it with itself.
    THtCanvas::DoFillImage(Image, TW, TH, R, Origin, RX, RY, Opacity, 0);
  }
};

// A scene on a white target; the canvas lives as long as the returned pointer.
std::unique_ptr<THtCanvasGP> WhiteScene(gfx::TBitmap32& Target) {
  // The canvas is a TTilingCanvas behind a THtCanvasGP pointer, and the downcasts in the tiling
  // test depend on that. It draws into Target through a pointer, so Target must be declared before
  // the canvas and outlive it.
  auto canvas = std::make_unique<TTilingCanvas>(&Target);
  canvas->AfterConstruction();
  canvas->BeginScene({0, 0, Target.Width(), Target.Height()}, {0, 0, Target.Width(), Target.Height()}, 0, 0,
                     1);
  const std::unique_ptr<THtBrush> white(THtBrushGP::StaticClass().Create(kCanvasWhite));
  canvas->FillRectangle(*white, 0, 0, static_cast<float>(Target.Width()),
                        static_cast<float>(Target.Height()));
  return canvas;
}

TEST(GPImage, BottomUpBitmapDrawsUpright) {
  const rtl::TRefPtr<THtImage> image = LoadImage(ImageFixture("bmp-bottomup-24.bmp"));
  ASSERT_EQ(image->Width, 5);
  ASSERT_EQ(image->Height, 3);
  gfx::TBitmap32 target(5, 3);
  std::unique_ptr<THtCanvasGP> canvas = WhiteScene(target);
  canvas->DrawImage(*image, {0, 0, 5, 3}, 1);
  // BMP files of this kind store the bottom row first, so the top-left pixel comes from the last
  // stored row. Pixels read as 0xAARRGGBB: this one is pure blue, and its neighbour's unequal red
  // and blue would expose swapped channels.
  EXPECT_EQ(target.Pixel(0, 0), 0xFF0000FFu);
  EXPECT_EQ(target.Pixel(1, 0), 0xFF3200EEu);
}

TEST(GPImage, EmptyOrBrokenDataGivesNoImage) {
  gfx::TBitmap32 target(4, 4);
  std::unique_ptr<THtCanvasGP> canvas = WhiteScene(target);
  // No bytes at all, a GIF signature with a single byte after it, and two stray bytes. Each must
  // still give an image object, since it is dereferenced below; only its inner bitmap is null, and
  // drawing it changes nothing.
  for (const rtl::TBytes& data :
       {rtl::TBytes{}, rtl::TBytes{'G', 'I', 'F', '8', '9', 'a', 1}, rtl::TBytes{0x42, 0}}) {
    const rtl::TRefPtr<THtImage> image = LoadImage(data);
    EXPECT_EQ(static_cast<const THtImageGP&>(*image).Image(), nullptr);
    canvas->DrawImage(*image, {0, 0, 4, 4}, 1);
  }
  EXPECT_EQ(target.Pixel(2, 2), kCanvasWhite);
}

TEST(GPImage, FramesWithoutDelayShareASecond) {
  const rtl::TRefPtr<THtImage> loaded = LoadImage(ImageFixture("gif-delay0.gif"));
  auto& image = static_cast<THtImageGP&>(*loaded);
  ASSERT_EQ(image.FrameCount(), 3);
  EXPECT_TRUE(image.Animated);
  // Delays count hundredths of a second: 100 / 3 rounds down to 33 a frame, hence a total of 3 *
  // 33 * 10 = 990 ms, not 1000.
  EXPECT_EQ(image.FrameDelays(), (std::vector<uint16_t>{33, 33, 33}));
  EXPECT_EQ(image.TotalTime, 990);  // milliseconds
  // Elapsed time adds up across calls: 329 ms is one short of the 330 ms a frame lasts, and the
  // next single millisecond completes it.
  EXPECT_FALSE(image.NextFrame(329));
  EXPECT_TRUE(image.NextFrame(1));
  image.CheckFrame();
  EXPECT_EQ(image.CurrentFrame(), 1);
  // Two frames fall due before one CheckFrame, so the index goes from 1 through 2 and wraps to 0.
  EXPECT_TRUE(image.NextFrame(330));
  EXPECT_TRUE(image.NextFrame(330));
  image.CheckFrame();
  EXPECT_EQ(image.CurrentFrame(), 0);
}

// Both canvases draw the same image object, so a matrix left behind in the image or in shared
// state would turn the second drawing black.
TEST(GPImage, OpacityIgnoresAnotherCanvassColourMatrix) {
  const rtl::TRefPtr<THtImage> image = LoadImage(ImageFixture("bmp-bottomup-24.bmp"));
  gfx::TBitmap32 first(5, 3);
  std::unique_ptr<THtCanvasGP> tinted = WhiteScene(first);
  THtColorMatrix darken{};
  darken[4][3] = 1;
  darken[3][3] = 1;  // every colour black
  tinted->SetImageColorMatrix(darken);
  tinted->DrawImage(*image, {0, 0, 5, 3}, 1);
  EXPECT_EQ(first.Pixel(0, 0), 0xFF000000u);

  gfx::TBitmap32 second(5, 3);
  std::unique_ptr<THtCanvasGP> plain = WhiteScene(second);
  plain->DrawImage(*image, {0, 0, 5, 3}, 0.5f);
  const uint32_t pixel = second.Pixel(0, 0);  // blue at half over white
  // Red is 0 in the image and 255 in the backdrop, so half opacity gives 127.5, hence the
  // tolerance of 1; blue is 255 in both and must stay exact.
  EXPECT_NEAR(static_cast<int>((pixel >> 16) & 0xFF), 0x80, 1) << std::hex << pixel;
  EXPECT_EQ(pixel & 0xFF, 0xFFu) << std::hex << pixel;
}

// The native fill paints exactly what the base's tile-by-tile drawing paints inside R.
TEST(GPImage, TiledFillMatchesTheBaseTiling) {
  const rtl::TRefPtr<THtImage> image = LoadImage(ImageFixture("bmp-bottomup-24.bmp"));
  struct Case {
    float TW, TH;
    rtl::TPointF Origin;
    bool RX, RY;
    float Opacity;
  } cases[] = {{5, 3, {0, 0}, true, false, 1}, {5, 3, {0, 0}, false, true, 1},
               {5, 3, {0, 0}, true, true, 1},  {5, 3, {-5, -4}, true, true, 1},
               {10, 6, {3, 0}, true, true, 1}, {5, 3, {0, 0}, true, true, 0.5f}};
  const rtl::TRectF R{3, 2, 33, 27};
  for (const Case& c : cases) {
    gfx::TBitmap32 native(40, 30);
    gfx::TBitmap32 tiles(40, 30);
    std::unique_ptr<THtCanvasGP> a = WhiteScene(native);
    std::unique_ptr<THtCanvasGP> b = WhiteScene(tiles);
    static_cast<TTilingCanvas&>(*a).FillNative(*image, c.TW, c.TH, R, c.Origin, c.RX, c.RY, c.Opacity);
    // Only the reference needs this clip, as whole tiles may reach past R; the native fill has to
    // stop at R by itself.
    b->IntersectClip(R);
    static_cast<TTilingCanvas&>(*b).FillByTiles(*image, c.TW, c.TH, R, c.Origin, c.RX, c.RY, c.Opacity);
    int differing = 0;
    // The whole bitmap is compared, including the margin around R, so paint spilled outside R
    // counts as a difference too.
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 40; ++x)
        if (native.Pixel(x, y) != tiles.Pixel(x, y)) ++differing;
    EXPECT_EQ(differing, 0) << c.TW << "x" << c.TH << " origin " << c.Origin.X << "," << c.Origin.Y
                            << " repeat " << c.RX << c.RY << " opacity " << c.Opacity;
  }
}

}  // namespace
}  // namespace vexo
