// Decorations drawn by the GDI+-shaped canvas on a white bitmap, against headless Chromium's
// rendering of the same page (tools/chromium_shot.sh, committed under fixtures/view/paint/), and
// the departures from CSS pinned on their own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>

#include "decoration_fixture.h"
#include "fixtures_dir.h"
#include "pixel_compare.h"
#include "vexo/backends/gdiplus/canvas.h"
#include "vexo/gfx/bitmap32.h"
#include "vexo/gfx/png.h"
#include "vexo/view/element/element_style.h"

namespace vexo::tests {
namespace {

constexpr int32_t kWidth = 400;
constexpr int32_t kHeight = 300;

std::unique_ptr<gfx::TBitmap32> ReadReference(const std::string& Name) {
  return ReadPng(vexo::tests::FixturesDir() + "/view/paint/" + Name);
}

struct TProbe {
  int32_t X, Y;
  uint32_t Color;
};

// The page's divs placed as their absolute positions say and painted as blocks paint: shadow,
// background, border; the body first.
class DecorationPixels : public ::testing::Test {
 protected:
  void Paint(const String& Html) {
    Doc = std::make_unique<TDecorationDocument>(Html, THtCanvasGP::StaticClass(), Target, kWidth, kHeight);
    THtCanvas& G = Doc->Canvas();
    G.BeginScene({0, 0, kWidth, kHeight}, {0, 0, kWidth, kHeight}, 0, 0, 1);
    Doc->Doc->Body()->FillBackground();
    for (TElement* e = Doc->Doc->Body()->NextElement(); e; e = e->NextElement()) {
      if (e->Tag() != u"div") continue;
      const TElementStyle& s = *e->Style();
      const float left = s.Left.GetFPixels();
      const float top = s.Top.GetFPixels();
      TBoxProbe& box = Doc->Place(static_cast<TBoxProbe&>(*e),
                                  {left, top, left + s.Width.GetFPixels(), top + s.Height.GetFPixels()});
      box.DrawShadow();
      box.FillBackground();
      box.DrawBorder();
    }
    G.EndScene();
  }
  void PaintPage(const std::string& Name) {
    std::ifstream page(vexo::tests::FixturesDir() + "/paint/" + Name);
    const std::string html((std::istreambuf_iterator<char>(page)), std::istreambuf_iterator<char>());
    Paint(rtl::UTF8Decode(html));
  }
  uint32_t At(int32_t x, int32_t y) const { return Target.Pixel(x, y); }
  // Each probe within 2 per channel, in the reference and in ours.
  void ExpectProbes(const gfx::TBitmap32& Reference, std::initializer_list<TProbe> Probes) const {
    for (const TProbe& p : Probes) {
      SCOPED_TRACE(testing::Message() << p.X << "," << p.Y);
      EXPECT_TRUE(Near(Reference.Pixel(p.X, p.Y), p.Color, 2)) << std::hex << Reference.Pixel(p.X, p.Y);
      EXPECT_TRUE(Near(At(p.X, p.Y), p.Color, 2)) << std::hex << At(p.X, p.Y);
    }
  }

