// Text of the GDI canvas under the pinned test fonts: where the ink lands at each scale, the
// underline, what draws nothing, and widths that match what is drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

#include "fixtures_dir.h"
#include "vexo/gfx/pixels.h"
#include "vexo/gfx/text_shaper.h"
#include "vexo/rtl/classes.h"
#include "vexo/rtl/exceptions.h"
#include "vexo/rtl/streams.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/rtl/unicode.h"
#include "vexo/view.h"

namespace vexo::gdi_text_test {
namespace {

// Draws short strings onto a white 160 by 160 bitmap through the GDI canvas classes and checks the
// text by the box of non-white pixels it leaves. The fixture's MakeFont builds the font, Draw runs
// one whole scene and hands back the bitmap, and InkOf reduces that to edges which are compared
// with the layout box, the font's ascent or a second drawing. Other tests compare MeasureString
// with extents taken straight from the font face, register private fonts, or measure from several
// threads. The font configuration must be in the environment before fonts are first looked up, so
// both the fixture and the thread test set it up front.
constexpr uint32_t kPaper = 0xFFFFFFFF;
constexpr uint32_t kInk = 0xFF000000;
constexpr int kSide = 160;

// The rows and columns holding ink; empty when nothing was drawn.
struct TInk {
  // Starts inverted, so the first ink pixel sets all four edges and a negative Right stands for no
  // ink. Edges are inclusive, hence the plus one in the sizes: columns 11 to 13 are 3 wide. On an
  // empty box the sizes are meaningless (-1 - 160 + 1 = -160).
  int Left = kSide, Top = kSide, Right = -1, Bottom = -1;
  bool Empty() const { return Right < 0; }
  int Height() const { return Bottom - Top + 1; }
  int Width() const { return Right - Left + 1; }
};

// Counts a pixel as ink when it differs from the paper at all, faint smoothed edges included. The
// result is a value, so a bitmap straight from Draw may be passed and dropped.
TInk InkOf(const std::unique_ptr<gfx::TBitmap32>& Bitmap) {
  const gfx::TBitmap32& Target = *Bitmap;
  TInk ink;
  for (int y = 0; y < Target.Height(); ++y)
    for (int x = 0; x < Target.Width(); ++x)
      if (Target.Pixel(x, y) != kPaper) {
        ink.Left = std::min(ink.Left, x);
        ink.Right = std::max(ink.Right, x);
        ink.Top = std::min(ink.Top, y);
        ink.Bottom = std::max(ink.Bottom, y);
      }
  return ink;
}

class GDITextTest : public ::testing::Test {
 protected:
  // The last argument 0 keeps a value already in the environment, so a setting from outside wins
  // over the pinned one.
  static void SetUpTestSuite() { ::setenv("FONTCONFIG_FILE", VEXO_TEST_FONTS_CONF, 0); }

  static std::unique_ptr<THtFontGDI> MakeFont(float Height, uint32_t Color = kInk, THtFontStyles Style = {}) {
    std::unique_ptr<THtFontGDI> font(
        static_cast<THtFontGDI*>(THtFontGDI::StaticClass().Create(&THtCanvasGDI::StaticClass())));
    font->SetFont(u"Arial", Height, Style, 1);
    // Decorations get red, which is neither ink nor paper, so the underline test can tell the line
    // from the letters.
    font->SetColor(Color, 1, 0xFFFF0000);
    return font;
  }

