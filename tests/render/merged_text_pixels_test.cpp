// The merged text path on the real canvas: the same paragraphs drawn by a canvas class that
// declares simple text layouts (a line's run of words in one text call) and by the plain class
// (each block by its element) give the same pixels apart from anti-aliasing, and leave out the
// same text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "flagged_canvas_class.h"
#include "vexo/backends/gdiplus/canvas.h"
#include "vexo/gfx/bitmap32.h"
#include "vexo/gfx/pixels.h"
#include "vexo/rtl/unicode.h"
#include "vexo/view/document/document.h"
#include "vexo/view/initialization.h"

namespace vexo::tests {
namespace {

using TSimpleLayoutGPClass = TFlaggedCanvasClass<THtCanvasGPClass, hcfSupportsSimpleLayouts>;

class TSimpleLayoutGP : public THtCanvasGP {
  VEXO_CLASS_META(TSimpleLayoutGP, TSimpleLayoutGPClass)

 public:
  using THtCanvasGP::THtCanvasGP;
};

}  // namespace

VEXO_IMPLEMENT_CLASS_OF(TSimpleLayoutGP, THtCanvasGP, TSimpleLayoutGPClass)

namespace {

constexpr int32_t kWidth = 400;
constexpr int32_t kHeight = 80;

std::unique_ptr<gfx::TBitmap32> Drawn(const THtCanvasClass& Class, const String& Paragraph) {
  THtDocument doc(&Class);
  doc.SetInnerHTML(u"<body style=\"margin:8px; font: 16px 'Liberation Sans'; color: #000\">" + Paragraph);
  doc.CalcSize(kWidth, 0);
  auto target = std::make_unique<gfx::TBitmap32>(kWidth, kHeight);
  gfx::Fill(*target, {0, 0, kWidth, kHeight}, 0xFFFFFFFF);
  doc.Draw(target.get(), rtl::TRect{0, 0, kWidth, kHeight});
  return target;
}

// Whether each channel of `pixel` lies within 48 of the range the row's three pixels around x span
// in the other drawing: a glyph moved by part of a pixel blends its edge between those values.
bool WithinNeighbours(uint32_t pixel, const gfx::TBitmap32& other, int32_t x, int32_t y) {
  for (int shift = 0; shift < 24; shift += 8) {
    int32_t low = 255;
    int32_t high = 0;
    for (int32_t bx = std::max(x - 1, 0); bx <= std::min(x + 1, kWidth - 1); ++bx) {
      const auto channel = static_cast<int32_t>((other.Pixel(bx, y) >> shift) & 0xFF);
      low = std::min(low, channel);
      high = std::max(high, channel);
    }
    const auto own = static_cast<int32_t>((pixel >> shift) & 0xFF);
    if (own < low - 48 || own > high + 48) return false;
  }
  return true;
}

// Ink: the pixels that are not white in either drawing; off: those outside what their neighbours
// in the other drawing span. A block's text starts at the block's fractional left and a run's at
// the run's, and the glyphs after follow their fractional advances at quarter pixels: a glyph may
// land up to a pixel apart in the two drawings.
struct TInkDifference {
  int32_t Ink = 0;
  int32_t Off = 0;
  bool WithinAntiAliasing() const { return Off * 33 <= Ink; }
};

TInkDifference Compare(const gfx::TBitmap32& a, const gfx::TBitmap32& b) {
  TInkDifference d;
  for (int32_t y = 0; y < kHeight; ++y)
    for (int32_t x = 0; x < kWidth; ++x) {
      if (a.Pixel(x, y) == 0xFFFFFFFF && b.Pixel(x, y) == 0xFFFFFFFF) continue;
      ++d.Ink;
      if (!WithinNeighbours(a.Pixel(x, y), b, x, y)) ++d.Off;
    }
  return d;
}

// At most 3 % of the ink outside its neighbours: glyph edges at other quarters of a pixel; a word
// misplaced by more than a pixel puts a good part of its ink off.
TEST(MergedTextPixels, RunsLookLikeTheirBlocksDrawnOneByOne) {
  InitializeView();
  const char16_t* const paragraphs[] = {
      u"<p>Words of one paragraph run on past the right side and wrap to the next line.</p>",
      u"<p>Some <b>bold</b> and <i>italic</i> words, <span style=\"color: #c03030\">a red span</span> and "
      u"<span style=\"font-size: 20px\">larger</span> text.</p>",
      // A blank a justified line widens leads no run.
      u"<p style=\"text-align: justify\">A justified paragraph spreads its words over the whole width of "
      u"the line, all but the last one.</p>",
      // The run is shaped whole, with the font's pair adjustment between "A" and the space, which
      // the space's block takes too.
      u"<p style=\"font-family: 'Liberation Serif'\">A serif paragraph after them.</p>",
  };
  for (const char16_t* paragraph : paragraphs) {
    SCOPED_TRACE(rtl::UTF8Encode(paragraph));
    const TInkDifference d = Compare(*Drawn(TSimpleLayoutGP::StaticClass(), paragraph),
                                     *Drawn(THtCanvasGP::StaticClass(), paragraph));
    ASSERT_GT(d.Ink, 500) << "the paragraph was drawn";
    EXPECT_TRUE(d.WithinAntiAliasing()) << d.Off << " of " << d.Ink << " ink pixels differ";
  }
}

// Collapsible spaces that end a paragraph hang past its end and carry no underline there, by either
// path: the paragraph draws as it does without them.
TEST(MergedTextPixels, SpacesEndingALineCarryNoUnderline) {
  InitializeView();
  const char16_t* const open = u"<p style=\"text-decoration: underline; width: 150px\">";
  const struct {
    const char16_t* Spaced;
    const char16_t* Bare;
  } cases[] = {
      {u"Underlined words </p>", u"Underlined words</p>"},
      {u"Underlined words wrapped</p>", u"Underlined words<br>wrapped</p>"},
  };
  const THtCanvasClass* const canvasClasses[] = {&TSimpleLayoutGP::StaticClass(),
                                                 &THtCanvasGP::StaticClass()};
  for (const THtCanvasClass* canvasClass : canvasClasses) {
    for (const auto& c : cases) {
      SCOPED_TRACE(rtl::UTF8Encode(c.Spaced));
      const auto spaced = Drawn(*canvasClass, open + String(c.Spaced));
      const auto bare = Drawn(*canvasClass, open + String(c.Bare));
      int32_t differing = 0;
      for (int32_t y = 0; y < kHeight; ++y)
        for (int32_t x = 0; x < kWidth; ++x)
          if (spaced->Pixel(x, y) != bare->Pixel(x, y)) ++differing;
      EXPECT_EQ(differing, 0);
    }
  }
}

// Text of a hidden element shows nothing by either path, not its underline or shadow either, while
// a visible element inside it shows: the page draws as it does with that text white on white.
TEST(MergedTextPixels, HiddenTextShowsNothing) {
  InitializeView();
  const struct {
    const char16_t* Hidden;
    const char16_t* White;
  } cases[] = {
      {u"<p>Shown <span style=\"visibility: hidden\">hidden words</span> end</p>",
       u"<p>Shown <span style=\"color: #fff\">hidden words</span> end</p>"},
      {u"<p>Shown <a href=\"#x\" style=\"visibility: hidden\">a hidden link</a> end</p>",
       u"<p>Shown <a href=\"#x\" style=\"color: #fff\">a hidden link</a> end</p>"},
      {u"<p>Shown <span style=\"visibility: hidden; text-shadow: 1px 1px red\">shadowed</span> end</p>",
       u"<p>Shown <span style=\"color: #fff\">shadowed</span> end</p>"},
      {u"<p><span style=\"visibility: hidden\">gone <b style=\"visibility: visible\">shown</b></span></p>",
       u"<p><span style=\"color: #fff\">gone <b style=\"color: #000\">shown</b></span></p>"},
  };
  const THtCanvasClass* const canvasClasses[] = {&TSimpleLayoutGP::StaticClass(),
                                                 &THtCanvasGP::StaticClass()};
  for (const THtCanvasClass* canvasClass : canvasClasses) {
    for (const auto& c : cases) {
      SCOPED_TRACE(rtl::UTF8Encode(c.Hidden));
      const auto hidden = Drawn(*canvasClass, c.Hidden);
      const auto white = Drawn(*canvasClass, c.White);
      int32_t ink = 0;
      int32_t differing = 0;
      for (int32_t y = 0; y < kHeight; ++y)
        for (int32_t x = 0; x < kWidth; ++x) {
          if (white->Pixel(x, y) != 0xFFFFFFFF) ++ink;
          if (hidden->Pixel(x, y) != white->Pixel(x, y)) ++differing;
        }
      ASSERT_GT(ink, 50) << "the visible words were drawn";
      EXPECT_EQ(differing, 0);
    }
  }
}

// A tab in preformatted text reaches its stop showing nothing, no glyph and no underline, by either
// path: the line draws as it does with the tab outside the underlined text.
TEST(MergedTextPixels, TabsShowNothing) {
  InitializeView();
  const char16_t* const tabbed = u"<pre style=\"font: 16px 'DejaVu Sans Mono'\"><u>a\tb</u></pre>";
  const char16_t* const bare = u"<pre style=\"font: 16px 'DejaVu Sans Mono'\"><u>a</u>\t<u>b</u></pre>";
  const THtCanvasClass* const canvasClasses[] = {&TSimpleLayoutGP::StaticClass(),
                                                 &THtCanvasGP::StaticClass()};
  for (const THtCanvasClass* canvasClass : canvasClasses) {
    const auto withTab = Drawn(*canvasClass, tabbed);
    const auto without = Drawn(*canvasClass, bare);
    int32_t differing = 0;
    for (int32_t y = 0; y < kHeight; ++y)
      for (int32_t x = 0; x < kWidth; ++x)
        if (withTab->Pixel(x, y) != without->Pixel(x, y)) ++differing;
    EXPECT_EQ(differing, 0);
  }
}

}  // namespace
}  // namespace vexo::tests
