/*
 * Follows images from their source to pixels: decoding a GIF with several frames, wrapping a
 * bitmap in place, drawing through a colour matrix and tiling as a brush. Source bitmaps are
 * painted with gfx::Fill and wrapped in a TBitmap, which reads them where they lie, so the pixels
 * must outlive the wrapper. Colours go in straight and are read back premultiplied, so the
 * expected values of half-transparent pixels are darker than the inputs. One test holds an
 * alpha-only matrix to cairo's own result, pixel for pixel.
 */
#include "vexo/gdiplus/image.h"
#include "fixtures_dir.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "test_pixels.h"
#include "vexo/gdiplus/graphics.h"
#include "vexo/gdiplus/texture_brush.h"

namespace vexo::gdip {
namespace {

using namespace testkit;

std::vector<uint8_t> ReadFixture(const std::string& name) {
  // Binary mode keeps the bytes unaltered. A file that cannot be opened gives an empty vector,
  // which then fails in the decoder and not here.
  std::ifstream in(vexo::tests::FixturesDir() + "/gdiplus/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Image, AnimatedGifFramesAndDelays) {
  TStatus status;
  const std::unique_ptr<TImage> image = TImage::FromBytes(ReadFixture("three-frames.gif"), status);
  ASSERT_EQ(status, TStatus::Ok);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->Width(), 4);
  EXPECT_EQ(image->Height(), 3);
  EXPECT_EQ(image->GetFrameCount(), 3);
  EXPECT_EQ(image->FrameDelays(), (std::vector<uint16_t>{10, 25, 0}));

  const uint32_t expected[] = {kRed, 0xFF00FF00, kBlue};
  // Going back from frame 2 to 1 checks that frames can be chosen in any order, not just played
  // forwards.
  for (int frame : {0, 2, 1}) {
    ASSERT_EQ(image->SelectActiveFrame(frame), TStatus::Ok);
    EXPECT_EQ(image->ActiveFrame().Pixel(3, 2), expected[frame]) << frame;
  }
  EXPECT_EQ(image->SelectActiveFrame(3), TStatus::InvalidParameter);
  // The loop ended on frame 1, and the refused index must leave that frame active.
  EXPECT_EQ(image->ActiveFrame().Pixel(0, 0), expected[1]);
}

TEST(Image, UndecodableDataGivesAStatusAndNoImage) {
  // Starts as Ok so that the check below fails unless the decoder really writes an error.
  TStatus status = TStatus::Ok;
  // The signature is a valid GIF one, but the data stops inside the header, so the failure comes
  // from decoding and not from an unknown format.
  const std::vector<uint8_t> junk = {'G', 'I', 'F', '8', '9', 'a', 0, 0};
  EXPECT_FALSE(TImage::FromBytes(junk, status));
  EXPECT_EQ(status, TStatus::GenericError);
  EXPECT_FALSE(TImage::FromBytes({}, status));
}

// A 2 x 2 bitmap: red on top, blue below.
void PaintTopRedBottomBlue(gfx::TBitmap32& bitmap) {
  gfx::Fill(bitmap, {0, 0, bitmap.Width(), bitmap.Height() / 2}, kRed);
  gfx::Fill(bitmap, {0, bitmap.Height() / 2, bitmap.Width(), bitmap.Height()}, kBlue);
}

TEST(Bitmap, WrapsPixelsInPlaceTopRowFirst) {
  gfx::TBitmap32 pixels(2, 2);
  PaintTopRedBottomBlue(pixels);
  TBitmap image(pixels);
  gfx::TBitmap32 target(4, 4);
  TGraphics g(target);
  // The braces hold left, top, right, bottom, so the image is drawn 1:1 here and, further down,
  // into the lower right quarter.
  g.DrawImage(image, {0, 0, 2, 2});
  EXPECT_EQ(target.Pixel(0, 0), kRed);
  EXPECT_EQ(target.Pixel(1, 1), kBlue);

  gfx::Fill(pixels, {0, 0, 2, 2}, 0xFF00FF00);  // no copy: the image sees the change
  g.DrawImage(image, {2, 2, 4, 4});
  EXPECT_EQ(target.Pixel(3, 3), 0xFF00FF00u);
}

TEST(Graphics, DrawImageStretchesTheSourceRectangle) {
  gfx::TBitmap32 pixels(4, 4);
  gfx::Fill(pixels, {0, 0, 4, 4}, kBlue);
  gfx::Fill(pixels, {2, 0, 4, 2}, kRed);  // top-right quarter
  TBitmap image(pixels);
  gfx::TBitmap32 target(20, 20);
  TGraphics g(target);
  // Two source pixels are stretched over twenty. The first target pixel samples x = 2.05, right
  // beside the blue column, so exact red at (0, 0) shows that the filter does not reach outside
  // the source rectangle.
  g.DrawImage(image, {0, 0, 20, 20}, {2, 0, 4, 2}, nullptr);
  for (auto [x, y] : {std::pair{0, 0}, {10, 10}, {19, 19}})
    EXPECT_EQ(target.Pixel(x, y), kRed) << x << "," << y;
}

// A colour matrix applied to one premultiplied pixel drawn 1:1.
uint32_t ThroughMatrix(uint32_t straightColor, const TColorMatrix& matrix) {
  gfx::TBitmap32 pixels(1, 1);
  gfx::Fill(pixels, {0, 0, 1, 1}, straightColor);
  TBitmap image(pixels);
  TImageAttributes attributes;
  attributes.SetColorMatrix(matrix);
  gfx::TBitmap32 target(1, 1);
  TGraphics g(target);
  // Stores the matrix's result as it is, so the value read back involves no blending with the
  // target.
  g.SetCompositingMode(TCompositingMode::SourceCopy);
  g.DrawImage(image, {0, 0, 1, 1}, {0, 0, 1, 1}, &attributes);
  return target.Pixel(0, 0);
}

TEST(ImageAttributes, ColorMatrixWorksOnStraightColours) {
  TColorMatrix halfAlpha = IdentityColorMatrix();
  halfAlpha[3][3] = 0.5f;
  TColorMatrix grey{};
  for (int row = 0; row < 3; ++row) {
    const float weight[] = {0.3f, 0.59f, 0.11f};
    for (int col = 0; col < 3; ++col)
      grey[row][col] = weight[row];
  }
  // The matrix started as all zeros, so without this entry the alpha would be lost.
  grey[3][3] = 1;
  grey[4][4] = 1;
  TColorMatrix offset = IdentityColorMatrix();
  // Row 4 holds constants added to each channel, on a scale where 1 is full intensity.
  offset[4][0] = 0.5f;  // red + 0.5
  offset[4][3] = -0.25f;
  TColorMatrix amplify = IdentityColorMatrix();
  amplify[1][1] = 3;  // green x 3 clamps

  struct TCase {
    const char* Name;
    uint32_t Input;  // straight
    TColorMatrix Matrix;
    uint32_t Expected;  // premultiplied
  };
  // The offset row turns opaque black into red 0.5 and alpha 0.75, premultiplied 0.5 * 0.75 * 255
  // = 0x60 under alpha 0xBF. On transparent black the alpha would be -0.25 and is clamped to 0, so
  // nothing remains.
  const TCase cases[] = {
      {"alpha 0.5 on opaque", 0xFF204080, halfAlpha, 0x80102040},
      {"alpha 0.5 on half-transparent", 0x80FF0000, halfAlpha, 0x40400000},
      {"greyscale keeps alpha", 0x80FF0000, grey, 0x80262626},
      {"offset row", 0xFF000000, offset, 0xBF600000},
      {"offset on transparent black", 0x00000000, offset, 0x00000000},
      {"clamping", 0xFF00A000, amplify, 0xFF00FF00},
  };
  for (const TCase& c : cases) {
    const uint32_t actual = ThroughMatrix(c.Input, c.Matrix);
    EXPECT_TRUE(Near(actual, c.Expected, 1)) << c.Name << ": " << std::hex << actual;
  }
}

TEST(ImageAttributes, AlphaOnlyMatrixDrawsAsCairoPaintWithAlpha) {
  gfx::TBitmap32 pixels(16, 16);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      // Alpha grows with x and red with y, so the 256 pixels pair many alphas with many colours,
      // including alpha 0 in the first column.
      gfx::Fill(pixels, {x, y, x + 1, y + 1}, static_cast<uint32_t>((x * 16) << 24 | (y * 16) << 16 | x * y));
    }
  }
  TBitmap image(pixels);
  TImageAttributes attributes;
  TColorMatrix fade = IdentityColorMatrix();
  fade[3][3] = 0.37f;
  attributes.SetColorMatrix(fade);