  gfx::TBitmap32 Target{kWidth, kHeight};
  std::unique_ptr<TDecorationDocument> Doc;
};

TEST_F(DecorationPixels, BoxesMatchChromium) {
  PaintPage("boxes.html");
  const std::unique_ptr<gfx::TBitmap32> reference = ReadReference("boxes.png");
  ASSERT_TRUE(reference);
  ExpectProbes(*reference, {
                               {50, 35, 0xFFF0D020},    // solid fill
                               {11, 35, 0xFF2040A0},    // its 4-pixel band
                               {100, 35, 0xFF000000},   // 1-pixel border
                               {235, 14, 0xFFE02020},   // top of the several colours
                               {195, 40, 0xFF202020},   // their left
                               {235, 65, 0xFF2020E0},   // their bottom
                               {277, 40, 0xFF20A020},   // their right
                               {160, 120, 0xFFE08020},  // ellipse
                               {60, 120, 0xFF80E0E0},   // rounded fill
                               {11, 120, 0xFFA02080},   // rounded border
                               {60, 220, 0xFF00A000},   // framed fill
                               {12, 220, 0xFF404040},   // its left side
                               {60, 257, 0xFFA0A0A0},   // its bottom side
                               {234, 243, 0xFF303030},  // shadow
                               {180, 200, 0xFF4080F0},  // shadowed box
                               {300, 270, 0xFFFFFFFF},  // the body
                           });
  EXPECT_LE(MismatchedPixels(Target, *reference), kWidth * kHeight / 200);
}

// Gradients along the box match inside, and a square box's edge is as sharp as Chromium's: no
// half-covered pixel outside it.
TEST_F(DecorationPixels, GradientsMatchChromiumInside) {
  PaintPage("gradients.html");
  const std::unique_ptr<gfx::TBitmap32> reference = ReadReference("gradients.png");
  ASSERT_TRUE(reference);
  ExpectProbes(*reference, {
                               {21, 50, 0xFFFC0004},   // to the right: start
                               {80, 50, 0xFF7F007F},   // half way
                               {138, 50, 0xFF0400FA},  // end
                               {250, 26, 0xFFF9FB00},  // to the bottom inside a border
                               {250, 60, 0xFF7DCE00},  // half way
                               {202, 60, 0xFF404040},  // the border
                               {70, 165, 0xFF0000FF},  // a stop at 50 pixels of 200
                               {25, 165, 0xFFE3E3FF},  // before it
                           });
  EXPECT_TRUE(Near(reference->Pixel(80, 19), 0xFFFFFFFF, 0));
  EXPECT_TRUE(Near(At(80, 19), 0xFFFFFFFF, 0));
}

// A double border draws two stripes a third wide with the gap between them; a 1-pixel dotted edge
// alternates, and so does a 3-pixel dotted one whose sides differ in colour; where the drawing
// departs from CSS on purpose: no shadow for a box 1 pixel wide, nothing at opacity 0.
TEST_F(DecorationPixels, LineStylesAndDepartures) {
  Paint(
      u"<body style=\"background:#FFFFFF\">"
      u"<div style=\"left:10px; top:10px; width:60px; height:40px; border:6px double #000080\"></div>"
      u"<div style=\"left:90px; top:10px; width:60px; height:40px; border:1px dotted #000000\"></div>"
      u"<div style=\"left:170px; top:10px; width:60px; height:40px; border:3px dotted #C00000;"
      u" border-left-color:#0000C0\"></div>"
      u"<div style=\"left:10px; top:80px; width:1px; height:40px; box-shadow:5px 5px 0 #000000\"></div>"
      u"<div style=\"left:50px; top:80px; width:40px; height:40px; background:red; border:2px solid blue;"
      u" opacity:0\"></div></body>");
  EXPECT_TRUE(Near(At(40, 11), 0xFF000080, 2));  // the outer stripe
  EXPECT_TRUE(Near(At(40, 13), 0xFFFFFFFF, 2));  // the gap
  EXPECT_TRUE(Near(At(40, 15), 0xFF000080, 2));  // the inner stripe
  int32_t dots = 0;
  for (int32_t x = 92; x < 148; ++x)
    dots += Near(At(x, 10), 0xFF000000, 64) ? 1 : 0;
  EXPECT_GT(dots, 10);
  EXPECT_LT(dots, 46);
  int32_t squares = 0;
  for (int32_t x = 180; x < 220; ++x)
    squares += Near(At(x, 11), 0xFFC00000, 2) ? 1 : 0;
  EXPECT_GT(squares, 15);
  EXPECT_LT(squares, 25);
  EXPECT_TRUE(Near(At(170, 12), 0xFF0000C0, 2));  // the left side's colour in its corner dot
  EXPECT_TRUE(Near(At(13, 100), 0xFFFFFFFF, 0));
  EXPECT_TRUE(Near(At(70, 100), 0xFFFFFFFF, 0));
  EXPECT_TRUE(Near(At(51, 81), 0xFFFFFFFF, 0));
}

}  // namespace
}  // namespace vexo::tests
