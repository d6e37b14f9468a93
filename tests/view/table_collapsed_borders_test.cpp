// Collapsing borders: which border wins a grid line, and the cells of a styled table taking the
// winners of their four lines as their own borders.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "table_columns_fixture.h"
#include "vexo/rtl/enuminfo.h"
#include "vexo/view/element/element_style.h"
#include "view/table/collapsed_borders.h"

namespace vexo::tests {
namespace {

THtBorderStyle Side(TLineStyle Line, float Width) {
  THtBorderStyle side;
  side.LineStyle = Line;
  side.Width.SetFPixels(Width);
  return side;
}

TEST(CollapsedBorderBeatsTest, HiddenThenWidthThenLineStyle) {
  struct TCase {
    THtBorderStyle Challenger, Holder;
    bool Beats;
    const char* Why;
  };
  const TCase cases[] = {
      {Side(lsHidden, 1), Side(lsDouble, 9), true, "hidden beats any border"},
      {Side(lsDouble, 9), Side(lsHidden, 0), false, "nothing beats hidden"},
      {Side(lsInset, 1), Side(lsNone, 9), true, "none loses to any line"},
      {Side(lsNone, 9), Side(lsInset, 1), false, "none takes nothing"},
      {Side(lsDotted, 6), Side(lsDouble, 5), true, "the wider wins"},
      {Side(lsDouble, 5), Side(lsSolid, 5), true, "double over solid"},
      {Side(lsSolid, 5), Side(lsDashed, 5), true, "solid over dashed"},
      {Side(lsDashed, 5), Side(lsDotted, 5), true, "dashed over dotted"},
      {Side(lsDotted, 5), Side(lsRidge, 5), true, "dotted over ridge"},
      {Side(lsRidge, 5), Side(lsOutset, 5), true, "ridge over outset"},
      {Side(lsOutset, 5), Side(lsGroove, 5), true, "outset over groove"},
      {Side(lsGroove, 5), Side(lsInset, 5), true, "groove over inset"},
      {Side(lsInset, 5), Side(lsDotted, 5), false, "inset under dotted"},
      {Side(lsSolid, 5), Side(lsSolid, 5), false, "an equal border stays with its holder"},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(CollapsedBorderBeats(c.Challenger, c.Holder), c.Beats) << c.Why;
}

class CollapsedBordersTest : public TableColumnsTest {
 protected:
  const THtBorderStyle& Border(const String& Id, int32_t Side) { return Get(Id).Style()->GetBorder(Side); }
  // "dotted 5 FF00FF00": the side's line style, width and colour.
  std::string Described(const String& Id, int32_t Side) {
    const THtBorderStyle& b = Border(Id, Side);
    char color[9];
    std::snprintf(color, sizeof color, "%08X", b.Color);
    return rtl::UTF8Encode(rtl::EnumInfo<TLineStyle>().Name(b.LineStyle)) + " " +
           std::to_string(static_cast<int>(b.FW())) + " " + color;
  }
};

enum { kTop, kRight, kBottom, kLeft };

// A 3 x 3 grid of 5px dotted lime cells around a 5px inset red one: dotted beats inset, so every
// side of the centre shows its neighbour's border; the wider red bottom of the centre wins below it.
TEST_F(CollapsedBordersTest, CellsTakeTheWinnersOfTheirLines) {
  Layout(
      u"<style>table{border-collapse:collapse}td{border:5px dotted #00FF00}"
      u"#m{border:5px inset red;border-bottom:7px solid red}</style>"
      u"<table id=t><tr><td><td id=n><td><tr><td id=w><td id=m><td id=e><tr><td><td id=s><td></table>");
  for (int32_t side : {kTop, kRight, kLeft})
    EXPECT_EQ(Described(u"m", side), "lsDotted 5 FF00FF00") << side;
  EXPECT_EQ(Described(u"m", kBottom), "lsSolid 7 FFFF0000");
  EXPECT_EQ(Described(u"s", kTop), "lsSolid 7 FFFF0000");
  EXPECT_EQ(Described(u"w", kRight), "lsDotted 5 FF00FF00");
}

// Hidden on one side of a line hides it for both cells; none leaves the other cell's border.
TEST_F(CollapsedBordersTest, HiddenSuppressesTheLineAndNoneGivesWay) {
  Layout(
      u"<table id=t style='border-collapse:collapse'><tr>"
      u"<td id=a style='border:3px solid;border-right-style:hidden'>"
      u"<td id=b style='border:3px solid;border-right:none'><td id=c style='border:2px dashed "
      u"blue'></table>");
  EXPECT_EQ(Border(u"a", kRight).FW(), 0);
  EXPECT_EQ(Border(u"b", kLeft).FW(), 0);
  EXPECT_EQ(Described(u"b", kRight), "lsDashed 2 FF0000FF");
}

// Equal borders go to the cell before the row, the row before its group, the group before the
// column, and only then to the table; a wider border wins whatever its origin.
TEST_F(CollapsedBordersTest, EqualBordersGoByOrigin) {
  Layout(
      u"<table id=t style='border-collapse:collapse;border:4px solid #000001'>"
      u"<col style='border:4px solid #000002'><col style='border:6px solid #000003'>"
      u"<tbody style='border:4px solid #000004'><tr style='border:4px solid #000005'>"
      u"<td id=a style='border:4px solid #000006'><td id=b></table>");
  EXPECT_EQ(Described(u"a", kTop), "lsSolid 4 FF000006") << "cell over row, group, column and table";
  EXPECT_EQ(Described(u"b", kTop), "lsSolid 6 FF000003") << "the wider column";
  EXPECT_EQ(Described(u"b", kBottom), "lsSolid 6 FF000003");
  EXPECT_EQ(Described(u"a", kRight), "lsSolid 6 FF000003");
  EXPECT_EQ(Described(u"a", kBottom), "lsSolid 4 FF000006");
}

// A row's border moves into its cells: the row keeps none, so it takes no room above them.
TEST_F(CollapsedBordersTest, RowsAndGroupsLeaveTheirBordersToTheCells) {
  Layout(
      u"<table id=t style='border-collapse:collapse'><tbody id=g style='border-left:3px solid'>"
      u"<tr id=r style='border-top:6px solid blue'><td id=a></table>");
  EXPECT_EQ(Described(u"a", kTop), "lsSolid 6 FF0000FF");
  EXPECT_EQ(Border(u"a", kLeft).FW(), 3);
  EXPECT_EQ(Border(u"r", kTop).FW(), 0);
  EXPECT_EQ(Border(u"g", kLeft).FW(), 0);
}

TEST_F(CollapsedBordersTest, EqualCellsGoToTheUpperAndLeftCell) {
  Layout(
      u"<table id=t style='border-collapse:collapse'><tr><td id=a style='border:2px solid red'>"
      u"<td id=b style='border:2px solid blue'><tr><td id=c style='border:2px solid lime'><td></table>");
  EXPECT_EQ(Described(u"b", kLeft), "lsSolid 2 FFFF0000");
  EXPECT_EQ(Described(u"c", kTop), "lsSolid 2 FFFF0000");
}

// A column group offers its border to the lines around its columns, not to those between them, and
// gives way to an equal border of a column.
TEST_F(CollapsedBordersTest, ColumnGroupsOfferTheLinesAroundTheirColumns) {
  Layout(
      u"<table id=t style='border-collapse:collapse'><colgroup style='border:4px solid #000001'>"
      u"<col style='border-left:4px solid #000002'><col></colgroup><col>"
      u"<tr><td id=a><td id=b><td id=c></table>");
  EXPECT_EQ(Described(u"a", kLeft), "lsSolid 4 FF000002") << "the column before its group";
  EXPECT_EQ(Described(u"a", kTop), "lsSolid 4 FF000001");
  EXPECT_EQ(Border(u"b", kLeft).FW(), 0) << "a line inside the group";
  EXPECT_EQ(Described(u"c", kLeft), "lsSolid 4 FF000001");
  EXPECT_EQ(Border(u"c", kTop).FW(), 0) << "a column outside the group";
}

}  // namespace
}  // namespace vexo::tests
