// Box rectangles and the margin, border and padding sums of styled nodes.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "styled_test_node.h"

namespace vexo::tests {
namespace {

// Pins the arithmetic that turns a node's outer rectangle and its style into border, padding and
// content boxes. CalcRects derives BorderRect and the inner size from OuterRect and the style, so
// it has to run again after either changes and before OffsetRects moves the result. The
// whole-pixel sums and the page position are read without that call. The fixture gives the four
// sides different fractional values, so that a swapped side or a wrong rounding shows up in a
// total.
void SetBorder(TBaseElementStyle& Style, int32_t Side, float Width) {
  THtBorderStyle& side = Style.CreateBorder().B[Side];
  side.LineStyle = lsSolid;
  side.Width.SetFPixels(Width);
}

// A 200 x 100 margin box at (10, 20) with fractional margins, borders and paddings on every side
// (top, right, bottom, left) and a 16 px scroll bar.
struct BoxGeometry : ::testing::Test {
  TTestStyledNode Root;
  TTestStyledNode& Box = *Root.Add(u"div");

  BoxGeometry() {
    TBaseElementStyle& style = Box.Style();
    const float margins[] = {1.5f, 2.25f, 3.5f, 4.75f};
    const float borders[] = {1, 2, 3, 0.5f};
    const float paddings[] = {0.25f, 1.5f, 2, 3.25f};
    for (int32_t side = 0; side < 4; ++side) {
      style.Margin[side].SetFPixels(margins[side]);
      SetBorder(style, side, borders[side]);
      style.Padding[side].SetFPixels(paddings[side]);
    }
    style.fDisplay = dsBlock;
    Box.ScrollBarWidth = 16;
    Box.OuterRect = {10, 20, 210, 120};
  }
};

TEST_F(BoxGeometry, RectanglesOfABlockAndATableCell) {
  struct Case {
    TDisplayStyle Display;
    rtl::TRectF Border;
  } const cases[] = {
      {dsBlock, {14.75f, 21.5f, 207.75f, 116.5f}},
      {dsTableCell, {10, 20, 210, 120}},  // the margins stay inside the cell
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Display);
    Box.Style().fDisplay = c.Display;
    // Both kinds get the same content box. The width is 200 less margins 7, borders 2.5, paddings
    // 4.75 and scroll bar 16, which is 169.75; the height is 100 less 5, 4 and 2.25, which is
    // 88.75.
    Box.CalcRects();
    EXPECT_EQ(Box.BorderRect, c.Border);
    // Margins come off the content size of a cell too; the scroll bar off the width.
    EXPECT_EQ(Box.InnerWidth, 169.75f);
    EXPECT_EQ(Box.InnerHeight, 88.75f);
    EXPECT_EQ(Box.InnerRect(), (rtl::TRectF{18.5f, 22.75f, 188.25f, 111.5f}));
  }
  // The loop ends on the table cell, whose border box keeps the margins, so the block's rectangles
  // have to be computed anew.
  Box.Style().fDisplay = dsBlock;
  Box.CalcRects();
  EXPECT_EQ(Box.PaddingRect(), (rtl::TRectF{15.25f, 22.5f, 205.75f, 113.5f}));
  // Left margin 4.75, border 0.5 and padding 3.25; the top delta below is 1.5 + 1 + 0.25.
  EXPECT_EQ(Box.GetLeftDelta(), 8.5f);
  EXPECT_EQ(Box.GetTopDelta(), 2.75f);
  EXPECT_EQ(Box.CalcWidth(), 200);
  EXPECT_EQ(Box.CalcHeight(), 100);
}

TEST_F(BoxGeometry, WholePixelSumsByKindOfBox) {
  struct Case {
    const char* Name;
    TDisplayStyle Display;
    bool Text;
    int32_t InnerX, InnerY, OuterX, OuterY;
  } const cases[] = {
      // paddings 2 + 3 and the scroll bar; paddings 0 + 2; margins 2 + 5, borders 2 + 1; 2 + 4, 1 + 3
      {"block", dsBlock, false, 21, 2, 10, 10},
      {"inline", dsInline, false, 21, 0, 10, 0},
      {"text", dsBlock, true, 0, 0, 0, 10},
      {"inline text", dsInline, true, 0, 0, 0, 0},
  };
  // An inline box loses its vertical sums, a text node its paddings, scroll bar and horizontal
  // margins and borders, and inline text has nothing left.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Box.Style().fDisplay = c.Display;
    Box.TextNode = c.Text;
    EXPECT_EQ(Box.InnerDeltaX(), c.InnerX);
    EXPECT_EQ(Box.InnerDeltaY(), c.InnerY);
    EXPECT_EQ(Box.OuterDeltaX(), c.OuterX);
    EXPECT_EQ(Box.OuterDeltaY(), c.OuterY);
  }
  // Margin 2.25, border 2 and padding 1.5 make 6 whole pixels; the 16 of the scroll bar are not
  // part of it.
  EXPECT_EQ(Box.RightDelta(), 6);
  EXPECT_EQ(Box.TopBorder(), 1);
  EXPECT_EQ(Box.BottomBorder(), 3);
}

