// The canvas's text: TextOut and extents in the canvas's font, and TextRect's breaking, placing,
// clipping, prefixes and measuring.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

#include "vexo/gdi/text.h"
#include "vexo/gdi/text_metric.h"
#include "vexo/gfx/pixels.h"
#include "vexo/vcl/canvas.h"

namespace vexo::vcl {
namespace {

// InkBox compares whole pixels with this value, alpha included, so the fills between the steps of
// a test have to use it too.
constexpr uint32_t kWhiteArgb = 0xFFFFFFFF;
// Red and blue are both 0 and green is full. IsBackground depends on that to tell a partly covered
// cell edge from text.
constexpr TColor kBackground = 0x00FF00;  // lime

// The box of the pixels that differ from white: what was drawn.
rtl::TRect InkBox(const gfx::TBitmap32& Bitmap) {
  // Starts inside out, so that the first pixel found sets all four sides. With nothing drawn it
  // comes back as {Width, Height, 0, 0}; the tests read a Right of 0, or a Left of 200, as no ink.
  rtl::TRect box{Bitmap.Width(), Bitmap.Height(), 0, 0};
  for (int32_t y = 0; y < Bitmap.Height(); ++y)
    for (int32_t x = 0; x < Bitmap.Width(); ++x)
      if (Bitmap.Pixel(x, y) != kWhiteArgb)
        box = {std::min(box.Left, x), std::min(box.Top, y), std::max(box.Right, x + 1),
               std::max(box.Bottom, y + 1)};
  return box;
}

// Lime, whole or in part over white: the background of an opaque text.
bool IsBackground(uint32_t Argb) {
  // Lime laid over white lowers red and blue by the same amount and leaves green full: half
  // covered it is about (0x80, 0xFF, 0x80). White itself is ruled out by red < 0xFF, and dark
  // letters by their lower green.
  const uint32_t red = Argb >> 16 & 0xFF, green = Argb >> 8 & 0xFF, blue = Argb & 0xFF;
  return green == 0xFF && red == blue && red < 0xFF;
}

// The box of the background of an opaque text: the cells of its lines.
rtl::TRect CellBox(const gfx::TBitmap32& Bitmap) {
  // Starts inside out like InkBox, so a Right of 0 means that no background was painted. Pixels
  // under letters do not count, but the free ones around them still give the edges of the cell.
  rtl::TRect box{Bitmap.Width(), Bitmap.Height(), 0, 0};
  for (int32_t y = 0; y < Bitmap.Height(); ++y)
    for (int32_t x = 0; x < Bitmap.Width(); ++x)
      if (IsBackground(Bitmap.Pixel(x, y)))
        box = {std::min(box.Left, x), std::min(box.Top, y), std::max(box.Right, x + 1),
               std::max(box.Bottom, y + 1)};
  return box;
}

// A white bitmap of 200 x 100 with a canvas that writes Arial over a lime brush. Expected sizes
// are measured with the same canvas, so the tests do not depend on exact glyph widths.
class CanvasText : public ::testing::Test {
 protected:
  void SetUp() override {
    gfx::Fill(Bitmap, {0, 0, Bitmap.Width(), Bitmap.Height()}, kWhiteArgb);
    Canvas.BindBitmap(Bitmap);
    Canvas.Font().SetName(u"Arial");
    Canvas.Font().SetHeight(16);
    Canvas.Brush().SetColor(kBackground);
  }

