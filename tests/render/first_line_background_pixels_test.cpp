// A block's ::first-line background paints its first line as an inline box wrapping the line's
// content would: the rows of the font's content area, from the line's first word to its last, and
// nothing on the lines after it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "vexo/backends/gdiplus/canvas.h"
#include "vexo/core/base/geometry.h"
#include "vexo/gfx/bitmap32.h"
#include "vexo/gfx/pixels.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element.h"

namespace vexo::tests {
namespace {

constexpr uint32_t kFirstLineGreen = 0xFF008000;

// The same words twice: as a wrapping paragraph with a first-line background, and as its first
// line alone in a span with that background, which is the box the first line must fill. White text
// keeps the glyphs out of the green.
constexpr const char16_t* kFirstLinePage =
    u"<style>#p::first-line { background: #008000; color: white }</style>"
    u"<body style=\"margin: 0; font: 16px 'Liberation Serif'\">"
    u"<p id=\"p\" style=\"margin: 0; width: 150px\"> Lorem ipsum dolor sit amet, consectetur </p>"
    u"<p style=\"margin: 20px 0 0\"><span id=\"s\" style=\"background: #008000; color: white\">Lorem ipsum "
    u"dolor "
    u"sit</span></p>";

struct TGreenBounds {
  int32_t Top = -1, Bottom = -1, Left = -1, Right = -1;
};

// The bounds of the green pixels in rows From..To.
TGreenBounds GreenIn(const gfx::TBitmap32& Page, int32_t From, int32_t To) {
  TGreenBounds g;
  for (int32_t y = From; y < To; ++y)
    for (int32_t x = 0; x < Page.Width(); ++x) {
      if (Page.Pixel(x, y) != kFirstLineGreen) continue;
      if (g.Top < 0) g.Top = y;
      g.Bottom = y + 1;
      g.Left = g.Left < 0 ? x : std::min(g.Left, x);
      g.Right = std::max(g.Right, x + 1);
    }
  return g;
}

TEST(FirstLineBackgroundPixels, FillsTheFirstLinesContentAreaOnly) {
  THtDocument doc(&THtCanvasGP::StaticClass());
  doc.SetInnerHTML(kFirstLinePage);
  const rtl::TRect area{0, 0, 300, 120};
  gfx::TBitmap32 page(area.Right, area.Bottom);
  gfx::Fill(page, area, 0xFFFFFFFF);
  doc.Draw(&page, area);

  TElement& paragraph = *doc.GetElementbyId(u"p");
  TElement& span = *doc.GetElementbyId(u"s");
  rtl::TRectF box = span.Rects(0);
  ROffset(box, span.GetRealLeft(), span.GetRealTop());
  const auto paragraphBottom =
      static_cast<int32_t>(std::ceil(paragraph.GetRealTop() + RH(paragraph.BorderRect)));
  const TGreenBounds first = GreenIn(page, 0, paragraphBottom);
  const TGreenBounds alone = GreenIn(page, paragraphBottom, area.Bottom);
  // The span's box, shifted up to the paragraph's first line.
  const auto shift = static_cast<int32_t>(box.Top);
  EXPECT_EQ(alone.Top, shift);
  EXPECT_EQ(first.Top, alone.Top - shift);
  EXPECT_EQ(first.Bottom, alone.Bottom - shift);
  EXPECT_EQ(first.Left, alone.Left);
  EXPECT_EQ(first.Right, alone.Right);
}

}  // namespace
}  // namespace vexo::tests
