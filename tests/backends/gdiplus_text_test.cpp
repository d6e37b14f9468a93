// Fonts, measuring and text of the GDI+-shaped canvas under the pinned test fonts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <thread>

#include "fixtures_dir.h"
#include "vexo/rtl/streams.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/rtl/unicode.h"
#include "vexo/view.h"

namespace vexo {
namespace {

constexpr uint32_t kPaper = 0xFFFFFFFF;

class GPTextTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ::setenv("FONTCONFIG_FILE", VEXO_TEST_FONTS_CONF, 0); }

  static std::unique_ptr<THtFont> MakeFont(const String& Family, float Height, THtFontStyles Style = {}) {
    std::unique_ptr<THtFont> font(THtFontGP::StaticClass().Create(&THtCanvasGP::StaticClass()));
    font->SetFont(Family, Height, Style, 1);
    return font;
  }
  static const THtCanvasClass& Meta() { return THtCanvasGP::StaticClass(); }

  // Begins a scene on a white target of the given size.
  std::unique_ptr<THtCanvas> Scene(gfx::TBitmap32& Target) {
    std::unique_ptr<THtCanvas> canvas(Meta().CreateFromCanvas(&Target));
    canvas->BeginScene({0, 0, Target.Width(), Target.Height()}, {0, 0, Target.Width(), Target.Height()}, 0, 0,
                       1);
    const std::unique_ptr<THtBrush> white(Meta().BrushClass()->Create(kPaper));
    canvas->FillRectangle(*white, 0, 0, static_cast<float>(Target.Width()),
                          static_cast<float>(Target.Height()));
    return canvas;
  }
  // Columns [x0, x1) of rows [y0, y1) hold a pixel that is not white.
  static bool Inked(const gfx::TBitmap32& Target, int x0, int x1, int y0, int y1) {
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (Target.Pixel(x, y) != kPaper) return true;
    return false;
  }
};

// Georgia's and Consolas' fontconfig fallbacks are serif and monospaced faces; the font is Arial's all
// the same.
TEST_F(GPTextTest, MissingOrBitmapFamiliesFallBackToArial) {
  for (const String& family : {String(u"TestBitmap"), String(u"No Such Family Here"), String(u"Georgia"),
                               String(u"Consolas"), String()}) {
    const std::unique_ptr<THtFont> font = MakeFont(family, 16);
    EXPECT_EQ(font->RealName, u"Liberation Sans");
    EXPECT_EQ(MakeFont(family, 16, {hfsBold})->RealName, u"Liberation Sans");
    EXPECT_EQ(font->CanvasClass, nullptr);
    EXPECT_FLOAT_EQ(font->Size, 12);
  }
}

// Names stand for the family their own call added, not for a position in the collection's list.
TEST_F(GPTextTest, PrivateFontsAnswerTheFamilyEachNameRegistered) {
  const String fixtures = rtl::UTF8Decode(vexo::tests::FixturesDir() + "/fonts/");
  Meta().RegisterCustomFont(u"Zeta Face", fixtures + u"Inconsolata.otf");
  rtl::TMemoryStream dejaVu;
  dejaVu.LoadFromFile(rtl::UTF8Decode(VEXO_TEST_DEJAVU_FILE));
  dejaVu.SetPosition(dejaVu.Size());  // the whole stream is read, wherever it stands
  Meta().RegisterCustomFontData(u"Alpha Face", dejaVu);
  Meta().RegisterCustomFont(u"zeta face", rtl::UTF8Decode(VEXO_TEST_DEJAVU_FILE));  // already taken
  Meta().RegisterCustomFont(u"No Font Face", fixtures + u"Inconsolata.copyright");

  struct Case {
    String Name;
    String RealName;
    bool Custom;
  };
  for (const Case& c : {Case{u"Zeta Face", u"Inconsolata", true}, Case{u"ALPHA FACE", u"DejaVu Sans", true},
                        Case{u"No Font Face", u"Liberation Sans", false}}) {
    const std::unique_ptr<THtFont> font = MakeFont(c.Name, 18);
    EXPECT_EQ(font->RealName, c.RealName) << rtl::UTF8Encode(c.Name);
    EXPECT_EQ(font->Custom, c.Custom) << rtl::UTF8Encode(c.Name);
  }
  // A registered font is never measured by multiplication, even a monospaced one.
  const std::unique_ptr<THtFont> zeta = MakeFont(u"Zeta Face", 18);
  EXPECT_FALSE(zeta->Fixed);
  EXPECT_FLOAT_EQ(zeta->MinCharWidth, 6);
  EXPECT_NEAR(zeta->Ascent + zeta->Descent, zeta->LineHeight, 1e-3);
  EXPECT_GT(Meta().MeasureString(u"mmm", *zeta, 1, 1, -1), 0);
}

