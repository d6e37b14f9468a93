// Fonts, measuring and text of the Direct2D canvas under the pinned test fonts; pixels are read
// back from the bitmaps the canvas draws on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "d2d_test_objects.h"
#include "fixtures_dir.h"
#include "run_tool.h"
#include "vexo/d2d/support.h"
#include "vexo/gfx/font_match.h"
#include "vexo/gfx/private_fonts.h"
#include "vexo/rtl/streams.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/rtl/unicode.h"
#include "vexo/view.h"

namespace vexo::dxtext_test {
namespace {

using tests::DX;
using tests::kBlue;
using tests::kRed;
using tests::kWhite;
using tests::Solid;

// Builds fonts from a fixed set of font files, then measures and draws with them through the
// Direct2D canvas class DX(), and checks metrics, widths and the pixels left on a bitmap. Most
// drawing tests follow one path: MakeFont gives a font, TScene opens a white scene, the canvas
// draws, End() closes it, and Inked, InkedRows or RightmostInk scan the result. The expected
// numbers hold only for the pinned fonts, so FONTCONFIG_FILE has to be set before fonts are looked
// up. Names registered as custom fonts stay in DX() between tests, so a new test needs a name of
// its own.
constexpr uint32_t kBlack = 0xFF000000;

String FixturePath(const char16_t* Name) {
  return rtl::UTF8Decode(vexo::tests::FixturesDir() + "/fonts/") + Name;
}

// Creates the font directly through its class instead of asking GetFont, so the caller owns it and
// may change its colour, size or style without touching a font in the thread's cache. The scale
// passed to SetFont is 1, so heights and widths are in plain pixels.
std::unique_ptr<THtFontDX> MakeFont(const String& Family, float Height, THtFontStyles Style = {}) {
  std::unique_ptr<THtFontDX> font(static_cast<THtFontDX*>(THtFontDX::StaticClass().Create(&DX())));
  font->AfterConstruction();
  font->SetFont(Family, Height, Style, 1);
  return font;
}

// First counts from 1, and a Length of -1 takes the text to its end. The scale is fixed at 1, so a
// result must be multiplied by the scene's scale before it is compared with pixels of a scaled
// scene.
float Measure(const String& s, const THtFont& Font, int32_t First = 1, int32_t Length = -1) {
  return DX().MeasureString(s, Font, 1, First, Length);
}

std::shared_ptr<gfx::TFontFace> InconsolataFace() {
  // The file is loaded on the first call, and later calls share that face. It is read straight
  // from disk, so its metrics do not depend on what was registered with DX().
  static const std::shared_ptr<gfx::TFontFace> face =
      gfx::TFontFace::FromFile(vexo::tests::FixturesDir() + "/fonts/Inconsolata.otf", 0);
  return face;
}

// The columns [x0, x1) of rows [y0, y1) in which some pixel is not white.
bool Inked(const gfx::TBitmap32& Target, int32_t x0, int32_t x1, int32_t y0, int32_t y1) {
  // The area is clamped to the bitmap, so callers may pass columns or rows beyond the edges. An
  // area that is empty after clamping counts as having no ink.
  for (int32_t y = std::max(y0, 0); y < std::min(y1, Target.Height()); ++y)
    for (int32_t x = std::max(x0, 0); x < std::min(x1, Target.Width()); ++x)
      if (Target.Pixel(x, y) != kWhite) return true;
  return false;
}

// The rows holding ink, top to bottom.
std::vector<int32_t> InkedRows(const gfx::TBitmap32& Target) {
  std::vector<int32_t> rows;
  for (int32_t y = 0; y < Target.Height(); ++y)
    if (Inked(Target, 0, Target.Width(), y, y + 1)) rows.push_back(y);
  return rows;
}

// The rightmost column holding ink, or -1.
int32_t RightmostInk(const gfx::TBitmap32& Target) {
  // Scans from the right edge, so the first inked column found is the answer and the loop can stop
  // there.
  for (int32_t x = Target.Width() - 1; x >= 0; --x)
    if (Inked(Target, x, x + 1, 0, Target.Height())) return x;
  return -1;
}

bool Reddish(uint32_t Pixel) {
  // Compares the channels instead of testing red alone, because white has full red too. White
  // gives 255 - 255 = 0 and half-strength blue 127 - 255 = -128, both rejected, while pure red
  // gives 255.
  const int32_t red = Pixel >> 16 & 0xFF, blue = Pixel & 0xFF;
  return red - blue > 100;
}
bool AnyPixel(const gfx::TBitmap32& Target, int32_t x0, int32_t x1, bool (*Test)(uint32_t)) {
  // Unlike in Inked, x0 and x1 are not clamped here, so callers keep them inside the bitmap. Test
  // is a plain function pointer, so a lambda passed to it cannot capture anything.
  for (int32_t y = 0; y < Target.Height(); ++y)
    for (int32_t x = x0; x < x1; ++x)
      if (Test(Target.Pixel(x, y))) return true;
  return false;
}

// A white scene on a bitmap of its own; ended by End() or on destruction.
class TScene {
 public:
  // The canvas draws on Target by pointer, so Target must be built before it and destroyed after
  // it; the order of the members below ensures both.
  TScene(int32_t Width, int32_t Height, float Scale = 1)
      : Target(Width, Height), Canvas(static_cast<THtCanvasDX*>(DX().CreateFromCanvas(&Target))) {
    Canvas->AfterConstruction();
    Begin(Scale);
  }
  ~TScene() { End(); }
  void Begin(float Scale = 1) {
    Canvas->BeginScene({0, 0, Target.Width(), Target.Height()}, {0, 0, Target.Width(), Target.Height()}, 0, 0,
                       Scale);
    // Starts one unit outside the bitmap and ends one beyond it, so that the border pixels are
    // fully covered: at width 60 the fill runs from -1 to 61. Inked compares with exact white, and
    // a border pixel that was only partly covered would count as ink.
    Canvas->FillRectangle(*Solid(DX(), kWhite), -1, -1, float(Target.Width()) + 2,
                          float(Target.Height()) + 2);
    fOpen = true;
  }
  const gfx::TBitmap32& End() {
    // Only an open scene is ended, so a test may call End() to read the pixels and the destructor
    // can call it again. The reference returned is to Target itself and is valid only as long as
    // this object lives.
    if (fOpen) Canvas->EndScene();
    fOpen = false;
    return Target;
  }

