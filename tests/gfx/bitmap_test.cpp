/*
 * Tests the 32-bit bitmap and the pixel operations on it: fill, copy, blend, and conversion to and
 * from straight-alpha images. Colours are passed to Fill with straight alpha but stored
 * premultiplied, so the expected pixels often differ from the colour in the call. Rectangles
 * exclude their right and bottom edges and are clipped to the bitmap. PositionColour and
 * PaintPositions make pixels that reveal where they came from, which the scrolling test relies on.
 */
#include <cairo.h>
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "vexo/gfx/bitmap32.h"
#include "vexo/gfx/image_limits.h"
#include "vexo/gfx/pixels.h"
#include "vexo/rtl/exceptions.h"

namespace vexo::gfx {
namespace {

// A pixel that tells its own position and stays valid premultiplied (opaque).
uint32_t PositionColour(int32_t x, int32_t y) {
  // The column goes into red and the row into green, so (3, 2) becomes 0xFF03025A. Both
  // coordinates must stay below 256, or they would spill into the next channel.
  return 0xFF000000u | uint32_t(x) << 16 | uint32_t(y) << 8 | 0x5A;
}

void PaintPositions(TBitmap32& bitmap) {
  for (int32_t y = 0; y < bitmap.Height(); ++y)
    for (int32_t x = 0; x < bitmap.Width(); ++x)
      Fill(bitmap, {x, y, x + 1, y + 1}, PositionColour(x, y));
}

// A premultiplied channel can never exceed its alpha. A failed assertion here leaves just this
// helper, and the calling test goes on.
void ExpectValidPremultiplied(const TBitmap32& bitmap) {
  for (int32_t y = 0; y < bitmap.Height(); ++y)
    for (int32_t x = 0; x < bitmap.Width(); ++x) {
      const TRGBA p = bitmap.ScanLine(y)[x];
      ASSERT_TRUE(p.r <= p.a && p.g <= p.a && p.b <= p.a) << x << "," << y;
    }
}

TEST(Premultiplication, EveryChannelAndAlphaRoundsExactly) {
  for (int a = 0; a < 256; ++a)
    for (int c = 0; c < 256; ++c) {
      // Adding 127 before dividing by 255 rounds to the nearest value; no ties occur because 255
      // is odd. For 128 and 128 this is 16511 / 255 = 64.
      ASSERT_EQ(Premultiply(uint8_t(c), uint8_t(a)), (c * a + 127) / 255) << c << " " << a;
      // Zero alpha would divide by zero and has to give 0. A channel above its alpha is capped:
      // 200 at alpha 100 works out at 510 and becomes 255.
      const int expected = a == 0 ? 0 : std::min((c * 255 + a / 2) / a, 255);
      ASSERT_EQ(Unpremultiply(uint8_t(c), uint8_t(a)), expected) << c << " " << a;
      if (c <= a) {  // every valid premultiplied value survives the round trip
        ASSERT_EQ(Premultiply(Unpremultiply(uint8_t(c), uint8_t(a)), uint8_t(a)), c) << c << " " << a;
      }
    }
  // Straight colours do not survive in general, since low alpha leaves few levels. Here 0x40 is
  // stored as 32 and comes back as 64.
  EXPECT_EQ(UnpremultiplyPixel(PremultiplyColor(0x80FF4020)), 0x80FF4020u);
}

TEST(Bitmap32, SizesBeyondTheLimitsRaiseBeforeAllocating) {
  EXPECT_THROW(TBitmap32(32768, 1), rtl::EOutOfMemory);
  EXPECT_THROW(TBitmap32(1, -1), rtl::EOutOfMemory);
  EXPECT_THROW(TBitmap32(32767, 32767), rtl::EOutOfMemory);  // 4 GiB of pixels
  TBitmap32 bitmap(2, 2);
  // This would need 32000 * 20000 * 4 = 2.56 billion bytes.
  EXPECT_THROW(bitmap.SetSize(32000, 20000), rtl::EOutOfMemory);
  EXPECT_EQ(bitmap.Width(), 2);  // a refused resize keeps the old pixels

  // The limit is shared by the whole process, so it is put back for later tests. The checks in
  // between use EXPECT, because a failed ASSERT would return before the restore.
  const uint64_t saved = MaxImagePixelBytes();
  SetMaxImagePixelBytes(64);
  // 4 * 4 pixels of 4 bytes are exactly 64, which is still allowed; 4 * 5 pixels need 80.
  EXPECT_NO_THROW(TBitmap32(4, 4));
  EXPECT_THROW(TBitmap32(4, 5), rtl::EOutOfMemory);
  SetMaxImagePixelBytes(saved);

  TBitmap32 empty;
  EXPECT_TRUE(empty.Empty());
  EXPECT_EQ(empty.Surface(), nullptr);
}

TEST(Bitmap32, AZeroSideKeepsTheOther) {
  TBitmap32 tall(0, 5);
  EXPECT_EQ(tall.Width(), 0);
  EXPECT_EQ(tall.Height(), 5);
  EXPECT_TRUE(tall.Empty());
  EXPECT_EQ(tall.Surface(), nullptr);
  // Row 4 is within the height, but there are no pixels behind it, so the row pointer is null and
  // must not be read.
  EXPECT_EQ(tall.ScanLine(4), nullptr);
  Fill(tall, {0, 0, 10, 10}, 0xFF0000FF);
  tall.SetSize(3, 0);
  EXPECT_EQ(tall.Width(), 3);
  EXPECT_EQ(tall.Height(), 0);
  TBitmap32 target(2, 2);
  // An empty source must leave the target as it was, even though the source rectangle names a row.
  AlphaBlend(target, {0, 0, 2, 2}, tall, {0, 0, 3, 1}, 255, true);
  EXPECT_EQ(target.Pixel(1, 1), 0u);
  const TBgraImage image = ImageOfBitmap(tall);
  EXPECT_EQ(image.Width, 3u);
  EXPECT_TRUE(image.Pixels.empty());
}

TEST(Bitmap32, RawAccessAndCairoDrawingInterleave) {
  TBitmap32 bitmap(4, 4);
  EXPECT_EQ(bitmap.Stride(), 16);
  // Cairo asks for a flush before its pixels are read directly and a dirty mark after they are
  // written. The test makes neither call, so the bitmap's accessors must keep the two views in
  // step.
  cairo_t* cr = cairo_create(bitmap.Surface());
  cairo_set_source_rgba(cr, 1, 0, 0, 1);
  cairo_rectangle(cr, 0, 0, 2, 4);
  cairo_fill(cr);
  EXPECT_EQ(bitmap.Pixel(1, 3), 0xFFFF0000u);  // Cairo's drawing is seen raw
  // Red and blue are equal here, so the value reads as opaque green whichever of the two comes
  // first in memory.
  bitmap.ScanLine(0)[3] = {0, 255, 0, 255};

  TBitmap32 copy(4, 4);
  cairo_t* copier = cairo_create(copy.Surface());
  cairo_set_source_surface(copier, bitmap.Surface(), 0, 0);
  cairo_paint(copier);
  EXPECT_EQ(copy.Pixel(3, 0), 0xFF00FF00u);  // the raw write is seen by Cairo
  EXPECT_EQ(copy.Pixel(0, 0), 0xFFFF0000u);
  cairo_destroy(copier);
  cairo_destroy(cr);
}

TEST(Bitmap32, TheDeviceFormatStaysOpaque) {
  TBitmap32 bitmap(3, 3, TPixelFormat::pf24bit);
  EXPECT_EQ(bitmap.Pixel(2, 2), 0xFF000000u);
  // The alpha of 0 is replaced by 255 and the colour is kept as given; premultiplying by 0 would
  // have made it black.
  Fill(bitmap, {0, 0, 3, 3}, 0x00123456);
  EXPECT_EQ(bitmap.Pixel(1, 1), 0xFF123456u);
  TBitmap32 translucent(3, 3);
  Fill(translucent, {0, 0, 3, 3}, 0x80FF0000);
  CopyRect(bitmap, {0, 0, 3, 3}, translucent, {0, 0, 3, 3});
  EXPECT_EQ(bitmap.Pixel(1, 1) >> 24, 0xFFu);
}

TEST(PixelFill, StoresPremultipliedAndClipsToTheBitmap) {
  TBitmap32 bitmap(4, 4);
  // Clipping leaves columns 0 and 1 of rows 2 and 3. Red is stored as 255 * 128 / 255 = 0x80 and
  // green as 128 * 128 / 255 = 0x40.
  Fill(bitmap, {-5, 2, 2, 99}, 0x80FF8000);
  EXPECT_EQ(bitmap.Pixel(0, 2), 0x80804000u);
  EXPECT_EQ(bitmap.Pixel(1, 3), 0x80804000u);
  EXPECT_EQ(bitmap.Pixel(2, 2), 0u);
  EXPECT_EQ(bitmap.Pixel(0, 1), 0u);
  Fill(bitmap, {3, 3, 1, 1}, 0xFFFFFFFF);  // inverted: nothing
  EXPECT_EQ(bitmap.Pixel(2, 2), 0u);
}

TEST(PixelFill, RectanglesSpanningTheWholeIntRangeStillCoverTheBitmap) {
  constexpr int32_t lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
  TBitmap32 bitmap(4, 4);
  // The width hi - lo does not fit in 32 bits, so code that subtracts before clipping would
  // overflow.
  Fill(bitmap, {lo, lo, hi, hi}, 0xFF0000FF);
  EXPECT_EQ(bitmap.Pixel(0, 0), 0xFF0000FFu);
  EXPECT_EQ(bitmap.Pixel(3, 3), 0xFF0000FFu);
}

TEST(PixelCopy, OverlappingRectanglesInOneBitmapScroll) {
  struct Case {
    int32_t dx, dy;
  };
  // Source and target overlap in each case, and the signs differ because the direction decides
  // which pixels are at risk. Moving down by 10 and copying from the top would overwrite rows 20
  // to 29 before they are read.
  for (const Case c : {Case{0, 10}, Case{0, -10}, Case{10, 0}, Case{-10, 0}, Case{10, -10}}) {
    SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
    TBitmap32 bitmap(40, 40);
    PaintPositions(bitmap);
    const rtl::TRect from{10, 10, 30, 30};
    CopyRect(bitmap, {from.Left + c.dx, from.Top + c.dy, from.Right + c.dx, from.Bottom + c.dy}, bitmap,
             from);
    for (int32_t y = 0; y < 40; ++y)
      for (int32_t x = 0; x < 40; ++x) {
        // Works backwards from the target: for a move of (0, 10), pixel (10, 20) must show the
        // colour of (10, 10). Pixels outside the target keep their own colour.
        const bool moved = x - c.dx >= 10 && x - c.dx < 30 && y - c.dy >= 10 && y - c.dy < 30;
        ASSERT_EQ(bitmap.Pixel(x, y), moved ? PositionColour(x - c.dx, y - c.dy) : PositionColour(x, y))
            << x << "," << y;
      }
  }
}

TEST(PixelCopy, CopiesOneToOneExactlyAndStretchesSmoothly) {
  TBitmap32 source(2, 1);
  Fill(source, {0, 0, 1, 1}, 0xFF000000);
  Fill(source, {1, 0, 2, 1}, 0x80FFFFFF);
  TBitmap32 target(8, 4);
  Fill(target, {0, 0, 8, 4}, 0xFF0000FF);
  CopyRect(target, {6, 3, 8, 4}, source, {0, 0, 2, 1});
  EXPECT_EQ(target.Pixel(6, 3), 0xFF000000u);
  EXPECT_EQ(target.Pixel(7, 3), 0x80808080u);  // copy replaces, alpha included
  EXPECT_EQ(target.Pixel(5, 3), 0xFF0000FFu);

  // The two source pixels are spread over eight columns, so the outer ones keep the source values
  // and the middle has to lie between them.
  CopyRect(target, {0, 0, 8, 2}, source, {0, 0, 2, 1});
  ExpectValidPremultiplied(target);
  EXPECT_EQ(target.Pixel(0, 0), 0xFF000000u);  // edges keep the edge pixels
  EXPECT_EQ(target.Pixel(7, 1), 0x80808080u);
  const uint32_t middle = target.Pixel(4, 0) >> 24;
  EXPECT_GT(middle, 0x80u);  // bilinear in between
  EXPECT_LT(middle, 0xFFu);
}

TEST(PixelBlend, ConstantPerPixelAndStretched) {
  TBitmap32 half(2, 2);
  Fill(half, {0, 0, 2, 2}, 0x80FF0000);  // half-transparent red
  TBitmap32 opaque(2, 2);
  Fill(opaque, {0, 0, 2, 2}, 0xFF10E020);
  struct Case {
    const char* name;
    const TBitmap32& source;
    uint8_t constantAlpha;
    bool perPixel;
    uint32_t expected;  // over opaque blue
  };
  // Half red over blue gives red 128 and blue 255 - 128 = 127. Ignoring the alpha bytes takes the
  // stored, already premultiplied red of 0x80 as opaque, which is why that case expects 0x80 and
  // not 0xFF.
  const Case cases[] = {
      {"opaque source, alpha 255: exact", opaque, 255, true, 0xFF10E020},
      {"per-pixel alpha", half, 255, true, 0xFF80007F},
      {"constant alpha on an opaque source", opaque, 128, true, 0xFF087090},
      {"alpha bytes ignored", half, 255, false, 0xFF800000},
      {"constant 0 draws nothing", opaque, 0, true, 0xFF0000FF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TBitmap32 target(2, 2);
    Fill(target, {0, 0, 2, 2}, 0xFF0000FF);
    AlphaBlend(target, {0, 0, 2, 2}, c.source, {0, 0, 2, 2}, c.constantAlpha, c.perPixel);
    for (uint32_t p : {target.Pixel(0, 0), target.Pixel(1, 1)}) {
      for (int shift : {0, 8, 16, 24})
        EXPECT_NEAR(int(p >> shift & 0xFF), int(c.expected >> shift & 0xFF), 1) << std::hex << p;
    }
  }

  TBitmap32 target(20, 10);
  Fill(target, {0, 0, 20, 10}, 0x40000000);
  // The target starts left of the bitmap, so the stretch has to be clipped without shifting the
  // source. Row 9 is the excluded bottom edge and keeps the background.
  AlphaBlend(target, {-3, 2, 17, 9}, half, {0, 0, 2, 2}, 200, true);
  ExpectValidPremultiplied(target);
  EXPECT_EQ(target.Pixel(10, 5), target.Pixel(0, 3));  // a uniform source stays uniform
  EXPECT_EQ(target.Pixel(10, 9), 0x40000000u);
}

TEST(PixelConversion, StraightImagesRoundTripThroughBitmaps) {
  // The bytes run blue, green, red, alpha. At alpha 128 the second pixel's 50, 100 and 200 are
  // stored as 25, 50 and 100, which gives 0x80193264.
  const TBgraImage image{2, 1, {10, 20, 30, 255, 200, 100, 50, 128}};
  std::unique_ptr<TBitmap32> bitmap = BitmapOfImage(image);
  EXPECT_EQ(bitmap->Pixel(1, 0), 0x80193264u);
  const TBgraImage back = ImageOfBitmap(*bitmap);
  EXPECT_EQ(back.Pixels[0], 10);
  for (size_t i = 4; i < 8; ++i)
    EXPECT_NEAR(back.Pixels[i], image.Pixels[i], 1);
  // Nine pixels need 36 bytes, so a buffer of two must raise instead of being read past its end.
  EXPECT_THROW(BitmapOfImage(TBgraImage{3, 3, {1, 2}}), rtl::EArgumentOutOfRangeException);
}

}  // namespace
}  // namespace vexo::gfx
