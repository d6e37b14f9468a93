// FillBackground through the call-logging canvas: the colour inside half the border, over the whole
// canvas for the body, per line for inline elements, and linear gradients along the box.
#include <gtest/gtest.h>

#include "decoration_fixture.h"
#include "vexo/rtl/unicode.h"
#include "vexo/view/element/element_style.h"

namespace vexo::tests {
namespace {

// Checks FillBackground by comparing the text log of its drawing calls, coordinates and colours
// included, with the expected one. The tables go through DecorationLog, which takes a style and
// the method to run on a box at {10, 20, 110, 70}; an empty log means that nothing was drawn.
// Square shapes are filled with smoothing switched off and then on again, rounded ones without
// that. The body and inline cases place their rectangles themselves, since the area they fill is
// not the plain box.
TEST(BackgroundFill, Colours) {
  // Half of each border comes off: with 6 at the left and 2 elsewhere the box becomes {13, 21,
  // 109, 69}. With a radius and no border the edges move by half a pixel, to 9.5 and 109.5, and
  // the arcs are 20 across, twice the radius. Opacity 0.5 turns alpha FF into 80.
  const TDecorationCase cases[] = {
      {"square: a rectangle inside half of each border, smoothing off",
       u"background:#336699; border:2px solid; border-left-width:6px",
       "Smoothing off\n"
       "FillPath FF336699 | shape; M 13.0000 21.0000; L 109.0000 21.0000; L 109.0000 69.0000; L 13.0000 "
       "69.0000; L 13.0000 21.0000\n"
       "Smoothing on"},
      {"rounded: the region of the shrunk box", u"background:#336699; border-radius:10px",
       "FillPath FF336699 | shape; M 19.5000 19.5000; L 99.5000 19.5000; A 89.5000 19.5000 20.0000 20.0000 "
       "270.0000 90.0000 1.0000; L 109.5000 59.5000; A 89.5000 49.5000 20.0000 20.0000 360.0000 90.0000 "
       "1.0000; L 19.5000 69.5000; A 9.5000 49.5000 20.0000 20.0000 90.0000 90.0000 1.0000; L 9.5000 "
       "59.5000; A 9.5000 19.5000 20.0000 20.0000 180.0000 90.0000 1.0000"},
      {"the element's opacity reaches the brush", u"background:#336699; opacity:0.5",
       "Smoothing off\n"
       "FillPath 80336699 | shape; M 10.0000 20.0000; L 110.0000 20.0000; L 110.0000 70.0000; L 10.0000 "
       "70.0000; L 10.0000 20.0000\n"
       "Smoothing on"},
      {"a transparent colour paints nothing", u"background:transparent", ""},
      {"opacity 0 paints nothing", u"background:red; opacity:0", ""},
      {"a shadow alone is not a background", u"box-shadow:2px 2px 0 black", ""},
  };
  for (const TDecorationCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(DecorationLog(c.Style, &TElement::FillBackground), c.Log);
  }
}

TEST(BackgroundFill, Gradients) {
  // Pixel stops are divided by the size inside the borders: 50 - 5 - 5 = 40 high gives 25 / 40 =
  // 0.625, though the shape filled is the whole border box. Without a border 25 / 50 gives 0.5.
  // Borders of 50 leave a width of 100 - 50 - 50 = 0, and nothing is drawn.
  const TDecorationCase cases[] = {
      {"to bottom: pixels over the height",
       u"background:linear-gradient(red, blue 25px, lime); border:5px solid",
       "Smoothing off\n"
       "FillPath 00000000 0.0000:FFFF0000 0.6250:FF0000FF 1.0000:FF00FF00 | shape; M 10.0000 20.0000; L "
       "110.0000 20.0000; L 110.0000 70.0000; L 10.0000 70.0000; L 10.0000 20.0000\n"
       "Smoothing on"},
      {"to top: pixels over the height too", u"background:linear-gradient(to top, red, blue 25px)",
       "Smoothing off\n"
       "FillPath 00000000 0.0000:FFFF0000 0.5000:FF0000FF 1.0000:FF0000FF | shape; M 10.0000 20.0000; L "
       "110.0000 20.0000; L 110.0000 70.0000; L 10.0000 70.0000; L 10.0000 20.0000\n"
       "Smoothing on"},
      {"to right: pixels over the width, percentages as they are",
       u"background:linear-gradient(to right, red 10%, blue 50px, lime 100%)",
       "Smoothing off\n"
       "FillPath 00000000 0.1000:FFFF0000 0.5000:FF0000FF 1.0000:FF00FF00 | shape; M 10.0000 20.0000; L "
       "110.0000 20.0000; L 110.0000 70.0000; L 10.0000 70.0000; L 10.0000 20.0000\n"
       "Smoothing on"},
      {"stops take the element's opacity", u"background:linear-gradient(red, blue); opacity:0.5",
       "Smoothing off\n"
       "FillPath 00000000 0.0000:80FF0000 1.0000:800000FF | shape; M 10.0000 20.0000; L 110.0000 20.0000; L "
       "110.0000 70.0000; L 10.0000 70.0000; L 10.0000 20.0000\n"
       "Smoothing on"},
      {"a box without width has no gradient to place stops along",
       u"background:linear-gradient(red, blue); border:50px solid", ""},
  };
  for (const TDecorationCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(DecorationLog(c.Style, &TElement::FillBackground), c.Log);
  }
}

// The body paints the whole canvas, down to the viewport's bottom when it is shorter.
TEST(BackgroundFill, BodyCoversTheViewport) {
  TLoggedDecorations doc(u"<body style=\"background:#AABBCC\"><div id=a></div></body>", 300, 120);
  TElement& body = *doc.Doc->Body();
  // The body ends at 40 and the viewport at 500, so the fill has to reach 500; its left and top
  // start at -1.
  body.BorderRect = body.OuterRect = {0, 0, 300, 40};
  doc.Doc->ViewPort = {0, 0, 300, 500};
  body.FillBackground();
  EXPECT_EQ(
      doc.Log(),
      "Smoothing off\nFillPath FFAABBCC | shape; M -1.0000 -1.0000; L 300.0000 -1.0000; L 300.0000 500.0000; "
      "L -1.0000 500.0000; L -1.0000 -1.0000\nSmoothing on");
}

// An inline element's colour is filled line by line.
TEST(BackgroundFill, InlineLines) {
  TLoggedDecorations doc(u"<span id=a style=\"background:red; border:2px solid\">x</span>");
  // Each line rectangle shrinks by 1, half the border: {50, 10, 150, 30} becomes {51, 11, 149,
  // 29}. Both fills share one pair of smoothing calls.
  doc.PlaceLines(u"a", {{50, 10, 150, 30}, {0, 40, 80, 60}}).FillBackground();
  EXPECT_EQ(
      doc.Log(),
      "Smoothing off\nFillPath FFFF0000 | shape; M 51.0000 11.0000; L 149.0000 11.0000; L 149.0000 29.0000; "
      "L 51.0000 29.0000; L 51.0000 11.0000\nFillPath FFFF0000 | shape; M 1.0000 41.0000; L 79.0000 41.0000; "
      "L 79.0000 59.0000; L 1.0000 59.0000; L 1.0000 41.0000\nSmoothing on");
}

}  // namespace
}  // namespace vexo::tests
