/*
 * Draws short strings into transparent bitmaps and measures where the ink lands, comparing it with
 * positions worked out from Liberation Sans at em 16: a cell of 18 rows, 15 above the baseline,
 * and capitals 11 high. The fixture supplies a bitmap and a context with that font selected. Tests
 * then change the transform, clip, flags or colours before drawing. Ink is read from the whole
 * bitmap and nothing clears it between calls, so tests that draw more than once depend on the
 * order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "vexo/gdi/clip.h"
#include "vexo/gdi/dc.h"
#include "vexo/gdi/fonts.h"
#include "vexo/gdi/path.h"
#include "vexo/gdi/text.h"
#include "vexo/gfx/text_shaper.h"

namespace vexo::gdi {
namespace {

// The columns and rows that hold ink (alpha above half), inclusive.
struct TInk {
  // Starting values that the first inked pixel replaces; Right stays at -1 when there is none,
  // which is what Empty looks for.
  int Left = 1 << 30, Top = 1 << 30, Right = -1, Bottom = -1;
  bool Empty() const { return Right < 0; }
};

TInk InkOf(const gfx::TBitmap32& bitmap) {
  TInk ink;
  for (int y = 0; y < bitmap.Height(); ++y) {
    for (int x = 0; x < bitmap.Width(); ++x) {
      // Fainter pixels are smoothing at the glyph edges and would move the bounds by a pixel.
      if ((bitmap.Pixel(x, y) >> 24) < 128) continue;
      ink = {std::min(ink.Left, x), std::min(ink.Top, y), std::max(ink.Right, x), std::max(ink.Bottom, y)};
    }
  }
  return ink;
}

// A transparent bitmap with a context drawing Liberation Sans (asked for as Arial) at em 16 in
// black on no background.
class Text : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ::setenv("FONTCONFIG_FILE", VEXO_TEST_FONTS_CONF, 0); }

  explicit Text(int width = 120, int height = 80) : fBitmap(width, height), fDC(TDC::Bitmap(fBitmap)) {
    fDC->SelectFont(CreateFontIndirect({.Height = -16, .FaceName = u"Arial"}));
    fDC->SetBkMode(TBackgroundMode::Transparent);
  }

  // Returns the ink of the whole bitmap, including that of earlier calls in the same test.
  TInk Draw(std::u16string_view text, const rtl::TRect& rect,
            TDrawTextFlags flags = {TDrawTextFlag::SingleLine}) {
    DrawText(*fDC, text, rect, flags);
    return InkOf(fBitmap);
  }

  // Declared before the context, so it is built first and outlives the context that draws on it.
  gfx::TBitmap32 fBitmap;
  std::unique_ptr<TDC> fDC;
};

TEST_F(Text, ExtentMetricsAndFaceOfTheSelectedFont) {
  const std::u16string_view text = u"Hello, wide world";
  TSize size;
  ASSERT_TRUE(GetTextExtentPoint32(*fDC, text, size));
  EXPECT_EQ(size, (TSize{gfx::IntegerExtent(fDC->Font()->Face(), 16, text), 18}));
  fDC->SetGraphicsMode(TGraphicsMode::Advanced);
  fDC->SetWorldTransform({3, 0, 0, 3, 7, 9});
  TSize scaled;
  GetTextExtentPoint32(*fDC, text, scaled);
  // Extents are in logical units, so a scale of 3 leaves them unchanged.
  EXPECT_EQ(scaled, size);
  TTextMetric metric;
  ASSERT_TRUE(GetTextMetrics(*fDC, metric));
  EXPECT_EQ(metric.Ascent, 15);
  EXPECT_EQ(GetTextFace(*fDC), u"Liberation Sans");
}

TEST_F(Text, CellTopAtTheRectangleAndBaselineAnAscentBelow) {
  const TInk ink = Draw(u"H", {10, 20, 100, 60});
  EXPECT_EQ(ink.Bottom, 20 + 15 - 1);     // the last row above the baseline
  // 1409 of 2048 units at em 16 is about 11 pixels.
  EXPECT_NEAR(ink.Top, 20 + 15 - 11, 1);  // the cap height of 1409 units
  EXPECT_NEAR(ink.Left, 10, 2);
}

TEST_F(Text, UnderAWorldTransformTheWholeLineScales) {
  fDC->SetGraphicsMode(TGraphicsMode::Advanced);
  fDC->SetWorldTransform({2, 0, 0, 2, 5, 0});
  const TInk ink = Draw(u"H", {0, 10, 50, 35});
  // The baseline is at logical 25, device 50, so 49 is the last inked row. Rounding the ascent
  // after scaling could miss it.
  EXPECT_EQ(ink.Bottom, 2 * (10 + 15) - 1);
  EXPECT_NEAR(ink.Top, 2 * (10 + 15 - 11), 1);
  EXPECT_NEAR(ink.Left, 5 + 2 * 1.5, 2);
}

TEST_F(Text, RotatedTextTurnsWithTheTransform) {
  fDC->SetGraphicsMode(TGraphicsMode::Advanced);
  // Maps (x, y) to (60 - y, 5 + x): text runs down the bitmap, and rows further down the cell move
  // left.
  fDC->SetWorldTransform({0, 1, -1, 0, 60, 5});  // a quarter turn clockwise about (60, 5)
  const TInk ink = Draw(u"HHHH", {0, 0, 100, 30});
  EXPECT_GT(ink.Bottom - ink.Top, 3 * (ink.Right - ink.Left));
  EXPECT_NEAR(ink.Right, 60 - (15 - 11), 1);  // the capitals' tops, a cap height above the baseline
  EXPECT_EQ(ink.Left, 60 - 15);               // the baseline, an ascent below the top
}

TEST_F(Text, InAPathBracketTheOutlinesJoinThePath) {
  fDC->SetGraphicsMode(TGraphicsMode::Advanced);
  fDC->SetWorldTransform({2, 0, 0, 2, 0, 0});
  BeginPath(*fDC);
  DrawText(*fDC, u"H", {10, 10, 60, 40}, {TDrawTextFlag::SingleLine});
  EndPath(*fDC);
  // Inside the bracket the text is recorded and leaves no ink.
  EXPECT_TRUE(InkOf(fBitmap).Empty());
  TPathData path;
  ASSERT_GT(GetPath(*fDC, path), 0);
  EXPECT_EQ(path.Types.front(), PT_MOVETO);
  int bottom = 0, top = 1 << 30;
  for (const rtl::TPoint& p : path.Points) {
    bottom = std::max(bottom, p.Y);
    top = std::min(top, p.Y);
  }
  // No 1 is subtracted here, unlike in the ink tests: outline points lie on the baseline itself,
  // while pixels end in the row above it.
  EXPECT_EQ(bottom, 2 * (10 + 15));         // the baseline, in device units
  EXPECT_NEAR(top, 2 * (10 + 15) - 22, 1);  // a cap height of 11 logical units above it
}

TEST_F(Text, SingularTransformsDrawNothing) {
  fDC->SetGraphicsMode(TGraphicsMode::Advanced);
  fDC->SetWorldTransform({0, 0, 0, 0, 5, 5});
  // The height is still measured and returned, although nothing can be drawn.
  EXPECT_EQ(DrawText(*fDC, u"H", {0, 0, 50, 30}, {TDrawTextFlag::SingleLine}), 18);
  EXPECT_TRUE(InkOf(fBitmap).Empty());
}

TEST_F(Text, RightToLeftReadingStillStartsAtTheLeftEdge) {
  for (const std::u16string_view text :
       {std::u16string_view(u"abc"), std::u16string_view(u"\u05E9\u05DC\u05D5\u05DD")}) {
    // A fresh bitmap for each text, so the ink of one can't hide the position of the other.
    gfx::TBitmap32 bitmap(120, 40);
    auto dc = TDC::Bitmap(bitmap);
    dc->SelectFont(fDC->Font());
    dc->SetBkMode(TBackgroundMode::Transparent);
    DrawText(*dc, text, {30, 5, 110, 35}, {TDrawTextFlag::SingleLine, TDrawTextFlag::RtlReading});
    const TInk ink = InkOf(bitmap);
    EXPECT_NEAR(ink.Left, 30, 2);
    // The box is 80 wide, so text aligned to its right edge would end far beyond column 70.
    EXPECT_LT(ink.Right, 30 + 40);
  }
}

TEST_F(Text, EllipsisKeepsTheInkInsideTheBox) {
  const std::u16string_view text = u"A line far too long for its box";
  const rtl::TRect box{5, 5, 60, 40};
  // NoClip is needed for the test to mean anything: with clipping on, text that ran past the box
  // would be cut and pass unnoticed.
  const TInk ellipsis =
      Draw(text, box, {TDrawTextFlag::SingleLine, TDrawTextFlag::NoClip, TDrawTextFlag::EndEllipsis});
  EXPECT_LT(ellipsis.Right, box.Right);
  EXPECT_GT(ellipsis.Right, box.Right - 12);  // the dots end near the edge
}

TEST_F(Text, ClippedToTheRectangleUnlessNoClip) {
  const rtl::TRect box{5, 5, 40, 40};
  // The clipped text comes first, because the wider ink of the second call would stay in the
  // bitmap.
  EXPECT_LT(Draw(u"Wider than the box", box).Right, box.Right);
  EXPECT_GT(Draw(u"Wider than the box", box, {TDrawTextFlag::SingleLine, TDrawTextFlag::NoClip}).Right,
            box.Right);
}

TEST_F(Text, TheContextsClipHoldsTheText) {
  IntersectClipRect(*fDC, 0, 0, 20, 80);
  // The rectangle reaches to 110, so it is the context's clip that stops the ink at column 20.
  EXPECT_LT(Draw(u"Wider than the clip", {5, 5, 110, 40}).Right, 20);
}

TEST_F(Text, PrefixesAndLines) {
  // "&&" draws one ampersand: as wide as the text written with one.
  const TInk prefixed = Draw(u"a&&b", {0, 0, 120, 40});
  gfx::TBitmap32 plain(120, 80);
  auto dc = TDC::Bitmap(plain);
  dc->SelectFont(fDC->Font());
  dc->SetBkMode(TBackgroundMode::Transparent);
  DrawText(*dc, u"a&b", {0, 0, 120, 40}, {TDrawTextFlag::SingleLine, TDrawTextFlag::NoPrefix});
  EXPECT_EQ(prefixed.Right, InkOf(plain).Right);
  // Without SingleLine the text breaks at both "\r\n" and "\n", and the pair counts as one break:
  // three lines of 18.
  EXPECT_EQ(DrawText(*fDC, u"one\r\ntwo\nthree", {0, 0, 120, 80}, {}), 3 * 18);
  // The third line starts at row 36, so its last row above the baseline is 36 + 15 - 1 = 50.
  EXPECT_GE(InkOf(fBitmap).Bottom, 2 * 18 + 15 - 1);
}

// The longest run of inked pixels in one row: a line drawn through or under the text.
int LongestInkedRow(const gfx::TBitmap32& bitmap) {
  int longest = 0;
  for (int y = 0; y < bitmap.Height(); ++y) {
    // The run starts afresh in every row, so ink at the end of one row never joins the next.
    for (int x = 0, run = 0; x < bitmap.Width(); ++x) {
      run = (bitmap.Pixel(x, y) >> 24) >= 128 ? run + 1 : 0;
      longest = std::max(longest, run);
    }
  }
  return longest;
}

TEST_F(Text, UnderlineBelowAndStrikeOutThroughTheBaseline) {
  const auto drawn = [this](bool underline, bool strikeOut) {
    auto bitmap = std::make_unique<gfx::TBitmap32>(120, 40);
    auto dc = TDC::Bitmap(*bitmap);
    dc->SetBkMode(TBackgroundMode::Transparent);
    dc->SelectFont(CreateFontIndirect(
        {.Height = -16, .StrikeOut = strikeOut, .Underline = underline, .FaceName = u"Arial"}));
    // The letter x has no descender, so ink below the baseline can come only from the underline.
    DrawText(*dc, u"xxxx", {10, 5, 110, 35}, {TDrawTextFlag::SingleLine});
    return bitmap;
  };
  TSize size;
  GetTextExtentPoint32(*fDC, u"xxxx", size);
  const auto plain = drawn(false, false), underlined = drawn(true, false), struck = drawn(false, true);
  EXPECT_EQ(InkOf(*plain).Bottom, 5 + 15 - 1);
  EXPECT_GT(InkOf(*underlined).Bottom, 5 + 15 - 1);  // below the baseline
  EXPECT_EQ(InkOf(*struck).Bottom, 5 + 15 - 1);      // through the x-height
  // The gaps between and within the letters break up the rows of plain text, so a run of nearly
  // the full width has to be a drawn line.
  EXPECT_LT(LongestInkedRow(*plain), size.cx / 2);
  for (const auto* lined : {underlined.get(), struck.get()})
    EXPECT_GE(LongestInkedRow(*lined), size.cx - 1);
}

TEST_F(Text, ColoursAndOpaqueBackground) {
  fDC->SetTextColor(RGB(0, 0, 255));
  fDC->SetBkMode(TBackgroundMode::Opaque);
  fDC->SetBkColor(RGB(0, 255, 0));
  DrawText(*fDC, u"I", {10, 10, 100, 40}, {TDrawTextFlag::SingleLine});
  // In opaque mode the background fills the whole cell, so the ink bounds below are those of the
  // cell, 18 rows from 10 to 27.
  EXPECT_EQ(fBitmap.Pixel(10, 10), 0xFF00FF00u);  // the cell's corner
  const TInk ink = InkOf(fBitmap);
  EXPECT_EQ(ink.Top, 10);
  EXPECT_EQ(ink.Bottom, 10 + 18 - 1);
  // The stem of the I: text colour over the background, opaque.
  uint32_t stem = 0;
  // The low byte is blue, which the green background lacks, so a high value comes from the stem.
  // Row 20 lies within the capital, which spans about 14 to 24.
  for (int x = 10; x < 20; ++x)
    stem = std::max(stem, fBitmap.Pixel(x, 20) & 0xFF);
  EXPECT_GE(stem, 200u);
  EXPECT_EQ(fBitmap.Pixel(11, 20) >> 24, 0xFFu);
}

}  // namespace
}  // namespace vexo::gdi