  gfx::TBitmap32 Target;
  std::unique_ptr<THtCanvasDX> Canvas;

 private:
  bool fOpen = false;
};

class D2DTextTest : public ::testing::Test {
 protected:
  // The last argument 0 keeps a value that is already in the environment, so a run can name
  // another font configuration from outside.
  static void SetUpTestSuite() { ::setenv("FONTCONFIG_FILE", VEXO_TEST_FONTS_CONF, 0); }
};

// --- Fonts -----------------------------------------------------------------------------------

TEST_F(D2DTextTest, LiberationSansAtSixteenPixels) {
  // At 16 pixels on a 2048-unit em, one pixel is 128 font units, which is how the fractions below
  // arise: the ascent 14.484375 is 1854 units, the descent 3.390625 is 434, and the blank
  // 4.4453125 is 569. The line height of 2355 units is 67 more than ascent and descent together.
  const std::unique_ptr<THtFontDX> font = MakeFont(u"Arial", 16);
  EXPECT_EQ(font->RealName, u"Arial");
  EXPECT_FALSE(font->Custom);
  EXPECT_FALSE(font->Fixed);
  // Size is in points and Height in pixels at 96 to the inch: 16 * 72 / 96 = 12.
  EXPECT_FLOAT_EQ(font->Size, 12);
  EXPECT_FLOAT_EQ(font->Height, 16);
  EXPECT_FLOAT_EQ(font->Ascent, 14.484375f);
  EXPECT_FLOAT_EQ(font->Descent, 3.390625f);
  EXPECT_FLOAT_EQ(font->Strike, 4.140625f);
  EXPECT_EQ(font->UnderlineHeight, 1);
  EXPECT_FLOAT_EQ(font->LineHeight, 18.3984375f);
  EXPECT_FLOAT_EQ(font->LineSpacing, 0);
  EXPECT_FLOAT_EQ(font->MinCharWidth, 3.5546875f);
  EXPECT_FLOAT_EQ(font->SpaceWidth, 4.4453125f);
  EXPECT_EQ(font->CanvasClass, nullptr);
}

// Every metric follows the matched face's tables, at any size and style.
TEST_F(D2DTextTest, MetricsComeFromTheMatchedFacesTables) {
  struct Case {
    const char16_t* Family;
    float Height;
    THtFontStyles Style;
    bool Bold, Italic;
  } cases[] = {{u"Times New Roman", 20, {hfsItalic}, false, true},
               {u"Courier New", 31, {hfsBold}, true, false},
               {u"DejaVu Sans", 9, {}, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(rtl::UTF8Encode(c.Family));
    const std::unique_ptr<THtFontDX> font = MakeFont(c.Family, c.Height, c.Style);
    // The expected values come from a face matched separately with the same family and flags, so
    // the test follows the installed tables instead of holding numbers for them.
    const std::shared_ptr<gfx::TFontFace> face = gfx::MatchFace(c.Family, c.Bold, c.Italic);
    const gfx::TFontMetrics& m = face->Metrics();
    const double em = m.UnitsPerEm;
    EXPECT_FLOAT_EQ(font->Ascent, float(m.CellAscent / em * c.Height));
    EXPECT_FLOAT_EQ(font->Descent, float(m.CellDescent / em * c.Height));
    // The table gives the underline's position as positive above the baseline, while the font
    // counts downwards, hence the sign change. Half of the thickness is then taken off.
    EXPECT_FLOAT_EQ(font->Underline,
                    float((-m.UnderlinePosition - m.UnderlineThickness / 2.0) / em * c.Height));
    // The thickness is cut to whole pixels and then raised to at least 1, so small sizes, where
    // the cut gives 0, still have a visible line.
    EXPECT_EQ(font->UnderlineHeight, std::max(int32_t(m.UnderlineThickness / em * c.Height), 1));
    EXPECT_FLOAT_EQ(font->Strike, float(m.StrikeoutPosition / em * c.Height));
    EXPECT_NEAR(font->LineHeight, m.HeightPixels(c.Height), 1e-4);
    EXPECT_FLOAT_EQ(font->NormalLineHeight, float(m.NormalLineHeightPixels(c.Height)));
    EXPECT_FLOAT_EQ(font->SpaceWidth, Measure(u" ", *font));
  }
}

TEST_F(D2DTextTest, FamiliesResolveToTheNameUsed) {
  const String zeta = FixturePath(u"Inconsolata.otf");
  DX().RegisterCustomFont(u"Resolve Face", zeta);
  // Three outcomes are covered. Generic or unknown names are replaced by a concrete family, names
  // that resolve keep the spelling they were asked for, and a registered name is found whatever
  // its case. That is why "resolve face" comes back in lower case although it was registered with
  // capitals.
  struct Case {
    const char16_t* Family;
    const char16_t* RealName;
    bool Custom;
  } cases[] = {{u"serif", u"Times New Roman", false},
               {u"Helvetica", u"Arial", false},
               {u"sans-serif", u"Arial", false},
               {u"monospace", u"Courier New", false},
               {u"TestBitmap", u"Arial", false},
               {u"No Such Family", u"Arial", false},
               {u"liberation sans", u"liberation sans", false},
               {u"resolve face", u"resolve face", true},
               {u"Tahoma", u"Tahoma", false}};
  for (const Case& c : cases) {
    const std::unique_ptr<THtFontDX> font = MakeFont(c.Family, 16);
    EXPECT_EQ(font->RealName, c.RealName) << rtl::UTF8Encode(c.Family);
    EXPECT_EQ(font->Custom, c.Custom) << rtl::UTF8Encode(c.Family);
  }
}

// SetFont tests ultra-light before light; a text object's range tests light first.
TEST_F(D2DTextTest, WeightsOfTheBoldAndLightFlags) {
  struct Case {
    THtFontStyles Style;
    int32_t FontWeight, RangeWeight;
  } cases[] = {{{}, 400, 400},         {{hfsBold}, 700, 700},       {{hfsBold, hfsLight}, 700, 700},
               {{hfsLight}, 300, 300}, {{hfsUltraLight}, 200, 200}, {{hfsLight, hfsUltraLight}, 200, 300}};
  TScene scene(40, 20);
  const std::unique_ptr<THtFontDX> regular = MakeFont(u"Arial", 16);
  for (const Case& c : cases) {
    EXPECT_EQ(MakeFont(u"Arial", 16, c.Style)->Font->GetFontWeight(), c.FontWeight)
        << HtFontStyleBits(c.Style);
    const std::unique_ptr<THtTextObject> object =
        scene.Canvas->CreateTextObject(u"abc", *regular, {0, 0, 40, 20}, 1, -1, false, false);
    // The range starts at character 2, counted from 1, and is one character long. The layout
    // counts from 0, so position 1 has to change while position 0 keeps the weight 400 of the
    // regular font.
    object->SetStyle(c.Style, 2, 1, 0);
    auto& layout = *static_cast<THtTextObjectDX&>(*object).Layout;
    int32_t first = 0, second = 0;
    ASSERT_EQ(layout.GetFontWeight(0, first), d2d::S_OK);
    ASSERT_EQ(layout.GetFontWeight(1, second), d2d::S_OK);
    EXPECT_EQ(first, 400);
    EXPECT_EQ(second, c.RangeWeight) << HtFontStyleBits(c.Style);
  }
}

TEST_F(D2DTextTest, HeightsOutsideTheRangeAreTakenSafely) {
  // A height of 0 is kept, but the text format gets size 1, because DirectWrite accepts only sizes
  // above zero. Negative, NaN and infinite heights become 1, and 1e9 is cut to 16384, which makes
  // a Size of 16384 * 72 / 96 = 12288.
  struct Case {
    float NewHeight;
    float Height, FormatSize;
  } cases[] = {{0, 0, 1},
               {-5, 1, 1},
               {std::numeric_limits<float>::quiet_NaN(), 1, 1},
               {std::numeric_limits<float>::infinity(), 1, 1},
               {1e9f, 16384, 16384}};
  for (const Case& c : cases) {
    const std::unique_ptr<THtFontDX> font = MakeFont(u"Arial", c.NewHeight);
    SCOPED_TRACE(c.NewHeight);
    EXPECT_FLOAT_EQ(font->Height, c.Height);
    EXPECT_FLOAT_EQ(font->Size, c.Height * 72 / 96);
    EXPECT_FLOAT_EQ(font->Font->GetFontSize(), c.FormatSize);
    // With height 0 the metrics must scale to 0, even though the format behind the font has size
    // 1.
    if (c.Height == 0) {
      EXPECT_EQ(font->Ascent, 0);
      EXPECT_EQ(font->Descent, 0);
      EXPECT_EQ(font->SpaceWidth, 0);
    } else {
      EXPECT_GT(font->Ascent, 0);
    }
  }
}

TEST_F(D2DTextTest, FontsComeFromTheCallingThreadsCache) {
  // A new thread starts with an empty font cache, so HasFont can be tested from nothing, whatever
  // other tests have put in the main thread's cache. The lookup ignores case: "arial" must return
  // the very object made for "Arial".
  std::thread([] {
    EXPECT_FALSE(DX().HasFont(u"Arial"));
    THtFont* font = DX().GetFont(u"Arial", 14, {}, 1);
    EXPECT_EQ(font->ClassType(), &THtFontDX::StaticClass());
    EXPECT_EQ(DX().GetFont(u"arial", 14, {}, 1), font);
    EXPECT_TRUE(DX().HasFont(u"ARIAL"));
    EXPECT_FALSE(DX().HasFont(u"Courier New"));
  }).join();
}

// --- Measuring -------------------------------------------------------------------------------

// hb-shape --features=-kern --font-size=2048 on the pinned Liberation Sans, times 16 / 2048.
TEST_F(D2DTextTest, WidthsAreFractionalAndUnkerned) {
  const std::unique_ptr<THtFontDX> font = MakeFont(u"Arial", 16);
  // The range cases fix how First and Length are limited: a Length of -7 or 99 takes the rest of
  // the text, and a First of 3 in a text of two characters measures 0. For the widths, "AV" is
  // 2732 units / 128 = 21.34375.
  struct Case {
    String Text;
    int32_t First, Length;
    float Width;
  } cases[] = {{u"AV", 1, -1, 21.34375f},
               {u"Hello", 1, -1, 36.4609375f},
               {u"a b", 1, -1, 22.2421875f},
               {u"a\rb", 1, -1, 22.2421875f},
               {u"xAVx", 2, 2, 21.34375f},
               {u"xAV", 2, -7, 21.34375f},
               {u"xAV", 2, 99, 21.34375f},
               {u"AV", 1, 0, 0},
               {u"AV", 3, -1, 0},
               {u"", 1, -1, 0}};
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(Measure(c.Text, *font, c.First, c.Length), c.Width)
        << rtl::UTF8Encode(c.Text) << " " << c.First << " " << c.Length;
  // The carriage return was measured, and kept, as a blank.
  EXPECT_NE(font->Widths.Get(u"a b"), nullptr);
  EXPECT_EQ(font->Widths.Get(u"a\rb"), nullptr);
}

// hb-shape's advances of the pinned Liberation Sans, kerning off, in units of a 2048 em.
std::optional<double> HarfBuzzUnkernedUnits(const std::string& Text) {
#ifdef VEXO_HB_SHAPE
  // The text is placed between single quotes on the command line, so it must not contain one
  // itself.
  const std::string json =
      tests::RunTool(std::string(VEXO_HB_SHAPE) + " --features=-kern --font-size=2048 --output-format=json " +
                     VEXO_TEST_LIBERATION_FILE + " '" + Text + "'");
  // Picks the horizontal advance of each glyph out of the JSON. For "AV" the advances add up to
  // 2732 units, which the caller turns into pixels by 16 / 2048.
  const std::regex advance("\"ax\":(-?[0-9]+)");
  double units = 0;
  for (auto it = std::sregex_iterator(json.begin(), json.end(), advance); it != std::sregex_iterator(); ++it)
    units += std::stod((*it)[1]);
  return units;
#else
  (void)Text;
  // An empty result means that the tool was not there at build time, which is different from a
  // width of 0; the test uses it to skip itself.
  return std::nullopt;
#endif
}

TEST_F(D2DTextTest, WidthsMatchHarfBuzzUnkerned) {
  if (!HarfBuzzUnkernedUnits("A")) GTEST_SKIP() << "hb-shape (libharfbuzz-bin) is not installed";
  const std::unique_ptr<THtFontDX> font = MakeFont(u"Arial", 16);
  for (const char* text : {"AV", "Hello", "a b", "Type WAVE, To: Ty. 1/2 (fi) ffl", "trailing  "})
    EXPECT_FLOAT_EQ(Measure(rtl::UTF8Decode(text), *font), float(*HarfBuzzUnkernedUnits(text) * 16 / 2048))
        << text;
}

TEST_F(D2DTextTest, WidthsAreForgottenWhenTheFontChanges) {
  const std::unique_ptr<THtFontDX> font = MakeFont(u"Arial", 16);
  const float narrow = Measure(u"Hello", *font);
  // Only the scale differs here, so the cached widths may stay. The calls further down change
  // size, style and family in turn, and a width left over from the previous font would fail each
  // comparison.
  font->SetFont(u"Arial", 16, {}, 2);
  EXPECT_FLOAT_EQ(Measure(u"Hello", *font), narrow) << "a new scale keeps them";
  font->SetFont(u"Arial", 32, {}, 1);
  EXPECT_FLOAT_EQ(Measure(u"Hello", *font), 2 * narrow);
  font->SetFont(u"Arial", 32, {hfsBold}, 1);
  EXPECT_GT(Measure(u"Hello", *font), 2 * narrow);
  font->SetFont(u"Courier New", 32, {hfsBold}, 1);
  // Courier New gives its glyphs one width, so five letters must measure five times one letter;
  // widths kept from the proportional font would not.
  EXPECT_FLOAT_EQ(Measure(u"Hello", *font), 5 * Measure(u"H", *font));
}

TEST_F(D2DTextTest, TheWidthCacheEmptiesPastTenThousandTexts) {
  const std::unique_ptr<THtFontDX> font = MakeFont(u"Arial", 12);
  // The loop runs on the cache's own count, so entries the font may already hold do no harm. It
  // ends because each "w" plus number is a new text and adds an entry.
  for (int32_t i = 0; font->Widths.Count() < 10000; ++i)
    Measure(u"w" + rtl::IntToStr(i), *font);
  Measure(u"w0", *font);
  EXPECT_EQ(font->Widths.Count(), 10000) << "a known text adds nothing";
  // This is the first new text after 10000 entries, so the cache is emptied. The check below asks
  // for fewer than 100 entries instead of an exact count.
  Measure(u"one more", *font);
  EXPECT_LT(font->Widths.Count(), 100);
}

// A run drawn under a scene scale lands where the scaled widths say: the 60th glyph of a line is
// drawn within a pixel of the same glyph drawn alone at the measured width of the other 59.
TEST_F(D2DTextTest, ARunUnderASceneScaleCoversTheScaledWidth) {
  const std::unique_ptr<THtFontDX> font = MakeFont(u"Arial", 16);
  const String line = u"The quick brown fox jumps over the lazy dog and keeps on, OH";
  ASSERT_EQ(line.size(), 60u);
  // The width of the first 59 characters, measured at scale 1. It is the offset at which the 60th
  // character is drawn alone in the second scene, where the scene's scale of 1.5 multiplies it
  // together with the left edge of 10.
  const float before = Measure(line, *font, 1, 59);
  TScene whole(900, 40, 1.5f);
  whole.Canvas->DrawString(line, {10, 5, 590, 30}, *font, 1, -1, false, false);
  const int32_t wholeRight = RightmostInk(whole.End());
  TScene last(900, 40, 1.5f);
  last.Canvas->DrawString(line, {10 + before, 5, 590, 30}, *font, 60, 1, false, false);
  EXPECT_NEAR(wholeRight, RightmostInk(last.End()), 1);
  // Makes sure that the scale really took effect; two unscaled drawings would also agree with each
  // other.
  EXPECT_GT(wholeRight, 1.5f * (10 + before));
}

// --- DrawString ------------------------------------------------------------------------------

TEST_F(D2DTextTest, TheBaselineLandsOnTheWholePixelNearestTopPlusAscent) {
  const std::unique_ptr<THtFontDX> font = MakeFont(u"Arial", 16);
  TScene scene(60, 40);
  // The top of 10.3 plus the ascent of 14.484375 is 24.78, so the baseline is rounded to 25. The
  // capitals then reach up to 25 - 11.01 = 13.99, which just touches row 13, and the last row
  // above the baseline is 24.
  scene.Canvas->DrawString(u"HH", {4, 10.3f, 56, 36}, *font, 1, -1, false, false);
  const gfx::TBitmap32& pixels = scene.End();
  // Baseline 25; the capitals, 11.01 pixels high, stand on it.
  const std::vector<int32_t> rows = InkedRows(pixels);
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows.front(), 13);
  EXPECT_EQ(rows.back(), 24);
  // The glyphs start from half a pixel left of R: the stem of H, 1.31 pixels into its glyph, in
  // column 4 or 5.
  EXPECT_FALSE(Inked(pixels, 0, 4, 0, 40));
  EXPECT_TRUE(Inked(pixels, 4, 6, 20, 21));
}

TEST_F(D2DTextTest, BlankUnderlinedTextDrawsOnlyItsUnderline) {
  const std::unique_ptr<THtFontDX> font = MakeFont(u"Arial", 16, {hfsUnderline});
  // A decoration colour of 0 means that the line takes the text's colour, hence black in the first
  // case. Opacity applies to the line as well: red at 0.5 over white leaves green and blue at
  // 127.5, so the comparison allows a difference of 1.
  struct Case {
    uint32_t Decoration;
    float Opacity;
    uint32_t Expected;
  } cases[] = {{0, 1, kBlack}, {kRed, 1, kRed}, {kRed, 0.5f, 0xFFFF8080}};
  for (const Case& c : cases) {
    font->SetColor(kBlack, c.Opacity, c.Decoration);
    TScene scene(70, 40);
    scene.Canvas->DrawString(u"    ", {4, 10.3f, 60, 36}, *font, 1, -1, false, false);
    const gfx::TBitmap32& pixels = scene.End();
    const int32_t row = int32_t(std::round(25 + font->Underline));
    EXPECT_EQ(InkedRows(pixels), std::vector<int32_t>{row});
    EXPECT_FALSE(Inked(pixels, 0, 4, row, row + 1));
    EXPECT_FALSE(Inked(pixels, 60, 70, row, row + 1));
    // Four blanks are only about 17.8 pixels wide and would end near column 22. Ink in column 30
    // therefore shows that the underline runs across the box, from 4 to 60, and not just under the
    // measured text.
    const uint32_t ink = pixels.Pixel(30, row);
    for (const int shift : {0, 8, 16})
      EXPECT_NEAR(int32_t(ink >> shift & 0xFF), int32_t(c.Expected >> shift & 0xFF), 1) << std::hex << ink;
  }
}

TEST_F(D2DTextTest, StrikeOutCrossesTheGlyphsAtTheFontsPosition) {
  const std::unique_ptr<THtFontDX> plain = MakeFont(u"Arial", 16);
  const std::unique_ptr<THtFontDX> struck = MakeFont(u"Arial", 16, {hfsStrikeOut});
  TScene a(60, 40);
  a.Canvas->DrawString(u"nn", {4, 10.3f, 56, 36}, *plain, 1, -1, false, false);
  const gfx::TBitmap32& without = a.End();
  TScene b(60, 40);
  b.Canvas->DrawString(u"nn", {4, 10.3f, 56, 36}, *struck, 1, -1, false, false);
  const gfx::TBitmap32& with = b.End();
  // Baseline 25; the line lies from 25 - Strike up by the face's stroke thickness.
  std::vector<int32_t> changed;
  // Compares two drawings that differ only in the strike-out. The break records a row once, and
  // rows are visited from the top, so front() and back() are the highest and lowest rows that
  // changed.
  for (int32_t y = 0; y < 40; ++y)
    for (int32_t x = 0; x < 60; ++x)
      if (without.Pixel(x, y) != with.Pixel(x, y)) {
        changed.push_back(y);
        break;
      }
  ASSERT_FALSE(changed.empty());
  // With Strike at 4.14 the line lies near 25 - 4.14 = 20.86, so the changed rows have to be
  // within 19 to 21.
  EXPECT_GE(changed.front(), int32_t(25 - struck->Strike - 1));
  EXPECT_LE(changed.back(), int32_t(25 - struck->Strike + 1));
}

TEST_F(D2DTextTest, RightToLeftTextEndsAtTheRightEdge) {
  const std::unique_ptr<THtFontDX> font = MakeFont(u"Arial", 16);
  TScene scene(100, 30);
  // The letters themselves run left to right; it is the right-to-left flag that moves the run to
  // the right edge. "ab" is about 17.8 pixels wide, so in a box ending at 98 it starts near column
  // 80 and nothing may be inked before column 70.
  scene.Canvas->DrawString(u"ab", {0, 0, 98, 30}, *font, 1, -1, true, false);
  const gfx::TBitmap32& pixels = scene.End();
  EXPECT_FALSE(Inked(pixels, 0, 70, 0, 30));
  EXPECT_GE(RightmostInk(pixels), 95);
  EXPECT_LE(RightmostInk(pixels), 97);
}

// An unkerned run measures and draws alike; a box the layout refuses draws nothing, underline
// included.
TEST_F(D2DTextTest, DrawnRunsAreUnkernedAndRefusedBoxesDrawNothing) {
  const std::unique_ptr<THtFontDX> font = MakeFont(u"Arial", 16, {hfsUnderline});
  TScene scene(60, 40);
  scene.Canvas->DrawString(u"AV", {4, 5, 60, 36}, *font, 1, -1, false, false);
  // The baseline is rounded first and the underline's offset added afterwards. Rounding only the
  // sum could give another row, because 5 + 14.48 is first brought down to 19.
  const int32_t underline = int32_t(std::round(std::round(5 + font->Ascent) + font->Underline));
  int32_t inkRight = -1;
  // Looks only at rows above the underline, since the line is wider than the letters and would
  // hide where the "V" ends. The expected column is 4 - 0.5 + 21.34 = 24.84, cut to 24.
  for (int32_t x = 0; x < 60; ++x)
    if (Inked(scene.Target, x, x + 1, 0, underline)) inkRight = x;
  // The ink of "V" ends in the column of the run's measured end; kerned, 1.2 pixels sooner.
  EXPECT_EQ(inkRight, int32_t(4 - 0.5f + Measure(u"AV", *font)));
  scene.End();

  TScene refused(60, 40);
  // The first box has its right edge, 10, left of its left edge, 40, and the second has an
  // infinite height. Neither gives a layout, and the underline must not be drawn by itself either.
  refused.Canvas->DrawString(u"AV", {40, 5, 10, 36}, *font, 1, -1, false, false);
  refused.Canvas->DrawString(u"AV", {4, 5, 60, 5 + std::numeric_limits<float>::infinity()}, *font, 1, -1,
                             false, false);
  EXPECT_TRUE(InkedRows(refused.End()).empty());
}

// --- Text objects ----------------------------------------------------------------------------

// The colour of a range is kept by the object: set before any scene, it draws in a later one.
TEST_F(D2DTextTest, TextObjectRangesKeepTheirColourAcrossScenes) {
  const std::unique_ptr<THtFontDX> font = MakeFont(u"Arial", 16);
  font->SetColor(kBlue, 0.5f, 0);
  TScene scene(120, 30);
  // Closes the scene that the constructor opened, so the text object is created and coloured while
  // no scene is active.
  scene.End();
  const std::unique_ptr<THtTextObject> object =
      scene.Canvas->CreateTextObject(u"HHHHHHHH", *font, {0, 0, 120, 30}, 1, -1, false, false);
  object->SetColor(kRed, 1, 4);
  scene.Begin();
  scene.Canvas->DrawTextObject(*object, {4, 2, 124, 30}, *font);
  const gfx::TBitmap32& pixels = scene.End();
  // The column where the red range ends. The checks leave out about a pixel on both sides of it,
  // because blended edge pixels there could belong to either half.
  const float half = 4 + Measure(u"HHHH", *font);
  EXPECT_TRUE(AnyPixel(pixels, 4, int32_t(half) - 1, [](uint32_t p) { return p == kRed; }))
      << "the range's own colour, at full strength";
  EXPECT_FALSE(AnyPixel(pixels, int32_t(half) + 1, 120, Reddish));
  // Blue at opacity 0.5 over white gives 127.5 for red and green, so either rounding, 0x7F or
  // 0x80, is accepted. The red range is checked for pure red, as its colour does not take on the
  // font's opacity.
  EXPECT_TRUE(AnyPixel(pixels, int32_t(half) + 1, 120, [](uint32_t p) {
    return p == 0xFF7F7FFF || p == 0xFF8080FF;
  })) << "the rest in the font's colour at its opacity";
}

TEST_F(D2DTextTest, ABoldRangeShapesWithTheBoldFace) {
  const std::unique_ptr<THtFontDX> font = MakeFont(u"Arial", 16);
  TScene plain(120, 30);
  const std::unique_ptr<THtTextObject> a =
      plain.Canvas->CreateTextObject(u"mmmm", *font, {0, 0, 120, 30}, 1, -1, false, false);
  plain.Canvas->DrawTextObject(*a, {4, 2, 124, 30}, *font);
  const int32_t plainRight = RightmostInk(plain.End());
  TScene bold(120, 30);
  const std::unique_ptr<THtTextObject> b =
      bold.Canvas->CreateTextObject(u"mmmm", *font, {0, 0, 120, 30}, 1, -1, false, false);
  b->SetStyle({hfsBold}, 1, 4, 0);
  bold.Canvas->DrawTextObject(*b, {4, 2, 124, 30}, *font);
  const int32_t boldRight = RightmostInk(bold.End());
  const float boldWidth = Measure(u"mmmm", *MakeFont(u"Arial", 16, {hfsBold}));
  // The right ends may differ only by as much as the measured widths of the regular and bold fonts
  // do. Text shaped with the regular face and merely thickened would keep its old advances and end
  // too early.
  EXPECT_NEAR(boldRight - plainRight, boldWidth - Measure(u"mmmm", *font), 1.5);
  EXPECT_GT(boldRight, plainRight + 1);
}

// One pixel thick the underline lies on a half pixel and covers one row; two pixels thick on a
// whole pixel, covering two.
TEST_F(D2DTextTest, TextObjectUnderlinesCoverTheirThickness) {
  struct Case {
    float Height;
    int32_t Thickness;
  } cases[] = {{16, 1}, {28, 2}};
  for (const Case& c : cases) {
    const std::unique_ptr<THtFontDX> font = MakeFont(u"Arial", c.Height);
    ASSERT_EQ(font->UnderlineHeight, c.Thickness);
    TScene scene(200, 60);
    const std::unique_ptr<THtTextObject> object =
        scene.Canvas->CreateTextObject(u"          ", *font, {0, 0, 200, 60}, 1, -1, false, false);
    // The range covers characters 3 to 6. At height 16 a blank is 4.45 pixels wide, so the line
    // should run from 10 + 2 * 4.45 = 18.9 to 10 + 6 * 4.45 = 36.7. Blanks are used so that the
    // underline is the only ink.
    object->SetStyle({hfsUnderline}, 3, 4, kRed);
    scene.Canvas->DrawTextObject(*object, {10, 4.3f, 210, 60}, *font);
    const gfx::TBitmap32& pixels = scene.End();
    // The last inked row is y for both thicknesses. A one-pixel line centred on y + 0.5 fills row
    // y, and a two-pixel line centred on y fills rows y - 1 and y.
    const int32_t y = int32_t(std::round(std::round(4.3f + font->Ascent) + font->Underline));
    const std::vector<int32_t> rows = InkedRows(pixels);
    EXPECT_EQ(rows.size(), size_t(c.Thickness)) << c.Height;
    EXPECT_EQ(rows.back(), y) << c.Height;
    // The range's first rectangle: from its first character to its end.
    const float left = 10 + Measure(u"  ", *font), right = 10 + Measure(u"      ", *font);
    EXPECT_FALSE(Inked(pixels, 0, int32_t(left) - 1, 0, 60));
    EXPECT_TRUE(Inked(pixels, int32_t(left) + 1, int32_t(right) - 1, 0, 60));
    EXPECT_FALSE(Inked(pixels, int32_t(right) + 1, 200, 0, 60));
    EXPECT_EQ(pixels.Pixel(int32_t(left) + 2, rows.back()), kRed);
  }
}

TEST_F(D2DTextTest, JustifiedTextReachesTheBoxsRightEdge) {
  const std::unique_ptr<THtFontDX> font = MakeFont(u"Arial", 16);
  for (const bool justify : {false, true}) {
    TScene scene(200, 30);
    const std::unique_ptr<THtTextObject> object =
        scene.Canvas->CreateTextObject(u"H H H", *font, {0, 0, 150, 30}, 1, -1, false, false);
    if (justify) object->SetAlignment(thJustify);
    // Comes after thJustify on purpose of order: if centring were taken up, it would undo the
    // justification and the right edge would not be reached.
    object->SetAlignment(thCenter);  // changes nothing
    scene.Canvas->DrawTextObject(*object, {20, 2, 170, 30}, *font);
    const int32_t right = RightmostInk(scene.End());
    if (justify) {
      // The box is drawn from 20 to 170. The ink stops a little before 170, because the last "H"
      // has some blank space at its side.
      EXPECT_NEAR(right, 168, 1.5);
    } else {
      EXPECT_LT(right, 20 + Measure(u"H H H", *font));
    }
  }
}

TEST_F(D2DTextTest, TextObjectsThatCannotDrawDrawNothing) {
  const std::unique_ptr<THtFontDX> font = MakeFont(u"Arial", 16);
  TScene scene(100, 30);
  // The box runs from 50 back to 10, so its width is negative. An object is still returned, and it
  // has to accept a colour and a style before it is drawn with no effect.
  const std::unique_ptr<THtTextObject> refused =
      scene.Canvas->CreateTextObject(u"Hx", *font, {50, 0, 10, 30}, 1, -1, false, false);
  refused->SetColor(kRed, 1, 1);
  refused->SetStyle({hfsUnderline}, 1, 2, kRed);
  scene.Canvas->DrawTextObject(*refused, {0, 0, 100, 30}, *font);
  const std::unique_ptr<THtTextObject> fine =
      scene.Canvas->CreateTextObject(u"Hx", *font, {0, 0, 100, 30}, 1, -1, false, false);
  // The opacity is set to 0 after the object was created, so the font passed to DrawTextObject
  // decides whether the text is visible.
  font->SetColor(kBlack, 0, 0);
  scene.Canvas->DrawTextObject(*fine, {0, 0, 100, 30}, *font);
  EXPECT_TRUE(InkedRows(scene.End()).empty());
}

// --- Custom fonts ----------------------------------------------------------------------------

TEST_F(D2DTextTest, ARegisteredNameDrawsTheFacesOfItsOwnData) {
  DX().RegisterCustomFont(u"Zeta Face", FixturePath(u"Inconsolata.otf"));
  const std::unique_ptr<THtFontDX> font = MakeFont(u"zeta face", 16);
  EXPECT_TRUE(font->Custom);
  EXPECT_EQ(font->RealName, u"zeta face");
  const gfx::TFontMetrics& m = InconsolataFace()->Metrics();
  EXPECT_FLOAT_EQ(font->Ascent, float(double(m.CellAscent) / m.UnitsPerEm * 16));
  EXPECT_FLOAT_EQ(font->Descent, float(double(m.CellDescent) / m.UnitsPerEm * 16));
  // Monospaced: every glyph as wide as the blank.
  EXPECT_FLOAT_EQ(Measure(u"mil", *font), 3 * font->SpaceWidth);
  // Guards against a silent fallback: if the name had resolved to Arial, the text would measure
  // the same as with Arial.
  EXPECT_NE(Measure(u"mil", *font), Measure(u"mil", *MakeFont(u"Arial", 16)));
}

// A name registered after another custom font was used still draws its own faces.
TEST_F(D2DTextTest, FontsRegisteredAfterFirstUseDrawTheirOwnFaces) {
  DX().RegisterCustomFont(u"Early Face", FixturePath(u"Inconsolata.otf"));
  // Using the first custom font before the second is registered is the point of the order here; a
  // set of custom fonts fixed at first use would miss "Late Face". The comparison with the
  // installed DejaVu Sans then shows that the new name has its own data and not that of the
  // earlier one.
  EXPECT_TRUE(MakeFont(u"Early Face", 16)->Custom);
  DX().RegisterCustomFont(u"Late Face", rtl::UTF8Decode(VEXO_TEST_DEJAVU_FILE));
  const std::unique_ptr<THtFontDX> late = MakeFont(u"Late Face", 16);
  const std::unique_ptr<THtFontDX> installed = MakeFont(u"DejaVu Sans", 16);
  EXPECT_TRUE(late->Custom);
  EXPECT_GT(late->Ascent, 0);
  EXPECT_FLOAT_EQ(late->Ascent, installed->Ascent);
  EXPECT_FLOAT_EQ(late->LineHeight, installed->LineHeight);
  EXPECT_FLOAT_EQ(Measure(u"Hello", *late), Measure(u"Hello", *installed));
  EXPECT_TRUE(MakeFont(u"Early Face", 16)->Custom);
}

// Not a stream of font data: the name goes the system's way.
TEST_F(D2DTextTest, DataThatIsNoFontOrTooLargeRegistersNothing) {
  DX().RegisterCustomFont(u"Copyright Face", FixturePath(u"Inconsolata.copyright"));
  EXPECT_FALSE(MakeFont(u"Copyright Face", 16)->Custom);

  // Reports a size one byte over the limit and fails the test if it is read, so the size must be
  // checked before any data is fetched.
  class THugeStream : public rtl::TStream {
   public:
    int64_t Read(void*, int64_t) override {
      ADD_FAILURE() << "read";
      return 0;
    }
    int64_t Write(const void*, int64_t) override { return 0; }
    int64_t Seek(int64_t, rtl::TSeekOrigin) override { return 0; }
    int64_t Size() override { return int64_t(gfx::TPrivateFonts::kMaxFontFileBytes) + 1; }
    void SetSize(int64_t) override {}
  } huge;
  DX().RegisterCustomFontData(u"Huge Face", huge);
  EXPECT_FALSE(MakeFont(u"Huge Face", 16)->Custom);
}

TEST_F(D2DTextTest, AStreamIsReadWholeWhereverItStands) {
  rtl::TMemoryStream data;
  data.LoadFromFile(FixturePath(u"Inconsolata.otf"));
  // Leaves the stream at its end; registration has to go back to the start, or it would read
  // nothing.
  data.SetPosition(data.Size());
  DX().RegisterCustomFontData(u"Stream Face", data);
  rtl::TMemoryStream other;
  other.LoadFromFile(rtl::UTF8Decode(VEXO_TEST_DEJAVU_FILE));
  DX().RegisterCustomFontData(u"STREAM FACE", other);  // the first registration of a name wins
  const std::unique_ptr<THtFontDX> font = MakeFont(u"Stream Face", 16);
  EXPECT_TRUE(font->Custom);
  // Also tells which registration won: Inconsolata is monospaced, so three letters equal three
  // blanks, whereas DejaVu Sans is proportional and would not pass.
  EXPECT_FLOAT_EQ(Measure(u"mil", *font), 3 * font->SpaceWidth);
}

TEST_F(D2DTextTest, GetFontsListsTheInstalledScalableFamiliesByName) {
  rtl::TStringList listed;
  DX().GetFonts(listed);
  std::vector<String> expected;
  // The expected list keeps the order of FontFamilies(), and the comparison below checks that
  // order too. Names starting with "@" are left out; on Windows they are the variants for vertical
  // text.
  for (const gfx::TFontFamily& family : gfx::FontFamilies())
    if (family.Scalable && family.IsSfnt && !family.Name.starts_with(u'@')) expected.push_back(family.Name);
  std::vector<String> names;
  for (int32_t i = 0; i < listed.Count(); ++i)
    names.push_back(listed[i]);
  EXPECT_EQ(names, expected);
  EXPECT_EQ(std::count(names.begin(), names.end(), u"Arial"), 0) << "stand-in names are not listed";
}

// The answer is kept for the process: a machine without Direct2D needs a process of its own.
TEST(D2DTextDeathTest, WithoutDirect2DFontsKeepTheirMetricsAndMeasureNothing) {
  // The "threadsafe" style runs the test binary again for the child process, so the child starts
  // without an answer about Direct2D that earlier tests have already caused to be kept.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The child reports through its exit code. Ascent and line height must be the same as with
  // Direct2D, since they come from the font's tables, while measuring returns 0 and a registered
  // name is not taken as custom.
  EXPECT_EXIT(
      {
        ::setenv("FONTCONFIG_FILE", VEXO_TEST_FONTS_CONF, 0);
        FinalizeDeviceLayer();
        d2d::SetSupport({.HardwareDevice = false, .SoftwareDevice = false});
        DX().RegisterCustomFont(u"Absent Face", FixturePath(u"Inconsolata.otf"));
        const std::unique_ptr<THtFontDX> font = MakeFont(u"Arial", 16);
        const bool ok = !THtCanvasDX::IsDirectXSupported() && font->Ascent == 14.484375f &&
                        font->LineHeight == 18.3984375f && Measure(u"Hello", *font) == 0 &&
                        !MakeFont(u"Absent Face", 16)->Custom;
        std::exit(ok ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace vexo::dxtext_test

namespace vexo::dxtext_test {
namespace {

// Layout measures on its own thread while another draws and a third registers @font-face fonts;
// the scenes of the shared render target take turns.
TEST(D2DTextThreads, TwoThreadsMeasureAndDrawWhileAThirdRegisters) {
  ::setenv("FONTCONFIG_FILE", VEXO_TEST_FONTS_CONF, 0);
  rtl::TMemoryStream zeta;
  zeta.LoadFromFile(FixturePath(u"Inconsolata.otf"));
  std::mutex scenes;
  // Run by two threads at once. GetFont works on the cache of the calling thread, so measuring and
  // SetColor need no lock; the first width of "word 7" is kept to compare with later ones.
  const auto work = [&scenes](uint32_t Color) {
    THtFont* font = DX().GetFont(u"Arial", 13, {}, 1);
    const float expected = Measure(u"word 7", *font);
    gfx::TBitmap32 target(120, 20);
    std::unique_ptr<THtCanvas> canvas(DX().CreateFromCanvas(&target));
    for (int32_t i = 0; i < 300; ++i) {
      const String text = u"word " + rtl::IntToStr(i % 50);
      const float width = Measure(text, *font);
      if (i % 50 == 7) {
        EXPECT_FLOAT_EQ(width, expected);
      }
      // The name may not be registered yet at this moment, so either the custom face or a
      // substitute can come back. That is why the width is not checked.
      THtFont* custom = DX().GetFont(u"Thread Face " + rtl::IntToStr(i % 5), 13, {}, 1);
      Measure(text, *custom);
      if (i % 30 == 0) {
        // The lock is held from BeginScene to EndScene, so that scenes of the two threads never
        // interleave. With i % 30 each thread draws 10 scenes in its 300 rounds.
        const std::lock_guard lock(scenes);
        canvas->BeginScene({0, 0, 120, 20}, {0, 0, 120, 20}, 0, 0, 1);
        font->SetColor(Color, 1, 0);
        canvas->DrawString(text, {0, 0, 120, 20}, *font, 1, -1, false, false);
        canvas->DrawString(text, {60, 0, 120, 20}, *custom, 1, -1, false, false);
        canvas->EndScene();
      }
    }
  };
  std::thread registering([&zeta] {
    for (int32_t i = 0; i < 5; ++i)
      DX().RegisterCustomFontData(u"Thread Face " + rtl::IntToStr(i), zeta);
  });
  std::thread other(work, kBlue);
  work(kRed);
  // Both threads use locals of this function by reference, so they must be joined before the mutex
  // and the stream go out of scope.
  other.join();
  registering.join();
}

}  // namespace
}  // namespace vexo::dxtext_test
