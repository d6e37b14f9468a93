// Grid placement over parsed tables: the cases worked out by hand and compared with Chromium's
// layout of the same fragments, the departures from it, and hostile spans and sizes.
#include <gtest/gtest.h>

#include <string>

#include "chromium_reference.h"
#include "fixtures_dir.h"
#include "table_fixture.h"
#include "vexo/core/base/text_files.h"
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

// The fragments above and a few more, laid out by Chromium with every column 100 pixels wide: each
// cell it shows starts in the column we place it in and spans as many. Chromium numbers rows
// differently for footer rows written first, so those are rows of their own above.
TEST_F(TableTest, PlacementAgreesWithChromium) {
  Doc.Parse(FileToStr(rtl::UTF8Decode(vexo::tests::FixturesDir() + "/view/table/placement.html")));
  int32_t compared = 0;
  for (const TChromiumRow& row : ReadChromiumRows("table/placement.json")) {
    if (row.Tag == "table") {
      EXPECT_EQ(TableGridViolations(Table(rtl::UTF8Decode(row.Id))), "") << row.Id;
      continue;
    }
    if (row.DataValue("data-span") == "0") continue;
    SCOPED_TRACE(row.Id);
    const TTableCell& cell = Cell(rtl::UTF8Decode(row.Id));
    ASSERT_TRUE(cell.Placed());
    EXPECT_EQ(std::to_string(cell.Col()), row.DataValue("data-col"));
    EXPECT_EQ(std::to_string(cell.ColSpan()), row.DataValue("data-span"));
    ++compared;
  }
  EXPECT_GT(compared, 30);
}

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

struct THostileCase {
  const char* Name;
  String Html;
  int32_t ColCount;
};

String Repeated(const String& Part, int32_t Count) {
  String text;
  for (int32_t i = 0; i < Count; ++i)
    text += Part;
  return text;
}

class HostileTableTest : public TableTest, public ::testing::WithParamInterface<THostileCase> {};

// Page input never makes the style pass raise; the grid stays within its limit.
TEST_P(HostileTableTest, ParsesAndStylesWithinTheGrid) {
  ASSERT_NO_THROW(Doc.Parse(u"<table id=t>" + GetParam().Html + u"</table>"));
  ASSERT_NO_THROW(Restyle());
  EXPECT_EQ(Table().ColCount(), GetParam().ColCount);
  EXPECT_EQ(TableGridViolations(Table()), "");
}

INSTANTIATE_TEST_SUITE_P(
    Table, HostileTableTest,
    ::testing::Values(THostileCase{"ColSpanPastTheGrid", u"<tr><td colspan=2000><td id=x>", 1023},
                      THostileCase{"ColSpanPast16Bits", u"<tr><td colspan=65537><td>", 1023},
                      THostileCase{"ColSpanBeyondInt32", u"<tr><td colspan=99999999999>", 1023},
                      THostileCase{"RowSpanPast16Bits", u"<tr><td rowspan=65534><td><tr><td>", 2},
                      THostileCase{"TwoThousandCellsInARow", u"<tr>" + Repeated(u"<td>", 2000), 1023},
                      THostileCase{"HugeColumnSpan", u"<col span=1000000000><tr><td>", 1}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(TableTest, CellsWithoutRoomStayOutsideTheGrid) {
  Doc.Parse(u"<table id=t><tr><td id=a colspan=1020><td id=b colspan=9><td id=c></table>");
  // The attribute keeps its text; placement cut the span to the room left.
  EXPECT_EQ(Cell(u"b").GetAttribute(u"colspan"), u"9");
  EXPECT_EQ(Grid(Table()), "a:0/1020@0*1 b:1020/3@0*1 c:- | cols=1023 | empty:");
  EXPECT_EQ(Cell(u"c").Style()->fDisplay, dsNone);
  EXPECT_EQ(Table().ColDescCount, 0);
}

TEST_F(TableTest, ColumnDescriptionsStopAtTheGridLimit) {
  Doc.Parse(u"<table id=t><col id=c1 span=1000000000><col span=5><tr><td></table>");
  EXPECT_EQ(Table().ColDescCount, kMaxTableColumns);
  EXPECT_EQ(Table().ColDesc.size(), size_t{kMaxTableColumns});
  EXPECT_EQ(Table().ColDesc.back(), &Get(u"c1"));
}

// 70,000 rows held by one cell: 16-bit counters would wrap and free the column early.
TEST_F(TableTest, LongRowSpanHoldsItsColumnToTheEnd) {
  Doc.Parse(u"<table id=t><tr><td id=a rowspan=70000><td>" + Repeated(u"<tr><td>", 69999) + u"</table>");
  TTableElement& table = Table();
  ASSERT_EQ(table.RowCount(), 70000);
  EXPECT_EQ(table.ColCount(), 2);
  EXPECT_EQ(Cell(u"a").GetRowSpan(), 70000);
  EXPECT_EQ(table.GetCells(0, 69999), nullptr);
  EXPECT_EQ(table.GetCells(1, 69999)->Col(), 1);
  EXPECT_EQ(TableGridViolations(table), "");
}

TEST_F(TableTest, ExplicitColumnCountPastTheLimitRaises) {
  Doc.Parse(u"<table id=t><tr><td></table>");
  EXPECT_NO_THROW(Table().SetColCount(1023));
  EXPECT_THROW(Table().SetColCount(1024), rtl::Exception);
  EXPECT_EQ(Table().ColCount(), 1023);
}

}  // namespace
}  // namespace vexo::tests
