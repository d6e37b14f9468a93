#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <regex>
#include <thread>

#include "font_fixtures.h"
#include "vexo/gfx/font_match.h"
#include "vexo/gfx/private_fonts.h"
#include "vexo/gfx/text_shaper.h"
#include "vexo/rtl/unicode.h"

namespace vexo::gfx {
namespace {

using testing::CommandOutput;
using testing::FontFileOf;
using testing::FontFixturePath;
using testing::FontTest;
using testing::Quoted;

using PrivateFonts = FontTest;

TEST_F(PrivateFonts, FindsFacesAddedFromFileAndMemory) {
  const std::string path = FontFixturePath("Inconsolata.otf");
  TPrivateFonts fromFile;
  EXPECT_EQ(fromFile.AddFile(path), std::vector<String>{u"Inconsolata"});
  const std::shared_ptr<TFontFace> face = fromFile.FindFamily(u"INCONSOLATA");
  ASSERT_TRUE(face);
  EXPECT_TRUE(face->Metrics().IsSfnt);
  EXPECT_FALSE(fromFile.FindFamily(u"Inconsolata Bold Whatever"));

  std::shared_ptr<TFontFace> fromMemoryFace;
  {
    TPrivateFonts fromMemory;
    rtl::TBytes bytes = testing::ReadFileBytes(path);
    EXPECT_EQ(fromMemory.AddMemory(bytes), std::vector<String>{u"Inconsolata"});
    std::fill(bytes.begin(), bytes.end(), 0);  // the collection keeps its own copy
    fromMemoryFace = fromMemory.FindFamily(u"inconsolata");
  }
  ASSERT_TRUE(fromMemoryFace);  // the face outlives its collection and keeps its data
  EXPECT_EQ(Shape(fromMemoryFace, 20, u"mmmm").Width, Shape(face, 20, u"mmmm").Width);
  EXPECT_GT(IntegerExtent(fromMemoryFace, 20, u"mmmm"), 0);
}

// A face without a full name whose style name starts with a tab: naming it must not take the
// path on which fontconfig copies the style over itself (caught under AddressSanitizer). The font
// lies outside the fonts folder of the tests, which fontconfig would scan and trip on in the same way.
TEST_F(PrivateFonts, NamesFaceWhoseStyleNameLeadsWithSpace) {
  TPrivateFonts fonts;
  EXPECT_EQ(fonts.AddFile(testing::GfxFixturePath("font-style-leading-tab.ttf")),
            std::vector<String>{u"Spaced Style"});
  const std::shared_ptr<TFontFace> face = fonts.FindFamily(u"Spaced Style");
  ASSERT_TRUE(face);
  EXPECT_GT(Shape(face, 20, u"AA").Width, 0);
}

TEST_F(PrivateFonts, RefusesWhatIsNoFontAndWhatIsNoRegularFile) {
  const size_t systemFamilies = FontFamilies().size();
  TPrivateFonts fonts;
  EXPECT_TRUE(fonts.AddFile(FontFixturePath("Inconsolata.copyright")).empty());
  EXPECT_TRUE(fonts.AddFile(FontFixturePath("")).empty());  // a folder
  EXPECT_TRUE(fonts.AddFile(FontFixturePath("missing.ttf")).empty());
  EXPECT_TRUE(fonts.AddMemory(rtl::TBytes{'h', 'e', 'l', 'l', 'o'}).empty());

  const std::filesystem::path fifo =
      std::filesystem::temp_directory_path() / ("vexo-font-fifo-" + std::to_string(::getpid()));
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_TRUE(fonts.AddFile(fifo).empty());  // returns at once: nobody writes to it
  std::filesystem::remove(fifo);

  fonts.AddFile(FontFixturePath("Inconsolata.otf"));
  EXPECT_EQ(FontFamilies().size(), systemFamilies);  // private faces stay out of the system's list
}

using TextShaping = FontTest;

// hb-shape with FreeType's font functions, unhinted (FT_LOAD_NO_HINTING), in 26.6 pixels: glyphs and
// advances.
std::vector<std::pair<uint32_t, double>> HbShapeGlyphs(const std::string& file, int ppem,
                                                       const std::string& text) {
  const std::optional<std::string> out =
      CommandOutput("hb-shape --font-funcs=ft --ft-load-flags=2 --font-ppem=" + std::to_string(ppem) +
                    " --font-size=" + std::to_string(ppem * 64) + " --no-glyph-names " + Quoted(file) + " " +
                    Quoted(text) + " 2>/dev/null");
  std::vector<std::pair<uint32_t, double>> glyphs;
  if (!out) return glyphs;
  const std::regex glyph(R"((\d+)=\d+(?:@-?\d+,-?\d+)?\+(-?\d+))");
  for (std::sregex_iterator it(out->begin(), out->end(), glyph), end; it != end; ++it)
    glyphs.emplace_back(std::stoul((*it)[1]), std::stod((*it)[2]) / 64);
  return glyphs;
}

TEST_F(TextShaping, AdvancesMatchHbShape) {
  const std::string text = "Hello, World! Typography: AVA fi 0123";
  for (const char16_t* family : {u"Liberation Sans", u"Liberation Serif", u"Inconsolata"}) {
    for (int ppem : {11, 16, 27}) {
      const std::string file = family == std::u16string_view(u"Inconsolata")
                                   ? FontFixturePath("Inconsolata.otf")
                                   : FontFileOf(rtl::UTF8Encode(family));
      SCOPED_TRACE(file + " at " + std::to_string(ppem));
      const auto expected = HbShapeGlyphs(file, ppem, text);
      if (expected.empty()) GTEST_SKIP() << "hb-shape is not installed";
      const TShapedText shaped = Shape(MatchFace(family, false, false), ppem, rtl::UTF8Decode(text));
      ASSERT_EQ(shaped.Runs.size(), 1u);
      std::vector<std::pair<uint32_t, double>> ours;
      double sum = 0;
      for (const TShapedGlyph& g : shaped.Runs[0].Glyphs) {
        ours.emplace_back(g.Index, g.XAdvance);
        sum += g.XAdvance;
      }
      EXPECT_EQ(ours, expected);
      EXPECT_EQ(shaped.Width, sum);
      EXPECT_EQ(IntegerExtent(MatchFace(family, false, false), ppem, rtl::UTF8Decode(text)),
                std::lround(sum));
    }
  }
}

// Without grid fitting advances scale exactly with the size; kerning can be turned off.
TEST_F(TextShaping, OptionsScaleDesignAdvancesExactlyAndTurnKerningOff) {
  const auto face = MatchFace(u"Liberation Sans", false, false);
  const TShapeOptions exact{.Kerning = true, .GridFit = false};
  const double small = Shape(face, 5.01, u"AVA To", false, exact).Width;
  EXPECT_NEAR(Shape(face, 10.02, u"AVA To", false, exact).Width, 2 * small, 1e-9);
  const double unkerned = Shape(face, 10.02, u"AVA To", false, {.Kerning = false, .GridFit = false}).Width;
  EXPECT_GT(unkerned, 2 * small + 1);
}

TEST_F(TextShaping, ClusterRangesSumToTheWidth) {
  const std::shared_ptr<TFontFace> face = MatchFace(u"Arial", false, false);
  const std::u16string text = u"Width of words";
  const TShapedText shaped = Shape(face, 15, text);
  EXPECT_EQ(shaped.AdvanceWidth(0, 5) + shaped.AdvanceWidth(5, uint32_t(text.size())), shaped.Width);
  EXPECT_EQ(shaped.AdvanceWidth(0, 5), Shape(face, 15, text.substr(0, 5)).Width);
  EXPECT_EQ(shaped.AdvanceWidth(3, 3), 0);
  const std::vector<cairo_glyph_t> glyphs = shaped.Runs[0].CairoGlyphs(10, 20);
  EXPECT_EQ(glyphs.front().x, 10);
  EXPECT_EQ(glyphs.back().x + shaped.Runs[0].Glyphs.back().XAdvance, 10 + shaped.Width);
  EXPECT_EQ(Shape(face, 15, u"").Width, 0);
}

// The cluster of every glyph left to right, each with 'L' or 'R' for its run's direction.
std::vector<std::pair<uint32_t, char>> VisualClusters(const TShapedText& shaped) {
  std::vector<std::pair<uint32_t, char>> clusters;
  for (const TGlyphRun& run : shaped.Runs)
    for (const TShapedGlyph& g : run.Glyphs)
      clusters.emplace_back(g.Cluster, run.RightToLeft ? 'R' : 'L');
  return clusters;
}

std::vector<std::pair<uint32_t, char>> Clusters(std::initializer_list<uint32_t> order,
                                                std::string_view directions) {
  std::vector<std::pair<uint32_t, char>> clusters;
  for (uint32_t cluster : order)
    clusters.emplace_back(cluster, directions[cluster]);
  return clusters;
}

// Whatever faces the machine has: Liberation Sans 2 has Hebrew, Liberation Sans 1 and the fixture
// Inconsolata do not, so the letters come from a fallback face there.
// Letters with a capital become it at 0.7 of the size, rounded, each stretch in a run of its own
// whose clusters keep their places; a mark stays with its letter; text without such a letter
// shapes as without the option.
TEST_F(TextShaping, SmallCapsShapeLowercaseAsSmallerCapitals) {
  const auto face = MatchFace(u"Liberation Serif", false, false);
  const TShapeOptions smallCaps{.SmallCaps = true};
  const struct {
    std::u16string Text;
    std::vector<std::pair<double, uint32_t>> Runs;  // em and first cluster of each run
    std::vector<std::pair<double, std::u16string>> Parts;
  } cases[] = {
      {u"Filler T\u00E9xt",
       {{16, 0}, {11, 1}, {16, 6}, {11, 8}},
       {{16, u"F"}, {11, u"ILLER"}, {16, u" T"}, {11, u"\u00C9XT"}}},
      {u"e\u0301X", {{11, 0}, {16, 2}}, {{11, u"E\u0301"}, {16, u"X"}}},
      // A letter outside the basic plane changes only in its second code unit.
      {u"A\U00010428", {{16, 0}, {11, 1}}, {{16, u"A"}, {11, u"\U00010400"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(rtl::UTF8Encode(c.Text));
    const TShapedText shaped = Shape(face, 16, c.Text, false, smallCaps);
    std::vector<std::pair<double, uint32_t>> runs;
    for (const TGlyphRun& run : shaped.Runs)
      runs.emplace_back(run.EmPixels, run.Glyphs.front().Cluster);
    EXPECT_EQ(runs, c.Runs);
    double width = 0;
    for (const auto& [em, part] : c.Parts)
      width += Shape(face, em, part).Width;
    EXPECT_DOUBLE_EQ(shaped.Width, width);
  }
  EXPECT_EQ(Shape(face, 16, u"AB 12!", false, smallCaps).Width, Shape(face, 16, u"AB 12!").Width);
}

TEST_F(TextShaping, MixedDirectionsSplitIntoVisualRuns) {
  // "abc " then three Hebrew letters then " def".
  const std::u16string text = u"abc \u05E9\u05DC\u05D5 def";
  struct Case {
    bool RightToLeft;
    std::vector<std::pair<uint32_t, char>> Visual;  // every cluster once, left to right
  };
  const Case cases[] = {
      {false, Clusters({0, 1, 2, 3, 6, 5, 4, 7, 8, 9, 10}, "LLLLRRRLLLL")},
      {true, Clusters({8, 9, 10, 7, 6, 5, 4, 3, 0, 1, 2}, "LLLRRRRRLLL")},  // the blanks go with the Hebrew
  };
  for (const char16_t* family : {u"Arial", u"Inconsolata"}) {
    SCOPED_TRACE(rtl::UTF8Encode(family));
    const std::shared_ptr<TFontFace> face = MatchFace(family, false, false);
    std::vector<double> widths;
    for (const Case& c : cases) {
      const TShapedText shaped = Shape(face, 16, text, c.RightToLeft);
      EXPECT_EQ(VisualClusters(shaped), c.Visual) << "right to left " << c.RightToLeft;
      double sum = 0;
      for (const TGlyphRun& run : shaped.Runs) {
        EXPECT_FALSE(run.Glyphs.empty());
        sum += run.Advance;
      }
      EXPECT_EQ(shaped.Width, sum);
      widths.push_back(shaped.Width);
    }
    EXPECT_EQ(widths[0], widths[1]) << "each character has one face in both directions";
  }
}

TEST_F(TextShaping, ANeutralBetweenRunsOfOneDirectionAndFaceJoinsThem) {
  const std::shared_ptr<TFontFace> face = MatchFace(u"Inconsolata", false, false);
  ASSERT_FALSE(face->HasGlyph(U'\u05E9'));
  // Two Hebrew words of the fallback face: the comma and blank between them join them in one run.
  const std::u16string words = u"\u05E9\u05DC\u05D5, \u05E9\u05DC\u05D5";
  for (const bool rightToLeft : {false, true}) {
    const TShapedText shaped = Shape(face, 16, words, rightToLeft);
    ASSERT_EQ(shaped.Runs.size(), 1u) << "right to left " << rightToLeft;
    EXPECT_NE(shaped.Runs[0].Face, face);
    EXPECT_TRUE(shaped.Runs[0].RightToLeft);
    EXPECT_EQ(shaped.Runs[0].Glyphs.size(), words.size());
  }
  // Between two faces a blank keeps its own.
  const TShapedText mixed = Shape(face, 16, u"ab \u05E9", false);
  ASSERT_EQ(mixed.Runs.size(), 2u);
  EXPECT_EQ(mixed.Runs[0].Face, face);
  EXPECT_EQ(mixed.Runs[0].Glyphs.size(), 3u);
}

TEST_F(TextShaping, MissingCharactersUseTheFallbackFace) {
  const std::shared_ptr<TFontFace> face = MatchFace(u"Liberation Sans", false, false);
  ASSERT_FALSE(face->HasGlyph(U'\u2654'));  // a chess king: DejaVu Sans has it
  const TShapedText shaped = Shape(face, 16, u"K\u2654K");
  ASSERT_EQ(shaped.Runs.size(), 3u);
  EXPECT_EQ(shaped.Runs[1].Face->Family(), u"DejaVu Sans");
  EXPECT_NE(shaped.Runs[1].Glyphs.at(0).Index, 0u);
  EXPECT_GT(shaped.Runs[1].Advance, 0);
  EXPECT_EQ(shaped.Runs[0].Face, face);
  EXPECT_EQ(IntegerExtent(face, 16, u"K\u2654K"), std::lround(shaped.Width));
  EXPECT_EQ(Shape(face, 16, u"K\u2654K").Width, shaped.Width);  // measuring and drawing agree
}

// A missing character comes from the default family whatever family lacks it, in the face's weight:
// a serif or monospace face does not pull in a serif or monospace stand-in.
TEST_F(TextShaping, FallbackFaceIsOfTheDefaultFamily) {
  constexpr char32_t kGeorgianAn = U'\u10D0';
  for (const char16_t* family : {u"Liberation Serif", u"Liberation Mono", u"Liberation Sans"}) {
    for (const bool bold : {false, true}) {
      const std::shared_ptr<TFontFace> face = MatchFace(family, bold, false);
      ASSERT_FALSE(face->HasGlyph(kGeorgianAn)) << rtl::UTF8Encode(family);
      const std::shared_ptr<TFontFace> fallback = FallbackFace(*face, kGeorgianAn);
      ASSERT_TRUE(fallback) << rtl::UTF8Encode(family);
      EXPECT_EQ(fallback->Family(), u"DejaVu Sans") << rtl::UTF8Encode(family);
      EXPECT_EQ(fallback->Bold(), bold) << rtl::UTF8Encode(family);
    }
  }
}

// Two threads shape and measure with one face at once (run under the sanitizers).
TEST(FontThreads, TwoThreadsShareOneFace) {
  ::setenv("FONTCONFIG_FILE", VEXO_TEST_FONTS_CONF, 0);
  const std::shared_ptr<TFontFace> face = MatchFace(u"Arial", false, false);
  const std::u16string text = u"Threads share the font lock \u2654";
  const double expected11 = Shape(face, 11, text).Width;
  const double expected23 = Shape(face, 23, text).Width;
  auto work = [&](double em, double expected, bool& same) {
    same = true;
    for (int i = 0; i < 200; ++i) {
      same &= Shape(face, em, text).Width == expected;
      same &= IntegerExtent(face, em, text) == std::lround(expected);
      same &= face->Metrics().HeightPixels(em) > 0;
    }
  };
  bool same11 = false, same23 = false;
  std::thread a(work, 11, expected11, std::ref(same11));
  std::thread b(work, 23, expected23, std::ref(same23));
  a.join();
  b.join();
  EXPECT_TRUE(same11);
  EXPECT_TRUE(same23);
}

}  // namespace
}  // namespace vexo::gfx