TEST_F(GPTextTest, MetricsShareTheLineHeight) {
  const std::unique_ptr<THtFont> font = MakeFont(u"Arial", 20);
  EXPECT_GT(font->LineHeight, 20);
  EXPECT_NEAR(font->Ascent + font->Descent, font->LineHeight, 1e-3);
  EXPECT_GT(font->SpaceWidth, 3);
  EXPECT_FALSE(font->Fixed);
  // The width of "i", 455 of 2048 font units to the em, not rounded up to a whole pixel.
  EXPECT_NEAR(font->MinCharWidth, 455 * 20 / 2048.0, 1e-4);
}

TEST_F(GPTextTest, FixedPitchFontsMeasureByMultiplication) {
  const std::unique_ptr<THtFont> font = MakeFont(u"Liberation Mono", 16);
  ASSERT_EQ(font->RealName, u"Liberation Mono");
  EXPECT_TRUE(font->Fixed);
  EXPECT_EQ(font->Ascent, std::ceil(font->Ascent));
  // Its glyphs are still drawn at the ascent before it was rounded up.
  EXPECT_LT(font->DrawnAscent(), font->Ascent);
  EXPECT_GT(font->DrawnAscent(), font->Ascent - 1);
  EXPECT_FLOAT_EQ(Meta().MeasureString(u"abcdef", *font, 1, 2, 3), 3 * font->FixedCharWidth);
  EXPECT_FLOAT_EQ(Meta().MeasureString(u"abcdef", *font, 1, 2, -1), 5 * font->FixedCharWidth);
  // Characters that draw nothing take no cell.
  EXPECT_FLOAT_EQ(Meta().MeasureString(u"a\u200Bb\u0301", *font, 1, 1, -1), 2 * font->FixedCharWidth);
}

// Characters the fixed-pitch face lacks are drawn by a stand-in face and measured as drawn: Hebrew
// from DejaVu Sans beside DejaVu Sans Mono's Greek, which keeps its cells.
TEST_F(GPTextTest, FixedPitchFontsMeasureWhatTheirFaceLacksAsDrawn) {
  const std::unique_ptr<THtFont> mono = MakeFont(u"DejaVu Sans Mono", 32);
  ASSERT_TRUE(mono->Fixed);
  EXPECT_FLOAT_EQ(Meta().MeasureString(u"\u03B1\u03B2", *mono, 1, 1, -1), 2 * mono->FixedCharWidth);
  const std::unique_ptr<THtFont> sans = MakeFont(u"DejaVu Sans", 32);
  const float hebrew = Meta().MeasureString(u"\u05D0\u05D0\u05D0", *sans, 1, 1, -1);
  ASSERT_GT(hebrew, 3 * mono->FixedCharWidth + 3);
  EXPECT_NEAR(Meta().MeasureString(u"\u05D0\u05D0\u05D0", *mono, 1, 1, -1), hebrew, 0.5);
}

TEST_F(GPTextTest, MeasuringTreatsNoBreakSpaceAsSpaceAndCachesPerScale) {
  const std::unique_ptr<THtFont> font = MakeFont(u"Arial", 16);
  const float plain = Meta().MeasureString(u"a b", *font, 1, 1, 3);
  EXPECT_GT(plain, 10);
  EXPECT_FLOAT_EQ(Meta().MeasureString(u"a\u00A0b", *font, 1, 1, 3), plain);
  EXPECT_FLOAT_EQ(Meta().MeasureString(u"xa bx", *font, 1, 2, 3), plain);
  const float zoomed = Meta().MeasureString(u"a b", *font, 1.25f, 1, 3);
  EXPECT_NEAR(zoomed, plain, 1.5);
  EXPECT_FLOAT_EQ(Meta().MeasureString(u"a b", *font, 1, 1, 3), plain);
}

