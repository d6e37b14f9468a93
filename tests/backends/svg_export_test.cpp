// The SVG export canvas: the exact markup of each written operation, the document and its file,
// markup that XML readers accept whatever the text and face names hold, what reaches the target,
// and the export rendered by rsvg-convert against the GDI canvas's drawing and Chromium's.
#include <gtest/gtest.h>

#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "fixtures_dir.h"
#include "page_render.h"
#include "pixel_compare.h"
#include "run_tool.h"
#include "vexo/gfx/pixels.h"
#include "vexo/rtl/exceptions.h"
#include "vexo/rtl/unicode.h"
#include "vexo/view.h"

namespace vexo::tests::svg_export_test {
namespace {

// The tools that read the files back; null when not installed.
#ifdef VEXO_XMLLINT
constexpr const char* kXmllint = VEXO_XMLLINT;
#else
// With a null path the tests that need the tool are still compiled and skip themselves at run
// time.
constexpr const char* kXmllint = nullptr;
#endif
#ifdef VEXO_RSVG_CONVERT
constexpr const char* kRsvgConvert = VEXO_RSVG_CONVERT;
#else
constexpr const char* kRsvgConvert = nullptr;
#endif

// Side of the fixture's target, scene and exported document alike.
constexpr int32_t kSide = 120;
// Start of each exported document; Envelope puts the size in place of %W and %H.
constexpr char kEnvelope[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?><svg version=\"1.0\" "
    "xmlns=\"http://www.w3.org/2000/svg\" width=\"%W\" height=\"%H\">";

// Each mark is two characters long and is replaced once, so Envelope(300, 200) ends in width="300"
// height="200">.
std::string Envelope(int32_t Width, int32_t Height) {
  std::string text = kEnvelope;
  text.replace(text.find("%W"), 2, std::to_string(Width));
  text.replace(text.find("%H"), 2, std::to_string(Height));
  return text;
}

// Binary mode keeps the byte order mark and the \r\n line ends as they are on disk. A file that
// cannot be opened gives an empty string.
std::string ReadFile(const std::filesystem::path& Path) {
  std::ifstream in(Path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The process id keeps test runs going on at the same time apart. The folder is made on first use
// and not removed here, so files written for a failed comparison can still be looked at.
std::filesystem::path TempFolder() {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("vexo-svg-export-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  return folder;
}

// The caller owns the pen. Many calls pass *Pen(...) straight on: the temporary lives until the
// end of the full expression, long enough for the drawing call and no longer.
std::unique_ptr<THtPen> Pen(uint32_t Color, float Width) {
  return std::unique_ptr<THtPen>(THtPenGDI::StaticClass().Create(Color, Width));
}

// Colours are alpha first: 0x80FF0000 is red with alpha 128, which the markup shows as
// rgba(255,0,0,0.5).
std::unique_ptr<THtBrush> Brush(uint32_t Color) {
  return std::unique_ptr<THtBrush>(THtBrush::StaticClass().Create(Color));
}

// Red to half-transparent blue.
std::unique_ptr<THtBrush> WithStops(THtBrush* Gradient) {
  // Ownership is taken before the stops are set, so the brush is freed even if setting them
  // throws.
  std::unique_ptr<THtBrush> brush(Gradient);
  // The second stop's alpha is 128 / 255 = 0.502, written as 0.5; the opaque first stop is written
  // as a plain #FF0000.
  brush->SetGradientColors({0, 1}, {0xFFFF0000, 0x800000FF});
  return brush;
}

// At 90 degrees the line runs left to right through the middle of the 100 x 50 rectangle: from (0,
// 25) to (100, 25).
std::unique_ptr<THtBrush> Gradient() {
  return WithStops(THtBrush::StaticClass().CreateGradient({0, 0, 100, 50}, 0, 0, 90));
}

// In the markup the numbers come out as centre (50, 40), focus (45, 40) and radius 30. The matrix
// doubles y and is written as the gradient's own transform, leaving centre and radius unscaled.
std::unique_ptr<THtBrush> RadialGradient() {
  return WithStops(THtBrush::StaticClass().CreateRadialGradient(0, 0, 50, 40, 45, 40, 30,
                                                                new THtCustomMatrix(1, 0, 0, 2, 0, 0)));
}

// The 25.5 shows that path data keeps fractions, and the closed figure ends in Z: M10 10L30 10L20
// 25.5Z.
std::unique_ptr<THtPath> Triangle() {
  std::unique_ptr<THtPath> path(THtPathGDI::StaticClass().Create(false));
  path->MoveTo(10, 10);
  path->LineTo(30, 10);
  path->LineTo(20, 25.5);
  path->CloseFigure();
  return path;
}

// A font whose metrics the markup shows as they are set here.
struct TFixedFont : THtFont {
  // The metrics are set by hand instead of being looked up, so the expected markup does not depend
  // on the fonts installed. A text's y is the top of its box plus Ascent: a box at 10 gives 24.5.
  explicit TFixedFont(THtFontStyles AStyle = {}, const String& Name = u"Liberation Sans")
      : THtFont(&THtCanvasGDISVG::StaticClass()) {
    RealName = Name;
    Size = 12;
    Ascent = 14.5f;
    Color = 0xFF102030;
    Style = AStyle;
  }
};

// Gives each test a fresh target and export canvas. A test calls Begin, draws, and compares Body
// with the expected markup; EndScene has to come before the next Begin.
class SVGExportTest : public ::testing::Test {
 protected:
  // Runs once before the suite's first canvas exists. The final 0 leaves a value already in the
  // environment alone.
  static void SetUpTestSuite() { ::setenv("FONTCONFIG_FILE", VEXO_TEST_FONTS_CONF, 0); }

  SVGExportTest()
      : Target(kSide, kSide),
        Canvas(static_cast<THtCanvasGDISVG*>(THtCanvasGDISVG::StaticClass().CreateFromCanvas(&Target))) {}

  // Must not be called while a scene is open: the canvas raises then, which one of the tests
  // checks.
  void Begin() { Canvas->BeginScene({0, 0, kSide, kSide}, {0, 0, kSide, kSide}, 0, 0, 1); }

  // The markup between the envelope and "</svg>", as UTF-8.
  std::string Body() const {
    // Works during a scene as well as after it; some tests read the body before they call
    // EndScene.
    const std::string text = rtl::UTF8Encode(Canvas->SVGText(kSide, kSide));
    const std::string envelope = Envelope(kSide, kSide);
    // An EXPECT, since the ASSERT macros return without a value and cannot be used in a function
    // that returns a string.
    EXPECT_TRUE(text.starts_with(envelope) && text.ends_with("</svg>")) << text;
    // The 6 is the length of "</svg>".
    return text.substr(envelope.size(), text.size() - envelope.size() - 6);
  }

  // Declared before Canvas, which is created with its address; members are destroyed in reverse,
  // so the canvas goes first.
  gfx::TBitmap32 Target;
  std::unique_ptr<THtCanvasGDISVG> Canvas;
};

// One drawing operation and the exact body it must leave. Draw runs inside a scene that the test
// opens and ends.
struct TWrittenCase {
  const char* Name;
  std::function<void(THtCanvasGDISVG&)> Draw;
  std::string Bytes;
};

// GoogleTest finds this by argument type and shows the case's name in messages instead of a dump
// of the struct.
void PrintTo(const TWrittenCase& Case, std::ostream* Out) {
  *Out << Case.Name;
}

// The lambdas make their pens, brushes and fonts when a case runs, not when the table is built.
// Worked number for the inset outlines: a 1.125 pen on a box at 1.5, 30 wide, gives x = 1.5 +
// 0.5625 = 2.0625 and width = 30 - 1.125 = 28.875. Ellipses are written with half their box as
// radii: 30 x 40 gives rx 15 and ry 20.
const std::vector<TWrittenCase>& WrittenCases() {
  static const std::vector<TWrittenCase> cases{
      {"Line", [](THtCanvasGDISVG& c) { c.DrawLine(*Pen(0xFF000000, 1), 1, 2, 3, 4.5f); },
       "<line x1=\"1\" y1=\"2\" x2=\"3\" y2=\"4.5\" stroke=\"#000000\" stroke-width=\"1\"/>\r\n"},
      {"EllipseOutline", [](THtCanvasGDISVG& c) { c.DrawEllipse(*Pen(0xFFFF0000, 2), 10, 20, 30, 40); },
       "<ellipse cx=\"25\" cy=\"40\" rx=\"15\" ry=\"20\" fill=\"none\" stroke=\"#FF0000\" "
       "stroke-width=\"2\"/>"},
      {"TranslucentEllipse", [](THtCanvasGDISVG& c) { c.FillEllipse(*Brush(0x80FF0000), 10, 20, 30, 40); },
       "<ellipse cx=\"25\" cy=\"40\" rx=\"15\" ry=\"20\" fill=\"rgba(255,0,0,0.5)\"/>"},
      // Outline widths keep four decimals, path widths two. Outlines lie inside their box: their
      // centre line is half the pen's width in.
      {"RectangleOutline",
       [](THtCanvasGDISVG& c) { c.DrawRectangle(*Pen(0xFF0000FF, 1.125f), 1.5f, 2, 30, 40); },
       "<rect fill=\"none\" x=\"2.0625\" y=\"2.5625\" width=\"28.875\" height=\"38.875\" stroke=\"#0000FF\" "
       "stroke-width=\"1.125\"/>"},
      {"RectangleFill", [](THtCanvasGDISVG& c) { c.FillRectangle(*Brush(0xFF00FF00), 1, 2, 3.25f, 4); },
       "<rect x=\"1\" y=\"2\" width=\"3.25\" height=\"4\" fill=\"#00FF00\"/>"},
      {"RectangleFillOfRect",
       [](THtCanvasGDISVG& c) {
         // A TRectF holds edges, not a size: {1, 2, 4, 6} is 3 wide and 4 high, while the overload
         // with four numbers takes width and height.
         c.FillRectangle(*Brush(0xFF00FF00), rtl::TRectF{1, 2, 4, 6});
       },
       "<rect x=\"1\" y=\"2\" width=\"3\" height=\"4\" fill=\"#00FF00\"/>"},
      {"RoundedOutline",
       [](THtCanvasGDISVG& c) {
         // The pen of width 1 moves the edges in by 0.5, so 40 x 30 at (10, 10) becomes 39 x 29 at
         // (10.5, 10.5). The corner radii 5 and 6 are written unchanged.
         c.RoundRect(*Pen(0xFF000000, 1), rtl::TRectF{10, 10, 50, 40}, 5, 6);
       },
       "<rect fill=\"none\" x=\"10.5\" y=\"10.5\" width=\"39\" height=\"29\" rx=\"5\" ry=\"6\" "
       "stroke=\"#000000\" "
       "stroke-width=\"1\"/>"},
      {"PathOutline", [](THtCanvasGDISVG& c) { c.DrawPath(*Pen(0xFF000000, 1.125f), *Triangle()); },
       "<path  fill=\"none\" stroke=\"#000000\" stroke-width=\"1.13\"  d=\"M10 10L30 10L20 25.5Z\"/>"},
      {"PathFill", [](THtCanvasGDISVG& c) { c.FillPath(*Brush(0xFF336699), *Triangle()); },
       "<path  fill=\"#336699\"  d=\"M10 10L30 10L20 25.5Z\"/>"},
      {"PathOfTransparentBlack", [](THtCanvasGDISVG& c) { c.FillPath(*Brush(0), *Triangle()); },
       "<path  fill=\"none\"  d=\"M10 10L30 10L20 25.5Z\"/>"},
      // The arc's centre (10, 10) and radius 10 are whole pixels.
      {"QuarterArc", [](THtCanvasGDISVG& c) { c.DrawArc(*Pen(0xFF000000, 1), 0, 0, 20, 20, 0, 90); },
       "<path  fill=\"none\" stroke=\"#000000\" stroke-width=\"1\" d=\"M20 10 A10 10 0 0 1 10 20 \"/>"},
      {"HalfArc", [](THtCanvasGDISVG& c) { c.DrawArc(*Pen(0xFF000000, 1), 0, 0, 20, 20, 0, 180); },
       "<path  fill=\"none\" stroke=\"#000000\" stroke-width=\"1\" d=\"M20 10 A10 10 0 1 1 0 10 \"/>"},
      {"BackwardArc", [](THtCanvasGDISVG& c) { c.DrawArc(*Pen(0xFF000000, 1), 0, 0, 20, 20, 0, -90); },
       "<path  fill=\"none\" stroke=\"#000000\" stroke-width=\"1\" d=\"M20 10 A10 10 0 0 0 10 0 \"/>"},
      {"WholeTurnArc", [](THtCanvasGDISVG& c) { c.DrawArc(*Pen(0xFF000000, 1), 0, 0, 20, 20, 0, 360); },
       "<path  fill=\"none\" stroke=\"#000000\" stroke-width=\"1\" d=\"M20 10 A10 10 0 1 1 0 10 A10 10 0 1 1 "
       "20 10 "
       "\"/>"},
      // On an ellipse 40 x 20 the ends at 45 and 135 degrees lie 9 pixels off its centre (20, 10).
      {"ArcOfWideEllipse", [](THtCanvasGDISVG& c) { c.DrawArc(*Pen(0xFF000000, 1), 0, 0, 40, 20, 45, 90); },
       "<path  fill=\"none\" stroke=\"#000000\" stroke-width=\"1\" d=\"M29 19 A20 10 0 0 1 11 19 \"/>"},
      // The scene's clip and transform wrap the elements drawn under them in groups, closed at the end.
      {"ClippedAndMovedThenNot",
       [](THtCanvasGDISVG& c) {
         c.SaveState();
         // Set before the translation, so the clip rectangle stays at (10, 10) and the transform's
         // group is nested inside the clip's.
         c.IntersectClip(rtl::TRectF{10, 10, 50, 40});
         c.TranslateTransform(5, 6);
         c.FillRectangle(*Brush(0xFF00FF00), 0, 0, 4, 4);
         // Leaving the state closes both groups, so the same rectangle drawn next stands outside
         // them with the same numbers.
         c.RestoreState();
         c.FillRectangle(*Brush(0xFF00FF00), 0, 0, 4, 4);
       },
       "<clipPath id=\"clip1\"><rect x=\"10\" y=\"10\" width=\"40\" height=\"30\"/></clipPath>"
       "<g clip-path=\"url(#clip1)\"><g transform=\"matrix(1 0 0 1 5 6)\">"
       "<rect x=\"0\" y=\"0\" width=\"4\" height=\"4\" fill=\"#00FF00\"/></g></g>"
       "<rect x=\"0\" y=\"0\" width=\"4\" height=\"4\" fill=\"#00FF00\"/>"},
      {"ScaledToTheEnd",
       [](THtCanvasGDISVG& c) {
         // No state is saved or restored here, so the group is still open after the last element
         // and must be closed at the end of the body. The line keeps its own coordinates; the
         // matrix does the scaling.
         c.ScaleTransform(2, 0.5f);
         c.DrawLine(*Pen(0xFF000000, 1), 1, 2, 3, 4);
       },
       "<g transform=\"matrix(2 0 0 0.5 0 0)\"><line x1=\"1\" y1=\"2\" x2=\"3\" y2=\"4\" "
       "stroke=\"#000000\" stroke-width=\"1\"/>\r\n</g>"},
      // A gradient's line crosses its rectangle at its angle (90 degrees: left to right).
      {"LinearGradient", [](THtCanvasGDISVG& c) { c.FillRectangle(*Gradient(), 0, 0, 100, 50); },
       "<linearGradient id=\"gradient1\" gradientUnits=\"userSpaceOnUse\" spreadMethod=\"repeat\" x1=\"0\" "
       "y1=\"25\" x2=\"100\" y2=\"25\"><stop offset=\"0\" stop-color=\"#FF0000\"/><stop offset=\"1\" "
       "stop-color=\"rgba(0,0,255,0.5)\"/></linearGradient>"
       "<rect x=\"0\" y=\"0\" width=\"100\" height=\"50\" fill=\"url(#gradient1)\"/>"},
      {"RadialGradient", [](THtCanvasGDISVG& c) { c.FillPath(*RadialGradient(), *Triangle()); },
       "<radialGradient id=\"gradient1\" gradientUnits=\"userSpaceOnUse\" cx=\"50\" cy=\"40\" r=\"30\" "
       "fx=\"45\" fy=\"40\" gradientTransform=\"matrix(1 0 0 2 0 0)\"><stop offset=\"0\" "
       "stop-color=\"#FF0000\"/><stop offset=\"1\" stop-color=\"rgba(0,0,255,0.5)\"/></radialGradient>"
       "<path  fill=\"url(#gradient1)\"  d=\"M10 10L30 10L20 25.5Z\"/>"},
      {"Text",
       [](THtCanvasGDISVG& c) {
         TFixedFont font;
         // The start 1 with length -1 takes the whole text. The baseline is 10 + 14.5 = 24.5.
         c.DrawString(u"Hi there", {5, 10, 80, 30}, font, 1, -1, false, false);
       },
       "<text x=\"5\" y=\"24.5\" fill=\"#102030\" style=\"font-family: 'Liberation Sans'; font-size: "
       "12pt;\">Hi there</text>\r\n"},
      {"TextRangeWithNoBreakSpace",
       [](THtCanvasGDISVG& c) {
         TFixedFont font;
         // Characters count from 1: start 2 and length 3 take a, the no-break space and b, leaving
         // out the x and what follows b.
         c.DrawString(u"xa\u00A0b c", {0, 0, 80, 30}, font, 2, 3, true, true);
       },
       "<text x=\"0\" y=\"14.5\" fill=\"#102030\" style=\"font-family: 'Liberation Sans'; font-size: "
       "12pt;\">a b</text>\r\n"},
      {"EmptyText",
       [](THtCanvasGDISVG& c) {
         TFixedFont font;
         // Empty text still gives an element, with its position and style but no content.
         c.DrawString(u"", {0, 0, 80, 30}, font, 1, -1, false, false);
       },
       "<text x=\"0\" y=\"14.5\" fill=\"#102030\" style=\"font-family: 'Liberation Sans'; font-size: "
       "12pt;\"></text>\r\n"},
      {"BoldItalicText",
       [](THtCanvasGDISVG& c) {
         // Weight and slant are added to the style after the size, in this order; a plain font
         // writes neither property.
         TFixedFont font({hfsBold, hfsItalic});
         c.DrawString(u"b", {0, 0, 80, 30}, font, 1, -1, false, false);
       },
       "<text x=\"0\" y=\"14.5\" fill=\"#102030\" style=\"font-family: 'Liberation Sans'; font-size: "
       "12pt;font-weight: bold;font-style: italic;\">b</text>\r\n"},
      {"BothDecorations",
       [](THtCanvasGDISVG& c) {
         // Both decorations must share one text-decoration property, because in CSS a second one
         // would replace the first.
         TFixedFont font({hfsUnderline, hfsStrikeOut});
         c.DrawString(u"d", {0, 0, 80, 30}, font, 1, -1, false, false);
       },
       "<text x=\"0\" y=\"14.5\" fill=\"#102030\" style=\"font-family: 'Liberation Sans'; font-size: "
       "12pt;text-decoration: underline line-through;\">d</text>\r\n"},
      {"StruckOutText",
       [](THtCanvasGDISVG& c) {
         // Alone, the strike-out leaves no trace of the underline in the value, not even a
         // separating blank.
         TFixedFont font({hfsStrikeOut});
         c.DrawString(u"d", {0, 0, 80, 30}, font, 1, -1, false, false);
       },
       "<text x=\"0\" y=\"14.5\" fill=\"#102030\" style=\"font-family: 'Liberation Sans'; font-size: "
       "12pt;text-decoration: line-through;\">d</text>\r\n"},
  };
  return cases;
}

// GoogleTest builds a new fixture for each case, so the numbering behind clip1 and gradient1
// starts again every time.
class WrittenOperations : public SVGExportTest, public ::testing::WithParamInterface<TWrittenCase> {};

// Checks the two sides of an operation: its markup byte for byte, and a target left as it was
// created.
TEST_P(WrittenOperations, WriteTheirExactMarkupAndDrawNothing) {
  Begin();
  GetParam().Draw(*Canvas);
  Canvas->EndScene();
  EXPECT_EQ(Body(), GetParam().Bytes);
  // The bitmap starts as zeros, so a pixel that is not zero was painted. The assert stops at the
  // first one instead of reporting thousands.
  for (int32_t y = 0; y < kSide; ++y)
    for (int32_t x = 0; x < kSide; ++x)
      ASSERT_EQ(Target.Pixel(x, y), 0u) << "pixel " << x << ", " << y;
}

// The case's name becomes part of the test's name, so names must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Cases, WrittenOperations, ::testing::ValuesIn(WrittenCases()),
                         [](const ::testing::TestParamInfo<TWrittenCase>& Info) { return Info.param.Name; });

// Numbers never take the process locale's decimal comma (when the machine has such a locale).
TEST_F(SVGExportTest, NumbersKeepTheirPointUnderADecimalCommaLocale) {
  // Copied into a string because later setlocale calls may overwrite the text the returned pointer
  // refers to.
  const std::string previous = std::setlocale(LC_ALL, nullptr);
  // Takes the first of these locales that the machine has. With none of them the checks still run,
  // under the locale already set.
  for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "de_DE.utf8", "nl_NL.UTF-8"})
    if (std::setlocale(LC_ALL, name)) break;
  Begin();
  Canvas->DrawLine(*Pen(0xFF000000, 1.5f), 1.5f, 0, 0, 0);
  TFixedFont font;
  font.Size = 1.5f;
  Canvas->DrawString(u"x", {1.5f, 0, 9, 9}, font, 1, -1, false, false);
  // The locale belongs to the whole process, so it is put back before the checks and later tests
  // do not inherit it.
  std::setlocale(LC_ALL, previous.c_str());
  const std::string body = Body();
  EXPECT_NE(body.find("x1=\"1.5\""), std::string::npos) << body;
  EXPECT_NE(body.find("stroke-width=\"1.5\""), std::string::npos) << body;
  EXPECT_NE(body.find("<text x=\"1.5\""), std::string::npos) << body;
  EXPECT_NE(body.find("font-size: 1.5pt;"), std::string::npos) << body;
  // The colours used here are opaque and written as #RRGGBB, so no rgba(...) brings commas of its
  // own; one found here would come from a number.
  EXPECT_EQ(body.find(','), std::string::npos) << body;
}

// What the base class builds from written operations is written too.
TEST_F(SVGExportTest, WritesWhatTheBaseBuildsFromWrittenOperations) {
  Begin();
  Canvas->FillRoundRect(*Brush(0xFF336699), {10, 10, 50, 40}, 8, 8);
  const std::string rounded = Body();
  EXPECT_TRUE(rounded.starts_with("<path  fill=\"#336699\"  d=\"M")) << rounded;
  // A capital C can only be the curve command: the colour #336699 has none and the element and
  // attribute names are in lower case.
  EXPECT_NE(rounded.find('C'), std::string::npos) << "the corners are curves: " << rounded;
  EXPECT_TRUE(rounded.ends_with("Z\"/>")) << rounded;

  // Ending the scene allows the next Begin, which empties the body, so each comparison sees one
  // operation alone.
  Canvas->EndScene();
  Begin();
  // The wave steps 3 pixels along and swings 1 pixel to either side of y = 20, giving heights 21,
  // 19, 21, 19, 21 from x = 0 to 12.
  Canvas->DrawWavyLine(0, 20, 12, 20, *Pen(0xFFFF0000, 1));
  EXPECT_EQ(Body(),
            "<path  fill=\"none\" stroke=\"#FF0000\" stroke-width=\"1\"  d=\"M0 21L3 19L6 21L9 19L12 21\"/>");

  Canvas->EndScene();
  Begin();
  TFixedFont font;
  // The shadow is the same text moved by (2, 3), so its baseline is 14.5 + 3 = 17.5. It is written
  // first because later SVG elements paint over earlier ones.
  Canvas->DrawTextShadow(u"s", {0, 0, 50, 20}, font, false, false, 2, 3, 0, 0xFF808080);
  EXPECT_EQ(Body(),
            "<text x=\"2\" y=\"17.5\" fill=\"#808080\" style=\"font-family: 'Liberation Sans'; font-size: "
            "12pt;\">s</text>\r\n"
            "<text x=\"0\" y=\"14.5\" fill=\"#102030\" style=\"font-family: 'Liberation Sans'; font-size: "
            "12pt;\">s</text>\r\n");
  Canvas->EndScene();
}

// Images stay the GDI canvas's: drawn on the target, never written.
TEST_F(SVGExportTest, DrawsImagesOnTheTargetWithoutWritingThem) {
  std::ifstream in(vexo::tests::FixturesDir() + "/gfx/bmp-bottomup-24.bmp", std::ios::binary);
  const rtl::TBytes bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const rtl::TRefPtr<THtImage> image = THtImageGDI::StaticClass().Create(bytes);
  Begin();
  Canvas->DrawImage(*image, {0, 0, 40, 40}, 1);
  Canvas->EndScene();
  int32_t drawn = 0;
  for (int32_t y = 0; y < 40; ++y)
    for (int32_t x = 0; x < 40; ++x)
      drawn += Target.Pixel(x, y) != 0 ? 1 : 0;
  // More than half of the 1600 pixels in the 40 x 40 box must have been painted on the blank
  // target.
  EXPECT_GT(drawn, 800);
  EXPECT_EQ(Body(), "");
}

// One scene's body, kept after the scene for any number of saves; the next scene starts afresh and a
// scene begun inside a scene raises without losing the body.
TEST_F(SVGExportTest, KeepsOneScenesBodyForTheDocumentAndItsFile) {
  // The document takes the size passed in, not that of the 120 x 120 target, and is complete even
  // with an empty body.
  EXPECT_EQ(rtl::UTF8Encode(Canvas->SVGText(300, 200)), Envelope(300, 200) + "</svg>") << "before any scene";

  Begin();
  Canvas->FillRectangle(*Brush(0xFF00FF00), 1, 2, 3, 4);
  Canvas->EndScene();
  // The second scene must drop the first one's green rectangle; the expected body below holds only
  // what follows.
  Begin();
  Canvas->FillRectangle(*Brush(0xFF0000FF), 5, 6, 7, 8);
  TFixedFont font;
  // Characters outside ASCII must come out as UTF-8: U+20AC as E2 82 AC and U+00E9 as C3 A9.
  Canvas->DrawString(u"\u20AC \u00E9", {0, 0, 50, 20}, font, 1, -1, false, false);
  // The open scene has to survive this: EndScene still works afterwards and the body still holds
  // the rectangle and the text.
  EXPECT_THROW(Begin(), rtl::Exception);
  Canvas->EndScene();
  const std::string body =
      "<rect x=\"5\" y=\"6\" width=\"7\" height=\"8\" fill=\"#0000FF\"/>"
      "<text x=\"0\" y=\"14.5\" fill=\"#102030\" style=\"font-family: 'Liberation Sans'; font-size: "
      "12pt;\">\xE2\x82\xAC \xC3\xA9</text>\r\n";
  EXPECT_EQ(rtl::UTF8Encode(Canvas->SVGText(300, 200)), Envelope(300, 200) + body + "</svg>");

  const std::filesystem::path file = TempFolder() / "scene.svg";
  std::ofstream(file) << "an older and much longer file that the export replaces as a whole";
  // The second round shows that saving neither uses up the body nor appends to the file it finds.
  for (int round = 0; round < 2; ++round) {
    Canvas->SavetoFile(rtl::UTF8Decode(file.string()), 300, 200);
    // The file begins with the UTF-8 byte order mark EF BB BF, which SVGText does not include.
    EXPECT_EQ(ReadFile(file), "\xEF\xBB\xBF" + Envelope(300, 200) + body + "</svg>");
  }
}

TEST_F(SVGExportTest, AFileThatCannotBeWrittenRaisesNamingIt) {
  // The inner folder is never created, so opening the file for writing must fail.
  const std::string file = (TempFolder() / "missing-folder" / "scene.svg").string();
  try {
    Canvas->SavetoFile(rtl::UTF8Decode(file), 10, 10);
    // Reached only when nothing was raised. An exception of another type passes the catch below
    // and fails the test as well.
    FAIL() << "saved into a missing folder";
  } catch (const rtl::EFCreateError& error) {
    // The message must hold the full path, so that whoever reads it knows which file failed.
    EXPECT_NE(std::string(error.what()).find(file), std::string::npos) << error.what();
  }
  EXPECT_FALSE(std::filesystem::exists(file));
}

// --- Markup that XML readers accept ---------------------------------------------------------------

struct THostileCase {
  // Also used as the test's name and as the name of the exported file.
  const char* Name;
  String Text;
  // Ends up in a quoted CSS string inside an XML attribute, so two kinds of escaping apply to it.
  String FaceName;
  std::string ReadText;   // the text element's content as an XML reader gives it
  std::string ReadStyle;  // the style attribute's value as an XML reader gives it
};

void PrintTo(const THostileCase& Case, std::ostream* Out) {
  *Out << Case.Name;
}

// Face must be given as CSS escapes it, with a backslash before each single quote and each
// backslash. The XML escapes are already undone in the value a reader returns.
std::string StyleOf(const std::string& Face) {
  return "font-family: '" + Face + "'; font-size: 12pt;";
}

const std::vector<THostileCase>& HostileCases() {
  static const std::vector<THostileCase> cases{
      {"Ampersand", u"a & b", u"Sans", "a & b", StyleOf("Sans")},
      {"LessThan", u"a < b > c", u"Sans", "a < b > c", StyleOf("Sans")},
      {"EmDashAndEuro", u"\u2014 \u20AC \u2192", u"Sans", "\u2014 \u20AC \u2192", StyleOf("Sans")},
      {"ControlCharacter", String(u"a") + Char(1) + u"b", u"Sans", "a\uFFFDb", StyleOf("Sans")},
      {"LoneSurrogate", String(u"a") + Char(0xD800) + u"b", u"Sans", "a\uFFFDb", StyleOf("Sans")},
      {"FaceWithQuotes", u"t", u"Evil' onload='alert(1)\" x=\"", "t",
       StyleOf("Evil\\' onload=\\'alert(1)\" x=\"")},
      {"FaceWithMarkup", u"t", String(u"A&B<i>\\") + Char(7), "t", StyleOf("A&B<i>\\\\")},
  };
  return cases;
}

// What xmllint finds for the XPath expression (in single quotes on the command line) in File.
std::string XPath(const std::filesystem::path& File, const std::string& Expression) {
  // Expression must hold no single quote, as that would end the shell's quoting; the queries below
  // use double quotes for this reason.
  std::string found = RunTool(std::string(kXmllint) + " --xpath '" + Expression + "' " + File.string());
  // Removes the line end that the tool prints after its result, and no more than one.
  if (found.ends_with('\n')) found.pop_back();
  return found;
}

class HostileText : public SVGExportTest, public ::testing::WithParamInterface<THostileCase> {};

// Exports one text with a difficult content or face name, then lets xmllint judge the file and
// read it back. The queries use local-name() because the elements are in the SVG namespace, where
// a bare text in XPath would not match them.
TEST_P(HostileText, GivesAWellFormedFileWithFourAttributesPerText) {
  if (!kXmllint) GTEST_SKIP() << "xmllint (libxml2-utils) is not installed";
  const THostileCase& hostile = GetParam();
  TFixedFont font({}, hostile.FaceName);
  Begin();
  Canvas->DrawString(hostile.Text, {0, 0, 80, 20}, font, 1, -1, false, false);
  // An element after the text shows that the markup following it is still read as markup.
  Canvas->DrawLine(*Pen(0xFF000000, 1), 0, 0, 5, 5);
  Canvas->EndScene();
  const std::filesystem::path file = TempFolder() / (std::string(hostile.Name) + ".svg");
  Canvas->SavetoFile(rtl::UTF8Decode(file.string()), kSide, kSide);

  // Starts as a failure, so a run that never sets the status does not pass.
  int status = -1;
  RunTool(std::string(kXmllint) + " --noout " + file.string(), &status);
  ASSERT_EQ(status, 0) << ReadFile(file);
  // The four are x, y, fill and style. A face name that broke out of its quotes would add another,
  // such as onload.
  EXPECT_EQ(XPath(file, "count(//*[local-name()=\"text\"]/@*)"), "4");
  EXPECT_EQ(XPath(file, "string(//*[local-name()=\"text\"])"), hostile.ReadText);
  // The reader has undone the XML escapes, so what remains to compare is the CSS text with its
  // backslashes.
  EXPECT_EQ(XPath(file, "string(//*[local-name()=\"text\"]/@style)"), hostile.ReadStyle);
}

INSTANTIATE_TEST_SUITE_P(Cases, HostileText, ::testing::ValuesIn(HostileCases()),
                         [](const ::testing::TestParamInfo<THostileCase>& Info) { return Info.param.Name; });

// --- The export drawn by rsvg-convert -------------------------------------------------------------

// The SVG file rendered on white at its own size; null when it does not render.
std::unique_ptr<gfx::TBitmap32> Rendered(const std::filesystem::path& Svg) {
  // The suffix is added to the full name, so scene.svg gives scene.svg.png beside it.
  const std::filesystem::path png = Svg.string() + ".png";
  // The white background makes uncovered areas comparable with a target filled with white.
  RunTool(std::string(kRsvgConvert) + " -b white -o " + png.string() + " " + Svg.string());
  return ReadPng(png.string());
}

double PercentMismatched(const gfx::TBitmap32& Ours, const gfx::TBitmap32& Reference) {
  // The width is widened to double before the multiplication, so a large page cannot overflow an
  // integer. For 240 x 220 pixels, 528 mismatches are 1 percent.
  return 100.0 * MismatchedPixels(Ours, Reference) / (static_cast<double>(Ours.Width()) * Ours.Height());
}

// Every written operation, as a page would draw it.
void DrawScene(THtCanvas& Canvas, THtFont& Font) {
  // The caller passes the font, so both canvases draw the text with the same object and the
  // comparison is about the drawing alone.
  Canvas.FillRoundRect(*Brush(0xFF4080C0), {10, 10, 110, 60}, 12, 12);
  Canvas.FillPath(*Brush(0xFFC04040), *Triangle());
  const auto pen = Pen(0xFF000000, 2);
  // The four arcs repeat the sweeps of the written cases: a quarter, a half, one backwards and a
  // whole turn, the last on an ellipse.
  Canvas.DrawArc(*pen, 130, 10, 40, 40, 0, 90);
  Canvas.DrawArc(*pen, 180, 10, 40, 40, 0, 180);
  Canvas.DrawArc(*pen, 130, 60, 40, 40, 0, -90);
  Canvas.DrawArc(*pen, 180, 60, 40, 30, 0, 360);
  const auto dashed = Pen(0xFF008000, 2);
  // The dashes are compared only as rendered pixels here; the table of exact markup has no dashed
  // pen.
  dashed->SetPenStyle(hpsDash);
  Canvas.DrawLine(*dashed, 10, 120, 220, 120);
  // The alpha of 0x80 on the outline and the ellipse fill checks that translucent colours blend
  // alike in both renderings.
  Canvas.DrawRectangle(*Pen(0x80000080, 3), 10, 130, 100, 40);
  Canvas.FillEllipse(*Brush(0x8000A000), 120, 130, 60, 40);
  Canvas.DrawEllipse(*Pen(0xFF000000, 1), 120, 130, 60, 40);
  Canvas.RoundRect(*Pen(0xFF800080, 2), {190, 130, 230, 170}, 6, 6);
  Canvas.DrawString(u"Exported text", {10, 180, 230, 210}, Font, 1, -1, false, false);
}

// Draws one scene twice, directly on a GDI canvas and through the export, a saved file and
// rsvg-convert, then compares the two bitmaps.
TEST_F(SVGExportTest, RendersLikeTheGDICanvas) {
  if (!kRsvgConvert) GTEST_SKIP() << "rsvg-convert (librsvg2-bin) is not installed";
  constexpr int32_t kWidth = 240;
  constexpr int32_t kHeight = 220;
  // The font is not owned here, and its colour is set once for both drawings.
  THtFont& font = *THtCanvasGDI::StaticClass().GetFont(u"Arial", 20, {}, 1);
  font.SetColor(0xFF000000, 1, 0);

  gfx::TBitmap32 gdiTarget(kWidth, kHeight);
  // The export is rendered on white, so the directly drawn target has to start white too.
  gfx::Fill(gdiTarget, {0, 0, kWidth, kHeight}, 0xFFFFFFFF);
  {
    std::unique_ptr<THtCanvas> gdi(THtCanvasGDI::StaticClass().CreateFromCanvas(&gdiTarget));
    gdi->BeginScene({0, 0, kWidth, kHeight}, {0, 0, kWidth, kHeight}, 0, 0, 1);
    DrawScene(*gdi, font);
    gdi->EndScene();
  }
  // Only gives the export canvas a target to be created with; its pixels are not compared.
  gfx::TBitmap32 svgTarget(kWidth, kHeight);
  std::unique_ptr<THtCanvasGDISVG> svg(
      static_cast<THtCanvasGDISVG*>(THtCanvasGDISVG::StaticClass().CreateFromCanvas(&svgTarget)));
  svg->BeginScene({0, 0, kWidth, kHeight}, {0, 0, kWidth, kHeight}, 0, 0, 1);
  DrawScene(*svg, font);
  svg->EndScene();
  const std::filesystem::path file = TempFolder() / "scene.svg";
  svg->SavetoFile(rtl::UTF8Decode(file.string()), kWidth, kHeight);

  const std::unique_ptr<gfx::TBitmap32> rendered = Rendered(file);
  ASSERT_TRUE(rendered) << ReadFile(file);
  const double percent = PercentMismatched(*rendered, gdiTarget);
  std::printf("scene: %.3f %% from GDI\n", percent);
  // The bitmaps are written before the check below fails, so its message can point to the folder
  // that holds them.
  if (percent > 2) {
    WritePng(gdiTarget, (TempFolder() / "scene-gdi.png").string());
    WritePng(*MismatchImage(*rendered, gdiTarget), (TempFolder() / "scene-diff.png").string());
  }
  // Two percent of the 52800 pixels is 1056, room for differences in smoothing along edges and
  // glyphs.
  EXPECT_LE(percent, 2) << "see " << TempFolder();
}

// Whole pages exported by vexo-svg, rendered by rsvg-convert, against the same pages drawn on the
// GDI canvas and against Chromium's screenshots of them.
TEST(SVGExportPages, RenderLikeTheGDICanvasAndChromium) {
#ifndef VEXO_SVG_EXAMPLE
  GTEST_SKIP() << "the examples are not built";
#else
  if (!kRsvgConvert) GTEST_SKIP() << "rsvg-convert (librsvg2-bin) is not installed";
  ::setenv("FONTCONFIG_FILE", VEXO_TEST_FONTS_CONF, 0);
  // Each page here is an .html file with a .png of the same name beside it, Chromium's screenshot.
  const std::string pages = vexo::tests::FixturesDir() + "/svg_export/";
  for (const char* name : {"boxes", "lists"}) {
    SCOPED_TRACE(name);
    const std::filesystem::path file = TempFolder() / (std::string(name) + ".svg");
    int status = -1;
    RunTool(std::string(VEXO_SVG_EXAMPLE) + " " + pages + name + ".html " + file.string() + " --width 400",
            &status);
    // A failed export ends the test before a missing or partial file is rendered.
    ASSERT_EQ(status, 0);
    const std::unique_ptr<gfx::TBitmap32> rendered = Rendered(file);
    const std::unique_ptr<gfx::TBitmap32> chromium = ReadPng(pages + name + ".png");
    ASSERT_TRUE(rendered && chromium);
    // The page is drawn at the size of the rendered export, so these two match in size from the
    // start; the screenshot's size is checked separately below.
    const std::unique_ptr<gfx::TBitmap32> gdi =
        render::RenderPage(rtl::UTF8Decode(pages + name + ".html"), rendered->Width(), rendered->Height(),
                           &THtCanvasGDI::StaticClass());
    ASSERT_EQ(rendered->Width(), chromium->Width());
    ASSERT_EQ(rendered->Height(), chromium->Height());
    const double fromGDI = PercentMismatched(*rendered, *gdi);
    const double fromChromium = PercentMismatched(*rendered, *chromium);
    std::printf("%s: %.3f %% from GDI, %.3f %% from Chromium\n", name, fromGDI, fromChromium);
    EXPECT_LE(fromGDI, 3);
    // The limit is wider than for GDI, since Chromium lays out and draws the page with its own
    // engine.
    EXPECT_LE(fromChromium, 5);
  }
#endif
}

}  // namespace
}  // namespace vexo::tests::svg_export_test
