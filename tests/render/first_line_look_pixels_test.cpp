// A block's first line draws as a span holding the line's words and styled as the ::first-line
// would: its font size, weight, letter-spacing and case, where it breaks and what follows.
#include <gtest/gtest.h>

#include <cstdint>

#include "vexo/backends/gdiplus/canvas.h"
#include "vexo/gfx/bitmap32.h"
#include "vexo/gfx/pixels.h"
#include "vexo/view/document/document.h"

namespace vexo::tests {
namespace {

constexpr int32_t kBoxHeight = 100;

// The same text twice, each paragraph kBoxHeight tall: under ::first-line rules, and with its first
// line's words in a span given the same declarations. The long word after them fits on no line
// with them, whatever the declarations.
String Page(const String& Declarations) {
  const String firstLine = u"Lorem ipsum dolor sit";
  const String rest = u" Pneumonoultramicroscopicsilicovolcanoconiosis amet.";
  const String box = u"<p style=\"margin: 0; width: 300px; height: 100px\"";
  return u"<style>#p::first-line {" + Declarations + u"} #s {" + Declarations + u"}</style>" +
         u"<body style=\"margin: 0; font: 16px 'Liberation Serif'\">" + box + u" id=\"p\">" + firstLine +
         rest + u"</p>" + box + u"><span id=\"s\">" + firstLine + u"</span>" + rest + u"</p>";
}

// The rows of the first paragraph equal those of the second.
bool DrawsAsTheSpan(const String& Declarations) {
  THtDocument doc(&THtCanvasGP::StaticClass());
  doc.SetInnerHTML(Page(Declarations));
  const rtl::TRect area{0, 0, 400, 2 * kBoxHeight};
  gfx::TBitmap32 page(area.Right, area.Bottom);
  gfx::Fill(page, area, 0xFFFFFFFF);
  doc.Draw(&page, area);
  for (int32_t y = 0; y < kBoxHeight; ++y)
    for (int32_t x = 0; x < area.Right; ++x)
      if (page.Pixel(x, y) != page.Pixel(x, y + kBoxHeight)) return false;
  return true;
}

TEST(FirstLineLookPixels, FirstLineDrawsAsASpanOfItsWords) {
  for (const char16_t* declarations :
       {u"font-size: 22px", u"font-weight: bold", u"letter-spacing: 3px", u"text-transform: uppercase",
        u"font-size: 20px; font-style: italic; word-spacing: 4px"})
    EXPECT_TRUE(DrawsAsTheSpan(declarations)) << rtl::UTF8Encode(declarations);
}

}  // namespace
}  // namespace vexo::tests