TEST_F(BoxGeometry, PagePositionRoundsHalfToEvenAndSaturates) {
  // The test node's document origin is its outer corner: 10 + 18.5 and 20 + 22.75.
  EXPECT_EQ(Box.GetPageX(), 28);
  // 42.75 goes up to 43, whereas the 28.5 above is a half and goes down to the even 28.
  EXPECT_EQ(Box.GetPageY(), 43);
  Box.OuterRect = {1e30f, -1e30f, 1e30f, -1e30f};
  EXPECT_EQ(Box.PageX(), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(Box.PageY(), std::numeric_limits<int32_t>::min());
  // Two margins that each exceed the int32_t range must not wrap around when they are added, so
  // the sum has to stop at the maximum too.
  Box.Style().Margin[1].SetFPixels(1e30f);
  Box.Style().Margin[3].SetFPixels(1e30f);
  EXPECT_EQ(Box.OuterDeltaX(), std::numeric_limits<int32_t>::max());
}

TEST_F(BoxGeometry, OffsetRectsMovesBothBoxes) {
  Box.CalcRects();
  // BorderRect moves by the same amounts as OuterRect: 14.75 + 5 = 19.75 and 21.5 - 2.5 = 19.
  Box.OffsetRects(5, -2.5f);
  EXPECT_EQ(Box.OuterRect, (rtl::TRectF{15, 17.5f, 215, 117.5f}));
  EXPECT_EQ(Box.BorderRect, (rtl::TRectF{19.75f, 19, 212.75f, 114}));
}

TEST(BoxGeometryWithoutStyle, ReadsAsABareBlock) {
  TTestStyledNode node;
  node.OuterRect = {0, 0, 50, 30};
  node.ScrollBarWidth = 10;
  node.CalcRects();
  EXPECT_EQ(node.BorderRect, node.OuterRect);
  // The scroll bar counts even without a style: 50 - 10 = 40.
  EXPECT_EQ(node.InnerWidth, 40);
  EXPECT_EQ(node.InnerHeight, 30);
  EXPECT_EQ(node.InnerDeltaX(), 10);
  EXPECT_EQ(node.OuterDeltaY(), 0);
}

TEST(BoxGeometryDirection, RTLIncFollowsTheDirection) {
  TTestStyledNode node;
  float x = 10;
  node.Style().Direction = cdLTR;
  node.RTLInc(x, 3);
  EXPECT_EQ(x, 13);
  node.Style().Direction = cdRTL;
  // Right to left turns the step around, so 13 goes back to 10.
  node.RTLInc(x, 3);
  EXPECT_EQ(x, 10);
}

}  // namespace
}  // namespace vexo::tests
