/*
 * Tests text layout from shaping to painted pixels. The fixture makes a shared factory, and its
 * helper turns a text into a layout with wrapping off, whose metrics and hit-test rectangles the
 * tests read. Expected widths and heights come from a second source where there is one: the output
 * of fc-match and hb-shape, or the metrics of the face that font matching returns. Layouts are
 * changed in place, so a value from before a change has to be read before it. The last test draws
 * a layout and counts pixels at the places its own hit test reports.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <string>

#include "d2d_pixels.h"
#include "fixtures_dir.h"
#include "vexo/d2d/dwrite_factory.h"
#include "vexo/gfx/font_match.h"
#include "vexo/gfx/text_shaper.h"
#include "vexo/rtl/unicode.h"

namespace vexo::d2d {
namespace {

using namespace testkit;

// The output of a shell command, empty when it fails.
std::string CommandOutput(const std::string& command) {
  // The deleter closes the pipe on both return paths and is not called for a null pipe. The exit
  // status goes with it, so a caller can judge the command by its output alone.
  std::unique_ptr<FILE, decltype(&pclose)> pipe(popen(command.c_str(), "r"), pclose);
  std::string output;
  if (!pipe) return output;
  char buffer[512];
  // A count of zero means end of output or a read error, and both end the loop.
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe.get()))
    output.append(buffer, n);
  return output;
}

class D2DText : public ::testing::Test {
 protected:
  // A fatal failure in SetUp keeps the test body from running, so the tests use fFactory without
  // checking it.
  void SetUp() override { ASSERT_EQ(DWriteCreateFactory(DWRITE_FACTORY_TYPE::SHARED, fFactory), S_OK); }

  // A maximum width of 0 is enough for the width tests because wrapping is off: the text stays on
  // one line and runs past the limit. Alignment tests pass a real width, since they need room left
  // over.
  rtl::TRefPtr<TTextLayout> Layout(const String& text, const String& family = u"Liberation Sans",
                                   float size = 20, float maxWidth = 0,
                                   TFontCollection* collection = nullptr) {
    rtl::TRefPtr<TTextFormat> format;
    // EXPECT, not ASSERT: the ASSERT macros return without a value and so do not compile in a
    // function that returns one.
    EXPECT_EQ(
        fFactory->CreateTextFormat(family, collection, DWRITE_FONT_WEIGHT_NORMAL, DWRITE_FONT_STYLE::NORMAL,
                                   DWRITE_FONT_STRETCH::NORMAL, size, u"en-us", format),
        S_OK);
    format->SetWordWrapping(DWRITE_WORD_WRAPPING::NO_WRAP);
    rtl::TRefPtr<TTextLayout> layout;
    EXPECT_EQ(fFactory->CreateTextLayout(text, *format, maxWidth, 100, layout), S_OK);
    return layout;
  }
  // Leaves out blanks at the end of the text. The metrics are asked for on each call, so a second
  // call after a change to the layout gives the new width.
  static float Width(TTextLayout& layout) {
    DWRITE_TEXT_METRICS metrics;
    layout.GetMetrics(metrics);
    return metrics.width;
  }

  rtl::TRefPtr<TDWriteFactory> fFactory;
};

TEST_F(D2DText, AdvancesWithoutKerningMatchHarfBuzzInDesignUnits) {
  // The format prints the path with no newline after it, so the output can go straight between
  // quotes in the next command.
  const std::string file = CommandOutput("fc-match -f '%{file}' 'Liberation Sans'");
  ASSERT_FALSE(file.empty());
  // Without a font size hb-shape works in the font's design units. Kerning is turned off here as
  // it is in the layout below, or the sums could not agree.
  const std::string shaped =
      CommandOutput("hb-shape --features=-kern --no-glyph-names '" + file + "' 'AVAWAY To.'");
  if (shaped.empty()) GTEST_SKIP() << "hb-shape not installed";
  double units = 0;
  // Picks the number after each plus sign, the glyph's horizontal advance: "[36=0+1366|57=1+1366]"
  // adds up to 2732.
  const std::regex advance(R"(\+(-?\d+))");
  for (std::sregex_iterator it(shaped.begin(), shaped.end(), advance), end; it != end; ++it)
    units += std::stod((*it)[1]);
  const double unitsPerEm = gfx::MatchFace(u"Liberation Sans", false, false)->Metrics().UnitsPerEm;

  rtl::TRefPtr<TTextLayout> layout = Layout(u"AVAWAY To.", u"Liberation Sans", 13.5f);
  rtl::TRefPtr<TTypography> noKerning;
  fFactory->CreateTypography(noKerning);
  noKerning->AddFontFeature({DWRITE_MAKE_OPENTYPE_TAG('k', 'e', 'r', 'n'), 0});
  // Read before SetTypography, which changes this same layout.
  const float kerned = Width(*layout);
  // The range is a start and a length; 10 covers the whole of "AVAWAY To.".
  layout->SetTypography(noKerning.Get(), {0, 10});
  // Design units become pixels by size over units per em: at 2048 units per em, an advance of 1024
  // gives 6.75. The fractional size and tight tolerance would expose advances rounded to whole
  // pixels.
  EXPECT_NEAR(Width(*layout), units * 13.5 / unitsPerEm, 1e-3);
  EXPECT_LT(kerned, Width(*layout) - 1);  // "AV", "AW", "AY" and "To" kern in
}

TEST_F(D2DText, FamiliesAreFoundExactlyAndListedAsInstalled) {
  rtl::TRefPtr<TFontCollection> system;
  ASSERT_EQ(fFactory->GetSystemFontCollection(system), S_OK);
  struct TCase {
    const char16_t* Name;
    bool Found;
  };
  // Names match whole and without regard to case: "liberation sans" is found, "Liberation" is not.
  // Some names, such as "Arial", are found though the list of families further down lacks them.
  const TCase cases[] = {{u"liberation sans", true}, {u"Arial", true},      {u"Times New Roman", true},
                         {u"Courier New", true},     {u"Segoe UI", true},   {u"serif", false},
                         {u"Helvetica", false},      {u"Liberation", false}};
  for (const TCase& c : cases) {
    uint32_t index = 0;
    // Starts as the wrong answer, so a call that never writes it fails the check.
    bool exists = !c.Found;
    ASSERT_EQ(system->FindFamilyName(c.Name, index, exists), S_OK);
    EXPECT_EQ(exists, c.Found) << rtl::UTF8Encode(c.Name);
  }
  bool listsArial = false, listsLiberation = false;
  for (uint32_t i = 0; i < system->GetFontFamilyCount(); ++i) {
    rtl::TRefPtr<TFontFamily> family;
    ASSERT_EQ(system->GetFontFamily(i, family), S_OK);
    rtl::TRefPtr<TLocalizedStrings> names;
    family->GetFamilyNames(names);
    ASSERT_EQ(names->GetCount(), 1u);
    String name, locale;
    names->GetString(0, name);
    names->GetLocaleName(0, locale);
    EXPECT_EQ(locale, u"en-us");
    listsArial |= name == u"Arial";
    listsLiberation |= name == u"Liberation Sans";
  }
  EXPECT_FALSE(listsArial);
  EXPECT_TRUE(listsLiberation);

  // The index found for an unlisted name still works with GetFontFamily, and leads to the face
  // that stands in for it.
  uint32_t arial = 0;
  bool exists = false;
  system->FindFamilyName(u"Arial", arial, exists);
  rtl::TRefPtr<TFontFamily> family;
  system->GetFontFamily(arial, family);
  rtl::TRefPtr<TFont> bold;
  ASSERT_EQ(family->GetFirstMatchingFont(DWRITE_FONT_WEIGHT_BOLD, DWRITE_FONT_STRETCH::NORMAL,
                                         DWRITE_FONT_STYLE::NORMAL, bold),
            S_OK);
  EXPECT_EQ(bold->Face()->Family(), u"Liberation Sans");
  EXPECT_TRUE(bold->Face()->Bold());
  DWRITE_FONT_METRICS metrics;
  bold->GetMetrics(metrics);
  const gfx::TFontMetrics& m = bold->Face()->Metrics();
  // The three parts must add up to the face's line spacing exactly, with no unit lost to rounding.
  EXPECT_EQ(metrics.ascent + metrics.descent + metrics.lineGap, m.LineSpacing);
  EXPECT_GT(metrics.strikethroughThickness, 0);
}

TEST_F(D2DText, AnInMemoryCollectionServesItsOwnFaces) {
  std::ifstream in(vexo::tests::FixturesDir() + "/fonts/Inconsolata.otf", std::ios::binary);
  auto bytes =
      std::make_shared<rtl::TBytes>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  std::shared_ptr<gfx::TFontFace> face = gfx::TFontFace::FromMemory(bytes, 0);
  ASSERT_TRUE(face);
  rtl::TRefPtr<TFontCollection> collection;
  // The family name is the one given here, and lookup ignores its case as it does in the system
  // collection.
  ASSERT_EQ(fFactory->CreateInMemoryFontCollection({{u"Page Mono", {face}}}, collection), S_OK);
  uint32_t index = 0;
  bool exists = false;
  collection->FindFamilyName(u"page mono", index, exists);
  // Must hold before the widths are compared: a family that is not found falls back to another
  // face, and the checks would then measure that one.
  ASSERT_TRUE(exists);
  // A monospaced face: every character advances alike.
  rtl::TRefPtr<TTextLayout> narrow = Layout(u"iiii", u"Page Mono", 20, 0, collection.Get());
  rtl::TRefPtr<TTextLayout> wide = Layout(u"WWWW", u"Page Mono", 20, 0, collection.Get());
  EXPECT_FLOAT_EQ(Width(*narrow), Width(*wide));
  // Four characters of half an em at 20 px come to 40.
  EXPECT_NEAR(Width(*narrow), 4 * 20 * 0.5, 0.5);
  // A family the collection lacks takes fontconfig's match.
  rtl::TRefPtr<TTextLayout> other = Layout(u"iiii", u"Liberation Sans", 20, 0, collection.Get());
  // Had the fallback used the collection's monospaced face, the two widths would be equal.
  EXPECT_LT(Width(*other), Width(*narrow) - 10);
}

TEST_F(D2DText, MetricsSpacingAlignmentAndBadMaxima) {
  rtl::TRefPtr<TTextLayout> layout = Layout(u"ab cd  ", u"Liberation Sans", 20, 200);
  DWRITE_TEXT_METRICS metrics;
  layout->GetMetrics(metrics);
  EXPECT_GT(metrics.widthIncludingTrailingWhitespace, metrics.width + 8);
  const gfx::TFontMetrics& m = gfx::MatchFace(u"Liberation Sans", false, false)->Metrics();
  EXPECT_NEAR(metrics.height, m.HeightPixels(20), 1e-3);
  EXPECT_NEAR(layout->Baseline(), m.AscentPixels(20), 1e-3);
  EXPECT_EQ(metrics.left, 0);

  struct TCase {
    DWRITE_TEXT_ALIGNMENT Alignment;
    DWRITE_READING_DIRECTION Direction;
    float Left;  // with W the width: -1 stands for 200 - W, -2 for (200 - W) / 2
  };
  // Leading and trailing follow the reading direction, not the letters: with right-to-left
  // reading, leading puts even Latin text at the right edge. For a width of 50, the codes -1 and
  // -2 give 150 and 75.
  const TCase cases[] = {
      {DWRITE_TEXT_ALIGNMENT::LEADING, DWRITE_READING_DIRECTION::LEFT_TO_RIGHT, 0},
      {DWRITE_TEXT_ALIGNMENT::LEADING, DWRITE_READING_DIRECTION::RIGHT_TO_LEFT, -1},
      {DWRITE_TEXT_ALIGNMENT::TRAILING, DWRITE_READING_DIRECTION::LEFT_TO_RIGHT, -1},
      {DWRITE_TEXT_ALIGNMENT::TRAILING, DWRITE_READING_DIRECTION::RIGHT_TO_LEFT, 0},
      {DWRITE_TEXT_ALIGNMENT::CENTER, DWRITE_READING_DIRECTION::LEFT_TO_RIGHT, -2},
  };
  for (const TCase& c : cases) {
    rtl::TRefPtr<TTextLayout> aligned = Layout(u"ab cd", u"Liberation Sans", 20, 200);
    aligned->SetTextAlignment(c.Alignment);
    aligned->SetReadingDirection(c.Direction);
    aligned->GetMetrics(metrics);
    const float expected = c.Left == 0 ? 0 : c.Left == -1 ? 200 - metrics.width : (200 - metrics.width) / 2;
    EXPECT_NEAR(metrics.left, expected, 1e-3) << int(c.Alignment) << " " << int(c.Direction);
  }

  // Justified text fills the width through its one inner blank.
  rtl::TRefPtr<TTextLayout> justified = Layout(u"ab cd", u"Liberation Sans", 20, 200);
  justified->SetTextAlignment(DWRITE_TEXT_ALIGNMENT::JUSTIFIED);
  justified->GetMetrics(metrics);
  EXPECT_NEAR(metrics.width, 200, 1e-3);
  DWRITE_HIT_TEST_METRICS hit[2];
  uint32_t count = 0;
  // Characters 3 and 4 are "cd". Their right edge at 200 shows that the extra space went into the
  // blank before them.
  ASSERT_EQ(justified->HitTestTextRange(3, 2, 0, 0, hit, 2, count), S_OK);
  EXPECT_NEAR(hit[0].left + hit[0].width, 200, 1e-3);

  rtl::TRefPtr<TTextFormat> format;
  fFactory->CreateTextFormat(u"Liberation Sans", nullptr, 400, DWRITE_FONT_STYLE::NORMAL,
                             DWRITE_FONT_STRETCH::NORMAL, 12, u"en-us", format);
  // Uniform spacing replaces the face's own height and baseline with 30 and 24, whatever the font
  // size.
  ASSERT_EQ(format->SetLineSpacing(DWRITE_LINE_SPACING_METHOD::UNIFORM, 30, 24), S_OK);
  rtl::TRefPtr<TTextLayout> spaced;
  ASSERT_EQ(fFactory->CreateTextLayout(u"x", *format, 50, 50, spaced), S_OK);
  spaced->GetMetrics(metrics);
  EXPECT_EQ(metrics.height, 30);
  EXPECT_EQ(spaced->Baseline(), 24);
  // Each bad value is tried as width and as height. The pointer still holds the good layout on the
  // first pass, so finding it null shows that a failed call clears it.
  for (float bad : {-1.0f, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()}) {
    EXPECT_EQ(fFactory->CreateTextLayout(u"x", *format, bad, 10, spaced), E_INVALIDARG);
    EXPECT_FALSE(spaced);
    EXPECT_EQ(fFactory->CreateTextLayout(u"x", *format, 10, bad, spaced), E_INVALIDARG);
  }
}

TEST_F(D2DText, RangesSplitRunsAndHitTestsGiveARectanglePerRun) {
  rtl::TRefPtr<TTextLayout> layout = Layout(u"plain bold plain", u"Liberation Sans", 20);
  const float before = Width(*layout);
  // Start 6 and length 4 select "bold", which cuts the text into the runs 0 to 5, 6 to 9 and 10 to
  // 15.
  layout->SetFontWeight(DWRITE_FONT_WEIGHT_BOLD, {6, 4});
  EXPECT_GT(Width(*layout), before);
  ASSERT_EQ(layout->Runs().size(), 3u);
  DWRITE_HIT_TEST_METRICS hits[4];
  uint32_t count = 0;
  // Nine characters from position 3 reach into all three runs: 3 to 5, 6 to 9 and 10 to 11. The 10
  // and 5 are the layout's origin, which is why the tops are at 5.
  ASSERT_EQ(layout->HitTestTextRange(3, 9, 10, 5, hits, 4, count), S_OK);
  ASSERT_EQ(count, 3u);
  EXPECT_EQ(hits[0].textPosition, 3u);
  EXPECT_EQ(hits[1].textPosition, 6u);
  EXPECT_EQ(hits[1].length, 4u);
  EXPECT_NEAR(hits[0].left + hits[0].width, hits[1].left, 1e-3);
  EXPECT_NEAR(hits[1].left + hits[1].width, hits[2].left, 1e-3);
  EXPECT_EQ(hits[0].top, 5);
  EXPECT_EQ(hits[0].height, layout->LineHeight());
  // Two slots cannot hold three rectangles. The call fails but still reports the count needed, so
  // a caller can retry with a larger array.
  EXPECT_EQ(layout->HitTestTextRange(0, 16, 0, 0, hits, 2, count), E_INVALIDARG);
  EXPECT_EQ(count, 3u);
}

TEST_F(D2DText, DrawingPaintsEachRangeInItsColourWithStrikethrough) {
  TCanvas canvas(120, 30);
  auto red = canvas.Brush(kRed);
  auto blue = canvas.Brush(kBlue);
  rtl::TRefPtr<TTextLayout> layout = Layout(u"HHHH HHHH", u"Liberation Sans", 20);
  // The range's own brush wins over the red one passed to DrawTextLayout, which colours the rest.
  layout->SetDrawingEffect(blue.Get(), {5, 4});
  layout->SetStrikethrough(true, {0, 4});
  canvas.Context->BeginDraw();
  canvas.Context->DrawTextLayout({2, 2}, *layout, *red);
  ASSERT_EQ(canvas.Context->EndDraw(), S_OK);
  DWRITE_HIT_TEST_METRICS hits[1];
  uint32_t count = 0;
  // Asked at the origin used for drawing, so the rectangle is in canvas pixels.
  layout->HitTestTextRange(5, 4, 2, 2, hits, 1, count);
  int redPixels = 0, bluePixels = 0, bluePixelsLeftOfSecondWord = 0;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 120; ++x) {
      // Only fully opaque pure colours count; blended edge pixels match neither value.
      const uint32_t p = canvas.Pixels().Pixel(x, y);
      redPixels += p == 0xFFFF0000u;
      bluePixels += p == 0xFF0000FFu;
      bluePixelsLeftOfSecondWord += p == 0xFF0000FFu && x < hits[0].left - 1;
    }
  EXPECT_GT(redPixels, 50);
  EXPECT_GT(bluePixels, 50);
  EXPECT_EQ(bluePixelsLeftOfSecondWord, 0);
  // The strike crosses the gap between the first word's H stems at the face's height.
  const gfx::TFontMetrics& m = gfx::MatchFace(u"Liberation Sans", false, false)->Metrics();
  // The strikeout position is measured upwards from the baseline, hence subtracted; 2 is the
  // drawing origin and 0.5 rounds to the nearest row.
  const int strikeY = int(2 + layout->Baseline() - m.Scale(m.StrikeoutPosition, 20) + 0.5);
  int struck = 0;
  // Stops 8 px short of the second word to keep clear of the blank, which lies outside the struck
  // range.
  for (int x = 3; x < int(hits[0].left) - 8; ++x)
    struck += (canvas.Pixels().Pixel(x, strikeY) >> 24) > 128;
  EXPECT_GT(struck, 30);
}

}  // namespace
}  // namespace vexo::d2d
