// Grid placement over parsed tables: the cases worked out by hand and compared with Chromium's
// layout of the same fragments, the departures from it, and hostile spans and sizes.
#include <gtest/gtest.h>

#include <string>

#include "table_fixture.h"
#include "vexo/rtl/exceptions.h"

namespace vexo::tests {
namespace {

struct TPlacementCase {
  const char* Name;
  const char16_t* Html;
  const char* Grid;
};

const TPlacementCase kPlacementCases[] = {
    {"RowsWithoutTbody", u"<tr><td id=a><td id=b><tr><td id=c><td id=d>",
     "a:0/1@0*1 b:1/1@0*1 c:0/1@1*1 d:1/1@1*1 | cols=2 | empty:"},
    {"RowSpanLeavesASlotEmpty", u"<tr><td id=a rowspan=2><td id=b><tr><td id=c>",
     "a:0/1@0*2 b:1/1@0*1 c:1/1@1*1 | cols=2 | empty: 1,0"},
    {"RowSpanPastTheLastRowIsCut", u"<tr><td id=a rowspan=9><td id=b><tr><td id=c>",
     "a:0/1@0*2 b:1/1@0*1 c:1/1@1*1 | cols=2 | empty: 1,0"},
    {"ColSpansThatAreNoPositiveInteger", u"<tr><td id=a colspan=0><td id=b colspan=-3><td id=c colspan=abc>",
     "a:0/1@0*1 b:1/1@0*1 c:2/1@0*1 | cols=3 | empty:"},
    {"ColSpansAcrossRows", u"<tr><td id=a colspan=2><td id=b><tr><td id=c><td id=d colspan=2>",
     "a:0/2@0*1 b:2/1@0*1 c:0/1@1*1 d:1/2@1*1 | cols=3 | empty:"},
    {"HiddenCellsTakeNoSlotAndHoldNoRows",
     u"<tr><td id=a style='display:none'><td id=b><tr><td id=c rowspan=2 style='display:none'><td id=d>"
     u"<tr><td id=e>",
     "a:- b:0/1@0*1 c:- d:0/1@1*1 e:0/1@2*1 | cols=1 | empty:"},
    {"HeaderRowsComeFirst", u"<tbody><tr><td id=b></tbody><thead><tr><td id=h></thead>",
     "h:0/1@0*1 b:0/1@1*1 | cols=1 | empty:"},
    {"NestedTableKeepsItsCellsToItself",
     u"<tr><td id=a><table id=n><tr><td id=x><td id=y><td id=z></table><td id=b>",
     "a:0/1@0*1 b:1/1@0*1 | cols=2 | empty:"},
    // Each row consumes every column held from above (Chromium places f in column 2).
    {"ShortRowEndsTheSpansAboveIt",
     u"<tr><td id=a rowspan=2><td id=b><td id=c rowspan=2><tr><tr><td id=d><td id=e><td id=f>",
     "a:0/1@0*2 b:1/1@0*1 c:2/1@0*2 d:0/1@2*1 e:1/1@2*1 f:2/1@2*1 | cols=3 | empty: 1,0 1,1 1,2"},
};

class PlacementTest : public TableTest, public ::testing::WithParamInterface<TPlacementCase> {};

TEST_P(PlacementTest, CellsLandOnTheirGridPositions) {
  Doc.Parse(String(u"<table id=t>") + GetParam().Html + u"</table>");
  EXPECT_EQ(Grid(Table()), GetParam().Grid);
  EXPECT_EQ(TableGridViolations(Table()), "");
}

INSTANTIATE_TEST_SUITE_P(Table, PlacementTest, ::testing::ValuesIn(kPlacementCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(TableTest, NestedTableHasItsOwnGrid) {
  Doc.Parse(u"<table id=t><tr><td><table id=n><tr><td id=x><td id=y></table><td></table>");
  EXPECT_EQ(Grid(Table(u"n")), "x:0/1@0*1 y:1/1@0*1 | cols=2 | empty:");
  EXPECT_EQ(Cell(u"x").Table(), &Table(u"n"));
}

// Kept as the model has it: footer rows are body rows in document order.
TEST_F(TableTest, FooterWrittenFirstStaysFirst) {
  Doc.Parse(u"<table id=t><tfoot><tr><td id=f></tfoot><tbody><tr><td id=b></tbody></table>");
  EXPECT_EQ(Grid(Table()), "f:0/1@0*1 b:0/1@1*1 | cols=1 | empty:");
  EXPECT_EQ(Table().TFoot, Table().E_(0));
}

}  // namespace
}  // namespace vexo::tests