  gfx::TBitmap32 ours(16, 16), reference(16, 16);
  gfx::Fill(ours, {0, 0, 16, 16}, 0xFF336699);
  gfx::Fill(reference, {0, 0, 16, 16}, 0xFF336699);
  TGraphics g(ours);
  g.DrawImage(image, {0, 0, 16, 16}, {0, 0, 16, 16}, &attributes);

  cairo_t* cr = cairo_create(reference.Surface());
  cairo_set_source_surface(cr, pixels.Surface(), 0, 0);
  cairo_paint_with_alpha(cr, 0.37);
  cairo_destroy(cr);
  // The match must be exact, with no tolerance, so any change to how the matrix path rounds can
  // break this test.
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x)
      ASSERT_EQ(ours.Pixel(x, y), reference.Pixel(x, y)) << x << "," << y;
  }
}

// A 4 x 1 tile: red, red, blue, blue.
struct TStripe {
  // The wrapping TBitmap reads these pixels in place, so the tests declare the stripe before the
  // image and it is destroyed after it.
  gfx::TBitmap32 Pixels{4, 1};
  TStripe() {
    gfx::Fill(Pixels, {0, 0, 2, 1}, kRed);
    gfx::Fill(Pixels, {2, 0, 4, 1}, kBlue);
  }
};