TEST_F(GPTextTest, TheWidthCacheEmptiesPastTenThousandTexts) {
  const std::unique_ptr<THtFont> font = MakeFont(u"Arial", 12);
  const auto& widths = static_cast<const THtFontGP&>(*font).Widths;
  for (int i = 0; widths.Count() < 10000; ++i)
    Meta().MeasureString(rtl::IntToStr(i), *font, 1, 1, -1);
  EXPECT_EQ(widths.Count(), 10000);
  Meta().MeasureString(u"one more", *font, 1, 1, -1);
  EXPECT_EQ(widths.Count(), 0);
}

TEST_F(GPTextTest, TextBrushCarriesTheColoursOwnAlpha) {
  struct Case {
    uint32_t Color;
    float Opacity;
    uint32_t Brush;
  } cases[] = {{0xFF102030, 1, 0xFF102030},
               {0x80000000, 1, 0x80000000},
               {0xFF000000, 0.5f, 0x80000000},
               {0x80000000, 0.5f, 0x40000000},
               {0xFF000000, 2, 0xFF000000}};
  const std::unique_ptr<THtFont> font = MakeFont(u"Arial", 12);
  for (const Case& c : cases) {
    font->SetColor(c.Color, c.Opacity, 0);
    EXPECT_EQ(font->Brush->Color(), c.Brush) << std::hex << c.Color << " " << c.Opacity;
  }
}

TEST_F(GPTextTest, FontsComeFromOneCache) {
  THtFont* font = Meta().GetFont(u"Arial", 14, {}, 1);
  EXPECT_EQ(Meta().GetFont(u"arial", 14, {}, 1), font);
  EXPECT_TRUE(Meta().HasFont(u"Arial"));
  EXPECT_FALSE(Meta().HasFont(u"Courier New"));
  GPClearGlobals();
  EXPECT_FALSE(Meta().HasFont(u"Arial"));
  // Fonts of the retired cache stay usable.
  EXPECT_GT(Meta().MeasureString(u"still here", *font, 1, 1, -1), 10);
  EXPECT_NE(Meta().GetFont(u"Arial", 14, {}, 1), font);
}

TEST_F(GPTextTest, BaselineLandsOnAWholePixelAndUnderlineFollowsIt) {
  gfx::TBitmap32 target(80, 40);
  std::unique_ptr<THtCanvas> canvas = Scene(target);
  const std::unique_ptr<THtFont> font = MakeFont(u"Arial", 16, THtFontStyles{hfsUnderline});
  const rtl::TRectF R{4, 10.3f, 60, 30};
  canvas->DrawString(u"    ", R, *font, 1, -1, false, false);  // blanks: all ink is the underline
  const float baseline = std::round(R.Top + font->Ascent);
  EXPECT_FALSE(Inked(target, 0, 80, 0, static_cast<int>(baseline)));
  EXPECT_TRUE(Inked(target, 5, 6, static_cast<int>(baseline), static_cast<int>(baseline + font->Descent)));
  EXPECT_TRUE(Inked(target, 58, 59, static_cast<int>(baseline), static_cast<int>(baseline + font->Descent)));
  EXPECT_FALSE(Inked(target, 61, 80, 0, 40));
  // The line fills whole rows at full strength, as thick as the font asks.
  int rows = 0;
  for (int y = 0; y < 40; ++y) {
    if (target.Pixel(30, y) == kPaper) continue;
    EXPECT_EQ(target.Pixel(30, y), font->Brush->Color()) << "row " << y;
    ++rows;
  }
  EXPECT_EQ(rows, static_cast<int>(std::ceil(font->Height / 18)));

  canvas->EndScene();
  canvas = Scene(target);
  canvas->DrawString(u"Hx", R, *font, 1, -1, false, false);
  // Glyph ink sits on the baseline row, never below the descent.
  EXPECT_TRUE(Inked(target, 4, 20, static_cast<int>(baseline) - 1, static_cast<int>(baseline)));
}

