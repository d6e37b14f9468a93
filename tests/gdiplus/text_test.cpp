/*
 * Tests text layout by drawing into small bitmaps, finding the inked pixels, and comparing them
 * with measured bounds or with positions worked out from the font's own metrics. Drawing and
 * measuring both take their format from LineFormat, so a mismatch points at the layout and not at
 * differing settings. InkOf gives inclusive pixel indices while rectangles hold exclusive right
 * and bottom edges, which is why many checks add or subtract one. The fixture selects the font
 * configuration before the first test makes a font.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "fixtures_dir.h"
#include "test_pixels.h"
#include "vexo/gdiplus/font.h"
#include "vexo/gdiplus/graphics.h"
#include "vexo/gdiplus/private_font_collection.h"
#include "vexo/gdiplus/solid_brush.h"

namespace vexo::gdip {
namespace {

using namespace testkit;

// Every text test runs under the test fonts.conf that CTest names; run by hand, the binary sets it.
class Text : public ::testing::Test {
 protected:
  // The last argument 0 keeps a value that is already in the environment, so the setting made by
  // CTest wins over the built-in path.
  static void SetUpTestSuite() { ::setenv("FONTCONFIG_FILE", VEXO_TEST_FONTS_CONF, 0); }
};

// The columns and rows that hold ink (alpha above half) in a bitmap.
struct TInk {
  // Left and Top start far beyond a bitmap so that the first inked pixel replaces them through
  // min; Right and Bottom start at -1, which also marks the empty state.
  int Left = 1 << 30, Top = 1 << 30, Right = -1, Bottom = -1;  // inclusive
  bool Empty() const { return Right < 0; }
};

// Scans the whole bitmap and widens the box at each inked pixel. A bitmap without ink returns the
// start values, so callers must check Empty before using Top or Left as an index.
TInk InkOf(const gfx::TBitmap32& bitmap) {
  TInk ink;
  for (int y = 0; y < bitmap.Height(); ++y) {
    for (int x = 0; x < bitmap.Width(); ++x) {
      // Faint antialiased fringes fall below this threshold, so the box follows the solid part of
      // the glyphs.
      if (Alpha(bitmap, x, y) < 128) continue;
      ink = {std::min(ink.Left, x), std::min(ink.Top, y), std::max(ink.Right, x), std::max(ink.Bottom, y)};
    }
  }
  return ink;
}

// Adds the caller's flags to the two that each test here needs, so asking for right-to-left or
// NoClip does not lose NoWrap.
TStringFormat LineFormat(TStringFormatFlags extra = {}) {
  TStringFormat format = TStringFormat::GenericTypographic();
  format.SetFormatFlags(TStringFormatFlags{TStringFormatFlag::NoWrap, TStringFormatFlag::NoFitBlackBox} +
                        extra);
  return format;
}

// Gives the distance from the top of the line to the baseline. The line height is em * LineSpacing
// / EmHeight, and the ascent takes its share of ascent plus descent. With ascent 3, descent 1,
// line spacing 5 and em height 4, an em of 20 gives a line of 25 and a baseline at 18.75.
double AscentShareOf(const TFontFamily& family, double em) {
  return em * family.CellAscent() * family.LineSpacing() /
         (double(family.CellAscent() + family.CellDescent()) * family.EmHeight());
}

TEST_F(Text, FamiliesMetricsAndStatus) {
  const TFontFamily arial(u"Arial");
  EXPECT_EQ(arial.Name(), u"Liberation Sans");
  EXPECT_GT(arial.CellAscent(), 0);
  const TFont font(arial, 20, {TFontStyleFlag::Bold});
  EXPECT_EQ(font.GetLastStatus(), TStatus::Ok);
  EXPECT_FLOAT_EQ(font.GetHeight(), arial.LineSpacing() * 20.0f / arial.EmHeight());

  const TFont bitmapFont(TFontFamily(u"TestBitmap"), 12, {});
  EXPECT_EQ(bitmapFont.GetLastStatus(), TStatus::NotTrueTypeFont);
}

TEST_F(Text, PrivateCollectionsAnswerTheirFamilies) {
  TPrivateFontCollection collection;
  const auto added = collection.AddFontFile(vexo::tests::FixturesDir() + "/fonts/Inconsolata.otf");
  ASSERT_EQ(added.size(), 1u);
  EXPECT_EQ(added[0].Name(), u"Inconsolata");
  // A GIF is not a font: the call reports no families, and the collection must still hold just the
  // one added before.
  EXPECT_TRUE(collection.AddFontFile(vexo::tests::FixturesDir() + "/gdiplus/three-frames.gif").empty());
  ASSERT_EQ(collection.GetFamilies().size(), 1u);
  // The lookup ignores case, but it does not reach families that are installed outside the
  // collection, as the last check shows.
  const auto found = collection.FindFamily(u"inconsolata");
  ASSERT_TRUE(found);
  EXPECT_EQ(TFont(*found, 16, {}).GetLastStatus(), TStatus::Ok);
  EXPECT_FALSE(collection.FindFamily(u"Liberation Sans"));
}

// Inconsolata has an upright regular face only: bold and italic are made up.
TEST_F(Text, MissingBoldAndItalicAreSynthesised) {
  TPrivateFontCollection collection;
  const auto families = collection.AddFontFile(vexo::tests::FixturesDir() + "/fonts/Inconsolata.otf");
  ASSERT_EQ(families.size(), 1u);
  struct TDrawn {
    int Ink = 0;         // pixels with ink
    int TopRowLeft = 0;  // the first inked column of the top rows
  };
  // Draws a single "l" in the given style and reduces it to two numbers: how much ink there is,
  // for bold, and where the stem starts in its top row, for italic.
  const auto draw = [&](TFontStyle style) {
    const TFont font(families[0], 30, style);
    gfx::TBitmap32 bitmap(60, 40);
    TGraphics g(bitmap);
    g.DrawString(u"l", font, {10, 0, 60, 40}, LineFormat(), TSolidBrush(kBlue));
    TDrawn drawn;
    const TInk ink = InkOf(bitmap);
    for (int y = 0; y < 40; ++y) {
      for (int x = 0; x < 60; ++x)
        drawn.Ink += Alpha(bitmap, x, y) >= 128;
    }
    // Without ink, Top is still 1 << 30 and would index far outside the bitmap, so the Empty test
    // has to come before the pixel read.
    for (int x = 0; x < 60 && !ink.Empty(); ++x) {
      if (Alpha(bitmap, x, ink.Top) >= 128) {
        drawn.TopRowLeft = x;
        break;
      }
    }
    return drawn;
  };
  const TFont bold(families[0], 30, {TFontStyleFlag::Bold});
  EXPECT_TRUE(bold.SyntheticBold());
  EXPECT_FALSE(bold.SyntheticItalic());
  const TDrawn regular = draw({}), emboldened = draw({TFontStyleFlag::Bold}),
               slanted = draw({TFontStyleFlag::Italic});
  // The factor 23 / 20 asks for over 15 percent more ink in integer arithmetic: 100 regular pixels
  // need at least 116 emboldened ones.
  EXPECT_GT(emboldened.Ink, regular.Ink * 23 / 20);
  EXPECT_GT(slanted.TopRowLeft, regular.TopRowLeft + 2) << "the top of the stem leans right";
}

TEST_F(Text, BaselineSitsAtTheAscentShareOfTheLine) {
  const TFontFamily family(u"Liberation Sans");
  const TFont font(family, 20, {});
  gfx::TBitmap32 bitmap(60, 50);
  TGraphics g(bitmap);
  g.SetTextRenderingHint(TTextRenderingHint::ClearTypeGridFit);
  g.DrawString(u"HH", font, {5, 10.3f, 60, 50}, LineFormat(), TSolidBrush(kBlue));
  // The fractional top of 10.3 is deliberate: the baseline must be rounded after adding the
  // ascent, not from a rounded top. If the sum rounds to 28, the last inked row is 27, because
  // rows are counted from their upper edge.
  const int baseline = static_cast<int>(std::lround(10.3 + AscentShareOf(family, 20)));
  const TInk ink = InkOf(bitmap);
  EXPECT_EQ(ink.Bottom, baseline - 1) << "the flat foot of H rests on the baseline";
}

TEST_F(Text, RightToLeftEndsAtTheRightEdge) {
  const TFont font(TFontFamily(u"DejaVu Sans"), 16, {});
  gfx::TBitmap32 bitmap(200, 30);
  TGraphics g(bitmap);
  // This variable shares its name with the rtl namespace. Lookup before :: ignores variables, so
  // rtl::TRectF below still names the type.
  const TStringFormat rtl = LineFormat({TStringFormatFlag::DirectionRightToLeft});
  g.DrawString(u"\u05E9\u05DC\u05D5\u05DD", font, {10, 0, 150, 30}, rtl, TSolidBrush(kBlue));
  // The ranges go on a clone, so the format used for drawing stays as it was.
  TStringFormat measure = rtl.Clone();
  measure.SetMeasurableCharacterRanges({{0, 4}});
  const rtl::TRectF bounds =
      g.MeasureCharacterRanges(u"\u05E9\u05DC\u05D5\u05DD", font, {10, 0, 150, 30}, measure)[0].GetBounds();
  // The third number of the box is its right edge, not its width, so the text ends at 150 and not
  // at 160.
  EXPECT_FLOAT_EQ(bounds.Right, 150);
  const TInk ink = InkOf(bitmap);
  // Column 149 is the last one inside the box; the lower limit leaves three columns for the blank
  // side of the first letter.
  EXPECT_LE(ink.Right, 149);
  EXPECT_GE(ink.Right, 146);
  EXPECT_GE(ink.Left, static_cast<int>(bounds.Left) - 1);
}

TEST_F(Text, EllipsisDropsWholeClustersAndFitsTheBox) {
  const TFont font(TFontFamily(u"Liberation Sans"), 14, {});
  const std::u16string text = u"The quick brown fox jumps";
  const rtl::TRectF box{4, 0, 90, 24};
  TStringFormat trimmed = LineFormat();
  trimmed.SetTrimming(TStringTrimming::EllipsisCharacter);
  gfx::TBitmap32 ours(120, 24);
  TGraphics g(ours);
  g.DrawString(text, font, box, trimmed, TSolidBrush(kBlue));
  EXPECT_LE(InkOf(ours).Right, 89);

  // The longest head that fits with "…", drawn untrimmed, gives the same pixels.
  std::u16string expected;
  // Counts down from the full text, so the first candidate that fits is the longest one.
  for (size_t n = text.size(); n > 0; --n) {
    const std::u16string candidate = text.substr(0, n) + u"\u2026";
    TStringFormat measure = LineFormat();
    // The range has to include the ellipsis itself, or a head that leaves no room for it would be
    // accepted.
    measure.SetMeasurableCharacterRanges({{0, static_cast<int32_t>(candidate.size())}});
    const rtl::TRectF b = g.MeasureCharacterRanges(candidate, font, box, measure)[0].GetBounds();
    if (b.Right - b.Left <= box.Right - box.Left) {
      expected = candidate;
      break;
    }
  }
  ASSERT_FALSE(expected.empty());
  // The size includes the ellipsis, so a shorter result means that at least two characters were
  // cut and that trimming really took place.
  EXPECT_LT(expected.size(), text.size());
  gfx::TBitmap32 reference(120, 24);
  TGraphics r(reference);
  r.DrawString(expected, font, box, LineFormat(), TSolidBrush(kBlue));
  for (int y = 0; y < 24; ++y) {
    for (int x = 0; x < 120; ++x)
      ASSERT_EQ(ours.Pixel(x, y), reference.Pixel(x, y)) << x << "," << y;
  }
}

TEST_F(Text, ScaledTextDrawsAsWideAsItMeasures) {
  const TFont font(TFontFamily(u"Liberation Sans"), 13, {TFontStyleFlag::Strikeout});
  const std::u16string text = u"Measured at scale";
  gfx::TBitmap32 bitmap(300, 40);
  TGraphics g(bitmap);
  g.ScaleTransform(1.25f, 1.25f, TMatrixOrder::Prepend);
  TStringFormat measure = LineFormat();
  measure.SetMeasurableCharacterRanges({{0, static_cast<int32_t>(text.size())}});
  // Bounds come back in the units before scaling, so they are multiplied by 1.25 before they are
  // compared with pixel columns.
  const rtl::TRectF bounds = g.MeasureCharacterRanges(text, font, {8, 2, 230, 30}, measure)[0].GetBounds();
  // The strike-out line runs exactly along the drawn advance; find it on a row between letters.
  g.DrawString(text, font, {8, 2, 230, 30}, LineFormat(), TSolidBrush(kBlue));
  const gfx::TFontMetrics& m = font.Face()->Metrics();
  const double baseline = (2 + AscentShareOf(font.Family(), 13)) * 1.25;
  // The strike-out position counts upwards from the baseline while rows count downwards, hence the
  // subtraction. Adding 0.5 before the cast rounds to the nearest row.
  const int row = static_cast<int>(baseline - m.Scale(m.StrikeoutPosition, 13 * 1.25) + 0.5);
  int left = -1, right = -1;
  for (int x = 0; x < 300; ++x) {
    if (Alpha(bitmap, x, row) < 128) continue;
    if (left < 0) left = x;
    right = x;
  }
  EXPECT_NEAR(left, bounds.Left * 1.25, 1);
  EXPECT_NEAR(right + 1, bounds.Right * 1.25, 1);
}

// A line is as wide as its design advances (font units, kerning applied, as hb-shape gives them
// on the font's own tables) scaled to the size, never advances fitted to whole or 64th pixels.
TEST_F(Text, LinesMeasureAtTheDesignAdvances) {
  struct TCase {
    const char16_t* Family;
    float Em;
    std::u16string_view Text;
    int Units;  // of 2048 to the em
  };
  const TCase cases[] = {
      {u"Liberation Mono", 20, u"MMMMMMMMMM", 10 * 1229},  // 12.002 px a cell, not 12
      {u"Liberation Mono", 13.5f, u"MMMMMMMMMM", 10 * 1229},
      {u"Liberation Sans", 20, u"Wave", 1857 + 1139 + 1024 + 1139},
  };
  // The tests that only measure never draw, so a tiny bitmap is enough even though the layout box
  // is 500 wide.
  gfx::TBitmap32 bitmap(10, 10);
  const TGraphics g(bitmap);
  for (const TCase& c : cases) {
    const TFont font(TFontFamily(c.Family), c.Em, {});
    TStringFormat format = LineFormat();
    format.SetMeasurableCharacterRanges({{0, static_cast<int32_t>(c.Text.size())}});
    const rtl::TRectF b = g.MeasureCharacterRanges(c.Text, font, {0, 0, 500, 40}, format)[0].GetBounds();
    // The tolerance is tight enough to catch fitted advances: ten cells at size 20 measure 12290 *
    // 20 / 2048 = 120.0195, while whole-pixel cells would give 120.
    EXPECT_NEAR(b.Right - b.Left, c.Units * c.Em / 2048.0, 1e-3) << c.Em;
  }
}

TEST_F(Text, TrailingSpacesCountOnlyWhenAskedFor) {
  const TFont font(TFontFamily(u"Liberation Mono"), 20, {});  // every advance the same
  gfx::TBitmap32 bitmap(10, 10);
  const TGraphics g(bitmap);
  // Measures one range of the text, given as first character and length: {1, 2} covers "bc" in
  // "abcd".
  const auto width = [&](std::u16string_view text, TCharacterRange range, TStringFormatFlags flags) {
    TStringFormat format = LineFormat(flags);
    format.SetMeasurableCharacterRanges({range});
    const rtl::TRectF b = g.MeasureCharacterRanges(text, font, {0, 0, 500, 40}, format)[0].GetBounds();
    return b.Right - b.Left;
  };
  const float cell = width(u"a", {0, 1}, {});
  EXPECT_GT(cell, 0);
  // The range covers all four characters, yet the two spaces at the end add nothing until the flag
  // asks for them.
  EXPECT_FLOAT_EQ(width(u"ab  ", {0, 4}, {}), 2 * cell);
  EXPECT_FLOAT_EQ(width(u"ab  ", {0, 4}, {TStringFormatFlag::MeasureTrailingSpaces}), 4 * cell);
  EXPECT_FLOAT_EQ(width(u"a  b", {0, 3}, {}), 3 * cell) << "spaces inside the line are not trailing";
  EXPECT_FLOAT_EQ(width(u"abcd", {1, 2}, {}), 2 * cell);
}

TEST_F(Text, TextStaysInsideItsBoxUnlessNoClip) {
  const TFont font(TFontFamily(u"Liberation Sans"), 20, {});
  for (const bool noClip : {false, true}) {
    gfx::TBitmap32 bitmap(200, 30);
    TGraphics g(bitmap);
    const TStringFormatFlags flags =
        noClip ? TStringFormatFlags{TStringFormatFlag::NoClip} : TStringFormatFlags{};
    g.DrawString(u"Wider than its box", font, {0, 0, 60, 30}, LineFormat(flags), TSolidBrush(kBlue));
    // Both directions are checked: clipped text must not ink beyond the box, and NoClip text must
    // do so, which also proves that the string is too wide.
    EXPECT_EQ(InkOf(bitmap).Right > 60, noClip) << "NoClip " << noClip;
  }
}

TEST_F(Text, StrikeoutLineSitsWhereTheFontPutsIt) {
  const TFont font(TFontFamily(u"Liberation Sans"), 40, {TFontStyleFlag::Strikeout});
  gfx::TBitmap32 bitmap(120, 60);
  TGraphics g(bitmap);
  g.DrawString(u"     ", font, {10, 0, 120, 60}, LineFormat(),
               TSolidBrush(kBlue));  // spaces: only the line inks
  const gfx::TFontMetrics& m = font.Face()->Metrics();
  // The line starts at its position above the baseline and grows downwards by its thickness, so
  // the bottom is the top plus the thickness.
  const double top = AscentShareOf(font.Family(), 40) - m.Scale(m.StrikeoutPosition, 40);
  const double bottom = top + m.Scale(m.StrikeoutThickness, 40);
  const TInk ink = InkOf(bitmap);
  ASSERT_FALSE(ink.Empty());
  // The line starts exactly at the left edge of the box, although the text consists of nothing but
  // spaces.
  EXPECT_EQ(ink.Left, 10);
  EXPECT_NEAR(ink.Top, top, 0.5);
  EXPECT_NEAR(ink.Bottom + 1, bottom, 0.5);
}

}  // namespace
}  // namespace vexo::gdip
