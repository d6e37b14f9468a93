// Tables made of generic elements by their display: a whole table of them lays out as a table,
// and table parts that stand where they cannot get the table, row or cell they miss. A table of fixed layout
// without a width is sized by its content. Positions are those Chromium gives the same pages.
#include <gtest/gtest.h>

#include "table_layout_fixture.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/table/table_cell.h"
#include "vexo/view/table/table_row.h"

namespace vexo::tests {
namespace {

float Width(const rtl::TRectF& R) {
  return R.Right - R.Left;
}

// No spacing and no cell padding: the cells touch each other and the table's edges.
TEST_F(TableLayoutTest, GenericElementsOfAWholeTableLayOutAsOne) {
  LayOutBody(
      u"<div id=t style='display:table'><div style='display:table-row-group'><div id=r "
      u"style='display:table-row'><div id=a class=k style='display:table-cell'><div "
      u"style='width:40px;height:20px'></div></div> <span id=b style='display:table-cell'><div "
      u"style='width:30px;height:10px'></div></span></div></div></div><p id=after>x</p>");
  Get<TTableElement>(u"t");
  Get<TTableRow>(u"r");
  Get<TTableCell>(u"a");
  Get<TTableCell>(u"b");
  EXPECT_EQ(Get(u"a").GetAttribute(u"class"), u"k") << "the part keeps the element's attributes";
  EXPECT_EQ(Box(u"a").Left, 0);
  EXPECT_EQ(Box(u"b").Left, 40);
  EXPECT_EQ(Box(u"b").Top, Box(u"a").Top);
  EXPECT_EQ(Width(Box(u"t")), 70);
  EXPECT_EQ(Box(u"after").Top, Box(u"t").Bottom + 16);
}

// Spacing comes from the style alone, a style sheet's rule as much as the element's own.
TEST_F(TableLayoutTest, GenericTableTakesBorderSpacingFromItsStyleSheet) {
  LayOutBody(
      u"<style>.s{border-spacing:20px 10px}</style><div id=t class=s style='display:inline-table'><div "
      u"style='display:table-row'><div id=a style='display:table-cell'><div "
      u"style='width:40px;height:20px'></div></div></div></div>");
  EXPECT_EQ(Box(u"a").Left, 20);
  EXPECT_EQ(Box(u"a").Top, 10);
  EXPECT_EQ(Width(Box(u"t")), 80);
}

// A body shown as a table is still the document's body: its rules hold and its children inherit
// from it.
TEST_F(TableLayoutTest, ABodyShownAsATableStaysTheBody) {
  Doc = ParseAndStyle(
      u"<!DOCTYPE html><style>body{margin:0;font:16px 'Liberation Sans';line-height:30px;display:table}"
      u"</style><body><div id=c style='display:table-caption'>c</div><div id=r "
      u"style='display:table-row'>r</div></body>",
      800);
  LayOut(*Doc, 800);
  TElement* body = Doc->Body();
  ASSERT_TRUE(dynamic_cast<TTableElement*>(body));
  EXPECT_EQ(body->Tag(), u"body");
  EXPECT_EQ(Box(u"c").Bottom - Box(u"c").Top, 30);
  EXPECT_EQ(Box(u"r").Bottom - Box(u"r").Top, 30);
}

// Parts standing where they cannot get the boxes they miss, as Chromium makes them: cells among
// other content each get a table of their own; in a row group, the cells and the block between
// them share one row, the block in a cell of its own; blank text between them shows nothing.
TEST_F(TableLayoutTest, MisparentedPartsGetTheBoxesTheyMiss) {
  const String block = u"<div style='width:40px;height:20px'></div>";
  LayOutBody(u"<div id=d><span id=a style='display:table-cell'>" + block +
             u"</span> <div id=m style='width:25px;height:10px'></div> <span id=b "
             u"style='display:table-cell'><div style='width:30px;height:10px'></div></span></div>"
             u"<div id=g style='display:table-row-group'><span id=c style='display:table-cell'>" +
             block +
             u"</span> <div id=n style='width:25px;height:10px'></div> <span id=e "
             u"style='display:table-cell'><div style='width:30px;height:10px'></div></span></div>");
  for (const char16_t* cell : {u"a", u"b", u"c", u"e"})
    Get<TTableCell>(cell);
  EXPECT_EQ(Box(u"m").Top, 20);
  EXPECT_EQ(Box(u"b").Top, 30);
  EXPECT_EQ(Box(u"c").Top, 40);
  EXPECT_EQ(Box(u"n").Left, 40);
  EXPECT_EQ(Box(u"e").Left, 65);
  EXPECT_EQ(Box(u"e").Top, Box(u"c").Top);
  EXPECT_EQ(Box(u"g").Bottom, 60);
}

// A generic element shown as a table part that makes no whole table gets the boxes it misses and
// lays out as that part, as in Chromium: shrunk to its content, a cell without its margin.
TEST_F(TableLayoutTest, TableDisplaysOfNoWholeTableGetTheBoxesTheyMiss) {
  struct Case {
    const char* Name;
    const char16_t* Body;
    const TElementClass& Class;
  };
  const Case cases[] = {
      {"a table holding a block", u"<div id=t style='display:table'><p>x</p></div>",
       TTableElement::StaticClass()},
      {"an inline table holding text", u"<span id=t style='display:inline-table'>x</span>",
       TTableElement::StaticClass()},
      {"a row outside a table",
       u"<div id=t style='display:table-row'><div style='display:table-cell'>x</div></div>",
       TTableRow::StaticClass()},
      {"a cell outside a row", u"<div id=t style='display:table-cell;margin-top:5px'>x</div>",
       TTableCell::StaticClass()},
  };
  for (const Case& c : cases) {
    LayOutBody(c.Body);
    TElement& t = Get(u"t");
    EXPECT_EQ(t.ClassType(), &c.Class) << c.Name;
    EXPECT_GT(Box(u"t").Bottom, Box(u"t").Top) << c.Name << ": its content shows";
    EXPECT_LT(Width(Box(u"t")), 100) << c.Name << ": shrunk to its content";
  }
  EXPECT_EQ(Box(u"t").Top, 0) << "a cell has no margin";
}

// Chromium lays such a table out by its content: the cell keeps its 200 pixels in a shrinking
// container instead of the table shrinking to nothing.
TEST_F(TableLayoutTest, FixedLayoutWithoutAWidthSizesByContent) {
  LayOutBody(
      u"<div id=w style='position:absolute'><table style='table-layout:fixed;border-spacing:0'><tr><td "
      u"style='width:200px;padding:0'>x</td></tr></table></div>");
  EXPECT_EQ(Width(Box(u"w")), 200);
}

// The other parts by display, as Chromium places them: the caption above the rows, or below them
// with caption-side bottom; the header group's rows first and the footer group's last wherever
// the groups stand; a column's width reaching its cells.
TEST_F(TableLayoutTest, CaptionsGroupsAndColumnsByDisplay) {
  LayOutBody(
      u"<style>.c{display:table-cell} .r{display:table-row} i{display:block;width:30px;height:20px}</style>"
      u"<div id=t style='display:table'><div style='display:table-column;width:50px'></div>"
      u"<div style='display:table-footer-group'><div class=r><div id=f class=c><i></i></div></div></div>"
      u"<div id=cap style='display:table-caption'><i style='height:10px'></i></div>"
      u"<div style='display:table-row-group'><div class=r><div id=b class=c><i></i></div></div></div>"
      u"<div style='display:table-header-group'><div class=r><div id=h class=c><i></i></div></div></div>"
      u"</div><div id=t2 style='display:table;caption-side:bottom'>"
      u"<div id=cap2 style='display:table-caption'><i style='height:10px'></i></div>"
      u"<div class=r><div id=c2 class=c><i></i></div></div></div>");
  Get<TTableElement>(u"t");
  EXPECT_EQ(Box(u"cap").Top, 0);
  EXPECT_EQ(Box(u"h").Top, 10) << "the header row comes first";
  EXPECT_EQ(Box(u"b").Top, 30);
  EXPECT_EQ(Box(u"f").Top, 50) << "the footer row comes last";
  EXPECT_EQ(Width(Box(u"f")), 50) << "the column's width";
  EXPECT_EQ(Box(u"t2").Top, 70);
  EXPECT_EQ(Box(u"c2").Top, 70) << "the rows above the caption";
  EXPECT_EQ(Box(u"cap2").Top, 90);
  EXPECT_EQ(Box(u"t2").Bottom, 100);
}

// Only a table's first header group and first footer group move to its ends; later ones stay in
// place as body groups, as in Chromium.
TEST_F(TableLayoutTest, LaterHeaderAndFooterGroupsStayInPlace) {
  LayOutBody(
      u"<style>.c{display:table-cell} .r{display:table-row} i{display:block;width:30px;height:20px}"
      u".f{display:table-footer-group} .h{display:table-header-group}</style>"
      u"<div style='display:table'><div class=f><div class=r><div id=f1 class=c><i></i></div></div></div>"
      u"<div class=f><div class=r><div id=f2 class=c><i></i></div></div></div>"
      u"<div class=h><div class=r><div id=h1 class=c><i></i></div></div></div>"
      u"<div class=h><div class=r><div id=h2 class=c><i></i></div></div></div></div>");
  EXPECT_EQ(Box(u"h1").Top, 0);
  EXPECT_EQ(Box(u"f2").Top, 20);
  EXPECT_EQ(Box(u"h2").Top, 40);
  EXPECT_EQ(Box(u"f1").Top, 60);
}

// A column group of no columns stands for its span of columns, each of the group's width, as in
// Chromium; by tag or by display.
TEST_F(TableLayoutTest, ColumnGroupOfNoColumnsIsItsSpanOfColumns) {
  LayOutBody(
      u"<style>table{border-spacing:0} td{padding:0}</style><table><colgroup span=2 "
      u"style='width:50px'></colgroup><tr><td id=a>x</td><td id=b>x</td><td id=c>x</td></tr></table>"
      u"<div style='display:table'><div style='display:table-column-group;width:40px'></div><div "
      u"style='display:table-row'><div id=d style='display:table-cell'>x</div><div id=e "
      u"style='display:table-cell'>x</div></div></div>");
  EXPECT_EQ(Width(Box(u"a")), 50);
  EXPECT_EQ(Box(u"b").Left, 50);
  EXPECT_EQ(Width(Box(u"b")), 50);
  EXPECT_EQ(Box(u"c").Left, 100);
  EXPECT_EQ(Width(Box(u"d")), 40);
  EXPECT_EQ(Box(u"e").Left, 40);
}

// Every caption shows, in document order on its own side of the rows, as in Chromium.
TEST_F(TableLayoutTest, EveryCaptionShowsOnItsSide) {
  LayOutBody(
      u"<style>.k{display:table-caption} i{display:block;height:10px}</style>"
      u"<div id=t style='display:table'><div id=k1 class=k><i></i></div>"
      u"<div id=k2 class=k style='caption-side:bottom'><i></i></div><div id=k3 class=k><i></i></div>"
      u"<div style='display:table-row'><div id=a style='display:table-cell;height:20px'></div></div></div>");
  EXPECT_EQ(Box(u"k1").Top, 0);
  EXPECT_EQ(Box(u"k3").Top, 10);
  EXPECT_EQ(Box(u"a").Top, 20);
  EXPECT_EQ(Box(u"k2").Top, 40);
  EXPECT_EQ(Box(u"t").Bottom, 50);
}

// A row or caption that floats is a block, which its table holds in a row and cell made for it;
// a block between a row and its cell gets the cell it misses and its cell the table and row, all
// as in Chromium.
TEST_F(TableLayoutTest, FloatingPartsAreBlocksAndNestedPartsGetWhatTheyMiss) {
  LayOutBody(
      u"<style>.c{display:table-cell;width:40px;height:20px}</style>"
      u"<div id=t1 style='display:table;width:300px'><div id=fr "
      u"style='display:table-row;float:right'><div class=c></div></div></div>"
      u"<div id=t2 style='display:table;width:300px'><div id=fc "
      u"style='display:table-caption;float:right;width:30px;height:10px'></div>"
      u"<div style='display:table-row'><div class=c></div></div></div>"
      u"<div id=t3 style='display:table-row'><div id=blk><div id=n class=c>x</div></div></div>");
  EXPECT_EQ(Box(u"fr").Left, 260);
  EXPECT_EQ(Width(Box(u"fr")), 40) << "the floating row's cell shows";
  EXPECT_EQ(Box(u"fc").Left, 270) << "the caption floats in the cell made for it";
  EXPECT_EQ(Box(u"t2").Bottom, 50);
  Get<TTableCell>(u"n");
  EXPECT_EQ(Box(u"n").Top, 50);
  EXPECT_EQ(Width(Box(u"n")), 40);
}

// The boxes made around table parts stand outside the element tree that selectors see: a child,
// sibling or position selector reads the elements as written, as in Chromium, while a "table"
// element's body group is a real element. Each case's rule gives the element a background.
TEST_F(TableLayoutTest, SelectorsSeeThroughMadeTableBoxes) {
  struct Case {
    const char* Name;
    const char16_t* Rule;
    String Body;
    bool Matches;
  };
  const String row = u"<div style='display:table-row'><div id=a style='display:table-cell'>x</div>";
  const Case cases[] = {
      {"a block in a generic table", u"#p > p", u"<div id=p style='display:table'><p id=e>x</p></div>", true},
      {"a row of a generic table", u"#p > div",
       u"<div id=p style='display:table'><div id=e style='display:table-row'><div "
       u"style='display:table-cell'>x</div></div></div>",
       true},
      {"a row of a table element", u"#p > tr", u"<table id=p><tr id=e><td>x</td></tr></table>", false},
      {"a row in a table element's body", u"#p > tbody > tr", u"<table id=p><tr id=e><td>x</td></tr></table>",
       true},
      {"a sibling after a cell", u"#a + span", row + u"<span id=e>y</span></div>", true},
      {"a last child after a cell", u"span:last-child", row + u"<span id=e>y</span></div>", true},
      {"no first child after a cell", u"span:first-child", row + u"<span id=e>y</span></div>", false},
      {"a child of a lone row", u"#p > *", u"<div id=p style='display:table-row'><span id=e>y</span></div>",
       true},
  };
  for (const Case& c : cases) {
    LayOutBody(u"<style>" + String(c.Rule) + u" { background: lime }</style>" + c.Body);
    TElement& e = Get(u"e");
    EXPECT_EQ(e.Style()->BackgroundPresent(), c.Matches) << c.Name;
    EXPECT_FALSE(e.Parent()->Style()->BackgroundPresent()) << c.Name << ": a made box matches nothing";
  }
}

}  // namespace
}  // namespace vexo::tests