// A string starts where its rectangle does, to the part of a pixel: its ink moves a step with each
// quarter pixel the rectangle moves, never snapped to the nearest whole pixel.
TEST_F(GPTextTest, TextStartsAtItsFractionalLeft) {
  const std::unique_ptr<THtFont> font = MakeFont(u"Arial", 16);
  // The darkness-weighted mean column of the ink.
  const auto inkCentre = [&](float Left) {
    gfx::TBitmap32 target(60, 30);
    std::unique_ptr<THtCanvas> canvas = Scene(target);
    canvas->DrawString(u"l", {Left, 4, 50, 26}, *font, 1, -1, false, false);
    canvas->EndScene();
    double weight = 0, sum = 0;
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 60; ++x) {
        const double ink = 255 - (target.Pixel(x, y) & 0xFF);
        weight += ink;
        sum += ink * x;
      }
    return sum / weight;
  };
  double before = inkCentre(10);
  for (const float left : {10.25f, 10.5f, 10.75f, 11.0f}) {
    const double centre = inkCentre(left);
    EXPECT_GT(centre - before, 0.1) << left;
    EXPECT_LT(centre - before, 0.4) << left;
    before = centre;
  }
}

// The underline takes the decoration colour when one is set, the text colour otherwise.
// One font recoloured in turn, as cached fonts are: a decoration colour set once must not stay.
TEST_F(GPTextTest, UnderlineTakesTheDecorationColour) {
  const std::unique_ptr<THtFont> font = MakeFont(u"Arial", 16, THtFontStyles{hfsUnderline});
  for (const uint32_t decoration : {0xFFFF0000u, 0u}) {
    gfx::TBitmap32 target(80, 40);
    std::unique_ptr<THtCanvas> canvas = Scene(target);
    font->SetColor(0xFF0000FF, 1, decoration);
    canvas->DrawString(u"    ", {4, 10, 60, 30}, *font, 1, -1, false, false);
    canvas->EndScene();
    // The line's hue tells its colour.
    uint32_t ink = kPaper;
    for (int y = 0; y < 40 && ink == kPaper; ++y)
      ink = target.Pixel(30, y);
    const uint32_t red = ink >> 16 & 0xFF;
    const uint32_t blue = ink & 0xFF;
    if (decoration != 0) {
      EXPECT_TRUE(red == 0xFF && blue < 0xFF) << std::hex << ink;
    } else {
      EXPECT_TRUE(blue == 0xFF && red < 0xFF) << std::hex << ink;
    }
  }
}

// A text too long for its box ends in an ellipsis within the box's few pixels of slack; the next
// string, drawn without trimming, runs on past it.
TEST_F(GPTextTest, EllipsisKeepsTheInkInsideTheBox) {
  gfx::TBitmap32 target(200, 30);
  std::unique_ptr<THtCanvas> canvas = Scene(target);
  const std::unique_ptr<THtFont> font = MakeFont(u"Arial", 16);
  const String text = u"A sentence far too long for the box";
  const rtl::TRectF R{10, 2, 70, 28};
  canvas->DrawString(text, R, *font, 1, -1, false, true);
  EXPECT_TRUE(Inked(target, 10, 20, 0, 30));
  EXPECT_TRUE(Inked(target, 60, 74, 0, 30)) << "the ellipsis ends the line";
  EXPECT_FALSE(Inked(target, 75, 200, 0, 30));

  canvas->EndScene();
  canvas = Scene(target);
  canvas->DrawString(text, R, *font, 1, -1, false, true);
  canvas->DrawString(text, R, *font, 1, -1, false, false);
  EXPECT_TRUE(Inked(target, 100, 200, 0, 30));
}

