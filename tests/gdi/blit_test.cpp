/*
 * Copies, blends and fills small bitmaps through device contexts and checks the pixels that
 * result. Blending is held against pixman, which composites the same source onto an equal
 * background, with a tolerance of one step a channel. The other tests use expected pixels worked
 * out by hand: overlapping copies, nearest-pixel stretching, clipping, refused sources, gradients
 * and pattern brushes. Pixels are premultiplied 32-bit values with alpha in the top byte, so
 * expected colours have to be premultiplied too.
 */
#include <gtest/gtest.h>
#include <pixman.h>

#include <cairo.h>

#include "gdi_test_canvas.h"
#include "vexo/gdi/blit.h"
#include "vexo/gdi/clip.h"
#include "vexo/gdi/errors.h"
#include "vexo/gdi/shapes.h"
#include "vexo/gfx/pixels.h"

namespace vexo::gdi {
namespace {

using testkit::TCanvas;

// The shift picks the channel: 24 for alpha, 16 for red, 8 for green, 0 for blue. The result is a
// signed int, so differences between channels can go below zero.
int Channel(uint32_t pixel, int shift) {
  return int(pixel >> shift & 0xFF);
}

// Compares channel by channel, because a difference of the whole values would let a small step in
// alpha outweigh everything below it.
bool Near(uint32_t a, uint32_t b, int tolerance) {
  for (int shift = 0; shift < 32; shift += 8)
    if (std::abs(Channel(a, shift) - Channel(b, shift)) > tolerance) return false;
  return true;
}

// A 4 x 4 source of translucent and opaque pixels, premultiplied.
void FillSource(gfx::TBitmap32& source) {
  // Red changes by row, green and alpha by column, so swapped axes or a shifted sample change the
  // result.
  for (int y = 0; y < source.Height(); ++y)
    for (int x = 0; x < source.Width(); ++x)
      source.ScanLine(y)[x] = gfx::PremultiplyColor(uint32_t(0x40 + 0x30 * x) << 24 | uint32_t(40 * y) << 16 |
                                                    uint32_t(60 * x) << 8 | 0x80);
}

// The oracle: pixman compositing the same pixels, with the constant alpha as a solid mask.
void PixmanBlend(gfx::TBitmap32& dst, const gfx::TBitmap32& src, int x, int y, int width, int height,
                 uint8_t constantAlpha, bool perPixel) {
  // Cairo may hold back drawing, so both surfaces are flushed before their memory is read
  // directly.
  cairo_surface_flush(src.Surface());
  cairo_surface_flush(dst.Surface());
  // Without per-pixel alpha the source is declared as x8r8g8b8, which makes pixman ignore the top
  // byte and treat each pixel as opaque.
  pixman_image_t* s = pixman_image_create_bits(
      perPixel ? PIXMAN_a8r8g8b8 : PIXMAN_x8r8g8b8, src.Width(), src.Height(),
      reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(src.Surface())), src.Stride());
  pixman_image_t* d = pixman_image_create_bits(
      PIXMAN_a8r8g8b8, dst.Width(), dst.Height(),
      reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(dst.Surface())), dst.Stride());
  // Pixman transforms map destination to source, hence source size over target size: 4 pixels
  // drawn 12 wide give a step of 1/3.
  pixman_transform_t scale;
  pixman_transform_init_scale(&scale, pixman_double_to_fixed(double(src.Width()) / width),
                              pixman_double_to_fixed(double(src.Height()) / height));
  pixman_image_set_transform(s, &scale);
  pixman_image_set_filter(s, PIXMAN_FILTER_BILINEAR, nullptr, 0);
  // Bilinear samples near the border reach beyond the source. Padding repeats the edge pixels
  // there; without it transparent black would bleed into the rim.
  pixman_image_set_repeat(s, PIXMAN_REPEAT_PAD);
  // Multiplying by 257 widens 8 bits to 16 exactly: 255 becomes 65535. Only the alpha of this
  // colour matters, as it serves as a mask.
  const pixman_color_t weight{0, 0, 0, uint16_t(constantAlpha * 257)};
  pixman_image_t* mask = pixman_image_create_solid_fill(&weight);
  pixman_image_composite32(PIXMAN_OP_OVER, s, mask, d, 0, 0, 0, 0, x, y, width, height);
  // The pixman images merely wrap the cairo memory, so releasing them leaves the bitmaps' pixels
  // in place.
  pixman_image_unref(mask);
  pixman_image_unref(s);
  pixman_image_unref(d);
  // Cairo has to be told that its pixels were changed from outside, or it may go on using stale
  // state.
  cairo_surface_mark_dirty(dst.Surface());
}

