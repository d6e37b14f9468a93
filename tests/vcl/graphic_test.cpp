// Graphics: bitmaps as drawing targets and as pictures blended or copied onto a device context.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "fixtures_dir.h"
#include "vexo/gdi/blit.h"
#include "vexo/gdi/objects.h"
#include "vexo/gdi/shapes.h"
#include "vexo/gfx/image_decoder.h"
#include "vexo/gfx/pixels.h"
#include "vexo/vcl/canvas.h"
#include "vexo/vcl/graphic.h"
#include "vexo/vcl/picture.h"

namespace vexo::vcl {
namespace {

// Colours here are 0xAARRGGBB with the alpha in the top byte, so this is opaque white.
constexpr uint32_t kWhite = 0xFFFFFFFF;

rtl::TBytes ReadFixture(const std::string& Name) {
  // A file that cannot be opened gives an empty array rather than an error here.
  std::ifstream file(vexo::tests::FixturesDir() + "/" + Name, std::ios::binary);
  return rtl::TBytes(std::istreambuf_iterator<char>(file), {});
}

// A white bitmap to draw graphics on, with its context.
struct TTarget {
  explicit TTarget(int32_t Width, int32_t Height) : Pixels(Width, Height) {
    // New 32-bit pixels are transparent black, so the white has to be painted before blending onto
    // it can be checked.
    gfx::Fill(Pixels, {0, 0, Width, Height}, kWhite);
  }
  gfx::TBitmap32 Pixels;
  // Declared after Pixels because its initialiser uses them: members are made in this order and
  // destroyed in reverse, so the context goes before the pixels it draws on.
  std::unique_ptr<gdi::TDC> DC = gdi::TDC::Bitmap(Pixels);
};

TEST(Bitmap, Pf32BitBlendsByItsAlphaStretchedIntoTheRectangle) {
  TBitmap bitmap(1, 1);
  EXPECT_EQ(bitmap.PixelFormat(), pf32bit);
  // Fill takes the colour with straight alpha, 0x80 being 128 of 255. Over white, red stays 255
  // while green and blue keep 255 - 128 = 127, or 0x7F.
  gfx::Fill(bitmap.Bitmap32(), {0, 0, 1, 1}, 0x80FF0000);
  TTarget target(4, 3);
  bitmap.Draw(*target.DC, {1, 1, 3, 3});
  EXPECT_EQ(target.Pixels.Pixel(0, 1), kWhite) << "outside the rectangle";
  EXPECT_EQ(target.Pixels.Pixel(3, 2), kWhite);
  // The right and bottom edges of a rectangle are excluded, so {1, 1, 3, 3} covers exactly these
  // four pixels.
  for (auto [x, y] : {std::pair{1, 1}, {2, 1}, {1, 2}, {2, 2}})
    EXPECT_EQ(target.Pixels.Pixel(x, y), 0xFFFF7F7Fu) << "half red over white at " << x << "," << y;
}

TEST(Bitmap, Pf24BitCopiesOpaquePixelsByTheStretchMode) {
  TBitmap bitmap(2, 1, pf24bit);
  // Just the left pixel is painted; the right one keeps the value a new pf24bit bitmap starts
  // with.
  gfx::Fill(bitmap.Bitmap32(), {0, 0, 1, 1}, 0xFF0000FF);
  TTarget target(4, 1);
  // This mode repeats source pixels instead of averaging them. Stretched from 2 to 4 wide, columns
  // 0 and 1 take the blue pixel and columns 2 and 3 the black one, with no mixed colour between.
  target.DC->SetStretchBltMode(gdi::TStretchMode::ColorOnColor);
  bitmap.Draw(*target.DC, {0, 0, 4, 1});
  EXPECT_EQ(target.Pixels.Pixel(1, 0), 0xFF0000FFu);
  EXPECT_EQ(target.Pixels.Pixel(2, 0), 0xFF000000u) << "new pf24bit pixels are opaque black";
}

TEST(Bitmap, ItsContextDrawsOnTheCurrentPixelsAcrossSizeAndFormatChanges) {
  TBitmap bitmap(2, 2);
  // The reference is held through the size and format changes below; the context must stay the
  // same object and follow the bitmap's current pixels.
  gdi::TDC& dc = bitmap.DC();
  bitmap.SetSize(5, 4);
  EXPECT_EQ(bitmap.Width(), 5);
  EXPECT_EQ(bitmap.Height(), 4);
  // These pixels lie outside the first 2 x 2 size, so the fill succeeds only if the context sees
  // the new pixels.
  ASSERT_TRUE(gdi::FillRect(dc, {3, 2, 5, 4}, gdi::TBrush::Solid(gdi::RGB(0, 255, 0))));
  EXPECT_EQ(bitmap.Bitmap32().Pixel(4, 3), 0xFF00FF00u);

  // Stored premultiplied, half red becomes 0x80800000, as 255 * 128 / 255 = 128. The change to
  // pf24bit then sets the alpha to FF and leaves the colour, which gives 0xFF800000.
  gfx::Fill(bitmap.Bitmap32(), {0, 0, 1, 1}, 0x80FF0000);
  bitmap.SetPixelFormat(pf24bit);
  EXPECT_EQ(&bitmap.DC(), &dc);
  EXPECT_EQ(bitmap.Bitmap32().Pixel(0, 0), 0xFF800000u) << "the premultiplied colour made opaque";
  EXPECT_EQ(bitmap.Bitmap32().Pixel(4, 3), 0xFF00FF00u);
  ASSERT_TRUE(gdi::FillRect(dc, {0, 0, 1, 1}, gdi::TBrush::Solid(gdi::RGB(0, 0, 255))));
  EXPECT_EQ(bitmap.Bitmap32().Pixel(0, 0), 0xFF0000FFu);
}

TEST(Bitmap, EmptyDrawsNothing) {
  TBitmap bitmap;
  EXPECT_TRUE(bitmap.Empty());
  TTarget target(2, 2);
  bitmap.Draw(*target.DC, {0, 0, 2, 2});
  EXPECT_EQ(target.Pixels.Pixel(1, 1), kWhite);
}

TEST(Bitmap, LoadsBmpFilesInTheFormatOfTheirBitDepth) {
  struct TCase {
    const char* File;
    TPixelFormat Format;
  };
  // A palette file of 8 bits is held as pf24bit; of these three, the 32-bit file alone loads as
  // pf32bit.
  for (const TCase& c : {TCase{"gfx/bmp-topdown-32.bmp", pf32bit}, TCase{"gfx/bmp-bottomup-24.bmp", pf24bit},
                         TCase{"gfx/bmp-palette-8.bmp", pf24bit}}) {
    const rtl::TBytes data = ReadFixture(c.File);
    const std::unique_ptr<gfx::TBitmap32> reference = gfx::DecodeImage(data);
    ASSERT_TRUE(reference) << c.File;
    TBitmap bitmap;
    bitmap.LoadFromBytes(data);
    EXPECT_EQ(bitmap.PixelFormat(), c.Format) << c.File;
    ASSERT_EQ(bitmap.Width(), reference->Width());
    ASSERT_EQ(bitmap.Height(), reference->Height());
    EXPECT_EQ(bitmap.Bitmap32().Pixel(0, 0), reference->Pixel(0, 0)) << c.File << ": row 0 is the top";
  }
  TBitmap bitmap(3, 3);
  // The bytes are a readable image, but of another format: TBitmap takes BMP data and refuses a
  // GIF.
  EXPECT_THROW(bitmap.LoadFromBytes(ReadFixture("gfx/gif-delay0.gif")), EInvalidGraphic);
  EXPECT_EQ(bitmap.Width(), 3) << "a failed load keeps the pixels";
}

// Drawn 1:1 onto transparent black, a graphic leaves its decoded pixels.
TEST(Graphic, DecodedFormatsDrawTheirPixels) {
  struct TCase {
    const char* File;
    std::unique_ptr<TDecodedGraphic> Graphic;
  };
  TCase cases[] = {{"gfx/ico-png.ico", std::make_unique<TIcon>()},
                   {"gfx/ico-24-mask.ico", std::make_unique<TIcon>()},
                   {"gfx/jpeg-grey.jpg", std::make_unique<TJPEGImage>()},
                   {"io/clipboard/pixels-3x2.png", std::make_unique<TPngImage>()}};
  for (TCase& c : cases) {
    SCOPED_TRACE(c.File);
    const rtl::TBytes data = ReadFixture(c.File);
    const std::unique_ptr<gfx::TBitmap32> reference = gfx::DecodeImage(data);
    ASSERT_TRUE(reference);
    c.Graphic->LoadFromBytes(data);
    ASSERT_EQ(c.Graphic->Width(), reference->Width());
    ASSERT_EQ(c.Graphic->Height(), reference->Height());
    // The new bitmap is transparent black, so blending adds nothing from below and even
    // translucent pixels must come out exactly as decoded.
    gfx::TBitmap32 target(reference->Width(), reference->Height());
    const std::unique_ptr<gdi::TDC> dc = gdi::TDC::Bitmap(target);
    c.Graphic->Draw(*dc, {0, 0, target.Width(), target.Height()});
    for (int32_t y = 0; y < target.Height(); ++y)
      for (int32_t x = 0; x < target.Width(); ++x)
        ASSERT_EQ(target.Pixel(x, y), reference->Pixel(x, y)) << x << "," << y;
    // Twenty bytes of value 7 form no image, so each class has to refuse them before it gives up
    // the picture it holds.
    EXPECT_THROW(c.Graphic->LoadFromBytes(rtl::TBytes(20, 7)), EInvalidGraphic);
    EXPECT_EQ(c.Graphic->Width(), reference->Width()) << "a failed load keeps the picture";
  }
}

TEST(Bitmap, ItsCanvasDrawsOnItsPixelsAcrossASizeChange) {
  TBitmap bitmap(4, 4);
  TCanvas& canvas = bitmap.Canvas();
  EXPECT_EQ(canvas.Target(), &bitmap.Bitmap32());
  // The colour is set once and used again after SetSize, so the canvas keeps its brush across the
  // change.
  canvas.Brush().SetColor(clLime);
  canvas.FillRect({1, 1, 3, 3});
  EXPECT_EQ(bitmap.Bitmap32().Pixel(2, 2), 0xFF00FF00u);
  // (3, 3) is the excluded corner of the rectangle and keeps the transparent black of a new
  // pf32bit bitmap.
  EXPECT_EQ(bitmap.Bitmap32().Pixel(3, 3), 0u);
  bitmap.SetSize(8, 2);
  EXPECT_EQ(&bitmap.Canvas(), &canvas);
  canvas.FillRect({6, 0, 8, 2});
  EXPECT_EQ(bitmap.Bitmap32().Pixel(7, 1), 0xFF00FF00u);
}

// A 2 x 2 glyph: red, with a blue bottom-left pixel.
TEST(Bitmap, TransparentLeavesOutItsTransparentColor) {
  TBitmap glyph(2, 2, pf24bit);
  gfx::Fill(glyph.Bitmap32(), {0, 0, 2, 2}, 0xFFFF0000);
  gfx::Fill(glyph.Bitmap32(), {0, 1, 1, 2}, 0xFF0000FF);
  EXPECT_EQ(glyph.TransparentColor(), 0xFF0000) << "the bottom-left pixel's, as 0x00BBGGRR";
  // Each call draws on a fresh white target and returns the top-left and bottom-left pixels, so a
  // pixel left out shows as white.
  const auto drawn = [&glyph] {
    TTarget target(2, 2);
    glyph.Draw(*target.DC, {0, 0, 2, 2});
    return std::pair{target.Pixels.Pixel(0, 0), target.Pixels.Pixel(0, 1)};
  };
  EXPECT_EQ(drawn(), (std::pair{0xFFFF0000u, 0xFF0000FFu})) << "opaque while not Transparent";
  glyph.SetTransparent(true);
  EXPECT_EQ(drawn(), (std::pair{0xFFFF0000u, kWhite}));
  // A colour set here takes the place of the bottom-left pixel's: red is now left out, and the
  // blue pixel is drawn again.
  glyph.SetTransparentColor(0x0000FF);  // red
  EXPECT_EQ(drawn(), (std::pair{kWhite, 0xFF0000FFu}));
  // With no pixels there is no bottom-left one to take a colour from.
  EXPECT_EQ(TBitmap().TransparentColor(), clNone);
}

TEST(Graphic, SavesInItsOwnFormatAndReadsItBackFromAStream) {
  TBitmap drawn(3, 2, pf24bit);
  drawn.Canvas().Brush().SetColor(clLime);
  drawn.Canvas().FillRect({1, 0, 3, 2});
  rtl::TMemoryStream stream;
  // Two bytes ahead of the image show that saving starts at the stream's current position and that
  // loading does too, once the position is set back to 2.
  stream.WriteBuffer("xy", 2);
  drawn.SaveToStream(stream);
  stream.SetPosition(2);
  TBitmap read;
  read.LoadFromStream(stream);
  EXPECT_EQ(read.PixelFormat(), pf24bit);
  ASSERT_EQ(read.Width(), 3);
  EXPECT_EQ(read.Bitmap32().Pixel(2, 1), 0xFF00FF00u);
  EXPECT_EQ(read.Bitmap32().Pixel(0, 0), 0xFF000000u);

  for (const char* file : {"gfx/jpeg-grey.jpg", "gfx/gif-disposal.gif", "gfx/ico-png.ico"}) {
    const rtl::TBytes data = ReadFixture(file);
    TPicture picture;
    picture.LoadFromBytes(data);
    // The picture finds the kind of graphic from the bytes alone. Saving returns the bytes it read
    // rather than encoding the pixels anew, which for a JPEG would lose detail.
    EXPECT_EQ(picture.Graphic()->SaveToBytes(), data) << file << ": the bytes as read";
  }
}

TEST(GIFImage, DrawsTheSelectedFrame) {
  TGIFImage gif;
  EXPECT_TRUE(gif.Empty());
  gif.LoadFromBytes(ReadFixture("gfx/gif-disposal.gif"));
  EXPECT_EQ(gif.FrameCount(), 4);
  EXPECT_EQ(gif.FrameDelay(2), 30) << "hundredths as stored";
  EXPECT_EQ(gif.AnimationSpeed(), 100);
  // Four frames are numbered 0 to 3, so 4 is the first index out of range.
  EXPECT_THROW(gif.SelectFrame(4), rtl::EArgumentOutOfRangeException);
  // Each frame gets its own white target, so nothing drawn for frame 0 can show through in the
  // check of frame 1.
  TTarget first(4, 2), second(4, 2);
  gif.Draw(*first.DC, {0, 0, 4, 2});
  EXPECT_EQ(first.Pixels.Pixel(0, 0), 0xFFFF0000u) << "frame 0 is red";
  gif.SelectFrame(1);
  EXPECT_EQ(gif.SelectedFrame(), 1);
  gif.Draw(*second.DC, {0, 0, 4, 2});
  EXPECT_EQ(second.Pixels.Pixel(0, 0), 0xFF0000FFu) << "frame 1 puts blue over the left half";
  // The target was white, so this red comes from the draw itself: a selected frame is drawn
  // composed with the frames before it, not as its own part alone.
  EXPECT_EQ(second.Pixels.Pixel(3, 0), 0xFFFF0000u);
  EXPECT_THROW(gif.LoadFromBytes(ReadFixture("gfx/jpeg-grey.jpg")), EInvalidGraphic);
  EXPECT_EQ(gif.FrameCount(), 4);
}

}  // namespace
}  // namespace vexo::vcl