TEST_F(GPTextTest, FirstRightToLeftStringOfASceneIsRightToLeft) {
  gfx::TBitmap32 target(100, 30);
  std::unique_ptr<THtCanvas> canvas = Scene(target);
  const std::unique_ptr<THtFont> font = MakeFont(u"Arial", 16);
  const rtl::TRectF R{0, 0, 98, 30};
  canvas->DrawString(u"ab", R, *font, 1, -1, true, false);
  canvas->EndScene();
  for (int scene = 0; scene < 2; ++scene) {
    canvas->BeginScene({0, 0, 100, 30}, {0, 0, 100, 30}, 0, 0, 1);
    const std::unique_ptr<THtBrush> white(Meta().BrushClass()->Create(kPaper));
    canvas->FillRectangle(*white, 0, 0, 100, 30);
    canvas->DrawString(u"ab", R, *font, 1, -1, true, false);
    EXPECT_TRUE(Inked(target, 70, 100, 0, 30)) << scene;
    EXPECT_FALSE(Inked(target, 0, 60, 0, 30)) << scene;
    canvas->EndScene();
  }
}

}  // namespace
}  // namespace vexo

namespace vexo {
namespace {

// Layout may run on the animation thread while the UI thread measures: one font, both threads.
TEST(GPMeasureThreads, TwoThreadsMeasureOneFont) {
  ::setenv("FONTCONFIG_FILE", VEXO_TEST_FONTS_CONF, 0);
  THtFont* font = THtCanvasGP::StaticClass().GetFont(u"Arial", 13, {}, 1);
  const float expected = THtCanvasGP::StaticClass().MeasureString(u"word 7", *font, 1, 1, -1);
  const auto measure = [font, expected](int Seed) {
    for (int i = 0; i < 2000; ++i) {
      const String text = u"word " + rtl::IntToStr((i * 7 + Seed) % 300);
      const float width = THtCanvasGP::StaticClass().MeasureString(text, *font, i % 2 ? 1.25f : 1, 1, -1);
      if (text == u"word 7" && i % 2 == 0) {
        EXPECT_FLOAT_EQ(width, expected);
      }
    }
  };
  std::thread other(measure, 1);
  measure(2);
  other.join();
}

}  // namespace
}  // namespace vexo

namespace vexo {
namespace {

// Thumbnails, printing and PDF export paint on worker threads: each thread's text comes out in its
// own colour, drawn with fonts that no other thread reaches.
TEST(GPTextThreads, EachThreadDrawsItsStringsInItsOwnColour) {
  ::setenv("FONTCONFIG_FILE", VEXO_TEST_FONTS_CONF, 0);
  constexpr int kSide = 120;
  struct TWorker {
    uint32_t Color;
    gfx::TBitmap32 Target{kSide, kSide};
    const THtFont* Font = nullptr;
  };
  TWorker red{0xFFFF0000}, blue{0xFF0000FF};
  const auto draw = [](TWorker& Worker) {
    const THtCanvasClass& meta = THtCanvasGP::StaticClass();
    std::unique_ptr<THtCanvas> canvas(meta.CreateFromCanvas(&Worker.Target));
    canvas->BeginScene({0, 0, kSide, kSide}, {0, 0, kSide, kSide}, 0, 0, 1);
    THtFont* font = meta.GetFont(u"Arial", 13, {}, 1);
    Worker.Font = font;
    for (int i = 0; i < 1000; ++i) {
      font->SetColor(Worker.Color, 1, 0);
      const auto top = static_cast<float>(i % 8 * 15);
      canvas->DrawString(u"text " + rtl::IntToStr(i),
                         {static_cast<float>(i / 8 % 4 * 30), top, kSide, top + 15}, *font, 1, -1, false,
                         false);
    }
    canvas->EndScene();
  };
  std::thread other(draw, std::ref(blue));
  draw(red);
  other.join();
  EXPECT_NE(red.Font, blue.Font);
  // On a transparent target every inked pixel is the thread's colour times its coverage.
  for (const TWorker* worker : {&red, &blue}) {
    int inked = 0;
    for (int y = 0; y < kSide; ++y) {
      for (int x = 0; x < kSide; ++x) {
        const uint32_t pixel = worker->Target.Pixel(x, y);
        if (pixel >> 24 == 0) continue;
        ++inked;
        ASSERT_EQ(pixel & ~worker->Color & 0x00FFFFFF, 0u)
            << std::hex << "pixel " << pixel << " of the thread drawing " << worker->Color;
      }
    }
    EXPECT_GT(inked, kSide * kSide / 10);
  }
}

}  // namespace
}  // namespace vexo
