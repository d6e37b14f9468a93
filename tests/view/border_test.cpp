// DrawBorder through the call-logging canvas: one stroke for a uniform border, side by side
// otherwise (mitred trapezoids, mid-lines, wedges around rounded corners), inline lines, page-break
// marks, and the canvas left balanced when drawing raises.
#include <gtest/gtest.h>

#include "decoration_fixture.h"
#include "vexo/rtl/exceptions.h"
#include "vexo/rtl/unicode.h"
#include "vexo/view/element/element_style.h"

namespace vexo::tests {
namespace {

// Checks TElement::DrawBorder by comparing the calls it makes on a logging canvas with literal
// text, which pins their order, colours and coordinates. The table-driven tests hand a style and
// the method to DecorationLog, whose box runs from (10,20) to (110,70). The others build a
// TLoggedDecorations document, place its boxes by hand, draw and read Log(). Reading the log also
// empties it, so one document can serve several checks in a row, and each check sees just the
// calls made since the last.
TEST(Border, SquareCorners) {
  // A mid-line runs half the width in from the edge: at 1px the top lies at y 20.5 and the right
  // at x 109.5, at 4px the top lies at y 22. A mitre appears where neighbours differ in colour.
  // Next to the shaded outset side, the 2px top goes from (10,20) to (110,20), slants back to
  // (108,22) and ends square at (10,22). The left side matches top and bottom in colour and keeps
  // its full height, 20 to 70.
  const TDecorationCase cases[] = {
      {"uniform solid: one rectangle, inset, smoothing off", u"border:2px solid #102030",
       "Smoothing off\n"
       "DrawPath FF102030 2.0000 inset | shape; M 10.0000 20.0000; L 110.0000 20.0000; L 110.0000 70.0000; L "
       "10.0000 70.0000; L 10.0000 20.0000\n"
       "Smoothing on"},
      {"1px sides of several colours: mid-lines", u"border:1px solid; border-color:red lime blue black",
       "Smoothing off\n"
       "Smoothing off\n"
       "DrawPath FFFF0000 1.0000 inset | shape; M 10.0000 20.5000; L 110.0000 20.5000\n"
       "Smoothing off\n"
       "DrawPath FF00FF00 1.0000 inset | shape; M 109.5000 20.0000; L 109.5000 70.0000\n"
       "Smoothing on\n"
       "DrawPath FF0000FF 1.0000 inset | shape; M 110.0000 69.5000; L 10.0000 69.5000\n"
       "Smoothing off\n"
       "DrawPath FF000000 1.0000 inset | shape; M 10.5000 70.0000; L 10.5000 20.0000\n"
       "Smoothing on"},
      {"a wide side alone has no neighbour to mitre with: mid-line", u"border-top:4px solid red",
       "Smoothing off\n"
       "Smoothing off\n"
       "DrawPath FFFF0000 4.0000 inset | shape; M 10.0000 22.0000; L 110.0000 22.0000\n"
       "Smoothing on"},
      {"a 2px double side is solid, an outset right side is shadowed",
       u"border:2px double red; border-right-style:outset",
       "Smoothing off\n"
       "Smoothing on\n"
       "FillPath FFFF0000 | shape; M 10.0000 20.0000; L 110.0000 20.0000; L 108.0000 22.0000; L 10.0000 "
       "22.0000; Close\n"
       "Smoothing on\n"
       "FillPath FFAB0000 | shape; M 110.0000 20.0000; L 110.0000 70.0000; L 108.0000 68.0000; L 108.0000 "
       "22.0000; Close\n"
       "Smoothing on\n"
       "FillPath FFFF0000 | shape; M 10.0000 70.0000; L 10.0000 68.0000; L 108.0000 68.0000; L 110.0000 "
       "70.0000; Close\n"
       "Smoothing on\n"
       "FillPath FFFF0000 | shape; M 10.0000 20.0000; L 12.0000 20.0000; L 12.0000 70.0000; L 10.0000 "
       "70.0000; Close\n"
       "Smoothing on"},
      {"a side without colour is left out; sides of one colour fill their shared corners",
       u"border:2px solid red; border-top-color:transparent",
       "Smoothing off\n"
       "Smoothing on\n"
       "FillPath FFFF0000 | shape; M 110.0000 20.0000; L 110.0000 70.0000; L 108.0000 70.0000; L 108.0000 "
       "22.0000; Close\n"
       "Smoothing on\n"
       "FillPath FFFF0000 | shape; M 10.0000 70.0000; L 10.0000 68.0000; L 110.0000 68.0000; L 110.0000 "
       "70.0000; Close\n"
       "Smoothing on\n"
       "FillPath FFFF0000 | shape; M 10.0000 20.0000; L 12.0000 22.0000; L 12.0000 70.0000; L 10.0000 "
       "70.0000; Close\n"
       "Smoothing on"},
  };
  // In the last row the transparent top still has its 2px width, so the right and left sides keep
  // slanted upper ends, from (110,20) to (108,22) and from (10,20) to (12,22). Their lower ends
  // are square because the bottom has the same colour.
  for (const TDecorationCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(DecorationLog(c.Style, &TElement::DrawBorder), c.Log);
  }
}

// Counts the places where Call starts, resuming one character after each hit; no match gives 0.
// Call must not be empty, since std::string::find matches an empty string at each position.
int32_t Count(const std::string& Log, const std::string& Call) {
  int32_t n = 0;
  for (size_t at = Log.find(Call); at != std::string::npos; at = Log.find(Call, at + 1))
    ++n;
  return n;
}

// Dotted and dashed sides between square corners are marks laid along each side, clipped to it, a
// mark at each end and the gaps evened out: square dots up to 3 pixels, round ones above, dashes
// twice the width apart by one width (three and two on thinner sides); a side too short is solid.
TEST(Border, DottedAndDashedSidesAreMarks) {
  // The pitch is the distance from the first mark's start to the last one's, shared out evenly.
  // For 3px dots on the 100px side, 97 over 16 gaps is 6.06 and gives 17 dots; on the 50px side,
  // 47 over 8 gaps is 5.88 and gives 9. For 6px dashes, 94 over 9 gaps is 10.44 and 44 over 4 is
  // 11, giving 10 and 5. Dots of 5px take 95 over 10 and 45 over 5, giving 11 and 6.
  const struct {
    const char* Name;
    const char16_t* Style;
    // The start of a logged path, where three corners already fix position and size. For 1px dots
    // it is the dot at x 11, where counting back from 109 in twos ends; those are 50 dots, and the
    // extra one at x 10 makes 51.
    const char* FirstTopMark;
    // The last mark of the top side, ending at x 110, except in the 20px row, where it is the
    // whole right side.
    const char* LastMark;
    // The total for the four sides. At 20px a dash is 40 long, so the 100px sides hold two with a
    // gap of 20, while the 50px sides have no room for a second and are one solid fill each: 2 * 2
    // + 2 = 6.
    int32_t Marks;
  } cases[] = {
      {"3px dotted: squares 6.06 apart", u"border:3px dotted red",
       "FillPath FFFF0000 | shape; M 10.0000 20.0000; L 13.0000 20.0000; L 13.0000 23.0000",
       "FillPath FFFF0000 | shape; M 107.0000 20.0000; L 110.0000 20.0000; L 110.0000 23.0000",
       2 * 17 + 2 * 9},
      // Whole pixels counted back from the end: two dots together at the start of an even side.
      {"1px dotted: every other pixel", u"border:1px dotted red",
       "FillPath FFFF0000 | shape; M 11.0000 20.0000; L 12.0000 20.0000; L 12.0000 21.0000",
       "FillPath FFFF0000 | shape; M 109.0000 20.0000; L 110.0000 20.0000; L 110.0000 21.0000",
       2 * 51 + 2 * 26},
      {"2px dashed: 6px dashes", u"border:2px dashed red",
       "FillPath FFFF0000 | shape; M 10.0000 20.0000; L 16.0000 20.0000; L 16.0000 22.0000",
       "FillPath FFFF0000 | shape; M 104.0000 20.0000; L 110.0000 20.0000; L 110.0000 22.0000",
       2 * 10 + 2 * 5},
      {"5px dotted: round dots 9.5 apart", u"border:5px dotted red",
       "FillPath FFFF0000 | shape; A 10.0000 20.0000 5.0000 5.0000",
       "FillPath FFFF0000 | shape; A 105.0000 20.0000 5.0000 5.0000", 2 * 11 + 2 * 6},
      {"a side too short for two dashes is solid", u"border:20px dashed red",
       "FillPath FFFF0000 | shape; M 10.0000 20.0000; L 50.0000 20.0000; L 50.0000 40.0000",
       "FillPath FFFF0000 | shape; M 90.0000 20.0000; L 110.0000 20.0000; L 110.0000 70.0000", 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string log = DecorationLog(c.Style, &TElement::DrawBorder);
    // One clip per side, solid sides included, whatever the number of marks.
    EXPECT_EQ(Count(log, "IntersectClip"), 4);
    EXPECT_EQ(Count(log, "FillPath"), c.Marks);
    EXPECT_NE(log.find(c.FirstTopMark), std::string::npos);
    EXPECT_NE(log.find(c.LastMark), std::string::npos);
  }
}

// An arc is logged as A with the left, top, width and height of its ellipse, then the start angle
// and the sweep in degrees. The outline lies half the pen width inside the box: a 2px border with
// radius 10 has its first arc at (11,21), 20 across, and its right-hand arcs end at 89 + 20 = 109.
// The straight pieces run between the arc centres, from x 21 to 99 and from y 31 to 59.
TEST(Border, RoundedCorners) {
  // Where arcs and straight pieces are separate strokes, each arc overruns its quarter circle at
  // both ends by as many degrees as the pen has pixels, so the pieces overlap. At 2px the first
  // arc starts at 180 - 2 = 178 and sweeps 90 + 4 = 94; 4px gives 176 and 98, 60px gives 120 and
  // 210. The unequal-radii row joins arc and line in one path and uses the plain 180 and 90.
  const TDecorationCase cases[] = {
      {"uniform, radius below half the side: a rounded rectangle",
       u"border:2px solid red; border-radius:10px",
       "DrawPath FFFF0000 2.0000 inset | shape; A 11.0000 21.0000 20.0000 20.0000 178.0000 94.0000 1.0000\n"
       "DrawPath FFFF0000 2.0000 inset | shape; M 21.0000 21.0000; L 99.0000 21.0000\n"
       "DrawPath FFFF0000 2.0000 inset | shape; A 89.0000 21.0000 20.0000 20.0000 268.0000 94.0000 1.0000\n"
       "DrawPath FFFF0000 2.0000 inset | shape; M 109.0000 31.0000; L 109.0000 59.0000\n"
       "DrawPath FFFF0000 2.0000 inset | shape; A 89.0000 49.0000 20.0000 20.0000 358.0000 94.0000 1.0000\n"
       "DrawPath FFFF0000 2.0000 inset | shape; M 99.0000 69.0000; L 21.0000 69.0000\n"
       "DrawPath FFFF0000 2.0000 inset | shape; A 11.0000 49.0000 20.0000 20.0000 88.0000 94.0000 1.0000\n"
       "DrawPath FFFF0000 2.0000 inset | shape; M 11.0000 31.0000; L 11.0000 59.0000"},
      {"uniform, radius at half the larger side: an ellipse", u"border:2px solid red; border-radius:50px",
       "DrawPath FFFF0000 2.0000 inset | shape; A 10.0000 20.0000 100.0000 50.0000 0.0000 360.0000 1.0000; "
       "Close"},
      {"equal radii, several colours: wedges and rounded rectangles",
       u"border:4px solid red; border-right-color:blue; border-radius:10px",
       "SaveState\n"
       "IntersectClip | clip; M 10.0000 20.0000; L 110.0000 20.0000; L 85.0000 45.0000; L 35.0000 45.0000; "
       "Close\n"
       "DrawPath FFFF0000 4.0000 inset | shape; A 12.0000 22.0000 20.0000 20.0000 176.0000 98.0000 1.0000\n"
       "DrawPath FFFF0000 4.0000 inset | shape; M 22.0000 22.0000; L 98.0000 22.0000\n"
       "DrawPath FFFF0000 4.0000 inset | shape; A 88.0000 22.0000 20.0000 20.0000 266.0000 98.0000 1.0000\n"
       "DrawPath FFFF0000 4.0000 inset | shape; M 108.0000 32.0000; L 108.0000 58.0000\n"
       "DrawPath FFFF0000 4.0000 inset | shape; A 88.0000 48.0000 20.0000 20.0000 356.0000 98.0000 1.0000\n"
       "DrawPath FFFF0000 4.0000 inset | shape; M 98.0000 68.0000; L 22.0000 68.0000\n"
       "DrawPath FFFF0000 4.0000 inset | shape; A 12.0000 48.0000 20.0000 20.0000 86.0000 98.0000 1.0000\n"
       "DrawPath FFFF0000 4.0000 inset | shape; M 12.0000 32.0000; L 12.0000 58.0000\n"
       "RestoreState\n"
       "SaveState\n"
       "IntersectClip | clip; M 111.0000 19.0000; L 111.0000 71.0000; L 82.0000 43.0000; L 82.0000 47.0000; "
       "Close\n"
       "DrawPath FF0000FF 4.0000 inset | shape; A 12.0000 22.0000 20.0000 20.0000 176.0000 98.0000 1.0000\n"
       "DrawPath FF0000FF 4.0000 inset | shape; M 22.0000 22.0000; L 98.0000 22.0000\n"
       "DrawPath FF0000FF 4.0000 inset | shape; A 88.0000 22.0000 20.0000 20.0000 266.0000 98.0000 1.0000\n"
       "DrawPath FF0000FF 4.0000 inset | shape; M 108.0000 32.0000; L 108.0000 58.0000\n"
       "DrawPath FF0000FF 4.0000 inset | shape; A 88.0000 48.0000 20.0000 20.0000 356.0000 98.0000 1.0000\n"
       "DrawPath FF0000FF 4.0000 inset | shape; M 98.0000 68.0000; L 22.0000 68.0000\n"
       "DrawPath FF0000FF 4.0000 inset | shape; A 12.0000 48.0000 20.0000 20.0000 86.0000 98.0000 1.0000\n"
       "DrawPath FF0000FF 4.0000 inset | shape; M 12.0000 32.0000; L 12.0000 58.0000\n"
       "RestoreState\n"
       "SaveState\n"
       "IntersectClip | clip; M 110.0000 70.0000; L 10.0000 70.0000; L 35.0000 45.0000; L 85.0000 45.0000; "
       "Close\n"
       "DrawPath FFFF0000 4.0000 inset | shape; A 12.0000 22.0000 20.0000 20.0000 176.0000 98.0000 1.0000\n"
       "DrawPath FFFF0000 4.0000 inset | shape; M 22.0000 22.0000; L 98.0000 22.0000\n"
       "DrawPath FFFF0000 4.0000 inset | shape; A 88.0000 22.0000 20.0000 20.0000 266.0000 98.0000 1.0000\n"
       "DrawPath FFFF0000 4.0000 inset | shape; M 108.0000 32.0000; L 108.0000 58.0000\n"
       "DrawPath FFFF0000 4.0000 inset | shape; A 88.0000 48.0000 20.0000 20.0000 356.0000 98.0000 1.0000\n"
       "DrawPath FFFF0000 4.0000 inset | shape; M 98.0000 68.0000; L 22.0000 68.0000\n"
       "DrawPath FFFF0000 4.0000 inset | shape; A 12.0000 48.0000 20.0000 20.0000 86.0000 98.0000 1.0000\n"
       "DrawPath FFFF0000 4.0000 inset | shape; M 12.0000 32.0000; L 12.0000 58.0000\n"
       "RestoreState\n"
       "SaveState\n"
       "IntersectClip | clip; M 9.0000 71.0000; L 9.0000 19.0000; L 38.0000 47.0000; L 38.0000 43.0000; "
       "Close\n"
       "DrawPath FFFF0000 4.0000 inset | shape; A 12.0000 22.0000 20.0000 20.0000 176.0000 98.0000 1.0000\n"
       "DrawPath FFFF0000 4.0000 inset | shape; M 22.0000 22.0000; L 98.0000 22.0000\n"
       "DrawPath FFFF0000 4.0000 inset | shape; A 88.0000 22.0000 20.0000 20.0000 266.0000 98.0000 1.0000\n"
       "DrawPath FFFF0000 4.0000 inset | shape; M 108.0000 32.0000; L 108.0000 58.0000\n"
       "DrawPath FFFF0000 4.0000 inset | shape; A 88.0000 48.0000 20.0000 20.0000 356.0000 98.0000 1.0000\n"
       "DrawPath FFFF0000 4.0000 inset | shape; M 98.0000 68.0000; L 22.0000 68.0000\n"
       "DrawPath FFFF0000 4.0000 inset | shape; A 12.0000 48.0000 20.0000 20.0000 86.0000 98.0000 1.0000\n"
       "DrawPath FFFF0000 4.0000 inset | shape; M 12.0000 32.0000; L 12.0000 58.0000\n"
       "RestoreState"},
      {"unequal radii: wedges and arc paths", u"border:4px solid red; border-top-left-radius:10px",
       "SaveState\n"
       "IntersectClip | clip; M 10.0000 20.0000; L 110.0000 20.0000; L 85.0000 45.0000; L 35.0000 45.0000; "
       "Close\n"
       "DrawPath FFFF0000 4.0000 inset | shape; A 12.0000 22.0000 18.0000 18.0000 180.0000 90.0000 1.0000; L "
       "108.0000 22.0000\n"
       "RestoreState\n"
       "Smoothing on\n"
       "FillPath FFFF0000 | shape; M 110.0000 20.0000; L 110.0000 70.0000; L 106.0000 70.0000; L 106.0000 "
       "20.0000; Close\n"
       "Smoothing on\n"
       "FillPath FFFF0000 | shape; M 10.0000 70.0000; L 10.0000 66.0000; L 110.0000 66.0000; L 110.0000 "
       "70.0000; Close\n"
       "SaveState\n"
       "IntersectClip | clip; M 9.0000 71.0000; L 9.0000 19.0000; L 18.0000 27.0000; L 18.0000 63.0000; "
       "Close\n"
       "DrawPath FFFF0000 4.0000 inset | shape; M 12.0000 70.0000; L 12.0000 31.0000; A 12.0000 22.0000 "
       "18.0000 18.0000 180.0000 90.0000 1.0000\n"
       "RestoreState"},
      {"a zero-width neighbour: the wedge reaches the centre line",
       u"border-top:4px solid red; border-bottom:4px solid blue; border-radius:8px",
       "SaveState\n"
       "IntersectClip | clip; M 10.0000 20.0000; L 110.0000 20.0000; L 110.0000 45.0000; L 10.0000 45.0000; "
       "Close\n"
       "DrawPath FFFF0000 4.0000 inset | shape; A 16.0000 22.0000 16.0000 16.0000 176.0000 98.0000 1.0000\n"
       "DrawPath FFFF0000 4.0000 inset | shape; M 24.0000 22.0000; L 96.0000 22.0000\n"
       "DrawPath FFFF0000 4.0000 inset | shape; A 88.0000 22.0000 16.0000 16.0000 266.0000 98.0000 1.0000\n"
       "DrawPath FFFF0000 4.0000 inset | shape; M 104.0000 30.0000; L 104.0000 60.0000\n"
       "DrawPath FFFF0000 4.0000 inset | shape; A 88.0000 52.0000 16.0000 16.0000 356.0000 98.0000 1.0000\n"
       "DrawPath FFFF0000 4.0000 inset | shape; M 96.0000 68.0000; L 24.0000 68.0000\n"
       "DrawPath FFFF0000 4.0000 inset | shape; A 16.0000 52.0000 16.0000 16.0000 86.0000 98.0000 1.0000\n"
       "DrawPath FFFF0000 4.0000 inset | shape; M 16.0000 30.0000; L 16.0000 60.0000\n"
       "RestoreState\n"
       "SaveState\n"
       "IntersectClip | clip; M 110.0000 70.0000; L 10.0000 70.0000; L 10.0000 45.0000; L 110.0000 45.0000; "
       "Close\n"
       "DrawPath FF0000FF 4.0000 inset | shape; A 16.0000 22.0000 16.0000 16.0000 176.0000 98.0000 1.0000\n"
       "DrawPath FF0000FF 4.0000 inset | shape; M 24.0000 22.0000; L 96.0000 22.0000\n"
       "DrawPath FF0000FF 4.0000 inset | shape; A 88.0000 22.0000 16.0000 16.0000 266.0000 98.0000 1.0000\n"
       "DrawPath FF0000FF 4.0000 inset | shape; M 104.0000 30.0000; L 104.0000 60.0000\n"
       "DrawPath FF0000FF 4.0000 inset | shape; A 88.0000 52.0000 16.0000 16.0000 356.0000 98.0000 1.0000\n"
       "DrawPath FF0000FF 4.0000 inset | shape; M 96.0000 68.0000; L 24.0000 68.0000\n"
       "DrawPath FF0000FF 4.0000 inset | shape; A 16.0000 52.0000 16.0000 16.0000 86.0000 98.0000 1.0000\n"
       "DrawPath FF0000FF 4.0000 inset | shape; M 16.0000 30.0000; L 16.0000 60.0000\n"
       "RestoreState"},
      {"tall box: the join stops at the vertical centre line",
       u"border:2px solid red; border-left:60px solid blue; border-radius:8px",
       "SaveState\n"
       "IntersectClip | clip; M 10.0000 20.0000; L 110.0000 20.0000; L 85.0000 45.0000; L 60.0000 21.6667; "
       "Close\n"
       "DrawPath FFFF0000 2.0000 inset | shape; A -47.0000 21.0000 16.0000 16.0000 178.0000 94.0000 1.0000\n"
       "DrawPath FFFF0000 2.0000 inset | shape; M -39.0000 21.0000; L 101.0000 21.0000\n"
       "DrawPath FFFF0000 2.0000 inset | shape; A 93.0000 21.0000 16.0000 16.0000 268.0000 94.0000 1.0000\n"
       "DrawPath FFFF0000 2.0000 inset | shape; M 109.0000 29.0000; L 109.0000 61.0000\n"
       "DrawPath FFFF0000 2.0000 inset | shape; A 93.0000 53.0000 16.0000 16.0000 358.0000 94.0000 1.0000\n"
       "DrawPath FFFF0000 2.0000 inset | shape; M 101.0000 69.0000; L -39.0000 69.0000\n"
       "DrawPath FFFF0000 2.0000 inset | shape; A -47.0000 53.0000 16.0000 16.0000 88.0000 94.0000 1.0000\n"
       "DrawPath FFFF0000 2.0000 inset | shape; M -47.0000 29.0000; L -47.0000 61.0000\n"
       "RestoreState\n"
       "SaveState\n"
       "IntersectClip | clip; M 111.0000 19.0000; L 111.0000 71.0000; L 90.0000 51.0000; L 90.0000 39.0000; "
       "Close\n"
       "DrawPath FFFF0000 2.0000 inset | shape; A 69.0000 21.0000 16.0000 16.0000 178.0000 94.0000 1.0000\n"
       "DrawPath FFFF0000 2.0000 inset | shape; M 77.0000 21.0000; L 101.0000 21.0000\n"
       "DrawPath FFFF0000 2.0000 inset | shape; A 93.0000 21.0000 16.0000 16.0000 268.0000 94.0000 1.0000\n"
       "DrawPath FFFF0000 2.0000 inset | shape; M 109.0000 29.0000; L 109.0000 61.0000\n"
       "DrawPath FFFF0000 2.0000 inset | shape; A 93.0000 53.0000 16.0000 16.0000 358.0000 94.0000 1.0000\n"
       "DrawPath FFFF0000 2.0000 inset | shape; M 101.0000 69.0000; L 77.0000 69.0000\n"
       "DrawPath FFFF0000 2.0000 inset | shape; A 69.0000 53.0000 16.0000 16.0000 88.0000 94.0000 1.0000\n"
       "DrawPath FFFF0000 2.0000 inset | shape; M 69.0000 29.0000; L 69.0000 61.0000\n"
       "RestoreState\n"
       "SaveState\n"
       "IntersectClip | clip; M 110.0000 70.0000; L 10.0000 70.0000; L 60.0000 68.3333; L 85.0000 45.0000; "
       "Close\n"
       "DrawPath FFFF0000 2.0000 inset | shape; A -47.0000 21.0000 16.0000 16.0000 178.0000 94.0000 1.0000\n"
       "DrawPath FFFF0000 2.0000 inset | shape; M -39.0000 21.0000; L 101.0000 21.0000\n"
       "DrawPath FFFF0000 2.0000 inset | shape; A 93.0000 21.0000 16.0000 16.0000 268.0000 94.0000 1.0000\n"
       "DrawPath FFFF0000 2.0000 inset | shape; M 109.0000 29.0000; L 109.0000 61.0000\n"
       "DrawPath FFFF0000 2.0000 inset | shape; A 93.0000 53.0000 16.0000 16.0000 358.0000 94.0000 1.0000\n"
       "DrawPath FFFF0000 2.0000 inset | shape; M 101.0000 69.0000; L -39.0000 69.0000\n"
       "DrawPath FFFF0000 2.0000 inset | shape; A -47.0000 53.0000 16.0000 16.0000 88.0000 94.0000 1.0000\n"
       "DrawPath FFFF0000 2.0000 inset | shape; M -47.0000 29.0000; L -47.0000 61.0000\n"
       "RestoreState\n"
       "SaveState\n"
       "IntersectClip | clip; M 9.0000 71.0000; L 9.0000 19.0000; L 60.0000 20.6667; L 60.0000 69.3333; "
       "Close\n"
       "DrawPath FF0000FF 60.0000 inset | shape; A 40.0000 -8.0000 16.0000 16.0000 120.0000 210.0000 1.0000\n"
       "DrawPath FF0000FF 60.0000 inset | shape; M 48.0000 -8.0000; L 130.0000 -8.0000\n"
       "DrawPath FF0000FF 60.0000 inset | shape; A 122.0000 -8.0000 16.0000 16.0000 210.0000 210.0000 "
       "1.0000\n"
       "DrawPath FF0000FF 60.0000 inset | shape; M 138.0000 0.0000; L 138.0000 90.0000\n"
       "DrawPath FF0000FF 60.0000 inset | shape; A 122.0000 82.0000 16.0000 16.0000 300.0000 210.0000 "
       "1.0000\n"
       "DrawPath FF0000FF 60.0000 inset | shape; M 130.0000 98.0000; L 48.0000 98.0000\n"
       "DrawPath FF0000FF 60.0000 inset | shape; A 40.0000 82.0000 16.0000 16.0000 30.0000 210.0000 1.0000\n"
       "DrawPath FF0000FF 60.0000 inset | shape; M 40.0000 0.0000; L 40.0000 90.0000\n"
       "RestoreState"},
  };
  // With equal radii and several colours, each visible side strokes the complete outline in its
  // own colour, cut to a wedge between SaveState and RestoreState. Without the restore, the next
  // wedge would be cut by this one too. Equal 4px widths slant the top wedge at 45 degrees, from
  // (10,20) to (35,45), half the height down. Beside a 60px left side the slant follows the ratio
  // of the widths and stops at the centre, x 60: 20 + 50 * 2 / 60 = 21.6667.
  for (const TDecorationCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // In the unequal-radii row the right and bottom sides are square at both ends, so they are
    // filled without a clip or saved state; the top and left sides share the rounded corner and
    // get a wedge each. Beside a neighbour of width 0 a wedge has no slant, so its inner corners
    // (110,45) and (10,45) lie straight below the outer ones.
    EXPECT_EQ(DecorationLog(c.Style, &TElement::DrawBorder), c.Log);
  }
}

// The log must be empty, not merely balanced: DrawBorder has to return before it switches
// smoothing or saves state.
TEST(Border, NothingWithoutAVisibleBorder) {
  for (const char16_t* style : {u"", u"border:2px solid transparent", u"border:2px solid red; opacity:0",
                                u"border:0 solid red", u"border:2px none red"}) {
    SCOPED_TRACE(rtl::UTF8Encode(style));
    EXPECT_EQ(DecorationLog(style, &TElement::DrawBorder), "");
  }
}

// A span over three lines: the left side on the first line only, the right side on the last only.
TEST(Border, InlineOverThreeLines) {
  TLoggedDecorations doc(u"<span id=a style=\"border:2px solid; border-color:red lime blue black\">x</span>");
  // The first and last lines have one upright side, so their sides are filled trapezoids, mitred
  // at that end and square at the open one: the first line's top runs from x 50 to 150 outside and
  // from 52 to 150 inside. The middle line has no upright, so its top and bottom become 2px
  // mid-lines at y 40 + 1 = 41 and 60 - 1 = 59.
  doc.PlaceLines(u"a", {{50, 10, 150, 30}, {0, 40, 200, 60}, {0, 70, 80, 90}}).DrawBorder();
  EXPECT_EQ(doc.Log(),
            "Smoothing off\n"
            "Smoothing on\n"
            "FillPath FFFF0000 | shape; M 50.0000 10.0000; L 150.0000 10.0000; L 150.0000 12.0000; L 52.0000 "
            "12.0000; Close\n"
            "Smoothing on\n"
            "FillPath FF0000FF | shape; M 50.0000 30.0000; L 52.0000 28.0000; L 150.0000 28.0000; L 150.0000 "
            "30.0000; Close\n"
            "Smoothing on\n"
            "FillPath FF000000 | shape; M 50.0000 10.0000; L 52.0000 12.0000; L 52.0000 28.0000; L 50.0000 "
            "30.0000; Close\n"
            "Smoothing off\n"
            "DrawPath FFFF0000 2.0000 inset | shape; M 0.0000 41.0000; L 200.0000 41.0000\n"
            "Smoothing off\n"
            "DrawPath FF0000FF 2.0000 inset | shape; M 200.0000 59.0000; L 0.0000 59.0000\n"
            "Smoothing on\n"
            "FillPath FFFF0000 | shape; M 0.0000 70.0000; L 80.0000 70.0000; L 78.0000 72.0000; L 0.0000 "
            "72.0000; Close\n"
            "Smoothing on\n"
            "FillPath FF00FF00 | shape; M 80.0000 70.0000; L 80.0000 90.0000; L 78.0000 88.0000; L 78.0000 "
            "72.0000; Close\n"
            "Smoothing on\n"
            "FillPath FF0000FF | shape; M 0.0000 90.0000; L 0.0000 88.0000; L 78.0000 88.0000; L 80.0000 "
            "90.0000; Close\n"
            "Smoothing on");
}

TEST(Border, PageBreakMarks) {
  TLoggedDecorations doc(
      u"<div id=a style=\"page-break-before:always; margin:5px\"></div><div id=b "
      u"style=\"page-break-after:always\">"
      u"</div><div id=c style=\"page-break-before:always; page-break-after:always\"></div>");
  doc.Doc->ShowPageBreaks = true;
  // Place sets the box without its margin, and the 5px margin lies outside it. The outer top is
  // therefore 20 - 5 = 15, and the mark goes from y 14 at its left end to 15 at its right. Box b
  // has no margin, so its mark goes from 60 + 1 = 61 to 60.
  doc.Place(u"a", {0, 20, 100, 40}).DrawBorder();
  doc.Place(u"b", {0, 50, 100, 60}).DrawBorder();
  // With both breaks set, c gets a single mark at its top, from 70 - 1 = 69 to 70; a second one
  // for its bottom at 80 would add a line to the log.
  doc.Place(u"c", {0, 70, 100, 80}).DrawBorder();
  // Before: from a pixel above the outer top; after: from a pixel below the outer bottom; before wins.
  EXPECT_EQ(doc.Log(),
            "DrawPath FF909090 1.0000 dash | shape; M 0.5000 14.0000; L 10000.0000 15.0000\n"
            "DrawPath FF909090 1.0000 dash | shape; M 0.5000 61.0000; L 10000.0000 60.0000\n"
            "DrawPath FF909090 1.0000 dash | shape; M 0.5000 69.0000; L 10000.0000 70.0000");
  doc.Doc->Paged = true;
  // ShowPageBreaks is still true, so it is Paged that suppresses the mark.
  doc.Box(u"a").DrawBorder();
  EXPECT_EQ(doc.Log(), "");
}

// On a page, a box in flow is cut to the page's content area: below the top margin, above the
// page bottom (page height less both margins).
TEST(Border, PagedBoxesStayInsideThePage) {
  TLoggedDecorations doc(u"<div id=a style=\"border:2px solid red; background:blue\"></div>");
  doc.Doc->Paged = true;
  doc.Doc->PageMargins = {30, 0, 20, 0};
  doc.Doc->PageHeightPixels = 200;
  // The box crosses both limits. Its border is drawn from y 30, the top margin, instead of 20, and
  // down to 200 - 30 - 20 = 150 instead of 170.
  TBoxProbe& box = doc.Place(u"a", {10, 20, 110, 170});
  box.DrawBorder();
  // The fill lies 1px, half the border width, inside the box: left 10 + 1 = 11, right 110 - 1 =
  // 109, bottom 170 - 1 = 169. Its top is counted from the cut edge, 30 + 1 = 31.
  box.FillBackground();
  // The background keeps only the top limit.
  EXPECT_EQ(
      doc.Log(),
      "Smoothing off\nDrawPath FFFF0000 2.0000 inset | shape; M 10.0000 30.0000; L 110.0000 30.0000; L "
      "110.0000 "
      "150.0000; L 10.0000 150.0000; L 10.0000 30.0000\nSmoothing on\nSmoothing off\nFillPath FF0000FF | "
      "shape; "
      "M 11.0000 31.0000; L 109.0000 31.0000; L 109.0000 169.0000; L 11.0000 169.0000; L 11.0000 31.0000\n"
      "Smoothing on");
}

// Every saved state is restored and every temporary path freed when the canvas raises mid-border.
TEST(Border, BalancedWhenTheCanvasRaises) {
  // The two boxes take different routes: a, rounded and in two colours, saves state, clips and
  // strokes, while b, square and in two colours, fills trapezoids. Failing fills for one and
  // strokes for the other reaches the cleanup of both routes.
  TLoggedDecorations doc(
      u"<div id=a style=\"border:4px solid red; border-right-color:blue; border-radius:10px\">"
      u"</div><div id=b style=\"border:3px solid red; border-top-color:blue\"></div>");
  doc.Place(u"a", {10, 20, 110, 70});
  doc.Place(u"b", {10, 20, 110, 70});
  // Taken after the boxes are placed and before drawing, so the checks below ask that DrawBorder
  // freed the paths it made, whatever was alive before.
  const int live = drawtest::TLogPath::Live;
  doc.LogCanvas().FailFill = true;
  EXPECT_THROW(doc.Box(u"b").DrawBorder(), rtl::Exception);
  EXPECT_EQ(drawtest::TLogPath::Live, live);
  // The first two calls come before the first side's fill, which raises and leaves no line. The
  // third is DrawBorder switching smoothing back on as the exception passes, the same call that
  // ends its normal log.
  EXPECT_EQ(doc.Log(), "Smoothing off\nSmoothing on\nSmoothing on");
  doc.LogCanvas().FailDraw = true;
  EXPECT_THROW(doc.Box(u"a").DrawBorder(), rtl::Exception);
  EXPECT_EQ(drawtest::TLogPath::Live, live);
  // The first stroke raises straight after the clip, and the state is still restored. Without
  // that, the top wedge would go on clipping whatever is drawn next.
  EXPECT_EQ(
      doc.Log(),
      "SaveState\nIntersectClip | clip; M 10.0000 20.0000; L 110.0000 20.0000; L 85.0000 45.0000; L 35.0000 "
      "45.0000; Close\nRestoreState");
}

}  // namespace
}  // namespace vexo::tests