  // Declared before the canvas that is bound to it, so it is destroyed after it.
  gfx::TBitmap32 Bitmap{200, 100};
  TCanvas Canvas;
};

TEST_F(CanvasText, TextOutDrawsOneCellAtThePointAndMovesThePen) {
  const gdi::TSize extent = Canvas.TextExtent(u"Hello");
  EXPECT_GT(extent.cx, 20);
  EXPECT_GE(extent.cy, 16) << "the cell holds the em";
  EXPECT_EQ(Canvas.TextWidth(u"Hello"), extent.cx);
  EXPECT_EQ(Canvas.TextHeight(u"Hello"), extent.cy);
  EXPECT_LT(Canvas.TextWidth(u"Hell"), extent.cx);

  Canvas.TextOut(10, 20, u"Hello");
  const rtl::TRect cell = CellBox(Bitmap);
  // The right edge is set to 0 on both sides because the next line checks it with a tolerance of
  // one pixel.
  EXPECT_EQ((rtl::TRect{cell.Left, cell.Top, 0, cell.Bottom}), (rtl::TRect{10, 20, 0, 20 + extent.cy}))
      << "over the brush";
  EXPECT_NEAR(cell.Right, 10 + extent.cx, 1) << "the extent is the advance rounded up";
  EXPECT_EQ(Canvas.PenPos(), (rtl::TPoint{10 + extent.cx, 20}));

  // Wipes the opaque text, so that what InkBox finds next comes from the second TextOut alone.
  gfx::Fill(Bitmap, {0, 0, 200, 100}, kWhiteArgb);
  Canvas.Brush().SetStyle(bsClear);
  Canvas.Font().SetColor(clBlack);
  Canvas.TextOut(10, 20, u"Hello");
  const rtl::TRect ink = InkBox(Bitmap);
  EXPECT_EQ(CellBox(Bitmap).Right, 0) << "a clear brush leaves the background";
  EXPECT_GE(ink.Left, 10);
  EXPECT_GE(ink.Top, 20);
  EXPECT_LE(ink.Right, 10 + extent.cx);
  EXPECT_LE(ink.Bottom, 20 + extent.cy);
  // Edges are smoothed, so no single pixel is sure to be black. The darkest blue byte inside the
  // ink is enough to show that the text is not in some light colour.
  uint32_t darkest = 0xFF;
  for (int32_t y = ink.Top; y < ink.Bottom; ++y)
    for (int32_t x = ink.Left; x < ink.Right; ++x)
      darkest = std::min(darkest, Bitmap.Pixel(x, y) & 0xFF);
  EXPECT_LT(darkest, 0x40u) << "in the font's colour";
}

TEST_F(CanvasText, TheFontsSizeAndStyleReachTheText) {
  const int32_t normal = Canvas.TextWidth(u"Wide words");
  Canvas.Font().SetStyle({fsBold});
  EXPECT_GT(Canvas.TextWidth(u"Wide words"), normal);
  // Back to normal weight before the height changes, so that the second comparison measures the
  // height alone.
  Canvas.Font().SetStyle({});
  Canvas.Font().SetHeight(32);
  // Twice the height should give about twice the width. Half as much again is asked for, which
  // leaves room for rounding in the advances.
  EXPECT_GT(Canvas.TextWidth(u"Wide words"), normal * 3 / 2);
  EXPECT_GE(Canvas.TextHeight(u"W"), 32);
}

TEST_F(CanvasText, TextRectPlacesEachLineByItsFormat) {
  const int32_t width = Canvas.TextWidth(u"ab");
  const int32_t height = Canvas.TextHeight(u"ab");
  const rtl::TRect room{20, 10, 120, 90};
  // The room is 100 wide and 80 high. Centring puts half of the space left over before the text,
  // so a width of 20 would start at 20 + 40 = 60. The right and bottom formats end exactly at 120
  // and 90.
  struct TCase {
    uint32_t Format;
    rtl::TRect Cell;
  } const cases[] = {
      {DT_LEFT, {20, 10, 20 + width, 10 + height}},
      {DT_CENTER, {20 + (100 - width) / 2, 10, 20 + (100 - width) / 2 + width, 10 + height}},
      {DT_RIGHT, {120 - width, 10, 120, 10 + height}},
      {DT_VCENTER | DT_SINGLELINE, {20, 10 + (80 - height) / 2, 20 + width, 10 + (80 - height) / 2 + height}},
      {DT_BOTTOM | DT_RIGHT | DT_SINGLELINE, {120 - width, 90 - height, 120, 90}},
      {DT_VCENTER, {20, 10, 20 + width, 10 + height}},  // down the rectangle only with DT_SINGLELINE
  };
  for (const TCase& c : cases) {
    gfx::Fill(Bitmap, {0, 0, 200, 100}, kWhiteArgb);
    // TextRect takes the rectangle by reference and may change it, so it gets a copy and the
    // original stays for comparison.
    rtl::TRect r = room;
    EXPECT_EQ(Canvas.TextRect(r, u"ab", c.Format), height);
    EXPECT_EQ(CellBox(Bitmap), c.Cell) << "format " << c.Format;
    EXPECT_EQ(r, room) << "drawing leaves the rectangle";
  }
}

TEST_F(CanvasText, TextRectBreaksAtLineBreaksAndWordsAndMeasures) {
  const int32_t height = Canvas.TextHeight(u"x");
  const int32_t twoWords = Canvas.TextWidth(u"aa aa");
  // Width is that of the widest line, and -1 leaves it unchecked. Room for exactly two words gives
  // the lines "aa aa" and "aa"; one pixel less puts each word on its own line. Spaces at a break
  // do not count towards the width, "\r\n" is one break, and a word wider than the room stays
  // whole and widens the result.
  struct TCase {
    const char16_t* Text;
    uint32_t Format;
    int32_t RoomWidth;
    int32_t Lines;
    int32_t Width;
  } const cases[] = {
      {u"aa aa aa", DT_WORDBREAK, twoWords, 2, twoWords},
      {u"aa aa aa", DT_WORDBREAK, twoWords - 1, 3, Canvas.TextWidth(u"aa")},
      {u"aa   aa", DT_WORDBREAK, Canvas.TextWidth(u"aa "), 2, Canvas.TextWidth(u"aa")},
      {u"aa aa aa", 0, twoWords, 1, Canvas.TextWidth(u"aa aa aa")},
      {u"aa\r\nbb\ncc", 0, 10, 3, Canvas.TextWidth(u"aa")},
      {u"aa\nbb", DT_SINGLELINE, 10, 1, -1},  // the break is a character of the line
      {u"verylongword aa", DT_WORDBREAK, 5, 2, Canvas.TextWidth(u"verylongword")},
      {u"&File", 0, 100, 1, Canvas.TextWidth(u"File")},
      {u"&File", DT_NOPREFIX, 100, 1, Canvas.TextWidth(u"&File")},
      {u"a&&b", 0, 100, 1, Canvas.TextWidth(u"a&b")},
  };
  for (const TCase& c : cases) {
    // Only 1 pixel high and not at the origin: the measured height has to replace the bottom, and
    // both sides have to be counted from (5, 7).
    rtl::TRect r{5, 7, 5 + c.RoomWidth, 8};
    EXPECT_EQ(Canvas.TextRect(r, c.Text, c.Format | DT_CALCRECT), c.Lines * height);
    EXPECT_EQ(r.Bottom, 7 + c.Lines * height);
    if (c.Width >= 0) {
      EXPECT_EQ(r.Right, 5 + c.Width) << "case with " << std::u16string(c.Text).size() << " characters";
    }
    EXPECT_EQ(InkBox(Bitmap).Right, 0) << "measuring draws nothing";
  }
  // The measuring above left the bitmap white, so this drawing needs no fill before it.
  rtl::TRect r{0, 0, twoWords, 100};
  Canvas.TextRect(r, u"aa aa aa", DT_WORDBREAK | DT_CENTER);
  // Where the second line starts when centred by its own width. The pixel there has to be
  // background and the one to its left still white. The box of both lines cannot show this, as the
  // first line fills the whole width.
  const int32_t ccLeft = (twoWords - Canvas.TextWidth(u"aa")) / 2;
  EXPECT_EQ(CellBox(Bitmap), (rtl::TRect{0, 0, twoWords, 2 * height}));
  EXPECT_TRUE(IsBackground(Bitmap.Pixel(ccLeft, height))) << "the second line centred on its own";
  EXPECT_EQ(Bitmap.Pixel(ccLeft - 1, height), kWhiteArgb);
}

TEST_F(CanvasText, TextRectClipsToTheRectangleUnlessAskedNotTo) {
  const int32_t width = Canvas.TextWidth(u"clipped text");
  // Half as wide as the text and 5 pixels high, so the clip has to cut on the right and at the
  // bottom.
  rtl::TRect r{10, 10, 10 + width / 2, 15};
  Canvas.TextRect(r, u"clipped text", DT_SINGLELINE);
  EXPECT_EQ(CellBox(Bitmap), (rtl::TRect{10, 10, 10 + width / 2, 15}));
  gfx::Fill(Bitmap, {0, 0, 200, 100}, kWhiteArgb);
  Canvas.TextRect(r, u"clipped text", DT_SINGLELINE | DT_NOCLIP);
  EXPECT_EQ(CellBox(Bitmap), (rtl::TRect{10, 10, 10 + width, 10 + Canvas.TextHeight(u"c")}));
  gfx::Fill(Bitmap, {0, 0, 200, 100}, kWhiteArgb);
  // Lies outside the text's rectangle, so a clip left in place by TextRect would swallow this
  // fill.
  Canvas.FillRect({150, 0, 160, 10});
  EXPECT_TRUE(IsBackground(Bitmap.Pixel(155, 5))) << "the clip is gone after the text";
}

TEST_F(CanvasText, AnEllipsisEndsALineTooWide) {
  Canvas.Brush().SetStyle(bsClear);
  const int32_t width = Canvas.TextWidth(u"a rather long caption");
  rtl::TRect r{0, 0, width / 2, 40};
  Canvas.TextRect(r, u"a rather long caption", DT_SINGLELINE | DT_END_ELLIPSIS);
  const rtl::TRect ink = InkBox(Bitmap);
  EXPECT_LE(ink.Right, width / 2);
  // The shortened line should use the room it has: it may fall short by no more than the dots and
  // one wide letter. Without this bound an empty line would pass.
  EXPECT_GT(ink.Right, width / 2 - Canvas.TextWidth(u"...") - Canvas.TextWidth(u"W"));
}

TEST_F(CanvasText, ALonePrefixUnderlinesTheCharacterItMarks) {
  Canvas.Brush().SetStyle(bsClear);
  // The extent of the ink below the baseline, where none of these letters reaches: the underline.
  const auto underline = [&](const String& Text) {
    gfx::Fill(Bitmap, {0, 0, 200, 100}, kWhiteArgb);
    rtl::TRect r{0, 0, 200, 40};
    Canvas.TextRect(r, Text, DT_SINGLELINE);
    gdi::TTextMetric metric;
    gdi::GetTextMetrics(*Canvas.Handle(), metric);
    gfx::Fill(Bitmap, {0, 0, 200, metric.Ascent}, kWhiteArgb);
    const rtl::TRect ink = InkBox(Bitmap);
    return std::pair{ink.Left, ink.Right};
  };
  // The advances before and after the "a" of "Save". The underline has to span exactly that
  // letter.
  const int32_t s = Canvas.TextWidth(u"S"), sa = Canvas.TextWidth(u"Sa");
  EXPECT_EQ(underline(u"S&ave"), (std::pair{s, sa}));
  EXPECT_EQ(underline(u"S&&ave").first, 200) << "a doubled prefix is an ampersand, nothing underlined";
  EXPECT_EQ(underline(u"Save").first, 200);
  rtl::TRect r{0, 0, 200, 40};
  EXPECT_EQ(Canvas.TextRect(r, u"S&ave", DT_CALCRECT | DT_SINGLELINE), Canvas.TextHeight(u"S"));
  EXPECT_EQ(r.Right, Canvas.TextWidth(u"Save")) << "measured without the prefix";

  // The index counts characters as shown, without the prefixes. "&&x&y" is shown as "&xy" and
  // marks the "y" at 2. A doubled prefix marks nothing, nor does one at the end of the text; both
  // give -1.
  struct TCase {
    const char16_t* Text;
    int32_t Index;
  } const cases[] = {{u"&Open", 0}, {u"Save &as", 5}, {u"A&&B", -1}, {u"&&x&y", 2}, {u"end&", -1}};
  for (const TCase& c : cases)
    EXPECT_EQ(PrefixIndex(c.Text), c.Index) << std::u16string(c.Text).size();
}

}  // namespace
}  // namespace vexo::vcl
