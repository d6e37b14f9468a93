// Table layout by hand-computed geometry: the spacing around the rows, collapsed borders, rows
// grown for spanning cells and for a table height, the clamps of a row's height, and spans that
// reach far down a long table.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cstdio>
#include <string>

#include "table_layout_fixture.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/view/layout/flow.h"
#include "vexo/view/layout/line_block.h"
#include "vexo/view/table/table_row.h"

namespace vexo::tests {
namespace {

float Height(const rtl::TRectF& R) {
  return R.Bottom - R.Top;
}

// A cell without padding or border holding a block W x H.
String Cell(int W, int H, const String& Attributes = u"") {
  return u"<td style='padding:0;border:0'" + Attributes + u"><div style='width:" + rtl::IntToStr(W) +
         u"px;height:" + rtl::IntToStr(H) + u"px'></div></td>";
}

TEST_F(TableLayoutTest, SeparatedRowsHaveOneSpacingBeforeAndAfterEach) {
  LayOutBody(u"<table id=t style='border:0'><tr id=r0>" + Cell(40, 20, u" id=a") + Cell(30, 10) +
             u"</tr><tr id=r1>" + Cell(40, 30) + Cell(30, 5, u" id=d") + u"</tr></table>");
  const TTableElement& t = Table();
  EXPECT_EQ(Box(u"r0").Top, 2);
  EXPECT_EQ(Box(u"a").Left, 2);
  EXPECT_EQ(Box(u"r1").Top, Box(u"r0").Bottom + 2);
  EXPECT_EQ(Box(u"d").Left, 2 + 40 + 2);
  // 2 + the row heights + 2 per row, as Chromium ends the rows with one spacing.
  EXPECT_EQ(t.InnerHeight, 2 + 20 + 30 + 2 * 2);
  EXPECT_EQ(Height(Box(u"t")), t.InnerHeight);
  EXPECT_EQ(Box(u"t").Right, 2 + 40 + 2 + 30 + 2);
}

TEST_F(TableLayoutTest, CaptionComesAboveTheFirstRow) {
  LayOutBody(
      u"<table id=t style='border:0'><caption id=c><div style='height:30px'></div></caption><tr id=r0>" +
      Cell(40, 20) + u"</tr></table>");
  EXPECT_EQ(Box(u"c").Top, 0);
  EXPECT_EQ(Box(u"r0").Top, 30 + 2);
  EXPECT_EQ(Table().InnerHeight, 30 + 2 + 20 + 2);
}

// The table's border lies between its captions and its rows: a caption above ends where the top
// border begins, one below starts where the bottom border ends.
TEST_F(TableLayoutTest, CaptionsStandOutsideTheTablesBorderAndPadding) {
  LayOutBody(
      u"<table id=t style='border:0;border-top:16px solid;border-bottom:6px solid'>"
      u"<caption id=above><div style='height:30px'></div></caption>"
      u"<caption id=below style='caption-side:bottom'><div style='height:10px'></div></caption>"
      u"<tr id=r0>" +
      Cell(40, 20) + u"</tr></table>");
  const rtl::TRectF table = Box(u"t"), above = Box(u"above"), below = Box(u"below");
  EXPECT_EQ(above.Top, table.Top);
  EXPECT_EQ(Height(above), 30);
  EXPECT_EQ(Box(u"r0").Top, above.Bottom + 16 + 2);
  EXPECT_EQ(below.Top, Box(u"r0").Bottom + 2 + 6);
  EXPECT_EQ(Height(below), 10);
  EXPECT_EQ(below.Bottom, table.Bottom);
}

// A caption spans the table's border box, its margins inside it, and its longest word widens that
// box, not the content box within the table's borders, as in Chromium.
TEST_F(TableLayoutTest, CaptionsSpanTheTablesBorderBox) {
  const struct {
    const char16_t* Style;
    int ContentWidth;
    float Inset, TableWidth;
  } cases[] = {
      {u"", 0, 0, 10 + 2 + 40 + 2 + 10},
      {u"caption-side:bottom;margin:0 4px", 0, 4, 64},
      {u"", 150, 0, 150},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(rtl::UTF8Encode(c.Style));
    LayOutBody(u"<table id=t style='border:10px solid'><caption id=c style='" + String(c.Style) +
               u"'><div style='height:10px;width:" + rtl::IntToStr(c.ContentWidth) +
               u"px'></div></caption><tr>" + Cell(40, 20) + u"</tr></table>");
    const rtl::TRectF table = Box(u"t"), caption = Box(u"c");
    EXPECT_EQ(table.Right - table.Left, c.TableWidth);
    EXPECT_EQ(caption.Left, table.Left + c.Inset);
    EXPECT_EQ(caption.Right, table.Right - c.Inset);
  }
}

// border-spacing gives the horizontal spacing, then the vertical one, or one for both; a negative
// length is no value, so the table keeps its default 2.
TEST_F(TableLayoutTest, BorderSpacingTakesOneOrTwoLengths) {
  const struct {
    const char16_t* Spacing;
    float Left, Top;
  } cases[] = {{u"10px 4px", 10, 4}, {u"6px", 6, 6}, {u"-5px", 2, 2}, {u"3px -1px", 2, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(rtl::UTF8Encode(c.Spacing));
    LayOutBody(u"<table id=t style='border:0;border-spacing:" + String(c.Spacing) + u"'><tr id=r0>" +
               Cell(40, 20, u" id=a") + u"</tr></table>");
    EXPECT_EQ(Box(u"a").Left, c.Left);
    EXPECT_EQ(Box(u"r0").Top, c.Top);
  }
}

// A caption's longest word widens the table, an auto one and one of a smaller width alike, and the
// columns share the room as their content does (40 : 30), as in Chromium.
TEST_F(TableLayoutTest, CaptionMinimumWidensTheTable) {
  const struct {
    const char16_t* TableWidth;
    const char16_t* CaptionPadding;
    float Width;
  } cases[] = {{u"auto", u"0", 150}, {u"100px", u"0 5px", 160}};
  for (const auto& c : cases) {
    SCOPED_TRACE(rtl::UTF8Encode(c.TableWidth));
    LayOutBody(u"<table id=t style='border:0;width:" + String(c.TableWidth) + u"'><caption style='padding:" +
               String(c.CaptionPadding) + u"'><div style='width:150px;height:10px'></div></caption><tr>" +
               Cell(40, 20, u" id=a") + Cell(30, 20, u" id=b") + u"</tr></table>");
    EXPECT_EQ(Box(u"t").Right, c.Width);
    EXPECT_EQ(Box(u"b").Right, c.Width - 2);
    EXPECT_NEAR((Box(u"a").Right - Box(u"a").Left) / (Box(u"b").Right - Box(u"b").Left), 40.0 / 30, 0.01);
  }
}

// Table border 4, cells 2 except b's 6: each cell side takes its grid line's winner (the table's 4
// on the outer lines, b's 6 between a and b and below b) and overlaps the row by half of it, except
// on row 0 and at the outer columns, where the smaller of the cell's and the table's border counts.
// Chromium puts c's content 4 pixels from the table's left and d's 6 below b's content, as here.
TEST_F(TableLayoutTest, CollapsedCellsShareHalfBorders) {
  LayOutBody(
      u"<table id=t style='border-collapse:collapse;border:4px solid'><tr id=r0>"
      u"<td id=a style='border:2px solid;padding:0'><div style='width:40px;height:20px'></div></td>"
      u"<td id=b style='border:6px solid;padding:0'><div style='width:30px;height:20px'></div></td></tr>"
      u"<tr id=r1><td id=c style='border:2px solid;padding:0'><div style='width:40px;height:10px'></div></td>"
      u"<td id=d style='border:2px solid;padding:0'><div "
      u"style='width:30px;height:10px'></div></td></tr></table>");
  const TTableElement& t = Table();
  EXPECT_EQ(t.VCellSpacing, 0);
  const auto& a = Get(u"a");
  const auto& b = Get(u"b");
  const auto& c = Get(u"c");
  const auto& d = Get(u"d");
  EXPECT_EQ(a.OuterRect.Top, -4);   // row 0: -min(4, 4), the table's border won a's top
  EXPECT_EQ(b.OuterRect.Top, -4);   // row 0: -min(6, 4)
  EXPECT_EQ(a.OuterRect.Left, -4);  // column 0: -min(4, 4)
  EXPECT_EQ(c.OuterRect.Top, -1);   // half its top border; the cell above has the same bottom
  EXPECT_EQ(d.OuterRect.Top, -3);   // b's 6 won the line between b and d
  // The last row's cells reach down by min(table bottom, own bottom); others by half their bottom.
  EXPECT_EQ(a.OuterRect.Bottom, Get(u"r0").CalcHeight() + 1);
  EXPECT_EQ(c.OuterRect.Bottom, Get(u"r1").CalcHeight() + 4);
  EXPECT_EQ(Get(u"r1").OuterRect.Top, Get(u"r0").OuterRect.Bottom);
  EXPECT_EQ(t.OuterRect.Right - t.OuterRect.Left, 86) << "as wide as in Chromium";
}

// The bottom line of a collapsed table lies inside its last row, as the top line lies inside its
// first: the table is as high as in Chromium, 5 + 20 + 5 + 20 + 7 with no table border or a
// thinner one, 8 + 20 + 5 + 20 + 8 when the table's 8 wins the outer lines.
TEST_F(TableLayoutTest, CollapsedBottomLineIsWhollyInTheTable) {
  const struct {
    const char16_t* TableBorder;
    float Height;
  } cases[] = {{u"border:0", 57}, {u"border:3px solid", 57}, {u"border:8px solid", 61}};
  for (const auto& c : cases) {
    SCOPED_TRACE(rtl::UTF8Encode(c.TableBorder));
    const String cell =
        u"<td style='border:5px solid;padding:0'><div style='width:40px;height:20px'></div></td>";
    LayOutBody(u"<table id=t style='border-collapse:collapse;" + String(c.TableBorder) + u"'><tr>" + cell +
               cell +
               u"</tr><tr><td id=b style='border:5px solid;border-bottom-width:7px;padding:0'>"
               u"<div style='width:40px;height:20px'></div></td>" +
               cell + u"</tr></table>");
    EXPECT_EQ(Height(Box(u"t")), c.Height);
    EXPECT_EQ(Box(u"b").Bottom, Box(u"t").Bottom) << "the last cell's bottom border ends the table";
  }
}

// Collapsed 5 pixel borders and 40 pixel content: each column takes its cell's half borders to the
// half pixel, not rounded up to whole ones, and the table is 95 wide, as in Chromium.
TEST_F(TableLayoutTest, CollapsedHalfBordersKeepTheirHalfPixel) {
  const String cell =
      u"<td style='border:5px solid;padding:0'><div style='width:40px;height:20px'></div></td>";
  LayOutBody(u"<table id=t style='border-collapse:collapse;border:0'><tr>" + cell + cell + u"</tr></table>");
  EXPECT_EQ(Box(u"t").Right - Box(u"t").Left, 95);
}

// The table's own answer for its collapsed border box, half the right border in, stands once the
// body's flow has placed the table.
TEST_F(TableLayoutTest, CollapsedTableKeepsItsBorderBoxWhenPlaced) {
  LayOutBody(u"<table id=t style='border-collapse:collapse;border:4px solid'><tr><td>x</td></tr></table>");
  const TTableElement& t = Table();
  EXPECT_EQ(t.BorderRect.Left, t.OuterRect.Left);
  EXPECT_EQ(t.BorderRect.Right, t.OuterRect.Right - 2);
}

// Content 190 high over three rows of 20 with spacing 20: the rows need 190 - (60 + 2 x 20) = 90
// more, 30 each, and the cell ends exactly where its last row does. Counting one spacing more per
// row, as a span of k rows with k spacings would, leaves the cell 21 pixels short of its content.
TEST_F(TableLayoutTest, RowSpanGrowsItsRowsInWholePixels) {
  LayOutBody(u"<table id=t style='border:0;border-spacing:20px'><tr id=r0>" +
             Cell(40, 190, u" id=s rowspan=3") + Cell(30, 20) + u"</tr><tr id=r1>" + Cell(30, 20) +
             u"</tr><tr id=r2>" + Cell(30, 20) + u"</tr></table>");
  for (const char16_t* row : {u"r0", u"r1", u"r2"})
    EXPECT_EQ(Height(Box(row)), 50) << rtl::UTF8Encode(row);
  EXPECT_EQ(Height(Box(u"s")), 190);
  EXPECT_EQ(Box(u"s").Bottom, Box(u"r2").Bottom);
  EXPECT_EQ(Table().RowHeight(0, 3), 190);
}

// height: 200px with spacing 2 holds the spacings above and below the rows: the rows take the
// 196 left with their inner gap, evenly, and the table keeps its one spacing after the last.
TEST_F(TableLayoutTest, DefiniteHeightSpreadsOverTheRows) {
  LayOutBody(u"<table id=t style='border:0;height:200px;box-sizing:content-box'><tr id=r0>" + Cell(40, 20) +
             u"</tr><tr id=r1>" + Cell(40, 20) + u"</tr></table>");
  EXPECT_EQ(Height(Box(u"r0")), 97);
  EXPECT_EQ(Height(Box(u"r1")), 97);
  EXPECT_EQ(Table().InnerHeight, 200);
}

// A table of no rows and no columns keeps the size it was given, as Chromium draws it: by tag,
// with a comment only, or made by display.
TEST_F(TableLayoutTest, ATableOfNoRowsKeepsItsGivenSize) {
  const struct {
    const char16_t* Name;
    const char16_t* Body;
  } cases[] = {
      {u"by tag", u"<table id=t style='width:50px;height:40px'></table>"},
      {u"a comment only", u"<table id=t style='width:50px;height:40px;border:3px solid'><!-- c --></table>"},
      {u"by display", u"<div id=t style='display:table;width:50px;height:40px'><!-- c --></div>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(rtl::UTF8Encode(c.Name));
    LayOutBody(c.Body);
    EXPECT_EQ(Width(Box(u"t")), 50);
    EXPECT_EQ(Height(Box(u"t")), 40);
  }
}

// Without rows a table takes no spacing: its border and its captions make its height,
// as Chromium draws it.
TEST_F(TableLayoutTest, ATableOfNoRowsTakesNoSpacing) {
  const struct {
    const char16_t* Name;
    const char16_t* Content;
    float Height;
  } cases[] = {
      {u"empty", u"", 4},
      {u"an empty row group", u"<tbody></tbody>", 4},
      {u"a caption only", u"<caption><div style='height:18px'></div></caption>", 18 + 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(rtl::UTF8Encode(c.Name));
    LayOutBody(u"<table id=t style='border:2px solid;border-spacing:10px 7px'>" + String(c.Content) +
               u"</table>");
    EXPECT_EQ(Height(Box(u"t")), c.Height);
  }
}

// Lengths of max-height and min-height hold the height the rows grow to, on block and inline
// tables alike, min-height winning; they never cut the rows' content.
TEST_F(TableLayoutTest, HeightLimitsHoldTheRowsHeight) {
  const struct {
    const char16_t* Style;
    float Row;
  } cases[] = {
      {u"max-height:100px", 47},
      {u"max-height:100px;display:inline-table", 47},
      {u"max-height:30px", 20},
      {u"max-height:50%", 97},
      {u"height:auto;min-height:100px", 47},
      {u"height:auto;min-height:100px;display:inline-table", 47},
      {u"max-height:30px;min-height:100px", 47},
      {u"height:auto;min-height:10px", 20},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(rtl::UTF8Encode(c.Style));
    LayOutBody(u"<table id=t style='border:0;height:200px;box-sizing:content-box;" + String(c.Style) +
               u"'><tr id=r0>" + Cell(40, 20) + u"</tr><tr id=r1>" + Cell(40, 20) + u"</tr></table>");
    EXPECT_EQ(Height(Box(u"r0")), c.Row);
    EXPECT_EQ(Height(Box(u"r1")), c.Row);
  }
}

// A length min-width holds a table at least that wide, as in Chromium: fixed or auto layout,
// block or inline, with or without a width; the auto columns take what it adds, and with the
// table's border-box sizing its border counts in.
TEST_F(TableLayoutTest, MinWidthHoldsTheTableAtLeastThatWide) {
  LayOutBody(
      u"<div id=a style='display:table;table-layout:fixed;min-width:96px'><div style='display:table-row'>"
      u"<div style='display:table-cell;height:20px'></div></div></div>"
      u"<div id=b style='display:inline-table;min-width:90px'><div style='display:table-row'><div id=bc "
      u"style='display:table-cell;height:20px'><i style='display:block;width:30px'></i></div></div></div>"
      u"<table id=c style='width:50px;min-width:80px;border:5px solid;border-spacing:0'><tr>"
      u"<td id=cc style='padding:0;height:20px'></td></tr></table>"
      u"<table id=d style='min-width:70px;border-spacing:0'><tr><td id=d1 "
      u"style='padding:0;width:20px;height:20px'></td><td id=d2 style='padding:0'>x</td></tr></table>");
  EXPECT_EQ(BoxWidth(u"a"), 96);
  EXPECT_EQ(BoxWidth(u"b"), 90);
  EXPECT_EQ(BoxWidth(u"bc"), 90);
  EXPECT_EQ(BoxWidth(u"c"), 80);
  EXPECT_EQ(BoxWidth(u"cc"), 70);
  EXPECT_EQ(BoxWidth(u"d"), 70);
  EXPECT_EQ(BoxWidth(u"d1"), 20);
  EXPECT_EQ(Box(u"d2").Left, 20);
  EXPECT_EQ(BoxWidth(u"d2"), 50);
}

// In a row of flex items that shrink, a table's min-width below its columns' needs holds it no
// narrower than its columns (Chromium: the table 100 wide, the other item squeezed to nothing).
TEST_F(TableLayoutTest, FlexItemTableKeepsItsColumnsAboveASmallerMinWidth) {
  LayOutBody(
      u"<div style='display:flex;width:100px'><div id=t style='display:table;min-width:50px;"
      u"border-spacing:0'><div style='display:table-cell'><div style='width:100px;height:100px'></div>"
      u"</div></div><div id=other style='height:100px;flex-basis:100px;min-width:0'></div></div>");
  EXPECT_EQ(BoxWidth(u"t"), 100);
  EXPECT_EQ(BoxWidth(u"other"), 0);
}

// A row group's height grows its rows as in Chromium: rows of no height of their own take the
// extra by their heights, empty ones evenly, the spacing between the rows counted in the group.
TEST_F(TableLayoutTest, RowGroupHeightGrowsItsRows) {
  LayOutBody(
      u"<style>table{border-spacing:0} td{padding:0}</style>"
      u"<table><tbody style='height:60px'><tr id=c1><td>x</td></tr><tr id=c2><td "
      u"style='height:30px'>x</td></tr></tbody></table>"
      u"<table><thead style='height:60px'><tr id=d1><td>x</td></tr></thead><tbody><tr "
      u"id=d2><td>y</td></tr></tbody></table>"
      u"<table style='border-spacing:5px'><tbody style='height:60px'><tr id=e1><td>x</td></tr><tr "
      u"id=e2><td>x</td></tr></tbody></table>"
      u"<table><tbody style='height:60px'><tr id=f1><td></td></tr><tr id=f2><td></td></tr></tbody></table>");
  EXPECT_EQ(Height(Box(u"c1")), 30) << "the row without a height takes it all";
  EXPECT_EQ(Height(Box(u"c2")), 30);
  EXPECT_EQ(Height(Box(u"d1")), 60) << "a header group";
  EXPECT_EQ(Height(Box(u"d2")), 18);
  EXPECT_EQ(Height(Box(u"e1")), 27.5);
  EXPECT_EQ(Box(u"e2").Top - Box(u"e1").Bottom, 5);
  EXPECT_EQ(Height(Box(u"f1")), 30) << "empty rows share evenly";
  EXPECT_EQ(Height(Box(u"f2")), 30);
}

// A row that collapses, or the rows of a group that does, take no room and show nothing; the
// next row takes their place, as in Chromium.
TEST_F(TableLayoutTest, CollapsedRowsTakeNoRoom) {
  LayOutBody(
      u"<style>table{border-spacing:0} td{padding:0;height:20px}</style>"
      u"<table><tr id=a style='visibility:collapse'><td>x</td></tr><tr id=b><td>x</td></tr></table>"
      u"<table id=t2><tbody style='visibility:collapse'><tr id=c><td>x</td></tr></tbody><tbody><tr "
      u"id=d><td>x</td></tr></tbody></table>");
  EXPECT_EQ(Height(Box(u"a")), 0);
  EXPECT_EQ(Box(u"b").Top, 0);
  EXPECT_FALSE(Get(u"a").Flags.Contains(efVisible));
  EXPECT_EQ(Height(Box(u"c")), 0);
  EXPECT_EQ(Box(u"d").Top, Box(u"t2").Top);
  EXPECT_FALSE(Get(u"c").Flags.Contains(efVisible));
}

// A column that collapses, or the columns of a group that does, take neither width nor spacing,
// and the cells wholly inside them show nothing, their content wrapped in no width growing no
// row; a cell spanning into them keeps the shown part.
TEST_F(TableLayoutTest, CollapsedColumnsTakeNoRoom) {
  const String block = u"<span style='display:inline-block;width:40px;height:10px'></span>";
  LayOutBody(
      u"<table id=t style='border-spacing:4px;border:0'><col><col style='visibility:collapse'>"
      u"<colgroup style='visibility:collapse'><col></colgroup><col><tr id=r0>" +
      Cell(20, 10, u" id=a") + Cell(30, 10, u" id=b") + u"<td id=c style='padding:0'>" + block + u" " +
      block + u"</td>" + Cell(50, 10, u" id=d") + u"</tr><tr>" + Cell(10, 10, u" id=e colspan=2") +
      u"</tr></table>");
  EXPECT_EQ(Height(Box(u"r0")), 10);
  EXPECT_EQ(Box(u"a").Left, 4);
  EXPECT_EQ(Box(u"a").Right, 24);
  EXPECT_EQ(Box(u"d").Left, 24 + 4);
  EXPECT_EQ(Box(u"t").Right, 24 + 4 + 50 + 4);
  EXPECT_EQ(Box(u"e").Right, 24);
  EXPECT_TRUE(Get(u"a").Flags.Contains(efVisible));
  EXPECT_FALSE(Get(u"b").Flags.Contains(efVisible));
  EXPECT_FALSE(Get(u"c").Flags.Contains(efVisible));
  EXPECT_TRUE(Get(u"e").Flags.Contains(efVisible));
}

TEST_F(TableLayoutTest, HiddenOverflowClampsABlockTableToItsHeight) {
  LayOutBody(
      u"<table id=t style='display:block;border:0;height:50px;box-sizing:content-box;overflow-y:hidden'>"
      u"<tr>" +
      Cell(40, 80) + u"</tr></table>");
  EXPECT_EQ(Table().InnerHeight, 50);
}

TEST_F(TableLayoutTest, RowHeightClampsApplyInOrder) {
  struct TCase {
    const char16_t* Style;
    float UserHeight;
    float Expected;
  } cases[] = {
      {u"", 0, 40},
      {u"height:60px", 0, 60},
      {u"height:10px", 0, 40},
      // The maximum cuts neither the content nor the specified height, which the row starts from.
      {u"max-height:30px", 0, 40},
      {u"height:60px;max-height:30px", 0, 60},
      {u"max-height:10px;min-height:70px", 0, 70},
      {u"min-height:70px", 90, 90},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(rtl::UTF8Encode(c.Style));
    LayOutBody(u"<table id=t style='border:0'><tr id=r style='" + String(c.Style) + u"'>" + Cell(40, 40) +
               u"</tr></table>");
    if (c.UserHeight != 0) {
      Get(u"r").SetUserHeight(c.UserHeight);
      LayOut(*Doc, 800);
    }
    EXPECT_EQ(Height(Box(u"r")), c.Expected);
  }
}

// A cell's min-width and max-width lengths hold its column's width, content and specified width
// alike, min-width winning; percentages of either count for nothing.
TEST_F(TableLayoutTest, CellWidthLimitsHoldTheColumn) {
  const struct {
    const char16_t* Style;
    float Width;
  } cases[] = {
      {u"", 20},
      {u"min-width:100px", 100},
      {u"max-width:10px", 10},
      {u"max-width:60px", 20},
      {u"width:100px;max-width:30px", 30},
      {u"width:30px;min-width:80px", 80},
      {u"min-width:50px;max-width:10px", 50},
      {u"min-width:50%;max-width:5%", 20},
      // The limits hold the content box: padding and border come on top.
      {u"min-width:100px;padding:0 5px;border:3px solid", 116},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(rtl::UTF8Encode(c.Style));
    LayOutBody(u"<table id=t style='border:0;border-spacing:0'><tr><td id=a style='padding:0;border:0;" +
               String(c.Style) + u"'><span style='display:inline-block;width:20px;height:10px'></span></td>" +
               Cell(30, 10, u" id=b") + u"</tr></table>");
    EXPECT_EQ(Box(u"a").Right - Box(u"a").Left, c.Width);
    EXPECT_EQ(Box(u"b").Left, c.Width);
  }
}

// Padding does not apply to rows: the cells fill the row from its edges.
TEST_F(TableLayoutTest, RowPaddingIsIgnored) {
  LayOutBody(u"<table id=t style='border:0'><tr id=r style='padding:10px'>" + Cell(40, 20, u" id=a") +
             u"</tr></table>");
  EXPECT_EQ(Height(Box(u"r")), 20);
  EXPECT_EQ(Box(u"a").Top, Box(u"r").Top);
  EXPECT_EQ(Box(u"a").Left, 2);
  EXPECT_EQ(Table().InnerHeight, 2 + 20 + 2);
}

TEST_F(TableLayoutTest, HeaderHeightAndStyleWidth) {
  const struct {
    const char16_t* Style;
    int32_t Header, Width;
  } cases[] = {
      {u"border:0", 20 + 2 + 20, 0},
      {u"border:0;border-collapse:collapse", 20 + 20 - 1, 0},
      // Tables size their border box unless told otherwise.
      {u"border:1px solid;width:300px", 20 + 2 + 20, 300 - 2},
      {u"border:1px solid;width:300px;box-sizing:content-box", 20 + 2 + 20, 300},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(rtl::UTF8Encode(c.Style));
    LayOutBody(u"<table id=t style='" + String(c.Style) + u"'><thead><tr>" + Cell(10, 20) + u"</tr><tr>" +
               Cell(10, 20) + u"</tr></thead><tr>" + Cell(10, 50) + u"</tr></table>");
    EXPECT_EQ(Table().HeaderHeight(), c.Header);
    EXPECT_EQ(Table().StyleInnerWidth(), c.Width);
  }
}

// White space kept between cells stands in the row's flow; it shows nothing.
TEST_F(TableLayoutTest, BlanksBetweenCellsAreHidden) {
  LayOutBody(u"<table id=t><tr id=r style='white-space:pre'><td>a</td> \n <td>b</td>  </tr></table>");
  int32_t blanks = 0;
  for (const THtLineBlock* b = Get(u"r").SelfFlow->FirstBlock; b; b = b->NextBlock()) {
    if (!b->IsText()) continue;
    ++blanks;
    EXPECT_TRUE(b->Flags.Contains(trfHidden));
  }
  EXPECT_GT(blanks, 0);
}

// Every row starts a cell spanning the rest of the table: the span heights stay one entry per row,
// and each cell reaches the plain sum of the rows it spans.
TEST_F(TableLayoutTest, LongSpansMatchThePlainRowSums) {
  String rows;
  for (int i = 0; i < 400; ++i)
    rows += u"<tr>" + Cell(10, i % 7 == 0 ? 900 : 5, u" rowspan=65534") + Cell(10, 3 + i % 5) + u"</tr>";
  LayOutBody(u"<table id=t style='border:0'>" + rows + u"</table>");
  const TTableElement& t = Table();
  ASSERT_EQ(t.RowCount(), 400);
  for (int32_t r = 0; r < t.RowCount(); ++r) {
    const TTableRow& row = *t.Row(r);
    const auto& cell = *static_cast<const TTableCell*>(row.GetNode(0));
    ASSERT_EQ(row.MaxRowSpan(), t.RowCount() - r);
    ASSERT_NEAR(cell.CalcHeight(), t.RowHeight(r, cell.GetRowSpan()), 0.01) << r;
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("peak RSS after 400 rows of long spans: %ld kB\n", usage.ru_maxrss);
}

}  // namespace
}  // namespace vexo::tests
