// The background of an inline element on the default canvas covers the pixel rows of its box on
// each line, as a block's background does: no row above it, none missing below.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "vexo/backends/gdiplus/canvas.h"
#include "vexo/core/base/geometry.h"
#include "vexo/gfx/bitmap32.h"
#include "vexo/gfx/pixels.h"
#include "vexo/rtl/unicode.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element.h"

namespace vexo::tests {
namespace {

// Spans under line-heights below, at and above their fonts' content areas; the last one wraps, so
// its second line is checked too. The text is green on green: only the background's rows count.
constexpr const char16_t* kSpansPage =
    u"<body style=\"margin: 0; font-family: 'Liberation Sans'\">"
    u"<div style=\"margin: 10px; font-size: 16px; line-height: 1\">a <span id=\"a\" "
    u"style=\"background: #008000; color: #008000\">line height one</span></div>"
    u"<div style=\"margin: 10px; font-size: 20px; line-height: 12px\">a <span id=\"b\" "
    u"style=\"background: #008000; color: #008000\">tight</span></div>"
    u"<div style=\"margin: 10px; font-size: 13px; line-height: 30px\">a <span id=\"c\" "
    u"style=\"background: #008000; color: #008000\">loose</span></div>"
    u"<div style=\"margin: 10px; width: 120px; font-size: 16px\">a <span id=\"d\" "
    u"style=\"background: #008000; color: #008000\">spanning two lines "
    u"here</span></div>";

constexpr uint32_t kSpanGreen = 0xFF008000;

// The first and past-the-last rows of green in column X, from row From on.
std::pair<int32_t, int32_t> GreenRows(const gfx::TBitmap32& Page, int32_t X, int32_t From) {
  int32_t top = From;
  while (top < Page.Height() && Page.Pixel(X, top) != kSpanGreen)
    ++top;
  int32_t bottom = top;
  while (bottom < Page.Height() && Page.Pixel(X, bottom) == kSpanGreen)
    ++bottom;
  return {top, bottom};
}

TEST(InlineBackgroundPixels, FillsTheRowsOfEachLinesBox) {
  THtDocument doc(&THtCanvasGP::StaticClass());
  doc.SetInnerHTML(kSpansPage);
  const rtl::TRect area{0, 0, 300, 160};
  gfx::TBitmap32 page(area.Right, area.Bottom);
  gfx::Fill(page, area, 0xFFFFFFFF);
  doc.Draw(&page, area);

  const struct {
    const char16_t* Id;
    int32_t Line;
  } boxes[] = {{u"a", 0}, {u"b", 0}, {u"c", 0}, {u"d", 0}, {u"d", 1}};
  for (const auto& box : boxes) {
    SCOPED_TRACE(rtl::UTF8Encode(box.Id) + " line " + std::to_string(box.Line));
    TElement& span = *doc.GetElementbyId(box.Id);
    rtl::TRectF R = span.Rects(box.Line);
    ROffset(R, span.GetRealLeft(), span.GetRealTop());
    ASSERT_EQ(R.Top, std::round(R.Top));
    ASSERT_EQ(R.Bottom, std::round(R.Bottom));
    const auto rows = GreenRows(page, static_cast<int32_t>(R.Left) + 1, static_cast<int32_t>(R.Top) - 2);
    EXPECT_EQ(rows.first, R.Top);
    EXPECT_EQ(rows.second, R.Bottom);
  }
}

// The last green column of row Y, or -1.
int32_t LastGreenColumn(const gfx::TBitmap32& Page, int32_t Y) {
  for (int32_t x = Page.Width() - 1; x >= 0; --x)
    if (Page.Pixel(x, Y) == kSpanGreen) return x;
  return -1;
}

// The space a line wraps after hangs past the line's end: the background stops at the last word,
// where it stops when the words end there.
TEST(InlineBackgroundPixels, StopsBeforeTheSpaceTheLineWrapsAfter) {
  const auto lastGreen = [](const String& Words) {
    THtDocument doc(&THtCanvasGP::StaticClass());
    doc.SetInnerHTML(
        u"<body style=\"margin: 0; font: 16px 'Liberation Sans'\"><div style=\"width: 120px\">"
        u"<span style=\"background: #008000; color: #008000\">" +
        Words + u"</span></div>");
    const rtl::TRect area{0, 0, 200, 40};
    gfx::TBitmap32 page(area.Right, area.Bottom);
    gfx::Fill(page, area, 0xFFFFFFFF);
    doc.Draw(&page, area);
    return LastGreenColumn(page, 8);
  };
  const int32_t alone = lastGreen(u"spanning two");
  ASSERT_GT(alone, 0);
  EXPECT_EQ(lastGreen(u"spanning two lines here"), alone);
}

// A block inside an inline element stands on a line of its own, where the element has no box:
// neither its background nor its border crosses the block's rows.
TEST(InlineBackgroundPixels, LeavesTheLineOfABlockInsideItBare) {
  THtDocument doc(&THtCanvasGP::StaticClass());
  doc.SetInnerHTML(
      u"<body style=\"margin: 0; font: 16px 'Liberation Sans'\"><span style=\"background: #008000; "
      u"border: 3px solid #008000; color: #008000\">a<div id=\"b\" style=\"height: 40px\"></div>b</span>");
  const rtl::TRect area{0, 0, 200, 120};
  gfx::TBitmap32 page(area.Right, area.Bottom);
  gfx::Fill(page, area, 0xFFFFFFFF);
  doc.Draw(&page, area);
  TElement& block = *doc.GetElementbyId(u"b");
  const float top = block.BorderRect.Top + block.GetRealTop();
  ASSERT_GT(top, 0);
  // The boxes of the lines above and below reach 3 rows into it with their borders at most.
  for (auto y = static_cast<int32_t>(top) + 4; y < static_cast<int32_t>(top) + 36; ++y)
    EXPECT_EQ(LastGreenColumn(page, y), -1) << "row " << y;
}

}  // namespace
}  // namespace vexo::tests