TEST(TextureBrush, TilesFromTheWorldOriginMovedAndSizedByItsTransform) {
  TStripe stripe;
  TBitmap image(stripe.Pixels);
  gfx::TBitmap32 target(24, 2);
  TGraphics g(target);

  TTextureBrush plain(image, TWrapMode::Tile);
  g.FillRectangle(plain, 0, 0, 24, 1);
  for (int x : {0, 1, 4, 5, 9})
    EXPECT_EQ(target.Pixel(x, 0), kRed) << x;
  for (int x : {2, 3, 6, 7})
    EXPECT_EQ(target.Pixel(x, 0), kBlue) << x;

  TTextureBrush moved(image, TWrapMode::Tile);
  // Tiles now start at -5, -1, 3 and so on. Pixel 0 is 5 into the first tile, 5 mod 4 = 1, so red;
  // pixel 1 gives 2, so blue.
  moved.TranslateTransform(-5, 0, TMatrixOrder::Append);  // the tile starting at x = 3 repeats every 4
  g.FillRectangle(moved, 0, 1, 24, 1);
  for (int x : {0, 3, 4, 7})
    EXPECT_EQ(target.Pixel(x, 1), kRed) << x;
  for (int x : {1, 2, 5, 6})
    EXPECT_EQ(target.Pixel(x, 1), kBlue) << x;

  TTextureBrush scaled(image, TWrapMode::Tile);
  scaled.ScaleTransform(3, 1, TMatrixOrder::Append);  // 12-pixel tiles
  g.FillRectangle(scaled, 0, 0, 24, 1);
  // Where a tile pixel's centre lands; between them the bilinear filter mixes neighbours.
  for (int x : {1, 4, 13, 16})
    EXPECT_TRUE(Near(target.Pixel(x, 0), kRed, 3)) << x;
  for (int x : {7, 10, 19, 22})
    EXPECT_TRUE(Near(target.Pixel(x, 0), kBlue, 3)) << x;
}

TEST(TextureBrush, SourceRectangleAndAttributesShapeTheTile) {
  TStripe stripe;
  TBitmap image(stripe.Pixels);
  TImageAttributes attributes;
  TColorMatrix half = IdentityColorMatrix();
  half[3][3] = 0.5f;
  attributes.SetColorMatrix(half);
  TTextureBrush brush(image, TWrapMode::Tile, {1, 0, 3, 1}, &attributes);  // red, blue
  gfx::TBitmap32 target(8, 1);
  TGraphics g(target);
  g.FillRectangle(brush, 0, 0, 8, 1);
  EXPECT_TRUE(Near(target.Pixel(0, 0), 0x80800000, 1)) << std::hex << target.Pixel(0, 0);
  EXPECT_TRUE(Near(target.Pixel(1, 0), 0x80000080, 1)) << std::hex << target.Pixel(1, 0);
  // The cut-out tile is two pixels wide, so the pattern repeats after 2 and not after the stripe's
  // 4.
  EXPECT_EQ(target.Pixel(2, 0), target.Pixel(0, 0));
}

}  // namespace
}  // namespace vexo::gdip