  // The text drawn into R in a scene of the class at the scale, optionally rotated by Angle.
  std::unique_ptr<gfx::TBitmap32> Draw(const THtCanvasClass& Class, THtFont& Font, const String& Text,
                                       const rtl::TRectF& R, float Scale = 1, float Angle = 0,
                                       bool RTL = false, bool Ellipsis = false) {
    auto target = std::make_unique<gfx::TBitmap32>(kSide, kSide);
    gfx::Fill(*target, {0, 0, kSide, kSide}, kPaper);
    // The canvas draws through a raw pointer, so the bitmap has to outlive it; on return the
    // bitmap passes to the caller before the canvas is destroyed.
    std::unique_ptr<THtCanvas> canvas(Class.CreateFromCanvas(target.get()));
    // R is in scene units: at scale 2 a box starting at 10 puts its left edge on pixel 20. Text
    // beyond pixel 159 is lost, so boxes and scales are chosen to fit.
    canvas->BeginScene({0, 0, kSide, kSide}, {0, 0, kSide, kSide}, 0, 0, Scale);
    if (Angle != 0) canvas->RotateTransform(Angle);
    // Start 1 and length -1 take the whole text; positions count from 1.
    canvas->DrawString(Text, R, Font, 1, -1, RTL, Ellipsis);
    canvas->EndScene();
    return target;
  }
};

TEST_F(GDITextTest, InkSitsOnTheBaselineAndGrowsWithTheScale) {
  const std::unique_ptr<THtFontGDI> font = MakeFont(20);
  const rtl::TRectF box{10, 10, 70, 40};
  const TInk one = InkOf(Draw(THtCanvasGDI::StaticClass(), *font, u"HHH", box));
  ASSERT_FALSE(one.Empty());
  // Capitals stand on the baseline an ascent below the box's top.
  EXPECT_EQ(one.Bottom, std::lround(box.Top + font->Ascent) - 1);
  // The extra pixel is the blank margin at the left of the H at this size.
  EXPECT_EQ(one.Left, 10 + 1);

  const TInk two = InkOf(Draw(THtCanvasGDI::StaticClass(), *font, u"HHH", box, 2));
  ASSERT_FALSE(two.Empty());
  // Sizes are compared within a few pixels because glyph edges and advances round separately at
  // the two scales.
  EXPECT_NEAR(two.Height(), 2 * one.Height(), 2);
  EXPECT_NEAR(two.Width(), 2 * one.Width(), 3);
  EXPECT_NEAR(two.Top, 2 * one.Top, 2);
  EXPECT_NEAR(two.Left, 2 * one.Left, 2);
}

TEST_F(GDITextTest, RotatedSceneDrawsRotatedInk) {
  const std::unique_ptr<THtFontGDI> font = MakeFont(16);
  const rtl::TRectF box{5, 5, 85, 30};
  const TInk flat = InkOf(Draw(THtCanvasGDI::StaticClass(), *font, u"HHHHHH", box, 1.5f));
  // The flat line must end well short of the bitmap's edge; cut off there, its width would be no
  // measure for the turned one.
  ASSERT_LT(flat.Right, kSide - 10);
  // Turned by 30 degrees, a line of width W and height H spans about W/2 + 0.87 H down and 0.87 W
  // + H/2 across. With W = 100 and H = 17 that is 65 by 95, against bounds of 50 and 102.
  const TInk turned = InkOf(Draw(THtCanvasGDI::StaticClass(), *font, u"HHHHHH", box, 1.5f, 30));
  ASSERT_FALSE(turned.Empty());
  // A line 30 degrees down is far taller than the flat one and no wider.
  EXPECT_GT(turned.Height(), flat.Height() + flat.Width() / 3);
  EXPECT_LE(turned.Width(), flat.Width() + 2);
}

TEST_F(GDITextTest, UnderlineLiesInTheDecorationColourAboveTheBoxFoot) {
  const std::unique_ptr<THtFontGDI> font = MakeFont(20, kInk, {hfsUnderline});
  const rtl::TRectF box{10, 10, 90, 40};
  const std::unique_ptr<gfx::TBitmap32> target = Draw(THtCanvasGDI::StaticClass(), *font, u"aaa", box);
  // The last pixel row of the line of text, whose height is ascent plus descent; the box itself
  // reaches further down.
  const int y = std::lround(box.Top + font->Ascent + font->Descent) - 1;
  // The line runs the width of the box, not of the letters: three letters at height 20 end well
  // before column 89. The right edge is exclusive, so 90 is paper again.
  for (const int x : {10, 50, 89})
    EXPECT_EQ(target->Pixel(x, y), 0xFFFF0000) << x;
  EXPECT_EQ(target->Pixel(90, y), kPaper);
  EXPECT_EQ(target->Pixel(50, y + 1), kPaper);
}

TEST_F(GDITextTest, InvisibleFontsAndEmptyRangesDrawNothing) {
  const rtl::TRectF box{10, 10, 90, 40};
  const std::unique_ptr<THtFontGDI> clear = MakeFont(20, 0x00000000);
  EXPECT_TRUE(InkOf(Draw(THtCanvasGDI::StaticClass(), *clear, u"Text", box)).Empty());
  const std::unique_ptr<THtFontGDI> faded = MakeFont(20);
  // Here the colour is opaque and the zero opacity alone has to hide the text.
  faded->SetColor(kInk, 0, kInk);
  EXPECT_TRUE(InkOf(Draw(THtCanvasGDI::StaticClass(), *faded, u"Text", box)).Empty());
  EXPECT_TRUE(InkOf(Draw(THtCanvasGDI::StaticClass(), *faded, u"", box)).Empty());
  // Translucent text draws opaque: the colour's alpha is not the text's.
  const std::unique_ptr<THtFontGDI> translucent = MakeFont(20, 0x40000000);
  const std::unique_ptr<gfx::TBitmap32> target = Draw(THtCanvasGDI::StaticClass(), *translucent, u"HHH", box);
  bool opaqueInk = false;
  // One pixel of full ink is enough, since smoothed glyph edges may be grey even for opaque text.
  for (int y = 10; y < 40; ++y)
    for (int x = 10; x < 90; ++x)
      opaqueInk = opaqueInk || target->Pixel(x, y) == kInk;
  EXPECT_TRUE(opaqueInk);
}

TEST_F(GDITextTest, EllipsisKeepsToTheBoxAndRightToLeftStartsAtItsLeft) {
  const std::unique_ptr<THtFontGDI> font = MakeFont(16);
  const String text = u"a long line of words that does not fit";
  const rtl::TRectF narrow{10, 10, 80, 40};
  // Without the ellipsis the box does not clip: ink runs past 100 although the box ends at 80.
  EXPECT_GT(InkOf(Draw(THtCanvasGDI::StaticClass(), *font, text, narrow)).Right, 100);
  EXPECT_LE(InkOf(Draw(THtCanvasGDI::StaticClass(), *font, text, narrow, 1, 0, false, true)).Right, 80);
  // The box is 140 wide, so ink starting before 20 shows that the right-to-left flag does not push
  // the line to the right edge.
  const TInk rtl =
      InkOf(Draw(THtCanvasGDI::StaticClass(), *font, u"\u05D0\u05D1\u05D2", {10, 10, 150, 40}, 1, 0, true));
  ASSERT_FALSE(rtl.Empty());
  EXPECT_LT(rtl.Left, 20);
}

TEST_F(GDITextTest, MeasuresTheExtentOfTheFontAtTheScale) {
  const std::unique_ptr<THtFontGDI> font = MakeFont(16);
  const String text = u"Measured words";
  const std::shared_ptr<gfx::TFontFace>& face = font->GDIFont()->Face();
  const THtCanvasClass& gdi = THtCanvasGDI::StaticClass();
  // A negative height asks GDI for that em size rather than a cell height, so -16 is the face at
  // 16 pixels.
  EXPECT_FLOAT_EQ(
      gdi.MeasureString(text, *font, 1, 1, -1),
      gfx::IntegerExtent(face, gdi::CreateFontIndirect({.Height = -16, .FaceName = u"Arial"})->Em(), text));
  // At scale 2 the text is measured with a 32 pixel font and the sum divided by 2, back into scene
  // units. Advances are whole pixels at the larger size, so this need not equal the extent at
  // scale 1.
  const int32_t extentAt2 =
      gfx::IntegerExtent(face, gdi::CreateFontIndirect({.Height = -32, .FaceName = u"Arial"})->Em(), text);
  EXPECT_FLOAT_EQ(gdi.MeasureString(text, *font, 2, 1, -1), extentAt2 / 2.0f);
  // Cached with the scale: asking at 1 again is not answered by the entry at 2.
  EXPECT_FLOAT_EQ(gdi.MeasureString(text, *font, 1, 1, -1),
                  gfx::IntegerExtent(face, font->GDIFont()->Em(), text));
  EXPECT_EQ(gdi.MeasureString(text, *font, 1, 1, 0), 0);
  EXPECT_EQ(gdi.MeasureString(u"", *font, 1, 1, -1), 0);
  // Character 10, counted from 1, is the w after the space, and five characters from there make
  // the last word.
  EXPECT_FLOAT_EQ(gdi.MeasureString(text, *font, 1, 10, 5),
                  gfx::IntegerExtent(face, font->GDIFont()->Em(), u"words"));

  // The scale-1 canvas answers the scale-1 extent at any scale.
  const THtCanvasClass& gdiv = THtCanvasGDIV::StaticClass();
  EXPECT_FLOAT_EQ(gdiv.MeasureString(text, *font, 2, 1, -1), gdi.MeasureString(text, *font, 1, 1, -1));
}

// A run drawn at a scene's scale is as wide as it was measured at that scale.
TEST_F(GDITextTest, DrawnRunsAreAsWideAsMeasured) {
  const std::unique_ptr<THtFontGDI> font = MakeFont(16);
  const String text = u"IIIIIIIIII";
  for (const float scale : {1.0f, 1.25f, 2.0f}) {
    // Eleven letters against one: both right edges belong to the same glyph, so its side margins
    // cancel and the difference is the advance of the first ten.
    const TInk ink = InkOf(Draw(THtCanvasGDI::StaticClass(), *font, text + u"I", {4, 4, 150, 40}, scale));
    const TInk first = InkOf(Draw(THtCanvasGDI::StaticClass(), *font, u"I", {4, 4, 150, 40}, scale));
    // The last I starts where the measured run ends.
    const float advance = THtCanvasGDI::StaticClass().MeasureString(text, *font, scale, 1, -1) * scale;
    EXPECT_NEAR(ink.Right - first.Right, advance, 1.0) << scale;
  }
}

TEST_F(GDITextTest, ScaleOneCanvasDrawsTheScaleOneFontThroughTheTransform) {
  const std::unique_ptr<THtFontGDI> font = MakeFont(16);
  const String text = u"HHHHHH";
  const TInk at2 = InkOf(Draw(THtCanvasGDIV::StaticClass(), *font, text, {5, 5, 70, 40}, 2));
  ASSERT_FALSE(at2.Empty());
  const float measured = THtCanvasGDIV::StaticClass().MeasureString(text, *font, 2, 1, -1);
  // The measured width is that of the unscaled font, so the drawing at scale 2 has to be twice as
  // wide. The slack covers side margins and rounding.
  EXPECT_NEAR(at2.Width(), 2 * measured, 4);
  EXPECT_NEAR(at2.Left, 10, 3);
}

// A document's font reaches the text under the document's name for it, from a file or from data.
TEST_F(GDITextTest, PrivateFontsAnswerTheirDocumentName) {
  const THtCanvasClass& meta = THtCanvasGDI::StaticClass();
  const String file = rtl::UTF8Decode(vexo::tests::FixturesDir() + "/fonts/Inconsolata.otf");
  meta.RegisterCustomFont(u"GDI Page Mono", file);
  std::unique_ptr<THtFontGDI> font(
      static_cast<THtFontGDI*>(THtFontGDI::StaticClass().Create(&THtCanvasGDI::StaticClass())));
  // The lower-case spelling shows that the registered name is matched without regard to case.
  font->SetFont(u"gdi page mono", 16, {}, 1);
  EXPECT_EQ(font->RealName, u"Inconsolata");
  // Four narrow and four wide letters come out equal only in a monospaced face, so a silent
  // fallback to a proportional font would show.
  EXPECT_EQ(meta.MeasureString(u"iiii", *font, 1, 1, -1), meta.MeasureString(u"WWWW", *font, 1, 1, -1))
      << "measured in the monospaced face";
  rtl::TStringList families;
  meta.GetFonts(families);
  EXPECT_GE(families.IndexOf(u"Inconsolata"), 0);
  for (int32_t i = 0; i < families.Count(); ++i)
    EXPECT_FALSE(families[i].starts_with(u'@'));

  rtl::TFileStream stream(file, rtl::fmOpenRead | rtl::fmShareDenyNone);
  // Leaves nothing to read from the current position, so the registration works only if it goes
  // back to the start.
  stream.SetPosition(stream.Size());
  meta.RegisterCustomFontData(u"GDI Streamed Mono", stream);
  font->SetFont(u"GDI Streamed Mono", 16, {}, 1);
  EXPECT_EQ(font->RealName, u"Inconsolata") << "read from the stream's start";

  // Two hundred equal bytes are no font; registering them has to raise an error with a code,
  // unlike the missing file below.
  rtl::TBytesStream garbage(rtl::TBytes(200, 0x5A));
  try {
    meta.RegisterCustomFontData(u"Garbage", garbage);
    FAIL() << "no error";
  } catch (const rtl::EOSError& e) {
    EXPECT_EQ(e.ErrorCode(), 13);
  }
  // A missing file is ignored.
  EXPECT_NO_THROW(meta.RegisterCustomFont(u"Missing", u"/no/such/font.ttf"));
}

TEST(GDIMeasureThreads, ThreadsMeasureOneFontAtOnce) {
  ::setenv("FONTCONFIG_FILE", VEXO_TEST_FONTS_CONF, 0);
  std::unique_ptr<THtFont> font(THtFontGDI::StaticClass().Create(&THtCanvasGDI::StaticClass()));
  font->SetFont(u"Arial", 16, {}, 1);
  const THtCanvasClass& meta = THtCanvasGDI::StaticClass();
  const float expected = meta.MeasureString(u"word 0", *font, 1.25f, 1, -1);
  std::vector<std::thread> threads;
  // Sized before the threads start, so the vector never reallocates and each thread writes its own
  // element without a lock.
  std::vector<float> answers(4);
  for (size_t t = 0; t < answers.size(); ++t)
    threads.emplace_back([&, t] {
      // Even numbers measure at 1.25 and odd ones at 1, so the threads keep adding and looking up
      // different texts and scales on the one shared font. The first text is then asked again and
      // must still give the answer found before the threads ran.
      for (int i = 0; i < 200; ++i)
        meta.MeasureString(u"word " + rtl::IntToStr(i), *font, i % 2 ? 1 : 1.25f, 1, -1);
      answers[t] = meta.MeasureString(u"word 0", *font, 1.25f, 1, -1);
    });
  // The threads hold references to the font and the answers, so they are joined before either is
  // read or destroyed.
  for (std::thread& thread : threads)
    thread.join();
  for (const float answer : answers)
    EXPECT_FLOAT_EQ(answer, expected);
}

}  // namespace
}  // namespace vexo::gdi_text_test