TEST(GdiBlit, AlphaBlendMatchesPixmanWithinOne) {
  struct TCase {
    int SourceSide;
    uint8_t ConstantAlpha;
    bool PerPixel;
  };
  // The cases cover constant alpha alone, pixel alpha alone, both multiplied, and a single source
  // pixel stretched over the target, where nearly every sample relies on the edge handling.
  const TCase cases[] = {{4, 128, false}, {4, 255, true}, {4, 77, true}, {1, 200, true}};
  for (const TCase& c : cases) {
    gfx::TBitmap32 source(c.SourceSide, c.SourceSide);
    FillSource(source);
    auto sourceDc = TDC::Bitmap(source);
    TCanvas ours(20, 20), reference(20, 20);
    for (TCanvas* canvas : {&ours, &reference})
      gfx::Fill(canvas->Bitmap, {0, 0, 20, 20}, 0xFF20A060);
    ours.Dc->SetStretchBltMode(TStretchMode::Halftone);
    ASSERT_TRUE(AlphaBlend(*ours.Dc, 3, 2, 12, 12, *sourceDc, 0, 0, c.SourceSide, c.SourceSide,
                           {c.ConstantAlpha, c.PerPixel}));
    PixmanBlend(reference.Bitmap, source, 3, 2, 12, 12, c.ConstantAlpha, c.PerPixel);
    // The whole canvas is compared, not just the 12 x 12 target, so that a blend spilling over its
    // edges is caught too.
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 20; ++x)
        ASSERT_TRUE(Near(ours.Bitmap.Pixel(x, y), reference.Bitmap.Pixel(x, y), 1))
            << "side " << c.SourceSide << " alpha " << int(c.ConstantAlpha) << " at " << x << "," << y << ": "
            << std::hex << ours.Bitmap.Pixel(x, y) << " vs " << reference.Bitmap.Pixel(x, y);
  }
}

// Columns 0 to 5 move onto 2 to 7, so source and target share four columns. A plain left-to-right
// copy would read pixels it had already overwritten and repeat 0, 1 across the target.
TEST(GdiBlit, OverlappingBitBltReadsThePixelsFromBefore) {
  TCanvas canvas(10, 1);
  for (int x = 0; x < 10; ++x)
    canvas.Bitmap.ScanLine(0)[x] = gfx::PremultiplyColor(0xFF000000u | uint32_t(x));
  ASSERT_TRUE(BitBlt(*canvas.Dc, 2, 0, 6, 1, *canvas.Dc, 0, 0));
  const uint32_t expected[] = {0, 1, 0, 1, 2, 3, 4, 5, 8, 9};
  for (int x = 0; x < 10; ++x)
    EXPECT_EQ(canvas.Bitmap.Pixel(x, 0) & 0xFF, expected[x]) << x;
}

TEST(GdiBlit, BitBltCopiesAlphaAndStretchBltTakesNearestPixels) {
  gfx::TBitmap32 source(2, 1);
  source.ScanLine(0)[0] = gfx::PremultiplyColor(0x80FF0000);
  source.ScanLine(0)[1] = gfx::PremultiplyColor(0xFF0000FF);
  auto sourceDc = TDC::Bitmap(source);
  TCanvas canvas(8, 2);
  gfx::Fill(canvas.Bitmap, {0, 0, 8, 2}, 0xFF00FF00);
  // Each source pixel covers four columns with no mixing at the seam. The translucent red arrives
  // as 0x80800000, its premultiplied form, and no green shines through: the copy replaces alpha
  // instead of blending.
  ASSERT_TRUE(StretchBlt(*canvas.Dc, 0, 0, 8, 1, *sourceDc, 0, 0, 2, 1));
  for (int x = 0; x < 8; ++x)
    EXPECT_EQ(canvas.Bitmap.Pixel(x, 0), x < 4 ? 0x80800000u : 0xFF0000FFu) << x;
  EXPECT_EQ(canvas.Bitmap.Pixel(0, 1), 0xFF00FF00u);
}

TEST(GdiBlit, BlitsKeepToTheClip) {
  gfx::TBitmap32 source(4, 4);
  gfx::Fill(source, {0, 0, 4, 4}, 0xFFFF0000);
  auto sourceDc = TDC::Bitmap(source);
  TCanvas canvas(8, 8);
  // The clip leaves out its right and bottom edges, so it covers columns 2 to 4 and rows 1 to 2,
  // which Block writes with both ends included.
  IntersectClipRect(*canvas.Dc, 2, 1, 5, 3);
  ASSERT_TRUE(StretchBlt(*canvas.Dc, 0, 0, 8, 8, *sourceDc, 0, 0, 4, 4));
  ASSERT_TRUE(AlphaBlend(*canvas.Dc, 0, 0, 8, 8, *sourceDc, 0, 0, 1, 1, {128, false}));
  EXPECT_EQ(canvas.Painted(), testkit::Block(2, 1, 4, 2));
  const TTriVertex vertices[] = {{0, 0}, {8, 8}};
  const TGradientRect rect{0, 1};
  GradientFill(*canvas.Dc, vertices, {&rect, 1}, TGradientMode::Vertical);
  EXPECT_EQ(canvas.Painted(), testkit::Block(2, 1, 4, 2));
  // The blits before had already painted this area, so the painted set alone can't show that the
  // gradient ran. Opaque black, from vertices without colours, does.
  EXPECT_EQ(canvas.Bitmap.Pixel(3, 2), 0xFF000000u);
}

