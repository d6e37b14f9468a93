// The background region and the border path: rectangles, one rounded rectangle or an ellipse when
// all corners agree, and per-corner figures when they do not.
#include <gtest/gtest.h>

#include <memory>

#include "decoration_fixture.h"
#include "vexo/rtl/unicode.h"
#include "vexo/view/element/element_style.h"

namespace vexo::tests {
namespace {

// The downcast is unchecked, so Path must come from a box whose document paints on the logging
// canvas.
std::string PathText(const std::unique_ptr<THtPath>& Path) {
  return static_cast<const drawtest::TLogPath&>(*Path).Text();
}

// Region is the text expected from CreateBackgroundRegion, Border the one from CreateBorderPath,
// both for the same rectangle.
struct TPathCase {
  const char16_t* Style;
  const char* Region;
  const char* Border;
};

TEST(DecorationPaths, CornersDecideTheShape) {
  // A 100 x 100 square, so a radius of 50 is exactly half the side.
  const rtl::TRectF R{10, 20, 110, 120};
  const TPathCase cases[] = {
      {u"",
       "shape; M 10.0000 20.0000; L 110.0000 20.0000; L 110.0000 120.0000; L 10.0000 120.0000; L 10.0000 "
       "20.0000",
       "shape; M 10.0000 20.0000; L 110.0000 20.0000; L 110.0000 120.0000; L 10.0000 120.0000; L 10.0000 "
       "20.0000"},
      // A common radius below half the side: a rounded rectangle of the base path.
      {u"border-radius:30px",
       "shape; M 39.5000 19.5000; L 79.5000 19.5000; A 49.5000 19.5000 60.0000 60.0000 270.0000 90.0000 "
       "1.0000; "
       "L 109.5000 89.5000; A 49.5000 59.5000 60.0000 60.0000 360.0000 90.0000 1.0000; L 39.5000 119.5000; "
       "A 9.5000 59.5000 60.0000 60.0000 90.0000 90.0000 1.0000; L 9.5000 89.5000; "
       "A 9.5000 19.5000 60.0000 60.0000 180.0000 90.0000 1.0000",
       "shape; M 39.5000 19.5000; L 79.5000 19.5000; A 49.5000 19.5000 60.0000 60.0000 270.0000 90.0000 "
       "1.0000; "
       "L 109.5000 89.5000; A 49.5000 59.5000 60.0000 60.0000 360.0000 90.0000 1.0000; L 39.5000 119.5000; "
       "A 9.5000 59.5000 60.0000 60.0000 90.0000 90.0000 1.0000; L 9.5000 89.5000; "
       "A 9.5000 19.5000 60.0000 60.0000 180.0000 90.0000 1.0000"},
      // Half the side leaves no straight edge: the region is an ellipse.
      {u"border-radius:50px", "shape; A 10.0000 20.0000 100.0000 100.0000 0.0000 359.0000 1.0000; Close",
       "shape; M 59.5000 19.5000; L 59.5000 19.5000; A 9.5000 19.5000 100.0000 100.0000 270.0000 90.0000 "
       "1.0000; "
       "L 109.5000 69.5000; A 9.5000 19.5000 100.0000 100.0000 360.0000 90.0000 1.0000; L 59.5000 119.5000; "
       "A 9.5000 19.5000 100.0000 100.0000 90.0000 90.0000 1.0000; L 9.5000 69.5000; "
       "A 9.5000 19.5000 100.0000 100.0000 180.0000 90.0000 1.0000"},
  };
  for (const TPathCase& c : cases) {
    SCOPED_TRACE(rtl::UTF8Encode(c.Style));
    // Each case gets its own document. The box is never placed, because both path methods are
    // handed R directly.
    TLoggedDecorations doc(u"<div id=a style=\"" + String(c.Style) + u"\"></div>");
    TBoxProbe& box = doc.Box(u"a");
    EXPECT_EQ(PathText(box.CreateBackgroundRegion(R, false)), c.Region);
    // With rounded corners this path sits half a pixel up and left of R: for radius 30 the top
    // edge runs from 10 - 0.5 + 30 = 39.5 to 109.5 - 30 = 79.5. At radius 50 it keeps four arcs
    // joined by lines of no length, where the region becomes one ellipse.
    EXPECT_EQ(PathText(box.CreateBorderPath(R)), c.Border);
  }
}

// Corners that differ: the region's are circular, clamped to the height; the border path's are
// elliptic, on a box one pixel smaller to the right and bottom, and a square corner has no arc.
TEST(DecorationPaths, CornersThatDifferFollowEachCorner) {
  TLoggedDecorations doc(
      u"<div id=a style=\"border-top-left-radius:10px; border-bottom-right-radius:20px\"></div>");
  TBoxProbe& box = doc.Box(u"a");
  // Set on the style directly to give corners unequal radii: B[2] is the bottom right corner, now
  // 20 across and 40 down, and B[3] the bottom left, 300 across and 5 down.
  box.Style()->CreateBorder().B[2].Radius2.SetFPixels(40);
  box.Style()->CreateBorder().B[3].Radius.SetFPixels(300);
  box.Style()->CreateBorder().B[3].Radius2.SetFPixels(5);
  const rtl::TRectF R{10, 20, 110, 120};
  // Only Radius counts here. The bottom right arc is a 40 x 40 circle despite its Radius2 of 40,
  // and the bottom left radius of 300 is cut to the height of 100, giving a 200 x 200 circle whose
  // top is 120 - 200 = -80.
  EXPECT_EQ(
      PathText(box.CreateBackgroundRegion(R, false)),
      "shape; M 20.0000 20.0000; L 110.0000 20.0000; M 110.0000 20.0000; L 110.0000 100.0000; "
      "A 70.0000 80.0000 40.0000 40.0000 0.0000 90.0000 1.0000; M 90.0000 120.0000; L 110.0000 120.0000; "
      "A 10.0000 -80.0000 200.0000 200.0000 90.0000 90.0000 1.0000; M 10.0000 20.0000; L 10.0000 30.0000; "
      "A 10.0000 20.0000 20.0000 20.0000 180.0000 90.0000 1.0000; Close");
  // Both radii count and nothing is clamped: the bottom right arc's box is 40 x 80 and the bottom
  // left's 600 x 10, so the bottom edge runs to 10 + 300 = 310, beyond the box. Right and bottom
  // are 109 and 119 here.
  EXPECT_EQ(
      PathText(box.CreateBorderPath(R)),
      "shape; M 20.0000 20.0000; L 109.0000 20.0000; M 109.0000 20.0000; L 109.0000 79.0000; "
      "A 69.0000 39.0000 40.0000 80.0000 360.0000 90.0000 1.0000; M 89.0000 119.0000; L 310.0000 119.0000; "
      "A 10.0000 109.0000 600.0000 10.0000 90.0000 90.0000 1.0000; M 10.0000 114.0000; L 10.0000 30.0000; "
      "A 10.0000 20.0000 20.0000 20.0000 180.0000 90.0000 1.0000");
}

// A path without figures logs just its kind, so the bare word shows that nothing was added even
// though the style has a radius.
TEST(DecorationPaths, RegionsWithoutAreaAreEmptyAndClipPathsAreForClipping) {
  TLoggedDecorations doc(u"<div id=a style=\"border-radius:4px\"></div>");
  TBoxProbe& box = doc.Box(u"a");
  EXPECT_EQ(PathText(box.CreateBackgroundRegion({10, 10, 10, 50}, false)), "shape");
  // The bottom lies above the top, a height of -1, which counts as no area just as the zero width
  // above does.
  EXPECT_EQ(PathText(box.CreateBackgroundRegion({10, 10, 50, 9}, true)), "clip");
  const std::unique_ptr<THtPath> clip = box.CreateBackgroundRegion({0, 0, 40, 40}, true);
  EXPECT_TRUE(clip->ForClip());
  EXPECT_TRUE(clip->FillModeWinding());
}

TEST(DecorationPaths, DrawRectIsTheRoundedViewport) {
  TLoggedDecorations doc(u"<div id=a></div>");
  // Halves round to the even neighbour, so 0.5 gives 0 and 1.5 gives 2; 300.4 gives 300, and
  // -3e10, too large for 32 bits, saturates at INT32_MIN.
  doc.Doc->ViewPort = {0.5f, 1.5f, 300.4f, -3e10f};
  EXPECT_EQ(doc.Box(u"a").GetDrawRect(), (rtl::TRect{0, 2, 300, INT32_MIN}));
}

}  // namespace
}  // namespace vexo::tests