TEST(GdiBlit, SourceOutsideItsBitmapOrRotatedFails) {
  gfx::TBitmap32 source(4, 4);
  auto sourceDc = TDC::Bitmap(source);
  TCanvas canvas(8, 8);
  // Cleared first, so that the code read below must come from the failed call.
  SetLastError(0);
  // Starting at column 1, four columns would need column 4 of a bitmap that ends at 3.
  EXPECT_FALSE(BitBlt(*canvas.Dc, 0, 0, 4, 4, *sourceDc, 1, 0));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  sourceDc->SetGraphicsMode(TGraphicsMode::Advanced);
  // The quarter turn maps the 2 x 2 source area to columns 2 to 3 and rows 0 to 1, still inside
  // the bitmap. The refusal is therefore due to the rotation alone.
  sourceDc->SetWorldTransform({0, 1, -1, 0, 4, 0});
  EXPECT_FALSE(BitBlt(*canvas.Dc, 0, 0, 2, 2, *sourceDc, 0, 0));

  // A context without pixels reads as transparent, and copying onto itself does nothing.
  auto empty = TDC::CreateScreenCompatible();
  gfx::Fill(canvas.Bitmap, {0, 0, 8, 8}, 0xFF00FF00);
  // Blending transparent pixels changes nothing, while the BitBlt below writes them over the green
  // and leaves 0.
  EXPECT_TRUE(AlphaBlend(*canvas.Dc, 0, 0, 8, 8, *empty, 0, 0, 8, 8, {255, true}));
  EXPECT_EQ(canvas.Bitmap.Pixel(1, 1), 0xFF00FF00u);
  EXPECT_TRUE(BitBlt(*canvas.Dc, 0, 0, 2, 2, *empty, 0, 0));
  EXPECT_EQ(canvas.Bitmap.Pixel(1, 1), 0u);
  EXPECT_EQ(canvas.Bitmap.Pixel(2, 2), 0xFF00FF00u);
  EXPECT_TRUE(BitBlt(*empty, 0, 0, 2, 2, *empty, 1, 1));
}

// Vertex colours have 16 bits a channel and the pixel keeps the high byte. In column 1 red is
// 0xFF00 / 8 = 8160, which gives 31, and green is 65280 - 8160 = 57120, which gives 223. The
// vertices' own alpha, 0xFFFF and 0, has no effect.
TEST(GdiBlit, GradientFillInterpolatesTheHighBytes) {
  TCanvas canvas(8, 4);
  const TTriVertex vertices[] = {{0, 0, 0x0000, 0xFF00, 0x1234, 0xFFFF}, {8, 4, 0xFF00, 0x0000, 0x1234, 0}};
  const TGradientRect rect{0, 1};
  ASSERT_TRUE(GradientFill(*canvas.Dc, vertices, {&rect, 1}, TGradientMode::Horizontal));
  // Red rises by 0xFF00 / 8 a column, green falls as much; blue keeps 0x12; alpha is opaque.
  for (int x = 0; x < 8; ++x) {
    const uint32_t pixel = canvas.Bitmap.Pixel(x, 3);
    EXPECT_EQ(Channel(pixel, 24), 255);
    EXPECT_EQ(Channel(pixel, 16), (0xFF00 * x / 8) >> 8) << x;
    EXPECT_EQ(Channel(pixel, 8), (0xFF00 - 0xFF00 * x / 8) >> 8) << x;
    EXPECT_EQ(Channel(pixel, 0), 0x12);
  }
  // Two vertices allow the indices 0 and 1, so index 2 must make the call fail.
  const TGradientRect outside{0, 2};
  EXPECT_FALSE(GradientFill(*canvas.Dc, vertices, {&outside, 1}, TGradientMode::Vertical));
}

// Pattern brushes tile from the brush origin and keep their transparent pixels.
TEST(GdiBlit, PatternBrushTilesFromTheOriginWithItsAlpha) {
  gfx::TBitmap32 pattern(2, 2);
  pattern.ScanLine(0)[0] = gfx::PremultiplyColor(0xFFFF0000);
  TCanvas canvas(8, 8);
  gfx::Fill(canvas.Bitmap, {0, 0, 8, 8}, 0xFF0000FF);
  // Moving the origin by one puts the pattern's red column on the odd columns of the canvas. The
  // other three pattern pixels are transparent and let the blue through.
  canvas.Dc->SetBrushOrgEx(1, 0);
  ASSERT_TRUE(FillRect(*canvas.Dc, {0, 0, 8, 8}, TBrush::Pattern(pattern)));
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      EXPECT_EQ(canvas.Bitmap.Pixel(x, y), x % 2 == 1 && y % 2 == 0 ? 0xFFFF0000u : 0xFF0000FFu)
          << x << "," << y;
}

}  // namespace
}  // namespace vexo::gdi
